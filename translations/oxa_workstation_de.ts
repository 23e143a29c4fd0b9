<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AlertDetailsDialog</name>
    <message>
        <location filename="../apps/workstation/AlertDetailsDialog.cpp" line="27"/>
        <source>(no message)</source>
        <translation>(keine Meldung)</translation>
    </message>
    <message>
        <location filename="../apps/workstation/AlertDetailsDialog.cpp" line="38"/>
        <source>Alert %1: %2</source>
        <translation>Meldung %1: %2</translation>
    </message>
    <message>
        <location filename="../apps/workstation/AlertDetailsDialog.cpp" line="46"/>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <location filename="../apps/workstation/AlertDetailsDialog.cpp" line="65"/>
        <source>Level: %1</source>
        <translation>Stufe: %1</translation>
    </message>
    <message>
        <location filename="../apps/workstation/AlertDetailsDialog.cpp" line="66"/>
        <source>Alert number: %1</source>
        <translation>Meldungsnummer: %1</translation>
    </message>
    <message>
        <location filename="../apps/workstation/AlertDetailsDialog.cpp" line="67"/>
        <source>Time: %1</source>
        <translation>Zeit: %1</translation>
    </message>
    <message>
        <location filename="../apps/workstation/AlertDetailsDialog.cpp" line="70"/>
        <source>Cause: %1</source>
        <translation>Ursache: %1</translation>
    </message>
    <message>
        <location filename="../apps/workstation/AlertDetailsDialog.cpp" line="72"/>
        <source>Caused by: %1</source>
        <translation>Verursacht durch: %1</translation>
    </message>
</context>
<context>
    <name>AlertPane</name>
    <message>
        <location filename="../apps/workstation/AlertPane.cpp" line="63"/>
        <source>Select an alert to read all of it.</source>
        <translation>Wählen Sie eine Meldung, um sie vollständig zu lesen.</translation>
    </message>
    <message>
        <location filename="../apps/workstation/AlertPane.cpp" line="74"/>
        <source>&amp;Copy Alert Text</source>
        <translation>Meldungstext &amp;kopieren</translation>
    </message>
    <message>
        <location filename="../apps/workstation/AlertPane.cpp" line="76"/>
        <source>Alert &amp;Details...</source>
        <translation>Meldungs&amp;details...</translation>
    </message>
</context>
<context>
    <name>ChannelGroupsWindow</name>
    <message>
        <location filename="../apps/workstation/ChannelGroupsWindow.cpp" line="58"/>
        <source>Channel Groups</source>
        <translation>Kanalgruppen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelGroupsWindow.cpp" line="73"/>
        <source>&amp;New...</source>
        <translation>&amp;Neu...</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelGroupsWindow.cpp" line="74"/>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelGroupsWindow.cpp" line="75"/>
        <source>&amp;Delete...</source>
        <translation>&amp;Löschen...</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelGroupsWindow.cpp" line="76"/>
        <source>&amp;Copy Settings To...</source>
        <translation>Einstellungen &amp;kopieren nach...</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelGroupsWindow.cpp" line="77"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelGroupsWindow.cpp" line="180"/>
        <source>Channel group not saved</source>
        <translation>Kanalgruppe nicht gespeichert</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelGroupsWindow.cpp" line="181"/>
        <source>The station refused a change of %1: %2. The list shows what the station holds now.</source>
        <translation>Die Station hat eine Änderung an %1 abgelehnt: %2. Die Liste zeigt den aktuellen Stand der Station.</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelGroupsWindow.cpp" line="231"/>
        <source>New Channel Group</source>
        <translation>Neue Kanalgruppe</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelGroupsWindow.cpp" line="231"/>
        <source>Create a channel group.</source>
        <translation>Eine Kanalgruppe anlegen.</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelGroupsWindow.cpp" line="245"/>
        <source>Edit Channel Group</source>
        <translation>Kanalgruppe bearbeiten</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelGroupsWindow.cpp" line="245"/>
        <source>Edit the channel group %1.</source>
        <translation>Die Kanalgruppe %1 bearbeiten.</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelGroupsWindow.cpp" line="262"/>
        <source>Delete Channel Group</source>
        <translation>Kanalgruppe löschen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelGroupsWindow.cpp" line="262"/>
        <source>Delete the channel group %1.</source>
        <translation>Die Kanalgruppe %1 löschen.</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelGroupsWindow.cpp" line="284"/>
        <source>Copy Channel Group Settings</source>
        <translation>Kanalgruppen-Einstellungen kopieren</translation>
    </message>
    <message numerus="yes">
        <location filename="../apps/workstation/ChannelGroupsWindow.cpp" line="285"/>
        <source>Copy the settings of %1 to %n channel group(s).</source>
        <translation>
            <numerusform>Die Einstellungen von %1 in %n Kanalgruppe kopieren.</numerusform>
            <numerusform>Die Einstellungen von %1 in %n Kanalgruppen kopieren.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelGroupsWindow.cpp" line="307"/>
        <source>Copy Settings To</source>
        <translation>Einstellungen kopieren nach</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelGroupsWindow.cpp" line="309"/>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelGroupsWindow.cpp" line="310"/>
        <source>Copy the autocue, GPO and locking settings of %1</source>
        <translation>Die Autocue-, GPO- und Sperreinstellungen von %1 kopieren</translation>
    </message>
</context>
<context>
    <name>ChannelStrip</name>
    <message>
        <location filename="../apps/workstation/ChannelStrip.cpp" line="36"/>
        <source>not reported</source>
        <translation>nicht gemeldet</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelStrip.cpp" line="38"/>
        <source>idle</source>
        <translation>im Leerlauf</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelStrip.cpp" line="40"/>
        <source>cueing</source>
        <translation>wird gecuet</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelStrip.cpp" line="42"/>
        <source>cued</source>
        <translation>gecuet</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelStrip.cpp" line="44"/>
        <source>playing</source>
        <translation>spielt</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelStrip.cpp" line="46"/>
        <source>off line</source>
        <translation>offline</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelStrip.cpp" line="48"/>
        <source>in error</source>
        <translation>gestört</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelStrip.cpp" line="56"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelStrip.cpp" line="304"/>
        <source>Primary %1</source>
        <translation>Haupt %1</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelStrip.cpp" line="308"/>
        <source>Mirror %1</source>
        <translation>Spiegel %1</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ChannelStrip.cpp" line="312"/>
        <source>Preview %1</source>
        <translation>Vorschau %1</translation>
    </message>
</context>
<context>
    <name>ColumnFitter</name>
    <message>
        <location filename="../apps/workstation/ColumnFitter.cpp" line="146"/>
        <source>Column %1</source>
        <translation>Spalte %1</translation>
    </message>
</context>
<context>
    <name>InventoryExplorerPanel</name>
    <message>
        <location filename="../apps/workstation/InventoryExplorerPanel.cpp" line="95"/>
        <source>Search ID or slug</source>
        <translation>ID oder Slug suchen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/InventoryExplorerPanel.cpp" line="147"/>
        <source>&amp;Rename...</source>
        <translation>&amp;Umbenennen...</translation>
    </message>
    <message>
        <location filename="../apps/workstation/InventoryExplorerPanel.cpp" line="149"/>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/InventoryExplorerPanel.cpp" line="151"/>
        <location filename="../apps/workstation/InventoryExplorerPanel.cpp" line="310"/>
        <source>&amp;Protect</source>
        <translation>&amp;Schützen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/InventoryExplorerPanel.cpp" line="310"/>
        <source>Un&amp;protect</source>
        <translation>Schutz &amp;aufheben</translation>
    </message>
    <message>
        <location filename="../apps/workstation/InventoryExplorerPanel.cpp" line="314"/>
        <source>No media selected</source>
        <translation>Kein Medium ausgewählt</translation>
    </message>
    <message>
        <location filename="../apps/workstation/InventoryExplorerPanel.cpp" line="334"/>
        <source>Loading picture...</source>
        <translation>Bild wird geladen...</translation>
    </message>
    <message>
        <location filename="../apps/workstation/InventoryExplorerPanel.cpp" line="353"/>
        <source>No picture</source>
        <translation>Kein Bild</translation>
    </message>
    <message>
        <location filename="../apps/workstation/InventoryExplorerPanel.cpp" line="371"/>
        <source>Rename %1</source>
        <translation>%1 umbenennen</translation>
    </message>
</context>
<context>
    <name>ItemDetailsView</name>
    <message>
        <location filename="../apps/workstation/ItemDetailsView.cpp" line="27"/>
        <source>No item shown</source>
        <translation>Kein Element angezeigt</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ItemDetailsView.cpp" line="35"/>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;Channel: %2&lt;br&gt;Duration: %3&lt;br&gt;Status: %4&lt;br&gt;Media: %5</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;Kanal: %2&lt;br&gt;Dauer: %3&lt;br&gt;Status: %4&lt;br&gt;Medium: %5</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ItemDetailsView.cpp" line="47"/>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;Media: %2</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;Medium: %2</translation>
    </message>
</context>
<context>
    <name>ModuleFolder</name>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="50"/>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="70"/>
        <source>cannot be read: %1</source>
        <translation>kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="52"/>
        <source>is a symbolic link</source>
        <translation>ist eine symbolische Verknüpfung</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="54"/>
        <source>is not a folder</source>
        <translation>ist kein Ordner</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="54"/>
        <source>is not a regular file</source>
        <translation>ist keine reguläre Datei</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="56"/>
        <source>belongs to another user</source>
        <translation>gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="59"/>
        <source>may be written by others than its owner</source>
        <translation>darf von anderen als dem Eigentümer geschrieben werden</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="90"/>
        <source>Java exception: %1</source>
        <translation>Java-Ausnahme: %1</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="94"/>
        <source>an exception of unknown type</source>
        <translation>eine Ausnahme unbekannten Typs</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="120"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="122"/>
        <source>Module not loaded</source>
        <translation>Modul nicht geladen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="177"/>
        <source>no such folder</source>
        <translation>Ordner nicht vorhanden</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="183"/>
        <source>; no module of %1 is loaded</source>
        <translation>; kein Modul aus %1 wird geladen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="210"/>
        <source>not a Qt plugin</source>
        <translation>kein Qt-Plugin</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="217"/>
        <source>made for version %1 of the module interface; this workstation takes version %2</source>
        <translation>für Version %1 der Modulschnittstelle gebaut; diese Workstation nimmt Version %2</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="220"/>
        <source>not a workstation module (its plugin interface is &quot;%1&quot;)</source>
        <translation>kein Workstation-Modul (seine Plugin-Schnittstelle ist „%1“)</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="231"/>
        <source>its plugin object could not be made: %1</source>
        <translation>sein Plugin-Objekt konnte nicht erzeugt werden: %1</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="236"/>
        <source>its plugin object is no module loader</source>
        <translation>sein Plugin-Objekt ist kein Modullader</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="245"/>
        <source>load() failed: %1</source>
        <translation>load() fehlgeschlagen: %1</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="254"/>
        <source>takeViews() failed: %1</source>
        <translation>takeViews() fehlgeschlagen: %1</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="267"/>
        <source>%1 from %2</source>
        <translation>%1 aus %2</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="268"/>
        <source>%1 from %2, showing %3</source>
        <translation>%1 aus %2, zeigt %3</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="271"/>
        <source>Module loaded</source>
        <translation>Modul geladen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="281"/>
        <source>Unloading modules</source>
        <translation>Module werden entladen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="290"/>
        <source>%1: unload() failed: %2</source>
        <translation>%1: unload() fehlgeschlagen: %2</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleFolder.cpp" line="293"/>
        <source>Module not unloaded</source>
        <translation>Modul nicht entladen</translation>
    </message>
</context>
<context>
    <name>ModuleUnloadProgress</name>
    <message>
        <location filename="../apps/workstation/ModuleUnloadProgress.cpp" line="48"/>
        <source>Unloading %1</source>
        <translation>%1 wird entladen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleUnloadProgress.cpp" line="48"/>
        <location filename="../apps/workstation/ModuleUnloadProgress.cpp" line="89"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleUnloadProgress.cpp" line="49"/>
        <source>%1: step %2 of %3</source>
        <translation>%1: Schritt %2 von %3</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleUnloadProgress.cpp" line="50"/>
        <source>%1: step %2 of %3: %4</source>
        <translation>%1: Schritt %2 von %3: %4</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ModuleUnloadProgress.cpp" line="89"/>
        <source>Module warning</source>
        <translation>Modulwarnung</translation>
    </message>
</context>
<context>
    <name>PasteProgress</name>
    <message>
        <location filename="../apps/workstation/PasteProgress.cpp" line="21"/>
        <source>Pasting %1 records</source>
        <translation>%1 Datensätze werden eingefügt</translation>
    </message>
    <message>
        <location filename="../apps/workstation/PasteProgress.cpp" line="22"/>
        <source>Taking the pasted records back</source>
        <translation>Die eingefügten Datensätze werden zurückgenommen</translation>
    </message>
</context>
<context>
    <name>PlaylistPane</name>
    <message>
        <location filename="../apps/workstation/PlaylistPane.cpp" line="273"/>
        <source>The station deleted the playlist %1. Choose another one above.</source>
        <translation>Die Station hat die Playlist %1 gelöscht. Wählen Sie oben eine andere.</translation>
    </message>
    <message>
        <location filename="../apps/workstation/PlaylistPane.cpp" line="371"/>
        <source>Delete incomplete</source>
        <translation>Löschen unvollständig</translation>
    </message>
    <message numerus="yes">
        <location filename="../apps/workstation/PlaylistPane.cpp" line="371"/>
        <source>%n of the selected rows could not be deleted: %1</source>
        <translation>
            <numerusform>%n der ausgewählten Zeilen konnte nicht gelöscht werden: %1</numerusform>
            <numerusform>%n der ausgewählten Zeilen konnten nicht gelöscht werden: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlaylistPasteJob</name>
    <message>
        <location filename="../apps/workstation/PlaylistPasteJob.cpp" line="95"/>
        <source>Pasted items</source>
        <translation>Eingefügte Elemente</translation>
    </message>
    <message>
        <location filename="../apps/workstation/PlaylistPasteJob.cpp" line="250"/>
        <source>Paste refused</source>
        <translation>Einfügen abgelehnt</translation>
    </message>
    <message>
        <location filename="../apps/workstation/PlaylistPasteJob.cpp" line="251"/>
        <source>The pasted data is larger than %1 MB; nothing was pasted.</source>
        <translation>Die eingefügten Daten sind größer als %1 MB; nichts wurde eingefügt.</translation>
    </message>
    <message>
        <location filename="../apps/workstation/PlaylistPasteJob.cpp" line="255"/>
        <source>Paste cancelled</source>
        <translation>Einfügen abgebrochen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/PlaylistPasteJob.cpp" line="255"/>
        <source>The paste was cancelled; nothing was pasted.</source>
        <translation>Das Einfügen wurde abgebrochen; nichts wurde eingefügt.</translation>
    </message>
    <message>
        <location filename="../apps/workstation/PlaylistPasteJob.cpp" line="259"/>
        <source>Paste incomplete</source>
        <translation>Einfügen unvollständig</translation>
    </message>
    <message>
        <location filename="../apps/workstation/PlaylistPasteJob.cpp" line="260"/>
        <source>%1 of %2 pasted records were refused: %3</source>
        <translation>%1 von %2 eingefügten Datensätzen wurden abgelehnt: %3</translation>
    </message>
</context>
<context>
    <name>PlaylistTreeModel</name>
    <message>
        <location filename="../apps/workstation/PlaylistTreeModel.cpp" line="418"/>
        <source>Break</source>
        <translation>Unterbrechung</translation>
    </message>
    <message>
        <location filename="../apps/workstation/PlaylistTreeModel.cpp" line="495"/>
        <source>Slug</source>
        <translation>Slug</translation>
    </message>
    <message>
        <location filename="../apps/workstation/PlaylistTreeModel.cpp" line="497"/>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <location filename="../apps/workstation/PlaylistTreeModel.cpp" line="499"/>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <location filename="../apps/workstation/PlaylistTreeModel.cpp" line="501"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>PreferencesDialog</name>
    <message>
        <location filename="../apps/workstation/PreferencesDialog.cpp" line="64"/>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../apps/workstation/SimulatedStation.cpp" line="247"/>
        <source>No administrator password is set for this station; set one with: oxa_workstation --set-admin-password</source>
        <translation>Für diese Station ist kein Administratorkennwort gesetzt; setzen Sie eines mit: oxa_workstation --set-admin-password</translation>
    </message>
    <message>
        <location filename="../apps/workstation/SimulatedStation.cpp" line="307"/>
        <source>Station not saved</source>
        <translation>Station nicht gespeichert</translation>
    </message>
    <message>
        <location filename="../apps/workstation/SimulatedStation.cpp" line="308"/>
        <source>Changes to the station could not be saved in its file: %1</source>
        <translation>Änderungen an der Station konnten nicht in ihrer Datei gespeichert werden: %1</translation>
    </message>
    <message>
        <location filename="../apps/workstation/SimulatedStation.cpp" line="349"/>
        <source>The station file was not opened: %1.</source>
        <translation>Die Stationsdatei wurde nicht geöffnet: %1.</translation>
    </message>
    <message>
        <location filename="../apps/workstation/SimulatedStation.cpp" line="351"/>
        <source>The station file %1 was damaged (%2). It was kept as %3, and the station starts afresh with its demonstration content.</source>
        <translation>Die Stationsdatei %1 war beschädigt (%2). Sie wurde als %3 aufbewahrt, und die Station beginnt neu mit ihrem Vorführinhalt.</translation>
    </message>
    <message>
        <location filename="../apps/workstation/SimulatedStation.cpp" line="355"/>
        <source>The station file %1 was brought up to date; its earlier form was kept as %2.</source>
        <translation>Die Stationsdatei %1 wurde auf den neuesten Stand gebracht; ihre frühere Fassung wurde als %2 aufbewahrt.</translation>
    </message>
    <message>
        <location filename="../apps/workstation/SimulatedStation.cpp" line="373"/>
        <source>Station file damaged</source>
        <translation>Stationsdatei beschädigt</translation>
    </message>
    <message>
        <location filename="../apps/workstation/SimulatedStation.cpp" line="377"/>
        <source>Station file updated</source>
        <translation>Stationsdatei aktualisiert</translation>
    </message>
    <message>
        <location filename="../apps/workstation/SimulatedStation.cpp" line="436"/>
        <source>%1 is not a regular file; the administrator password was not saved.</source>
        <translation>%1 ist keine reguläre Datei; das Administratorkennwort wurde nicht gespeichert.</translation>
    </message>
    <message>
        <location filename="../apps/workstation/SimulatedStation.cpp" line="439"/>
        <source>%1 The administrator password was not saved.</source>
        <translation>%1 Das Administratorkennwort wurde nicht gespeichert.</translation>
    </message>
    <message>
        <location filename="../apps/workstation/SimulatedStation.cpp" line="440"/>
        <source>Cannot write %1; the administrator password was not saved.</source>
        <translation>%1 kann nicht geschrieben werden; das Administratorkennwort wurde nicht gespeichert.</translation>
    </message>
    <message>
        <location filename="../apps/workstation/SimulatedStation.cpp" line="444"/>
        <source>No station settings file is set; the administrator password was not saved.</source>
        <translation>Es ist keine Stationseinstellungsdatei gesetzt; das Administratorkennwort wurde nicht gespeichert.</translation>
    </message>
    <message>
        <location filename="../apps/workstation/SimulatedStation.cpp" line="482"/>
        <source>Station online</source>
        <translation>Station verbunden</translation>
    </message>
    <message>
        <location filename="../apps/workstation/SimulatedStation.cpp" line="482"/>
        <source>Connected to %1.</source>
        <translation>Verbunden mit %1.</translation>
    </message>
</context>
<context>
    <name>ShortcutsDialog</name>
    <message>
        <location filename="../apps/workstation/ShortcutsDialog.cpp" line="24"/>
        <source>Workstation</source>
        <translation>Arbeitsplatz</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ShortcutsDialog.cpp" line="24"/>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ShortcutsDialog.cpp" line="25"/>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ShortcutsDialog.cpp" line="25"/>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ShortcutsDialog.cpp" line="26"/>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ShortcutsDialog.cpp" line="26"/>
        <source>Playlist</source>
        <translation>Playlist</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ShortcutsDialog.cpp" line="27"/>
        <source>Playout</source>
        <translation>Ausspielung</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ShortcutsDialog.cpp" line="27"/>
        <source>Inventory</source>
        <translation>Inventar</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ShortcutsDialog.cpp" line="28"/>
        <source>Alerts</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ShortcutsDialog.cpp" line="28"/>
        <source>GPI</source>
        <translation>GPI</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ShortcutsDialog.cpp" line="29"/>
        <source>Item</source>
        <translation>Element</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ShortcutsDialog.cpp" line="29"/>
        <source>Tally</source>
        <translation>Tally</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ShortcutsDialog.cpp" line="30"/>
        <source>Diagnostics</source>
        <translation>Diagnose</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ShortcutsDialog.cpp" line="96"/>
        <source>Keyboard Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <location filename="../apps/workstation/ShortcutsDialog.cpp" line="100"/>
        <source>Search actions and keys</source>
        <translation>Aktionen und Tasten suchen</translation>
    </message>
</context>
<context>
    <name>StationSidePanel</name>
    <message>
        <location filename="../apps/workstation/StationSidePanel.cpp" line="62"/>
        <source>Channels</source>
        <translation>Kanäle</translation>
    </message>
    <message>
        <location filename="../apps/workstation/StationSidePanel.cpp" line="69"/>
        <source>Check All Playlists</source>
        <translation>Alle Playlists prüfen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/StationSidePanel.cpp" line="75"/>
        <source>Operations</source>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <location filename="../apps/workstation/StationSidePanel.cpp" line="117"/>
        <source>Checking playlists</source>
        <translation>Playlists werden geprüft</translation>
    </message>
    <message>
        <location filename="../apps/workstation/StationSidePanel.cpp" line="123"/>
        <source>Checking %1</source>
        <translation>%1 wird geprüft</translation>
    </message>
    <message>
        <location filename="../apps/workstation/StationSidePanel.cpp" line="141"/>
        <source>%1 checked</source>
        <translation>%1 geprüft</translation>
    </message>
    <message>
        <location filename="../apps/workstation/StationSidePanel.cpp" line="143"/>
        <source>%1 items checked, %2 skipped</source>
        <translation>%1 Elemente geprüft, %2 übersprungen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/StationSidePanel.cpp" line="145"/>
        <source>Playlist check</source>
        <translation>Playlist-Prüfung</translation>
    </message>
</context>
<context>
    <name>WorkstationActions</name>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="46"/>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="46"/>
        <source>Leave the workstation</source>
        <translation>Den Arbeitsplatz verlassen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="48"/>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="48"/>
        <source>Copy the selected stories and items</source>
        <translation>Die ausgewählten Storys und Elemente kopieren</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="49"/>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="49"/>
        <source>Paste copies of the clipboard&apos;s stories and items</source>
        <translation>Kopien der Storys und Elemente aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="51"/>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="81"/>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="51"/>
        <source>Delete the selected stories and items</source>
        <translation>Die ausgewählten Storys und Elemente löschen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="53"/>
        <source>Show &amp;Item</source>
        <translation>&amp;Element anzeigen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="53"/>
        <source>Show the item&apos;s details</source>
        <translation>Die Angaben des Elements anzeigen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="54"/>
        <source>Find in &amp;Inventory</source>
        <translation>Im Im &amp;Bestand suchenamp;Inventar suchen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="55"/>
        <source>Select the item&apos;s media in the inventory explorer</source>
        <translation>Das Medium des Elements im Inventar-Explorer auswählen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="56"/>
        <source>P&amp;references...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="56"/>
        <source>Edit the workstation&apos;s options</source>
        <translation>Die Einstellungen des Arbeitsplatzes bearbeiten</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="58"/>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>&amp;Tastenkürzel</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="60"/>
        <source>C&amp;lear Alerts</source>
        <translation>Meldungen &amp;löschen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="61"/>
        <source>Show &amp;Diagnostic Actions</source>
        <translation>&amp;Diagnoseaktionen anzeigen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="62"/>
        <source>Show the diagnostic actions for 30 seconds</source>
        <translation>Die Diagnoseaktionen 30 Sekunden lang anzeigen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="64"/>
        <source>Throw C++ Exception from Event Handler</source>
        <translation>C++-Ausnahme im Ereignis-Handler auslösen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="66"/>
        <source>Throw Java Exception from Event Handler</source>
        <translation>Java-Ausnahme im Ereignis-Handler auslösen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="68"/>
        <source>Write Framework Journal to Log</source>
        <translation>Framework-Journal ins Protokoll schreiben</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="70"/>
        <source>Reload Playlists</source>
        <translation>Playlists neu laden</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="73"/>
        <source>Stop or Restart the Inventory Manager Service</source>
        <translation>Inventarverwaltungsdienst anhalten oder neu starten</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="74"/>
        <source>Simulate Inventory Changes</source>
        <translation>Inventaränderungen simulieren</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="75"/>
        <source>The station changes its media for ten seconds</source>
        <translation>Die Station ändert zehn Sekunden lang ihre Medien</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="76"/>
        <source>&amp;About the Workstation</source>
        <translation>&amp;Über den Arbeitsplatz</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="77"/>
        <source>The workstation&apos;s version, its Qt version and its station</source>
        <translation>Version des Arbeitsplatzes, Qt-Version und Station</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="78"/>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="78"/>
        <source>Search the inventory by ID or slug</source>
        <translation>Das Inventar nach ID oder Slug durchsuchen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="80"/>
        <source>&amp;Rename...</source>
        <translation>&amp;Umbenennen...</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="80"/>
        <source>Rename the selected media</source>
        <translation>Das ausgewählte Medium umbenennen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="81"/>
        <source>Delete the selected media</source>
        <translation>Das ausgewählte Medium löschen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="82"/>
        <source>&amp;Protect</source>
        <translation>&amp;Schützen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="82"/>
        <source>Protect the selected media from deletion</source>
        <translation>Das ausgewählte Medium vor dem Löschen schützen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="83"/>
        <source>&amp;Unprotect</source>
        <translation>Schutz &amp;aufheben</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="83"/>
        <source>Let the selected media be deleted again</source>
        <translation>Das ausgewählte Medium wieder löschbar machen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="85"/>
        <source>Channel &amp;Groups...</source>
        <translation>Kanal&amp;gruppen...</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="86"/>
        <source>Create, edit and delete the station&apos;s channel groups</source>
        <translation>Die Kanalgruppen der Station anlegen, bearbeiten und löschen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="87"/>
        <source>Take Next (GPI)</source>
        <translation>Nächstes fahren (GPI)</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationActions.cpp" line="88"/>
        <source>Tally Red (GPI)</source>
        <translation>Tally rot (GPI)</translation>
    </message>
</context>
<context>
    <name>WorkstationStartup</name>
    <message>
        <location filename="../apps/workstation/WorkstationStartup.cpp" line="52"/>
        <source>Options file damaged</source>
        <translation>Optionsdatei beschädigt</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationStartup.cpp" line="57"/>
        <source>%1 The session runs on the default options and saves none.</source>
        <translation>%1 Die Sitzung läuft mit den Standardeinstellungen und speichert nichts.</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationStartup.cpp" line="59"/>
        <source>Options file not used</source>
        <translation>Optionsdatei nicht verwendet</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationStartup.cpp" line="91"/>
        <source>Options not saved</source>
        <translation>Optionen nicht gespeichert</translation>
    </message>
</context>
<context>
    <name>WorkstationWindow</name>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="144"/>
        <source>Newsroom Automation Workstation</source>
        <translation>Newsroom-Automation-Arbeitsplatz</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="185"/>
        <source>First view of %1 opened</source>
        <translation>Erste Ansicht von %1 geöffnet</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="186"/>
        <source>Last view of %1 closed</source>
        <translation>Letzte Ansicht von %1 geschlossen</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="192"/>
        <source>Playlist A</source>
        <translation>Playlist A</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="193"/>
        <source>Playlist B</source>
        <translation>Playlist B</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="266"/>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="267"/>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="271"/>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="272"/>
        <source>&amp;Diagnostics</source>
        <translation>D&amp;iagnose</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="276"/>
        <source>&amp;Playout</source>
        <translation>A&amp;usspielung</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="279"/>
        <source>Diagnostic actions hidden</source>
        <translation>Diagnoseaktionen ausgeblendet</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="289"/>
        <source>Playout clock</source>
        <translation>Sendeuhr</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="291"/>
        <source>Station: %1</source>
        <translation>Station: %1</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="297"/>
        <source>%1  elapsed %2  remaining %3  show %4</source>
        <translation>%1  gelaufen %2  Rest %3  Sendung %4</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="298"/>
        <source>(no channel)</source>
        <translation>(kein Kanal)</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="319"/>
        <source>The clock follows the channel that played last</source>
        <translation>Die Uhr folgt dem zuletzt gespielten Kanal</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="320"/>
        <source>The clock follows %1</source>
        <translation>Die Uhr folgt %1</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="330"/>
        <source>Inventory</source>
        <translation>Inventar</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="356"/>
        <source>&amp;Inventory</source>
        <translation>In&amp;ventar</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="380"/>
        <source>About the Workstation</source>
        <translation>Über den Arbeitsplatz</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="381"/>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="388"/>
        <source>Newsroom Automation Workstation %1
Built with Qt %2, running on Qt %3
Station: %4</source>
        <translation>Newsroom-Automation-Arbeitsplatz %1
Erstellt mit Qt %2, läuft auf Qt %3
Station: %4</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="398"/>
        <source>Item</source>
        <translation>Element</translation>
    </message>
    <message>
        <location filename="../apps/workstation/WorkstationWindow.cpp" line="169"/>
        <source>Alert %1: %2</source>
        <translation>Meldung %1: %2</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../apps/workstation/main.cpp" line="64"/>
        <source>the window could not be rendered as PNG</source>
        <translation>das Fenster konnte nicht als PNG gezeichnet werden</translation>
    </message>
    <message>
        <location filename="../apps/workstation/main.cpp" line="66"/>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <location filename="../apps/workstation/main.cpp" line="69"/>
        <source>Cannot write the screenshot %1: %2</source>
        <translation>Das Bildschirmfoto %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <location filename="../apps/workstation/main.cpp" line="80"/>
        <source>Log file not used: %1 Logging to standard error.</source>
        <translation>Protokolldatei nicht verwendet: %1 Protokolliert wird auf die Standardfehlerausgabe.</translation>
    </message>
    <message>
        <location filename="../apps/workstation/main.cpp" line="151"/>
        <source>No display: the workstation runs on the offscreen platform.</source>
        <translation>Keine Anzeige: der Arbeitsplatz läuft auf der Offscreen-Plattform.</translation>
    </message>
    <message>
        <location filename="../apps/workstation/main.cpp" line="192"/>
        <source>The options were not saved: %1</source>
        <translation>Die Optionen wurden nicht gespeichert: %1</translation>
    </message>
</context>
</TS>
