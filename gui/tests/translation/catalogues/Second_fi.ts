<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fi">
<context>
    <name>Second</name>
    <message>
        <source>Farewell</source>
        <translation>Näkemiin</translation>
    </message>
</context>
</TS>
