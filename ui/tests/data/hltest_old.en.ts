<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>HLVersion</name>
    <message>
        <source>version</source>
        <translation>0.9.0.0</translation>
    </message>
</context>
<context>
    <name>Test</name>
    <message>
        <source>Hallo</source>
        <translation>Hello</translation>
    </message>
</context>
</TS>
