<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ChannelAppearancePanel</name>
    <message>
        <location filename="../src/forms/ChannelAppearancePanel.ui" line="14"/>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelAppearancePanel.ui" line="35"/>
        <source>Tally High</source>
        <translation>Tally aktiv</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelAppearancePanel.ui" line="56"/>
        <source>Color:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelAppearancePanel.ui" line="63"/>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelAppearancePanel.ui" line="70"/>
        <source>Text</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>ChannelGroupChooser</name>
    <message>
        <location filename="../src/forms/ChannelGroupChooser.ui" line="6"/>
        <source>Channel Groups</source>
        <translation>Kanalgruppen</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupChooser.ui" line="35"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupChooser.ui" line="40"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ChannelGroupDialog</name>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="6"/>
        <source>Channel Group Editor</source>
        <translation>Kanalgruppen-Editor</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="10"/>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="19"/>
        <source>Notes:</source>
        <translation>Notizen:</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="35"/>
        <source>Channels:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="61"/>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="68"/>
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="82"/>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="264"/>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="88"/>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="270"/>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="104"/>
        <source>Channel detail</source>
        <translation>Kanaldetails</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="116"/>
        <source>Channel type:</source>
        <translation>Kanaltyp:</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="126"/>
        <source>Primary:</source>
        <translation>Primär:</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="135"/>
        <source>Mirror:</source>
        <translation>Spiegel:</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="145"/>
        <source>Preview:</source>
        <translation>Vorschau:</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="155"/>
        <source>Ripple group:</source>
        <translation>Ripple-Gruppe:</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="165"/>
        <source>GPO Settings</source>
        <translation>GPO-Einstellungen</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="174"/>
        <source>Autocue</source>
        <translation>Autocue</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="178"/>
        <source>Disable autocue for channel group</source>
        <translation>Autocue für die Kanalgruppe abschalten</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="193"/>
        <source>GPO</source>
        <translation>GPO</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="197"/>
        <source>Play:</source>
        <translation>Play:</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="206"/>
        <source>Eject:</source>
        <translation>Eject:</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="215"/>
        <source>Eject delay (ms):</source>
        <translation>Eject-Verzögerung (ms):</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="235"/>
        <source>Workstation specific locking permissions</source>
        <translation>Sperrrechte einzelner Arbeitsplätze</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="244"/>
        <source>Workstation alias</source>
        <translation>Arbeitsplatz-Alias</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="249"/>
        <source>Only these workstations have permission</source>
        <translation>Nur diese Arbeitsplätze dürfen</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="254"/>
        <source>      to lock/unlock this channel group</source>
        <translation>      diese Kanalgruppe sperren/entsperren</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="293"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupDialog.ui" line="298"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ChannelGroupGPOSettingsDialog</name>
    <message>
        <location filename="../src/forms/ChannelGroupGPOSettingsDialog.ui" line="6"/>
        <source>Setup GPO</source>
        <translation>GPO einrichten</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupGPOSettingsDialog.ui" line="10"/>
        <source>Cued:</source>
        <translation>Bereit:</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupGPOSettingsDialog.ui" line="19"/>
        <source>Playing/Stopped:</source>
        <translation>Läuft/Gestoppt:</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupGPOSettingsDialog.ui" line="28"/>
        <source>Remote:</source>
        <translation>Fernsteuerung:</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupGPOSettingsDialog.ui" line="37"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/forms/ChannelGroupGPOSettingsDialog.ui" line="42"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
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
        <translation>LEERLAUF</translation>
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
        <translation>HÄLT AN</translation>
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
        <translation>ANSCHLUSS</translation>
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
    <name>ExpanderWidget</name>
    <message>
        <location filename="../src/forms/ExpanderWidget.ui" line="14"/>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <location filename="../src/forms/ExpanderWidget.ui" line="57"/>
        <source>your message here</source>
        <translation>Ihre Nachricht hier</translation>
    </message>
</context>
<context>
    <name>InventoryOptionsPanelClass</name>
    <message>
        <location filename="../src/forms/InventoryOptionsPanel.ui" line="26"/>
        <source>InventoryOptionsPanel</source>
        <translation>InventoryOptionsPanel</translation>
    </message>
    <message>
        <location filename="../src/forms/InventoryOptionsPanel.ui" line="47"/>
        <source>Inventory</source>
        <translation>Inventar</translation>
    </message>
    <message>
        <location filename="../src/forms/InventoryOptionsPanel.ui" line="89"/>
        <source>Font:</source>
        <translation>Schrift:</translation>
    </message>
    <message>
        <location filename="../src/forms/InventoryOptionsPanel.ui" line="99"/>
        <source>Change...</source>
        <translation>Ändern...</translation>
    </message>
    <message>
        <location filename="../src/forms/InventoryOptionsPanel.ui" line="106"/>
        <source>Sample:</source>
        <translation>Beispiel:</translation>
    </message>
    <message>
        <location filename="../src/forms/InventoryOptionsPanel.ui" line="113"/>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <location filename="../src/forms/InventoryOptionsPanel.ui" line="126"/>
        <source>Warning Icons</source>
        <translation>Warnsymbole</translation>
    </message>
    <message>
        <location filename="../src/forms/InventoryOptionsPanel.ui" line="147"/>
        <source>Present warning with partial availability</source>
        <translation>Bei teilweiser Verfügbarkeit warnen</translation>
    </message>
</context>
<context>
    <name>MediaItemMetadataEditor</name>
    <message>
        <location filename="../src/forms/MediaItemMetadataEditor.ui" line="14"/>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <location filename="../src/forms/MediaItemMetadataEditor.ui" line="23"/>
        <source>ID:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <location filename="../src/forms/MediaItemMetadataEditor.ui" line="36"/>
        <source>Slug:</source>
        <translation>Slug:</translation>
    </message>
    <message>
        <location filename="../src/forms/MediaItemMetadataEditor.ui" line="49"/>
        <source>(Leave blank for default slug.)</source>
        <translation>(Leer lassen für den Standard-Slug.)</translation>
    </message>
</context>
<context>
    <name>MultiProgressDialog</name>
    <message>
        <location filename="../src/forms/MultiProgressDialog.ui" line="14"/>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <location filename="../src/forms/MultiProgressDialog.ui" line="35"/>
        <source>Step text</source>
        <translation>Schritttext</translation>
    </message>
    <message>
        <location filename="../src/forms/MultiProgressDialog.ui" line="58"/>
        <source>Cancel this step</source>
        <translation>Diesen Schritt abbrechen</translation>
    </message>
</context>
<context>
    <name>PlayoutChannelStatusWidget</name>
    <message>
        <location filename="../src/forms/PlayoutChannelStatusWidget.ui" line="20"/>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <location filename="../src/forms/PlayoutChannelStatusWidget.ui" line="83"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../src/forms/PlayoutChannelStatusWidget.ui" line="108"/>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <location filename="../src/forms/PlayoutChannelStatusWidget.ui" line="136"/>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <location filename="../src/forms/PlayoutChannelStatusWidget.ui" line="164"/>
        <source>P</source>
        <translation>V</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../src/base/options/Oxa_ColumnHelper.cpp" line="161"/>
        <source>%1, %2 pt%3%4</source>
        <translation>%1, %2 pt%3%4</translation>
    </message>
    <message>
        <location filename="../src/base/options/Oxa_ColumnHelper.cpp" line="163"/>
        <source>, bold</source>
        <translation>, fett</translation>
    </message>
    <message>
        <location filename="../src/base/options/Oxa_ColumnHelper.cpp" line="164"/>
        <source>, italic</source>
        <translation>, kursiv</translation>
    </message>
</context>
<context>
    <name>QTreeWidget</name>
    <message>
        <location filename="../src/action/Oxa_ActionTreeUtil.cpp" line="54"/>
        <source>ACTION</source>
        <translation>AKTION</translation>
    </message>
    <message>
        <location filename="../src/action/Oxa_ActionTreeUtil.cpp" line="55"/>
        <source>SHORTCUT</source>
        <translation>TASTENKÜRZEL</translation>
    </message>
</context>
<context>
    <name>pelk::oxa::ui::action::Oxa_ActionTreeUtil</name>
    <message>
        <location filename="../src/action/Oxa_ActionTreeUtil.cpp" line="74"/>
        <source>GPI.</source>
        <translation>GPI.</translation>
    </message>
    <message>
        <location filename="../src/action/Oxa_ActionTreeUtil.cpp" line="77"/>
        <source>GPI.Tally.</source>
        <translation>GPI.Tally.</translation>
    </message>
    <message>
        <location filename="../src/action/Oxa_ActionTreeUtil.cpp" line="83"/>
        <source>.</source>
        <comment>action path separator</comment>
        <translation>.</translation>
    </message>
</context>
<context>
    <name>pelk::oxa::ui::base::Oxa_ApplicationBase::Impl</name>
    <message>
        <location filename="../src/base/Oxa_ApplicationBase.cpp" line="79"/>
        <source>Further unexpected exceptions while this message was open: %1</source>
        <translation>Weitere unerwartete Ausnahmen, während diese Meldung offen war: %1</translation>
    </message>
    <message>
        <location filename="../src/base/Oxa_ApplicationBase.cpp" line="91"/>
        <source>java::lang::Throwable thrown from event handler: %1</source>
        <translation>java::lang::Throwable aus Ereignisbehandlung geworfen: %1</translation>
    </message>
    <message>
        <location filename="../src/base/Oxa_ApplicationBase.cpp" line="94"/>
        <source>non-Java exception thrown from event handler: %1</source>
        <translation>Nicht-Java-Ausnahme aus Ereignisbehandlung geworfen: %1</translation>
    </message>
    <message>
        <location filename="../src/base/Oxa_ApplicationBase.cpp" line="74"/>
        <location filename="../src/base/Oxa_ApplicationBase.cpp" line="100"/>
        <location filename="../src/base/Oxa_ApplicationBase.cpp" line="112"/>
        <source>Unexpected exception</source>
        <translation>Unerwartete Ausnahme</translation>
    </message>
</context>
<context>
    <name>pelk::oxa::ui::base::Oxa_ExpanderWidget</name>
    <message>
        <location filename="../src/base/Oxa_ExpanderWidget.cpp" line="93"/>
        <source>Expanded</source>
        <translation>Aufgeklappt</translation>
    </message>
    <message>
        <location filename="../src/base/Oxa_ExpanderWidget.cpp" line="93"/>
        <source>Collapsed</source>
        <translation>Zugeklappt</translation>
    </message>
</context>
<context>
    <name>pelk::oxa::ui::base::Oxa_WidgetCloseButton</name>
    <message>
        <location filename="../src/base/Oxa_WidgetCloseButton.cpp" line="23"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>pelk::oxa::ui::channel::Oxa_ChannelAppearancePanel</name>
    <message>
        <location filename="../src/channel/Oxa_ChannelPanelProvider.cpp" line="14"/>
        <source>Channel/Appearance</source>
        <translation>Kanal/Darstellung</translation>
    </message>
</context>
<context>
    <name>pelk::oxa::ui::channel::Oxa_PlayoutChannelStatusWidget</name>
    <message>
        <location filename="../src/channel/Oxa_PlayoutChannelStatusWidget.cpp" line="46"/>
        <source>not reported</source>
        <translation>nicht gemeldet</translation>
    </message>
    <message>
        <location filename="../src/channel/Oxa_PlayoutChannelStatusWidget.cpp" line="48"/>
        <source>idle</source>
        <translation>im Leerlauf</translation>
    </message>
    <message>
        <location filename="../src/channel/Oxa_PlayoutChannelStatusWidget.cpp" line="50"/>
        <source>cueing</source>
        <translation>wird vorbereitet</translation>
    </message>
    <message>
        <location filename="../src/channel/Oxa_PlayoutChannelStatusWidget.cpp" line="52"/>
        <source>cued</source>
        <translation>vorbereitet</translation>
    </message>
    <message>
        <location filename="../src/channel/Oxa_PlayoutChannelStatusWidget.cpp" line="54"/>
        <source>playing</source>
        <translation>spielt</translation>
    </message>
    <message>
        <location filename="../src/channel/Oxa_PlayoutChannelStatusWidget.cpp" line="56"/>
        <source>offline</source>
        <translation>offline</translation>
    </message>
    <message>
        <location filename="../src/channel/Oxa_PlayoutChannelStatusWidget.cpp" line="58"/>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location filename="../src/channel/Oxa_PlayoutChannelStatusWidget.cpp" line="104"/>
        <source>%1, on air</source>
        <translation>%1, auf Sendung</translation>
    </message>
    <message>
        <location filename="../src/channel/Oxa_PlayoutChannelStatusWidget.cpp" line="107"/>
        <source>primary device %1</source>
        <translation>Hauptgerät %1</translation>
    </message>
    <message>
        <location filename="../src/channel/Oxa_PlayoutChannelStatusWidget.cpp" line="109"/>
        <source>mirror device %1</source>
        <translation>Spiegelgerät %1</translation>
    </message>
    <message>
        <location filename="../src/channel/Oxa_PlayoutChannelStatusWidget.cpp" line="111"/>
        <source>preview device %1</source>
        <translation>Vorschaugerät %1</translation>
    </message>
</context>
<context>
    <name>pelk::oxa::ui::dialog::Oxa_AdminDialog</name>
    <message>
        <location filename="../src/dialog/Oxa_AdminDialog.cpp" line="31"/>
        <source>Password incorrect.&lt;br&gt;&lt;br&gt;</source>
        <translation>Kennwort falsch.&lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <location filename="../src/dialog/Oxa_AdminDialog.cpp" line="33"/>
        <source>&lt;br&gt;(Requires Tovrex administrator password.)</source>
        <translation>&lt;br&gt;(Erfordert das Tovrex-Administratorkennwort.)</translation>
    </message>
</context>
<context>
    <name>pelk::oxa::ui::dialog::Oxa_ChannelGroupDialog</name>
    <message>
        <location filename="../src/dialog/Oxa_ChannelGroupDialog.cpp" line="364"/>
        <location filename="../src/dialog/Oxa_ChannelGroupDialog.cpp" line="370"/>
        <source>Validation failed</source>
        <translation>Prüfung fehlgeschlagen</translation>
    </message>
    <message>
        <location filename="../src/dialog/Oxa_ChannelGroupDialog.cpp" line="364"/>
        <source>Please provide a name for the channel group.</source>
        <translation>Bitte geben Sie der Kanalgruppe einen Namen.</translation>
    </message>
    <message>
        <location filename="../src/dialog/Oxa_ChannelGroupDialog.cpp" line="371"/>
        <source>You must identify at least one workstation with Lock/Unlock privileges. Please enter a workstation alias or disable this setting.</source>
        <translation>Sie müssen mindestens einen Arbeitsplatz mit Sperr-/Entsperrrecht angeben. Bitte tragen Sie einen Arbeitsplatz-Alias ein oder schalten Sie diese Einstellung ab.</translation>
    </message>
</context>
<context>
    <name>pelk::oxa::ui::dialog::Oxa_ChannelGroupDialog::Impl</name>
    <message>
        <location filename="../src/dialog/Oxa_ChannelGroupDialog.cpp" line="47"/>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <location filename="../src/dialog/Oxa_ChannelGroupDialog.cpp" line="49"/>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message>
        <location filename="../src/dialog/Oxa_ChannelGroupDialog.cpp" line="51"/>
        <source>Hotswap</source>
        <translation>Hotswap</translation>
    </message>
    <message>
        <location filename="../src/dialog/Oxa_ChannelGroupDialog.cpp" line="226"/>
        <source>None</source>
        <translation>Keins</translation>
    </message>
    <message>
        <location filename="../src/dialog/Oxa_ChannelGroupDialog.cpp" line="545"/>
        <source>Setup GPO</source>
        <translation>GPO einrichten</translation>
    </message>
    <message>
        <location filename="../src/dialog/Oxa_ChannelGroupDialog.cpp" line="560"/>
        <source>Workstation</source>
        <translation>Arbeitsplatz</translation>
    </message>
    <message>
        <location filename="../src/dialog/Oxa_ChannelGroupDialog.cpp" line="562"/>
        <source>Workstation %1</source>
        <translation>Arbeitsplatz %1</translation>
    </message>
</context>
<context>
    <name>pelk::oxa::ui::dialog::Oxa_ChannelGroupDialogModel::Impl</name>
    <message>
        <location filename="../src/dialog/Oxa_ChannelGroupDialogModel.cpp" line="74"/>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <location filename="../src/dialog/Oxa_ChannelGroupDialogModel.cpp" line="76"/>
        <source>TYPE</source>
        <translation>TYP</translation>
    </message>
    <message>
        <location filename="../src/dialog/Oxa_ChannelGroupDialogModel.cpp" line="78"/>
        <source>RIPPLE GROUP</source>
        <translation>RIPPLE-GRUPPE</translation>
    </message>
</context>
<context>
    <name>pelk::oxa::ui::dialog::Oxa_ChannelGroupItemModel::Impl</name>
    <message>
        <location filename="../src/dialog/Oxa_ChannelGroupItemModel.cpp" line="106"/>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <location filename="../src/dialog/Oxa_ChannelGroupItemModel.cpp" line="108"/>
        <source>CHANNELS</source>
        <translation>KANÄLE</translation>
    </message>
    <message>
        <location filename="../src/dialog/Oxa_ChannelGroupItemModel.cpp" line="110"/>
        <source>NOTE</source>
        <translation>NOTIZ</translation>
    </message>
</context>
<context>
    <name>pelk::oxa::ui::inventory::Oxa_InventoryModel::Impl</name>
    <message>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="190"/>
        <source>Item(s):</source>
        <translation>Element(e):</translation>
    </message>
    <message>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="193"/>
        <source>Cannot delete inventory item that is cued, playing, paused, or done.</source>
        <translation>Ein Inventarelement, das bereitsteht, läuft, angehalten oder fertig ist, kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="203"/>
        <source>Cannot rename inventory item because it was cued, playing, paused, or done.</source>
        <translation>Das Inventarelement kann nicht umbenannt werden, da es bereitsteht, läuft, angehalten oder fertig ist.</translation>
    </message>
    <message>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="213"/>
        <source>Inventory Manager Service is unavailable.</source>
        <translation>Der Inventarverwaltungsdienst ist nicht verfügbar.</translation>
    </message>
    <message>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="214"/>
        <source>Playability changes will not be reported until the service is running again.</source>
        <comment>The inventory manager service is now unavailable.</comment>
        <translation>Änderungen der Abspielbarkeit werden erst wieder gemeldet, wenn der Dienst läuft.</translation>
    </message>
    <message>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="218"/>
        <source>Inventory Manager Service is available.</source>
        <translation>Der Inventarverwaltungsdienst ist verfügbar.</translation>
    </message>
    <message>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="219"/>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="220"/>
        <source>The Inventory Manager Service is available.</source>
        <translation>Der Inventarverwaltungsdienst ist verfügbar.</translation>
    </message>
    <message>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="302"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="304"/>
        <source>SLUG</source>
        <translation>SLUG</translation>
    </message>
    <message>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="306"/>
        <source>DURATION</source>
        <translation>DAUER</translation>
    </message>
    <message>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="308"/>
        <source>FORMAT</source>
        <translation>FORMAT</translation>
    </message>
    <message>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="310"/>
        <source>LAST MODIFIED</source>
        <translation>GEÄNDERT</translation>
    </message>
    <message>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="312"/>
        <source>CHANNEL GROUP</source>
        <translation>KANALGRUPPE</translation>
    </message>
    <message>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="314"/>
        <source>RIPPLE GROUPS</source>
        <translation>RIPPLE-GRUPPEN</translation>
    </message>
    <message>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="363"/>
        <source>Fully available</source>
        <translation>Vollständig verfügbar</translation>
    </message>
    <message>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="365"/>
        <source>Partially available -- MobID or duration mismatch?</source>
        <translation>Teilweise verfügbar -- MobID oder Dauer abweichend?</translation>
    </message>
    <message>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="366"/>
        <source>Partially available</source>
        <translation>Teilweise verfügbar</translation>
    </message>
    <message>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="370"/>
        <source>Fully protected</source>
        <translation>Vollständig geschützt</translation>
    </message>
    <message>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="371"/>
        <source>Partially protected</source>
        <translation>Teilweise geschützt</translation>
    </message>
    <message>
        <location filename="../src/inventory/Oxa_InventoryModel.cpp" line="372"/>
        <source>Unprotected</source>
        <translation>Ungeschützt</translation>
    </message>
</context>
<context>
    <name>pelk::oxa::ui::inventory::explorer::Oxa_InventoryOptionsPanel</name>
    <message>
        <location filename="../src/inventory/explorer/Oxa_InventoryPanelProvider.cpp" line="14"/>
        <source>Inventory</source>
        <translation>Inventar</translation>
    </message>
</context>
<context>
    <name>pelk::oxa::ui::message</name>
    <message>
        <location filename="../src/message/Oxa_Alert.cpp" line="57"/>
        <source>Alert %1: %2
%3</source>
        <translation>Meldung %1: %2
%3</translation>
    </message>
</context>
<context>
    <name>pelk::oxa::ui::message::Oxa_AlertListModel::Impl</name>
    <message>
        <location filename="../src/message/Oxa_AlertListModel.cpp" line="36"/>
        <source>TIME</source>
        <translation>ZEIT</translation>
    </message>
    <message>
        <location filename="../src/message/Oxa_AlertListModel.cpp" line="38"/>
        <source>TITLE</source>
        <translation>TITEL</translation>
    </message>
</context>
<context>
    <name>pelk::oxa::ui::message::Oxa_AlertQueue</name>
    <message>
        <location filename="../src/message/Oxa_AlertQueue.cpp" line="355"/>
        <source>Alerts dropped</source>
        <translation>Meldungen verworfen</translation>
    </message>
    <message>
        <location filename="../src/message/Oxa_AlertQueue.cpp" line="356"/>
        <source>%1 alerts arrived faster than they could be shown and were dropped here; the native log holds them.</source>
        <translation>%1 Meldungen kamen schneller, als sie angezeigt werden konnten, und wurden hier verworfen; das native Protokoll enthält sie.</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/message/Oxa_AlertQueue.cpp" line="428"/>
        <source>%1
The same failure came %n more time(s) while alerts were delivered.</source>
        <translation>
            <numerusform>%1
Derselbe Fehler trat beim Zustellen der Meldungen noch %n weiteres Mal auf.</numerusform>
            <numerusform>%1
Derselbe Fehler trat beim Zustellen der Meldungen noch %n weitere Male auf.</numerusform>
        </translation>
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
        <location filename="../src/util/Oxa_Assert.cpp" line="27"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>pelk::oxa::ui::util::Oxa_SafeFile</name>
    <message>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="95"/>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="109"/>
        <source>%1 cannot be used: %2.</source>
        <translation>%1 kann nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <location filename="../src/base/options/Oxa_OptionsFileRepository.cpp" line="34"/>
        <location filename="../src/base/options/Oxa_OptionsFileRepository.cpp" line="73"/>
        <source>%1 cannot be used: its private copy cannot be written: %2.</source>
        <translation>%1 kann nicht verwendet werden: seine private Kopie kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <location filename="../src/base/options/Oxa_OptionsFileRepository.cpp" line="69"/>
        <source>%1 is not a readable options file and cannot be set aside: %2.</source>
        <translation>%1 ist keine lesbare Optionsdatei und kann nicht beiseitegelegt werden: %2.</translation>
    </message>
    <message>
        <location filename="../src/base/options/Oxa_OptionsFileRepository.cpp" line="76"/>
        <source>%1 is not a readable options file (its lines are not in the INI format); it was kept as %2, and this run&apos;s options go to a fresh file.</source>
        <translation>%1 ist keine lesbare Optionsdatei (ihre Zeilen sind nicht im INI-Format); sie wurde als %2 aufbewahrt, und die Optionen dieser Sitzung kommen in eine neue Datei.</translation>
    </message>
    <message>
        <location filename="../src/base/options/Oxa_OptionsFileRepository.cpp" line="146"/>
        <source>its private copy %1 cannot be written</source>
        <translation>seine private Kopie %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <location filename="../src/base/options/Oxa_OptionsFileRepository.cpp" line="152"/>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="223"/>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="328"/>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="333"/>
        <source>%1 cannot be written: %2.</source>
        <translation>%1 kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="70"/>
        <source>%1 is a directory, not a file.</source>
        <translation>%1 ist ein Verzeichnis, keine Datei.</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="72"/>
        <source>%1 is a device, not a regular file.</source>
        <translation>%1 ist ein Gerät, keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="74"/>
        <source>%1 is a named pipe (FIFO), not a regular file.</source>
        <translation>%1 ist eine benannte Pipe (FIFO), keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="76"/>
        <source>%1 is a socket, not a regular file.</source>
        <translation>%1 ist ein Socket, keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="77"/>
        <source>%1 is not a regular file.</source>
        <translation>%1 ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="84"/>
        <source>No file name given.</source>
        <translation>Kein Dateiname angegeben.</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="102"/>
        <source>%1 is a link that belongs to another user.</source>
        <translation>%1 ist eine Verknüpfung, die einem anderen Benutzer gehört.</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="108"/>
        <source>%1 is a link to a file that does not exist.</source>
        <translation>%1 ist ein Verweis auf eine Datei, die es nicht gibt.</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="114"/>
        <source>%1 is a link to %2, which is not a regular file.</source>
        <translation>%1 ist ein Verweis auf %2, das keine gewöhnliche Datei ist.</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="118"/>
        <source>%1 is a link to %2, which belongs to another user.</source>
        <translation>%1 ist ein Verweis auf %2, das einem anderen Benutzer gehört.</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="153"/>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="158"/>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="187"/>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="167"/>
        <source>%1 belongs to another user.</source>
        <translation>%1 gehört einem anderen Benutzer.</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="171"/>
        <source>%1 may be written by others than its owner.</source>
        <translation>%1 darf von anderen als seinem Besitzer geschrieben werden.</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="176"/>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="193"/>
        <source>%1 is too large (%2 bytes).</source>
        <translation>%1 ist zu groß (%2 Bytes).</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="215"/>
        <source>%1 cannot be written: its folder %2 was removed.</source>
        <translation>%1 kann nicht geschrieben werden: sein Ordner %2 wurde entfernt.</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="268"/>
        <source>%1 changed into a link while it was being opened.</source>
        <translation>%1 wurde während des Öffnens zu einer Verknüpfung.</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="271"/>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="276"/>
        <source>%1 cannot be opened: %2.</source>
        <translation>%1 kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="312"/>
        <source>%1 is read-only.</source>
        <translation>%1 ist schreibgeschützt.</translation>
    </message>
    <message>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="306"/>
        <location filename="../src/util/Oxa_SafeFile.cpp" line="353"/>
        <source>%1 changed into a link while it was being written.</source>
        <translation>%1 wurde während des Schreibens durch einen Verweis ersetzt.</translation>
    </message>
</context>
</TS>
