<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>QCoreApplication</name>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n gün</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n saat</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n dakika</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n saniye</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>%n gün önce</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation>
            <numerusform>%n saat önce</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>%n dakika önce</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s) ago</source>
        <translation>
            <numerusform>%n saniye önce</numerusform>
        </translation>
    </message>
    <message>
        <source>%1k</source>
        <extracomment>A count in thousands, %1 being the number of thousands (&quot;1.2k&quot;)</extracomment>
        <translation>%1 bin</translation>
    </message>
    <message>
        <source>%1m</source>
        <extracomment>A count in millions, %1 being the number of millions (&quot;3.4m&quot;)</extracomment>
        <translation>%1 Mn</translation>
    </message>
    <message>
        <source>%1 d</source>
        <extracomment>A short duration in days</extracomment>
        <translation>%1 g</translation>
    </message>
    <message>
        <source>%1 h</source>
        <extracomment>A short duration in hours</extracomment>
        <translation>%1 sa</translation>
    </message>
    <message>
        <source>%1 m</source>
        <extracomment>A distance in metres</extracomment>
        <translation>%1 m</translation>
    </message>
    <message>
        <source>%1 s</source>
        <extracomment>A short duration in seconds</extracomment>
        <translation>%1 sn</translation>
    </message>
    <message>
        <source>%1 b</source>
        <translation>%1 B</translation>
    </message>
    <message>
        <source>%1 kB</source>
        <translation>%1 kB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 TB</source>
        <translation>%1 TB</translation>
    </message>
    <message>
        <source>%1 bps</source>
        <translation>%1 bps</translation>
    </message>
    <message>
        <source>%1 Kbps</source>
        <translation>%1 Kbps</translation>
    </message>
    <message>
        <source>%1 Mbps</source>
        <translation>%1 Mbps</translation>
    </message>
    <message>
        <source>%1 Gbps</source>
        <translation>%1 Gbps</translation>
    </message>
    <message>
        <source>%1 Tbps</source>
        <translation>%1 Tbps</translation>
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
        <translation>%1 mil</translation>
    </message>
    <message>
        <source>%1 m</source>
        <comment>minutes</comment>
        <extracomment>A short duration in minutes</extracomment>
        <translation>%1 dk</translation>
    </message>
</context>
</TS>
