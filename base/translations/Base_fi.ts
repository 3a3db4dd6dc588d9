<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fi_FI">
<context>
    <name>QCoreApplication</name>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n päivä</numerusform>
            <numerusform>%n päivää</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n tunti</numerusform>
            <numerusform>%n tuntia</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minuutti</numerusform>
            <numerusform>%n minuuttia</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n sekunti</numerusform>
            <numerusform>%n sekuntia</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>%n päivä sitten</numerusform>
            <numerusform>%n päivää sitten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation>
            <numerusform>%n tunti sitten</numerusform>
            <numerusform>%n tuntia sitten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>%n minuutti sitten</numerusform>
            <numerusform>%n minuuttia sitten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s) ago</source>
        <translation>
            <numerusform>%n sekunti sitten</numerusform>
            <numerusform>%n sekuntia sitten</numerusform>
        </translation>
    </message>
    <message>
        <source>%1k</source>
        <extracomment>A count in thousands, %1 being the number of thousands (&quot;1.2k&quot;)</extracomment>
        <translation>%1 t.</translation>
    </message>
    <message>
        <source>%1m</source>
        <extracomment>A count in millions, %1 being the number of millions (&quot;3.4m&quot;)</extracomment>
        <translation>%1 milj.</translation>
    </message>
    <message>
        <source>%1 d</source>
        <extracomment>A short duration in days</extracomment>
        <translation>%1 pv</translation>
    </message>
    <message>
        <source>%1 h</source>
        <extracomment>A short duration in hours</extracomment>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 m</source>
        <extracomment>A distance in metres</extracomment>
        <translation>%1 m</translation>
    </message>
    <message>
        <source>%1 s</source>
        <extracomment>A short duration in seconds</extracomment>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 b</source>
        <translation>%1 t</translation>
    </message>
    <message>
        <source>%1 kB</source>
        <translation>%1 kt</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mt</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 Gt</translation>
    </message>
    <message>
        <source>%1 TB</source>
        <translation>%1 Tt</translation>
    </message>
    <message>
        <source>%1 bps</source>
        <translation>%1 b/s</translation>
    </message>
    <message>
        <source>%1 Kbps</source>
        <translation>%1 kb/s</translation>
    </message>
    <message>
        <source>%1 Mbps</source>
        <translation>%1 Mb/s</translation>
    </message>
    <message>
        <source>%1 Gbps</source>
        <translation>%1 Gb/s</translation>
    </message>
    <message>
        <source>%1 Tbps</source>
        <translation>%1 Tb/s</translation>
    </message>
    <message>
        <source>%1 km</source>
        <translation>%1 km</translation>
    </message>
    <message>
        <source>%1 ft</source>
        <translation>%1 ft</translation>
    </message>
    <message>
        <source>%1 mi</source>
        <translation>%1 mi</translation>
    </message>
    <message>
        <source>%1 m</source>
        <comment>minutes</comment>
        <extracomment>A short duration in minutes</extracomment>
        <translation>%1 min</translation>
    </message>
</context>
</TS>
