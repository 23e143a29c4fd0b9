/*
 * Holds a table of named demonstration steps that drive the workstation window the way an operator
 * would: selecting rows, triggering actions, copying, dropping and deleting. Each step pairs a
 * name and a help text with a function that gets the window when it is run. Lookup by name and the
 * help listing both read this one table, so a step added there shows up in both. Steps call the
 * panes and panels directly; where something must wait for the event loop, they leave a timer or a
 * connection behind and return.
 */
#include "DemoSteps.h"

#include "AlertPane.h"
#include "ChannelGroupsWindow.h"
#include "ChannelStrip.h"
#include "InventoryExplorerPanel.h"
#include "PlaylistPane.h"
#include "PlaylistTreeModel.h"
#include "SimulatedStation.h"
#include "StationSidePanel.h"
#include "WorkstationActions.h"
#include "WorkstationWindow.h"

#include "action/Oxa_ActionStore.h"
#include "base/Oxa_FlattenProxyModel.h"
#include "channel/Oxa_PlayoutChannelStatusWidget.h"
#include "inventory/Oxa_InventoryModel.h"
#include "message/Oxa_AlertListModel.h"

#include <QAction>
#include <QLineEdit>
#include <QMimeData>
#include <QStringList>
#include <QTimer>
#include <QTreeView>

#include <memory>

using namespace pelk::oxa::ui;

namespace {

// Selects the media with that object ID in the inventory explorer.
void selectMedia(WorkstationWindow& window, const QString& id)
{
    // Scans the rows from the top and stops at the first match. With no match the selection stays
    // as it was, so a step that goes on to act on the selection acts on the earlier one. The
    // model's indexes go straight to the view's selection model, so the view must show this very
    // model, with no proxy between.
    InventoryExplorerPanel* panel = window.inventoryPanel();
    const auto* model = panel->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, inventory::Oxa_InventoryModel::IdColumn).data().toString() == id) {
            // Replaces the earlier selection with the whole row, so a delete or drag that follows
            // concerns this media alone.
            panel->view()->selectionModel()->setCurrentIndex(
             model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            panel->view()->scrollTo(model->index(row, 0));
            return;
        }
    }
}

// Callers trigger the result unchecked, so the action must be in the store before the step runs.
QAction* actionNamed(const std::string& id)
{
    return action::Oxa_ActionStore::getInstance()->getAction(id);
}

} // namespace

const std::vector<DemoStep>& demoSteps()
{
    // Built on the first call and kept until the program ends, which lets findDemoStep hand out
    // pointers into it. The functions capture nothing; whatever they need they fetch from the
    // window at each run.
    static const std::vector<DemoStep> steps{
        {QStringLiteral("copy-paste"), QStringLiteral("a story of pane A into pane B"),
         [](WorkstationWindow& window) {
             PlaylistPane* from = window.pane(0);
             PlaylistPane* to = window.pane(1);
             // Row 1 is the playlist model's second top-level row. The view shows the flattened
             // proxy, where rows above may have children in between, so the index has to be mapped
             // first.
             from->view()->setCurrentIndex(from->flatModel()->mapFromSource(from->model()->index(1, 0)));
             from->copySelection();
             to->view()->setCurrentIndex(to->flatModel()->mapFromSource(to->model()->index(0, 0)));
             to->paste();
         }},
        {QStringLiteral("views"), QStringLiteral("pane B shows pane A's playlist and back"),
         [](WorkstationWindow& window) {
             window.pane(1)->showPlaylist(0);
             window.pane(1)->showPlaylist(1);
         }},
        {QStringLiteral("shortcuts"), QStringLiteral("the Keyboard Shortcuts window"),
         [](WorkstationWindow&) {
             actionNamed(WorkstationActions::Shortcuts)->trigger();
         }},
        {QStringLiteral("preferences"), QStringLiteral("the Preferences dialog"),
         [](WorkstationWindow&) {
             actionNamed(WorkstationActions::Preferences)->trigger();
         }},
        {QStringLiteral("panels"), QStringLiteral("open the side panels"),
         [](WorkstationWindow& window) {
             window.sidePanel()->expandAll();
         }},
        {QStringLiteral("check-playlists"), QStringLiteral("the stepped playlist check"),
         [](WorkstationWindow& window) {
             window.sidePanel()->checkAllPlaylists(0, 5);
         }},
        {QStringLiteral("diagnostics"), QStringLiteral("show the diagnostic actions"),
         [](WorkstationWindow&) {
             actionNamed(WorkstationActions::ShowDiagnostics)->trigger();
         }},
        {QStringLiteral("inventory"), QStringLiteral("select a clip in the inventory explorer and show its thumbnail"),
         [](WorkstationWindow& window) {
             selectMedia(window, SimulatedStationDemo::clipMediaId());
         }},
        {QStringLiteral("inventory-search"), QStringLiteral("search the inventory for \"flood\""),
         [](WorkstationWindow& window) {
             window.inventoryPanel()->searchBox()->setText(QStringLiteral("flood"));
         }},
        {QStringLiteral("inventory-rename"), QStringLiteral("the rename dialog of a clip"),
         [](WorkstationWindow& window) {
             selectMedia(window, SimulatedStationDemo::renameableMediaId());
             // Opens from the event loop after the step has returned, so a dialog that blocks does
             // not hold the step up. The timer is dropped if the panel goes first.
             QTimer::singleShot(0, window.inventoryPanel(), &InventoryExplorerPanel::renameSelected);
         }},
        {QStringLiteral("inventory-delete"), QStringLiteral("delete a clip on air: refused with an alert"),
         [](WorkstationWindow& window) {
             selectMedia(window, SimulatedStationDemo::activeMediaId());
             window.inventoryPanel()->deleteSelected();
         }},
        {QStringLiteral("alert-details"), QStringLiteral("the details dialog of the alert a refused delete raises"),
         [](WorkstationWindow& window) {
             AlertPane* alerts = window.alertPane();
             // The alert arrives with the queue's next delivery; its dialog opens once the window shows it,
             // outside the delivery.
             QObject::connect(
              alerts, &AlertPane::newestAlert, alerts,
              [alerts] {
                  // The row is worked out when the timer fires, not when the alert comes: with
                  // four alerts listed by then, row 3 is shown.
                  QTimer::singleShot(0, alerts, [alerts] { alerts->showDetails(alerts->model()->rowCount() - 1); });
              },
              Qt::SingleShotConnection);
             // The delete comes after the connection, so its alert cannot slip by unheard. The
             // connection serves one alert, whichever comes first.
             selectMedia(window, SimulatedStationDemo::activeMediaId());
             window.inventoryPanel()->deleteSelected();
         }},
        {QStringLiteral("inventory-service"), QStringLiteral("the inventory service goes away and comes back"),
         [](WorkstationWindow& window) {
             actionNamed(WorkstationActions::ToggleInventoryService)->trigger();
             // The pause lets the event loop show the window without the service. If the window is
             // destroyed meanwhile, the second trigger does not come.
             QTimer::singleShot(300, &window, [] { actionNamed(WorkstationActions::ToggleInventoryService)->trigger(); });
         }},
        {QStringLiteral("inventory-drop"), QStringLiteral("a clip dropped into pane A below its second row"),
         [](WorkstationWindow& window) {
             // The operator drops the selected media on pane A, on the line below its second row.
             PlaylistPane* pane = window.pane(0);
             selectMedia(window, SimulatedStationDemo::clipMediaId());
             // No QDrag takes the data over here, so the step owns it and frees it after the drop.
             std::unique_ptr<QMimeData> drag(window.inventoryPanel()->dragData());
             // Row 1 counts rows as the pane shows them, children included, unlike the copy step's
             // source row.
             pane->dropRecords(drag.get(), pane->flatModel()->index(1, 0), PlaylistPane::DropPosition::Below);
         }},
        {QStringLiteral("playlist-delete"), QStringLiteral("the station deletes the playlist pane B shows; the pane says so"),
         [](WorkstationWindow& window) {
             // Read when the step runs, so it is whatever pane B shows by then; with no playlist
             // there, nothing is deleted.
             const auto playlist = window.pane(1)->model()->playlist();
             if (playlist != xmog_null)
                 window.station().deletePlaylist(playlist);
         }},
        {QStringLiteral("channel-groups"), QStringLiteral("the Channel Groups window"),
         [](WorkstationWindow& window) {
             window.showChannelGroups();
         }},
        {QStringLiteral("channel-group-editor"), QStringLiteral("the editor of Studio A, not saved"),
         [](WorkstationWindow& window) {
             window.channelGroupsWindow()->previewEditor(0);
         }},
        {QStringLiteral("channel-group-chooser"), QStringLiteral("the chooser of Copy Settings To, not saved"),
         [](WorkstationWindow& window) {
             window.channelGroupsWindow()->previewChooser(2);
         }},
        {QStringLiteral("channels"), QStringLiteral("open the side panels and click the VS1-3 tile, whose clock the status bar then shows"),
         [](WorkstationWindow& window) {
             window.sidePanel()->expandAll();
             // Without a tile of that name the step just opens the panels.
             if (auto* tile = window.sidePanel()->channelStrip()->tile(QStringLiteral("VS1-3")))
                 tile->click();
         }},
    };
    return steps;
}

const DemoStep* findDemoStep(const QString& name)
{
    // The match is exact, including case; an unknown or empty name gives null. The result belongs
    // to the table and must not be deleted.
    for (const DemoStep& step : demoSteps()) {
        if (step.name == name)
            return &step;
    }
    return nullptr;
}

QString demoStepsHelp()
{
    QStringList parts;
    // Gives, in table order, "copy-paste (a story of pane A into pane B), views (...)" and so on.
    // Both texts go in with a single arg call, so a percent sign in a name is not taken for a
    // placeholder.
    for (const DemoStep& step : demoSteps())
        parts << QStringLiteral("%1 (%2)").arg(step.name, step.help);
    return parts.join(QLatin1String(", "));
}
