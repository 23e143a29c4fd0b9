<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>pelk::oxa::ui::base::Oxa_ApplicationBase::Impl</name>
    <message>
        <location filename="../src/base/Oxa_ApplicationBase.cpp" line="48"/>
        <source>java::lang::Throwable thrown from event handler: %1</source>
        <translation>java::lang::Throwable aus Ereignisbehandlung geworfen: %1</translation>
    </message>
    <message>
        <location filename="../src/base/Oxa_ApplicationBase.cpp" line="51"/>
        <source>non-Java exception thrown from event handler: %1</source>
        <translation>Nicht-Java-Ausnahme aus Ereignisbehandlung geworfen: %1</translation>
    </message>
    <message>
        <location filename="../src/base/Oxa_ApplicationBase.cpp" line="58"/>
        <location filename="../src/base/Oxa_ApplicationBase.cpp" line="64"/>
        <source>Unexpected exception</source>
        <translation>Unerwartete Ausnahme</translation>
    </message>
</context>
<context>
    <name>pelk::oxa::ui::message</name>
    <message>
        <location filename="../src/message/Oxa_Alert.cpp" line="51"/>
        <source>Alert %1: %2
%3</source>
        <translation>Meldung %1: %2
%3</translation>
    </message>
</context>
<context>
    <name>pelk::oxa::ui::util::Oxa_Assert</name>
    <message>
        <location filename="../src/util/Oxa_Assert.cpp" line="18"/>
        <source>Assertion Failure</source>
        <translation>Zusicherungsfehler</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_Assert.cpp" line="19"/>
        <source>The application is in an unexpected state. It needs to be restarted.
Please send the details below to Pelk customer service.
</source>
        <translation>Die Anwendung ist in einem unerwarteten Zustand. Sie muss neu gestartet werden.
Bitte senden Sie die folgenden Angaben an den Pelk-Kundendienst.
</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_Assert.cpp" line="28"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
