<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CppAutomationDeviceCategory</name>
    <message>
        <location filename="../src/playlist/CppAutomationDeviceCategory.cpp" line="9"/>
        <source>VIDEO</source>
        <translation>VIDEO</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppAutomationDeviceCategory.cpp" line="10"/>
        <source>CG</source>
        <translation>GRAFIK</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppAutomationDeviceCategory.cpp" line="11"/>
        <source>SS</source>
        <translation>STANDBILD</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppAutomationDeviceCategory.cpp" line="12"/>
        <source>GPI</source>
        <translation>GPI</translation>
    </message>
</context>
<context>
    <name>CppItemPlayability</name>
    <message>
        <location filename="../src/playlist/CppItemPlayability.cpp" line="9"/>
        <source>UNKNOWN</source>
        <translation>UNBEKANNT</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppItemPlayability.cpp" line="10"/>
        <source>UNPLAYABLE</source>
        <translation>NICHT SPIELBAR</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppItemPlayability.cpp" line="11"/>
        <source>PRIMARY</source>
        <translation>PRIMÄR</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppItemPlayability.cpp" line="12"/>
        <source>BACKUP</source>
        <translation>RESERVE</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppItemPlayability.cpp" line="13"/>
        <source>PLAYABLE</source>
        <translation>SPIELBAR</translation>
    </message>
</context>
<context>
    <name>CppItemTransportStatus</name>
    <message>
        <location filename="../src/playlist/CppItemTransportStatus.cpp" line="9"/>
        <source>ERROR</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppItemTransportStatus.cpp" line="10"/>
        <source>IDLE</source>
        <translation>BEREIT</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppItemTransportStatus.cpp" line="11"/>
        <source>STANDBY</source>
        <translation>STANDBY</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppItemTransportStatus.cpp" line="12"/>
        <source>CUEING</source>
        <translation>WIRD GECUET</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppItemTransportStatus.cpp" line="13"/>
        <source>CUED</source>
        <translation>GECUET</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppItemTransportStatus.cpp" line="14"/>
        <source>STARTING</source>
        <translation>STARTET</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppItemTransportStatus.cpp" line="15"/>
        <source>PLAYING</source>
        <translation>SPIELT</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppItemTransportStatus.cpp" line="16"/>
        <source>RECORDING</source>
        <translation>NIMMT AUF</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppItemTransportStatus.cpp" line="17"/>
        <source>PAUSING</source>
        <translation>PAUSIERT GERADE</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppItemTransportStatus.cpp" line="18"/>
        <source>PAUSED</source>
        <translation>PAUSIERT</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppItemTransportStatus.cpp" line="19"/>
        <source>EJECTING</source>
        <translation>WIRD AUSGEWORFEN</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppItemTransportStatus.cpp" line="20"/>
        <source>DONE</source>
        <translation>FERTIG</translation>
    </message>
</context>
<context>
    <name>CppItemTriggerType</name>
    <message>
        <location filename="../src/playlist/CppItemTriggerType.cpp" line="9"/>
        <source>MANUAL</source>
        <translation>MANUELL</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppItemTriggerType.cpp" line="10"/>
        <source>FOLLOW_ON</source>
        <translation>FOLGEND</translation>
    </message>
</context>
<context>
    <name>CppSharedPlaylistUnattachedCause</name>
    <message>
        <location filename="../src/playlist/CppSharedPlaylistUnattachedCause.cpp" line="10"/>
        <source>Not loaded due to unexpected condition.</source>
        <translation>Wegen eines unerwarteten Zustands nicht geladen.</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppSharedPlaylistUnattachedCause.cpp" line="11"/>
        <source>Downloading in progress.</source>
        <translation>Herunterladen läuft.</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppSharedPlaylistUnattachedCause.cpp" line="12"/>
        <source>Download failed.</source>
        <translation>Herunterladen fehlgeschlagen.</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppSharedPlaylistUnattachedCause.cpp" line="13"/>
        <source>Internal synchronization failure.</source>
        <translation>Interner Synchronisationsfehler.</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppSharedPlaylistUnattachedCause.cpp" line="14"/>
        <source>Embedded playlist reference is cyclic.</source>
        <translation>Der Verweis auf die eingebettete Playlist ist zyklisch.</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppSharedPlaylistUnattachedCause.cpp" line="15"/>
        <source>Maximum embedding depth exceeded.</source>
        <translation>Maximale Einbettungstiefe überschritten.</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppSharedPlaylistUnattachedCause.cpp" line="16"/>
        <source>Refresh initiated.</source>
        <translation>Aktualisierung eingeleitet.</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppSharedPlaylistUnattachedCause.cpp" line="17"/>
        <source>This embedded playlist was deleted or unloaded.</source>
        <translation>Diese eingebettete Playlist wurde gelöscht oder entladen.</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppSharedPlaylistUnattachedCause.cpp" line="19"/>
        <source>Embedded more than once in one composite playlist.</source>
        <translation>Mehr als einmal in einer zusammengesetzten Playlist eingebettet.</translation>
    </message>
    <message>
        <location filename="../src/playlist/CppSharedPlaylistUnattachedCause.cpp" line="20"/>
        <source>This embedded playlist had one or more channel groups that parent did not.</source>
        <translation>Diese eingebettete Playlist hatte eine oder mehrere Kanalgruppen, die die übergeordnete nicht hatte.</translation>
    </message>
</context>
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
