/*
 * Fills the library's action store with the workstation's actions, each under an ID from
 * WorkstationActions. Every entry passes through one helper, which builds the action, gives it its
 * shortcut and, where asked, a GPI number, and then hands it to the store. Nothing here says what
 * an action does: the main window fetches actions by ID, connects their triggered signals and
 * builds its menus from the same IDs. Registration therefore has to come before the window is
 * constructed.
 */
#include "WorkstationActions.h"

#include "action/Oxa_Action.h"
#include "action/Oxa_ActionData.h"
#include "action/Oxa_ActionStore.h"

#include <QCoreApplication>
#include <QKeySequence>

using pelk::oxa::ui::action::Oxa_Action;
using pelk::oxa::ui::action::Oxa_ActionData;
using pelk::oxa::ui::action::Oxa_ActionStore;

namespace {

// There is no QObject class here to supply a translation context, so this names one; the
// catalogues must use the same context. The lookup happens at the call, so a translator installed
// after registerAll() does not change these texts.
QString tr(const char* text)
{
    return QCoreApplication::translate("WorkstationActions", text);
}

// The name is taken as Latin-1 and is not translated, unlike text and toolTip. A negative gpi
// means the action has none, while 0 would be set as a number.
void enter(const std::string& id, const char* name, const QString& text, const QString& toolTip, long flags,
           const QKeySequence& shortcut = {}, int gpi = -1)
{
    auto* action = new Oxa_Action(id, QString::fromLatin1(name), text, toolTip, flags);
    action->setShortcut(shortcut);
    if (gpi >= 0) {
        // The record is a copy unpacked from the action's data, so the change counts only once it
        // is stored back with setData(). Starting from the existing record keeps whatever else it
        // already holds.
        auto record = Oxa_ActionData::fromVariant(action->data());
        record.setGPI(gpi);
        action->setData(record.toVariant());
    }
    // Added last, so the store receives an action whose shortcut and data are already set.
    Oxa_ActionStore::getInstance()->add(action);
}

// The platform's binding for a standard key, or a usual one where the platform has none (Qt's
// generic X11 theme binds neither Quit nor Preferences, so outside a desktop they had no key at all).
QKeySequence standardOr(QKeySequence::StandardKey key, const QKeySequence& fallback)
{
    const QKeySequence bound(key);
    return bound.isEmpty() ? fallback : bound;
}

} // namespace

void WorkstationActions::registerAll()
{
    enter(Quit, "Workstation.File.Quit", tr("&Quit"), tr("Leave the workstation"), 0,
          standardOr(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    enter(Copy, "Playlist.Edit.Copy", tr("&Copy"), tr("Copy the selected stories and items"), 0, QKeySequence::Copy);
    enter(Paste, "Playlist.Edit.Paste", tr("&Paste"), tr("Paste copies of the clipboard's stories and items"), 0,
          QKeySequence::Paste);
    enter(Delete, "Playlist.Edit.Delete", tr("&Delete"), tr("Delete the selected stories and items"), 0,
          QKeySequence::Delete);
    enter(ShowItem, "Playlist.Item.Show", tr("Show &Item"), tr("Show the item's details"), 0);
    enter(FindInInventory, "Playlist.Item.Find in Inventory", tr("Find in &Inventory"),
          tr("Select the item's media in the inventory explorer"), 0);
    enter(Preferences, "Workstation.Edit.Preferences", tr("P&references..."), tr("Edit the workstation's options"), 0,
          standardOr(QKeySequence::Preferences, QKeySequence(Qt::CTRL | Qt::Key_Comma)));
    enter(Shortcuts, "Workstation.View.Keyboard Shortcuts", tr("&Keyboard Shortcuts"), QString(), 0,
          QKeySequence(Qt::CTRL | Qt::Key_K));
    enter(ClearAlerts, "Alerts.Clear", tr("C&lear Alerts"), QString(), 0);
    // Carries no DIAGNOSTIC flag, since it is the way to reach the actions that do. The 30 seconds
    // in the tip repeat the window's kDiagnosticsShownMs (30000), so change both together.
    enter(ShowDiagnostics, "Workstation.Diagnostics.Show", tr("Show &Diagnostic Actions"),
          tr("Show the diagnostic actions for 30 seconds"), 0, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    // Fault injection is for whoever asked for the diagnostic actions, not for every operator.
    enter(ThrowCpp, "Workstation.Diagnostics.Throw C++ Exception", tr("Throw C++ Exception from Event Handler"),
          QString(), Oxa_ActionData::DIAGNOSTIC);
    enter(ThrowJava, "Workstation.Diagnostics.Throw Java Exception", tr("Throw Java Exception from Event Handler"),
          QString(), Oxa_ActionData::DIAGNOSTIC);
    enter(WriteJournal, "Workstation.Diagnostics.Write Journal", tr("Write Framework Journal to Log"), QString(),
          Oxa_ActionData::DIAGNOSTIC);
    enter(ReloadPlaylists, "Workstation.Diagnostics.Reload Playlists", tr("Reload Playlists"), QString(),
          Oxa_ActionData::DIAGNOSTIC);
    enter(ToggleInventoryService, "Workstation.Diagnostics.Toggle Inventory Service",
          tr("Stop or Restart the Inventory Manager Service"), QString(), Oxa_ActionData::DIAGNOSTIC);
    // The ten seconds in the tip match the 10000 the window passes to startInventoryChanges().
    enter(InventoryChanges, "Workstation.Diagnostics.Inventory Changes", tr("Simulate Inventory Changes"),
          tr("The station changes its media for ten seconds"), Oxa_ActionData::DIAGNOSTIC);
    enter(About, "Workstation.Help.About", tr("&About the Workstation"),
          tr("The workstation's version, its Qt version and its station"), 0);
    enter(InventorySearch, "Inventory.Search", tr("&Search"), tr("Search the inventory by ID or slug"), 0,
          QKeySequence::Find);
    enter(InventoryRename, "Inventory.Rename", tr("&Rename..."), tr("Rename the selected media"), 0);
    // Has the same label as the playlist's Delete but its own ID and no shortcut. Qt runs neither
    // of two enabled actions that share a key in the same context.
    enter(InventoryDelete, "Inventory.Delete", tr("&Delete"), tr("Delete the selected media"), 0);
    enter(InventoryProtect, "Inventory.Protect", tr("&Protect"), tr("Protect the selected media from deletion"), 0);
    enter(InventoryUnprotect, "Inventory.Unprotect", tr("&Unprotect"), tr("Let the selected media be deleted again"),
          0);
    enter(ChannelGroups, "Workstation.Playout.Channel Groups", tr("Channel &Groups..."),
          tr("Create, edit and delete the station's channel groups"), 0);
    enter(GpiTakeNext, "GPI.Take Next", tr("Take Next (GPI)"), QString(), 0, QKeySequence(Qt::Key_F9), 1);
    // The empty braces stand for no shortcut; they are needed to get to the GPI argument, here 2.
    enter(GpiTallyRed, "GPI.Tally.Red", tr("Tally Red (GPI)"), QString(), 0, {}, 2);
}
