<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>About</name>
    <message>
        <source>About %1</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>version %1</source>
        <translation>version %1</translation>
    </message>
    <message>
        <source>Copyright © %1 %2</source>
        <extracomment>%1 is the year, %2 the company</extracomment>
        <translation>Copyright © %1 %2</translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>All rights reserved.</translation>
    </message>
</context>
<context>
    <name>ApplicationWindow</name>
    <message>
        <source>Window</source>
        <extracomment>Title of the menu with the window commands</extracomment>
        <translation>Window</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <source>Zoom</source>
        <extracomment>Window menu: enlarge the window to fill the screen (not a magnification)</extracomment>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Exit Full Screen</source>
        <translation>Exit Full Screen</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <translation>Enter Full Screen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>Gui::Translator</name>
    <message>
        <source>System</source>
        <comment>language</comment>
        <translation>System</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>Do not ask again</source>
        <translation>Do not ask again</translation>
    </message>
</context>
</TS>
