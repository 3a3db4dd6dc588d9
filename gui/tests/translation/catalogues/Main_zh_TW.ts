<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Main</name>
    <message>
        <source>Greeting</source>
        <translation>你好</translation>
    </message>
</context>
</TS>
