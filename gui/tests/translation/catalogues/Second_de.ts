<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Second</name>
    <message>
        <source>Farewell</source>
        <translation>Auf Wiedersehen</translation>
    </message>
</context>
</TS>
