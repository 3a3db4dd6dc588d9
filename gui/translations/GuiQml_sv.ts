<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv_SE">
<context>
    <name>About</name>
    <message>
        <source>About %1</source>
        <translation>Om %1</translation>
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
        <translation>Alla rättigheter förbehållna.</translation>
    </message>
</context>
<context>
    <name>ApplicationWindow</name>
    <message>
        <source>Window</source>
        <extracomment>Title of the menu with the window commands</extracomment>
        <translation>Fönster</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Minimera</translation>
    </message>
    <message>
        <source>Zoom</source>
        <extracomment>Window menu: enlarge the window to fill the screen (not a magnification)</extracomment>
        <translation>Zooma</translation>
    </message>
    <message>
        <source>Exit Full Screen</source>
        <translation>Lämna helskärm</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <translation>Helskärm</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
</context>
<context>
    <name>Gui::Translator</name>
    <message>
        <source>System</source>
        <comment>language</comment>
        <translation>Systemspråk</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>Do not ask again</source>
        <translation>Fråga inte igen</translation>
    </message>
</context>
</TS>
