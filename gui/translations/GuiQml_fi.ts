<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fi_FI">
<context>
    <name>About</name>
    <message>
        <source>About %1</source>
        <translation>Tietoja sovelluksesta %1</translation>
    </message>
    <message>
        <source>version %1</source>
        <translation>versio %1</translation>
    </message>
    <message>
        <source>Copyright © %1 %2</source>
        <extracomment>%1 is the year, %2 the company</extracomment>
        <translation>Copyright © %1 %2</translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>Kaikki oikeudet pidätetään.</translation>
    </message>
</context>
<context>
    <name>ApplicationWindow</name>
    <message>
        <source>Window</source>
        <extracomment>Title of the menu with the window commands</extracomment>
        <translation>Ikkuna</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Pienennä</translation>
    </message>
    <message>
        <source>Zoom</source>
        <extracomment>Window menu: enlarge the window to fill the screen (not a magnification)</extracomment>
        <translation>Suurenna</translation>
    </message>
    <message>
        <source>Exit Full Screen</source>
        <translation>Poistu koko näytön tilasta</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <translation>Koko näytön tila</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
</context>
<context>
    <name>Gui::Translator</name>
    <message>
        <source>System</source>
        <comment>language</comment>
        <translation>Järjestelmän kieli</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>Do not ask again</source>
        <translation>Älä kysy uudelleen</translation>
    </message>
</context>
</TS>
