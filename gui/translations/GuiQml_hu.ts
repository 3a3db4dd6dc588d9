<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
<context>
    <name>About</name>
    <message>
        <source>About %1</source>
        <translation>A(z) %1 névjegye</translation>
    </message>
    <message>
        <source>version %1</source>
        <translation>verzió: %1</translation>
    </message>
    <message>
        <source>Copyright © %1 %2</source>
        <extracomment>%1 is the year, %2 the company</extracomment>
        <translation>Copyright © %1 %2</translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>Minden jog fenntartva.</translation>
    </message>
</context>
<context>
    <name>ApplicationWindow</name>
    <message>
        <source>Window</source>
        <extracomment>Title of the menu with the window commands</extracomment>
        <translation>Ablak</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Kis méret</translation>
    </message>
    <message>
        <source>Zoom</source>
        <extracomment>Window menu: enlarge the window to fill the screen (not a magnification)</extracomment>
        <translation>Nagyítás</translation>
    </message>
    <message>
        <source>Exit Full Screen</source>
        <translation>Kilépés a teljes képernyőből</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <translation>Teljes képernyő</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Bezárás</translation>
    </message>
</context>
<context>
    <name>Gui::Translator</name>
    <message>
        <source>System</source>
        <comment>language</comment>
        <translation>Rendszer nyelve</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>Do not ask again</source>
        <translation>Ne kérdezze újra</translation>
    </message>
</context>
</TS>
