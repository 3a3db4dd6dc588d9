<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>About</name>
    <message>
        <source>About %1</source>
        <translation>%1 について</translation>
    </message>
    <message>
        <source>version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>Copyright © %1 %2</source>
        <extracomment>%1 is the year, %2 the company</extracomment>
        <translation>Copyright © %1 %2</translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>無断転載を禁じます。</translation>
    </message>
</context>
<context>
    <name>ApplicationWindow</name>
    <message>
        <source>Window</source>
        <extracomment>Title of the menu with the window commands</extracomment>
        <translation>ウインドウ</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Zoom</source>
        <extracomment>Window menu: enlarge the window to fill the screen (not a magnification)</extracomment>
        <translation>拡大／縮小</translation>
    </message>
    <message>
        <source>Exit Full Screen</source>
        <translation>フルスクリーンを解除</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <translation>フルスクリーンにする</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>Gui::Translator</name>
    <message>
        <source>System</source>
        <comment>language</comment>
        <translation>システム</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>Do not ask again</source>
        <translation>今後は確認しない</translation>
    </message>
</context>
</TS>
