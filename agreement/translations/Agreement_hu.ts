<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
<context>
    <name>AgreementView</name>
    <message>
        <source>Agreement</source>
        <translation>Megállapodás</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Elfogadom</translation>
    </message>
</context>
</TS>
