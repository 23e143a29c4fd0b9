#include "WorkstationWindow.h"

#include "AlertPane.h"
#include "ChannelGroupsWindow.h"
#include "ChannelStrip.h"
#include "ColumnFitter.h"
#include "FaultInjector.h"
#include "InventoryExplorerPanel.h"
#include "ItemDetailsView.h"
#include "PlaylistDeletionRelay.h"
#include "PlaylistPane.h"
#include "PlaylistTreeModel.h"
#include "PreferencesDialog.h"
#include "ShortcutsDialog.h"
#include "Station.h"
#include "StationSidePanel.h"
#include "WindowPlacement.h"
#include "WorkstationActions.h"
#include "WorkstationOptionsProvider.h"

#include "action/Oxa_ActionMenuFactory.h"
#include "action/Oxa_ActionOptionsEphemeral.h"
#include "action/Oxa_ActionStore.h"
#include "base/options/Oxa_ColumnHelper.h"
#include "dispatch/Oxa_ClockDispatcher.h"
#include "dispatch/Oxa_ItemViewDispatcher.h"
#include "dispatch/Oxa_PlaylistDispatcher.h"
#include "dispatch/Oxa_PlaylistViewManager.h"
#include "inventory/Oxa_InventoryModel.h"
#include "inventory/explorer/Oxa_InventoryExplorerOptionsProvider.h"
#include "message/Oxa_AlertListModel.h"
#include "module/Oxa_IModuleViewProvider.h"
#include "playlist/Oxa_IPlaylistViewTabManager.h"
#include "playlist/Oxa_PlaylistViewTabManagerRegistry.h"
#include "util/Oxa_JavaString.h"

#include <boost/make_shared.hpp>

#include <QAction>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSet>

#include <QSplitter>
#include <QStatusBar>
#include <QTreeView>
#include <algorithm>

using namespace pelk::oxa::ui;

namespace {

constexpr long kDiagnosticsShownMs = 30000;
// What the window asks for on its first start when the screen has room; a smaller screen gets it maximised.
constexpr QSize kPreferredSize(1280, 860);
using WindowPlacement::kFrameAllowance;

const QString kSizedColumnsKey = QStringLiteral("workstation/inventory/sizedcolumns");
const QString kGeometryKey = QStringLiteral("workstation/window/geometry");
const QString kStateKey = QStringLiteral("workstation/window/state");
const struct
{
    StationSidePanel::Panel panel;
    const char* key;
} kPanelKeys[] = {{StationSidePanel::Channels, "workstation/panel/channels/expanded"},
                  {StationSidePanel::Operations, "workstation/panel/operations/expanded"}};

// Stored splitter sizes that would hide a pane (zero, negative, not a number) are not applied: the
// splitter keeps its default layout, and that is what is saved back.
QStringList paneSizes(const QStringList& stored)
{
    for (const QString& size : stored) {
        bool ok = false;
        if (size.toInt(&ok, 10) <= 0 || !ok)
            return {};
    }
    return stored;
}

// What the panes' requests to the playlist hub carry: which pane asks.
constexpr long kOpenInPane[2] = {1, 2};

} // namespace

// The window's panes as a tab manager: a playlist already shown in a pane is brought to the front
// there. The registry keeps its managers for good; this one outlives its window harmlessly.
class WorkstationWindow::PaneViews : public playlist::Oxa_IPlaylistViewTabManager
{
public:
    explicit PaneViews(WorkstationWindow* window) : m_window(window) {}

    bool showExistingView(const com::pelk::automation::news::framework::AutomationID& playlistId) override
    {
        if (!m_window || playlistId == xmog_null)
            return false;
        for (int i = 0; i < 2; ++i) {
            PlaylistPane* pane = m_window->pane(i);
            const auto shown = pane->model()->playlist();
            if (shown != xmog_null && shown.getID().equals(playlistId)) {
                pane->view()->setFocus();
                return true;
            }
        }
        return false;
    }

private:
    QPointer<WorkstationWindow> m_window;
};

struct WorkstationWindow::Impl
{
    explicit Impl(Station& s) : station(s) {}

    Station& station;
    ChannelGroupsWindow* channelGroups = nullptr;
    AlertPane* alertPane = nullptr;
    QTreeView* alerts = nullptr;
    message::Oxa_AlertListModel* alertModel = nullptr;
    StationSidePanel* side = nullptr;
    FaultInjector* faults = nullptr;
    InventoryExplorerPanel* inventory = nullptr;
    ItemDetailsView* itemView = nullptr;
    ColumnFitter* inventoryColumns = nullptr;
    PlaylistPane* panes[2] = {};
    PlaylistPane* activePane = nullptr;
    QLabel* clock = nullptr;
    QSplitter* central = nullptr;
    QSplitter* playlists = nullptr;
    QString clockChannel;
    QTime clockTimes[3];
};

WorkstationWindow::WorkstationWindow(Station& station, QWidget* parent)
    : QMainWindow(parent), d(std::make_unique<Impl>(station))
{
    setWindowTitle(tr("Newsroom Automation Workstation"));
    resize(1100, 700);

    d->faults = new FaultInjector(this);
    setUpAlertView();
    setUpPanes();
    setUpMenus();
    setUpClocks();
    setUpChannels();
    setUpInventory();
    setUpItemView();
    setUpChannelGroups();
    setUpHelp();
    setUpColumns();
    setUpWindowLayout();
    setUpOptions(); // last: it lays out what the steps before built
}

// The alert window: the library's alert list, the newest alert told in the status bar.
void WorkstationWindow::setUpAlertView()
{
    d->alertPane = new AlertPane(this);
    d->alerts = d->alertPane->view();
    d->alertModel = d->alertPane->model();
    connect(d->alertPane, &AlertPane::newestAlert, this, [this](quint32 index, const QString& title) {
        statusBar()->showMessage(tr("Alert %1: %2").arg(QString::number(index), title), 5000);
    });
}

// The two playlist panes and the side panel above the alert window; the status bar tells of the first
// and last view of a playlist.
void WorkstationWindow::setUpPanes()
{
    auto* views = dispatch::Oxa_PlaylistViewManager::instance();
    const auto announce = [this](const QString& what) {
        return [this, what](com::pelk::automation::news::framework::playlist::IPlaylist playlist) {
            const QString slug = util::toQString(playlist.getPlaylistInfo().getRoSlug());
            // News of a moment, not something the operator must act on or find later: no alert.
            statusBar()->showMessage(what.arg(slug), 5000);
        };
    };
    connect(views, &dispatch::Oxa_PlaylistViewManager::firstViewOpened, this, announce(tr("First view of %1 opened")));
    connect(views, &dispatch::Oxa_PlaylistViewManager::lastViewClosed, this, announce(tr("Last view of %1 closed")));

    // Playlists the station deletes reach the panes (and any module) through the playlist hub.
    new PlaylistDeletionRelay(this);

    auto* playlists = d->playlists = new QSplitter(Qt::Horizontal);
    d->panes[0] = new PlaylistPane(d->station, tr("Playlist A"), 0);
    d->panes[1] = new PlaylistPane(d->station, tr("Playlist B"), 1);
    d->activePane = d->panes[0];
    for (int i = 0; i < 2; ++i) {
        PlaylistPane* pane = d->panes[i];
        pane->setOpenFlags(kOpenInPane[i]);
        playlists->addWidget(pane);
        connect(pane, &PlaylistPane::activated, this, [this](PlaylistPane* p) { d->activePane = p; });
    }
    // A playlist opened through the hub without naming a pane: brought to the front where a view of it
    // is open already (here or in another module's tabs), else shown in the pane worked in last.
    playlist::Oxa_PlaylistViewTabManagerRegistry::addPlaylistViewTabManager(boost::make_shared<PaneViews>(this));
    connect(dispatch::Oxa_PlaylistDispatcher::getInstance(), &dispatch::Oxa_PlaylistDispatcher::openPlaylist, this,
            [this](const com::pelk::automation::news::framework::playlist::IPlaylist& playlist, long flags) {
                if (flags != 0 || playlist == xmog_null)
                    return;
                const auto id = playlist.getID();
                for (const auto& manager : playlist::Oxa_PlaylistViewTabManagerRegistry::getPlaylistViewTabManagers()) {
                    if (manager->showExistingView(id))
                        return;
                }
                d->activePane->openPlaylist(playlist);
            });
    d->side = new StationSidePanel(d->station);
    playlists->addWidget(d->side);
    playlists->setStretchFactor(0, 3);
    playlists->setStretchFactor(1, 3);
    playlists->setStretchFactor(2, 1);
    auto* central = d->central = new QSplitter(Qt::Vertical);
    central->addWidget(playlists);
    central->addWidget(d->alertPane);
    central->setStretchFactor(0, 3);
    central->setStretchFactor(1, 1);
    setCentralWidget(central);
}

// Menus come from the action store by ID.
void WorkstationWindow::setUpMenus()
{
    auto* store = action::Oxa_ActionStore::getInstance();
    const auto on = [store, this](const std::string& id, auto&& slot) {
        connect(store->getAction(id), &QAction::triggered, this, slot);
    };
    on(WorkstationActions::Quit, [this] { close(); });
    on(WorkstationActions::Copy, [this] { d->activePane->copySelection(); });
    on(WorkstationActions::Paste, [this] { d->activePane->paste(); });
    on(WorkstationActions::Delete, [this] { d->activePane->deleteSelection(); });
    on(WorkstationActions::ShowItem, [this] {
        if (const auto item = d->activePane->currentItem(); item != xmog_null)
            dispatch::Oxa_ItemViewDispatcher::getInstance()->emitDisplayItem(item);
    });
    on(WorkstationActions::FindInInventory, [this] {
        if (const auto item = d->activePane->currentItem(); item != xmog_null)
            dispatch::Oxa_ItemViewDispatcher::getInstance()->emitDisplayInventory(item);
    });
    on(WorkstationActions::Shortcuts, [this] { ShortcutsDialog(this).exec(); });
    on(WorkstationActions::Preferences, [this] { PreferencesDialog(this).exec(); });
    on(WorkstationActions::ClearAlerts, [this] {
        d->alertModel->clearAlerts();
    });
    on(WorkstationActions::ShowDiagnostics,
       [] { action::Oxa_ActionOptionsEphemeral::instance()->showDiagnosticActions(kDiagnosticsShownMs); });
    on(WorkstationActions::ThrowCpp, [this] { injectFault(QStringLiteral("cpp")); });
    on(WorkstationActions::ThrowJava, [this] { injectFault(QStringLiteral("java")); });
    on(WorkstationActions::WriteJournal, [this] {
        for (const QString& entry : d->station.journal())
            qInfo("journal: %s", qUtf8Printable(entry));
    });
    on(WorkstationActions::ReloadPlaylists, [this] {
        for (PlaylistPane* pane : d->panes)
            pane->model()->reload();
    });

    action::Oxa_ActionMenuFactory menus;
    menus.addActions(menuBar()->addMenu(tr("&File")), {WorkstationActions::Quit});
    menus.addActions(menuBar()->addMenu(tr("&Edit")), {WorkstationActions::Copy, WorkstationActions::Paste,
                                                        WorkstationActions::Delete,
                                                        action::Oxa_ActionMenuFactory::SEPARATOR,
                                                        WorkstationActions::Preferences});
    menus.addActions(menuBar()->addMenu(tr("&View")), {WorkstationActions::ClearAlerts});
    menus.addActions(menuBar()->addMenu(tr("&Diagnostics")),
                     {WorkstationActions::ShowDiagnostics, WorkstationActions::ThrowCpp, WorkstationActions::ThrowJava,
                      action::Oxa_ActionMenuFactory::DIAGNOSTICS_SEPARATOR, WorkstationActions::WriteJournal,
                      WorkstationActions::ReloadPlaylists});
    menus.addActions(menuBar()->addMenu(tr("&Playout")), {WorkstationActions::ChannelGroups, action::Oxa_ActionMenuFactory::SEPARATOR,
                                                           WorkstationActions::GpiTakeNext});
    connect(action::Oxa_ActionOptionsEphemeral::instance(), &action::Oxa_ActionOptionsEphemeral::hideDiagnostics, this,
            [this] { statusBar()->showMessage(tr("Diagnostic actions hidden"), 3000); });
}

// The clocks of the most recently played channel, which playout reports from its own threads, and the
// station's name.
void WorkstationWindow::setUpClocks()
{
    d->clock = new QLabel(this);
    d->clock->setObjectName(QStringLiteral("m_clockLabel"));
    // A screen reader names the clock; its times are the description, read when asked.
    d->clock->setAccessibleName(tr("Playout clock"));
    statusBar()->addPermanentWidget(d->clock);
    statusBar()->addPermanentWidget(new QLabel(tr("Station: %1").arg(d->station.name()), this));
    auto* clocks = dispatch::Oxa_ClockDispatcher::getInstance();
    const auto clockSlot = [this](int which) {
        return [this, which](QTime time, QString channelName) {
            d->clockTimes[which] = time;
            d->clockChannel = channelName;
            d->clock->setText(tr("%1  elapsed %2  remaining %3  show %4")
                                  .arg(d->clockChannel.isEmpty() ? tr("(no channel)") : d->clockChannel,
                                       d->clockTimes[0].toString(QStringLiteral("hh:mm:ss")),
                                       d->clockTimes[1].toString(QStringLiteral("hh:mm:ss")),
                                       d->clockTimes[2].toString(QStringLiteral("hh:mm:ss"))));
            d->clock->setAccessibleDescription(d->clock->text());
        };
    };
    connect(clocks, &dispatch::Oxa_ClockDispatcher::elapsedInClip, this, clockSlot(0));
    connect(clocks, &dispatch::Oxa_ClockDispatcher::remainingInClip, this, clockSlot(1));
    connect(clocks, &dispatch::Oxa_ClockDispatcher::remainingInShow, this, clockSlot(2));
}

// A click on a channel's tile puts that channel's clock in the status bar; a second click on the same
// tile lets the clock follow the channel that played last again.
void WorkstationWindow::setUpChannels()
{
    ChannelStrip* strip = d->side->channelStrip();
    connect(strip, &ChannelStrip::channelClicked, this, [this, strip](const QString& name) {
        const bool release = strip->selectedChannel() == name;
        d->station.followClockOf(release ? QString() : name);
        strip->setSelectedChannel(release ? QString() : name);
        statusBar()->showMessage(release ? tr("The clock follows the channel that played last")
                                         : tr("The clock follows %1").arg(strip->titleOf(name)),
                                 3000);
    });
}

// The inventory explorer in a dock below the playlists. Media dragged from it land where they are
// dropped. Its own menu holds the station's inventory controls.
void WorkstationWindow::setUpInventory()
{
    d->inventory = new InventoryExplorerPanel;
    auto* dock = new QDockWidget(tr("Inventory"), this);
    dock->setObjectName(QStringLiteral("m_inventoryDock"));
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dock->setWidget(d->inventory);
    addDockWidget(Qt::BottomDockWidgetArea, dock);

    auto* store = action::Oxa_ActionStore::getInstance();
    connect(store->getAction(WorkstationActions::ToggleInventoryService), &QAction::triggered, this,
            [this] { d->station.setInventoryServiceAvailable(!d->station.isInventoryServiceAvailable()); });
    connect(store->getAction(WorkstationActions::InventoryChanges), &QAction::triggered, this,
            [this] { d->station.startInventoryChanges(200, 10000); });
    // The explorer's own commands, so that the menu is never empty for an operator.
    InventoryExplorerPanel* panel = d->inventory;
    connect(store->getAction(WorkstationActions::InventorySearch), &QAction::triggered, panel, [panel] {
        panel->searchBox()->setFocus(Qt::ShortcutFocusReason);
        panel->searchBox()->selectAll();
    });
    connect(store->getAction(WorkstationActions::InventoryRename), &QAction::triggered, panel,
            &InventoryExplorerPanel::renameSelected);
    connect(store->getAction(WorkstationActions::InventoryDelete), &QAction::triggered, panel,
            &InventoryExplorerPanel::deleteSelected);
    connect(store->getAction(WorkstationActions::InventoryProtect), &QAction::triggered, panel,
            [panel] { panel->protectSelected(true); });
    connect(store->getAction(WorkstationActions::InventoryUnprotect), &QAction::triggered, panel,
            [panel] { panel->protectSelected(false); });
    action::Oxa_ActionMenuFactory().addActions(
        menuBar()->addMenu(tr("&Inventory")),
        {WorkstationActions::InventorySearch, action::Oxa_ActionMenuFactory::SEPARATOR,
         WorkstationActions::InventoryRename, WorkstationActions::InventoryDelete, WorkstationActions::InventoryProtect,
         WorkstationActions::InventoryUnprotect, action::Oxa_ActionMenuFactory::DIAGNOSTICS_SEPARATOR,
         WorkstationActions::ToggleInventoryService, WorkstationActions::InventoryChanges});
}

// The tables' columns fit what they show and leave the spare width to the slug; stored widths are
// applied first, so the columns the operator did not size fit again afterwards.
void WorkstationWindow::setUpColumns()
{
    for (PlaylistPane* pane : d->panes)
        new ColumnFitter(pane->view(), 0);
    d->inventoryColumns = new ColumnFitter(d->inventory->view(), inventory::Oxa_InventoryModel::SlugColumn);
    connect(&inventory::explorer::Oxa_InventoryExplorerOptionsProvider::instance(),
            &inventory::explorer::Oxa_InventoryExplorerOptionsProvider::applyUpdatedOptions, d->inventoryColumns,
            &ColumnFitter::fitLater);
}

// Help, last in the menu bar: the shortcuts and what this program is.
void WorkstationWindow::setUpHelp()
{
    auto* store = action::Oxa_ActionStore::getInstance();
    connect(store->getAction(WorkstationActions::About), &QAction::triggered, this,
            [this] { QMessageBox::about(this, tr("About the Workstation"), aboutText()); });
    action::Oxa_ActionMenuFactory().addActions(menuBar()->addMenu(tr("&Help")),
                                               {WorkstationActions::Shortcuts, action::Oxa_ActionMenuFactory::SEPARATOR,
                                                WorkstationActions::About});
}

QString WorkstationWindow::aboutText() const
{
    return tr("Newsroom Automation Workstation %1\nBuilt with Qt %2, running on Qt %3\nStation: %4")
        .arg(QStringLiteral(OXA_WORKSTATION_VERSION), QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion()),
             d->station.name());
}

// What the item view hub shows, in a dock beside the inventory: the item selected in a pane or the
// media selected in the explorer.
void WorkstationWindow::setUpItemView()
{
    d->itemView = new ItemDetailsView;
    auto* dock = new QDockWidget(tr("Item"), this);
    dock->setObjectName(QStringLiteral("m_itemDock"));
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dock->setWidget(d->itemView);
    addDockWidget(Qt::BottomDockWidgetArea, dock);
}

// The station's channel groups, edited behind the administrator prompt in a window of their own.
void WorkstationWindow::setUpChannelGroups()
{
    connect(action::Oxa_ActionStore::getInstance()->getAction(WorkstationActions::ChannelGroups), &QAction::triggered,
            this, &WorkstationWindow::showChannelGroups);
}

ChannelGroupsWindow* WorkstationWindow::channelGroupsWindow()
{
    if (!d->channelGroups)
        d->channelGroups = new ChannelGroupsWindow(d->station, this);
    return d->channelGroups;
}

void WorkstationWindow::showChannelGroups()
{
    ChannelGroupsWindow* groups = channelGroupsWindow();
    groups->show();
    groups->raise();
    groups->activateWindow();
}

// Where the operator left the window, its docks and the side panels, restored once before the window is
// shown (Preferences must not move them back) and captured with the other options before a save.
void WorkstationWindow::setUpWindowLayout()
{
    auto& options = WorkstationOptionsProvider::instance();
    const QByteArray geometry = options.getOption(kGeometryKey, QByteArray()).toByteArray();
    if (geometry.isEmpty() || !restoreGeometry(geometry))
        placeOnScreen();
    restoreState(options.getOption(kStateKey, QByteArray()).toByteArray());
    for (const auto& panel : kPanelKeys)
        d->side->setExpanded(panel.panel, options.getOption(QLatin1String(panel.key), false).toBool());
    QSet<int> sized;
    for (const QString& column : options.getOption(kSizedColumnsKey, QStringList()).toStringList()) {
        bool ok = false;
        const int section = column.toInt(&ok);
        if (ok && section >= 0)
            sized.insert(section);
    }
    d->inventoryColumns->setSizedColumns(sized);
}

// The first start: the preferred size centred in the screen's available area, or maximised where it does
// not fit, so that nothing (the status bar's clock least of all) is off-screen.
void WorkstationWindow::placeOnScreen()
{
    const QRect available = screen()->availableGeometry();
    const QSize fits = (available.size() - kFrameAllowance).boundedTo(kPreferredSize);
    resize(fits);
    move(available.center() - QPoint(fits.width() / 2, fits.height() / 2));
    if (fits != kPreferredSize)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void WorkstationWindow::captureWindowLayout()
{
    auto& options = WorkstationOptionsProvider::instance();
    options.setOption(kGeometryKey, saveGeometry());
    options.setOption(kStateKey, saveState());
    for (const auto& panel : kPanelKeys)
        options.setOption(QLatin1String(panel.key), d->side->isExpanded(panel.panel));
    QList<int> sized = d->inventoryColumns->sizedColumns().values();
    std::sort(sized.begin(), sized.end());
    QStringList columns;
    for (int section : sized)
        columns << QString::number(section);
    options.setOption(kSizedColumnsKey, columns);
}

// The layout the operator left: applied now and whenever options change, captured before a save.
void WorkstationWindow::setUpOptions()
{
    auto& options = WorkstationOptionsProvider::instance();
    connect(&options, &WorkstationOptionsProvider::applyUpdatedOptions, this, &WorkstationWindow::applyOptions);
    connect(&options, &WorkstationOptionsProvider::gatherOptions, this, &WorkstationWindow::captureOptions);
    applyOptions();
}

WorkstationWindow::~WorkstationWindow()
{
    // The panes close their views as the window's children go; the window must not hear of it then.
    disconnect(dispatch::Oxa_PlaylistViewManager::instance(), nullptr, this, nullptr);
    disconnect(&WorkstationOptionsProvider::instance(), nullptr, this, nullptr);
}

Station& WorkstationWindow::station() const
{
    return d->station;
}

PlaylistPane* WorkstationWindow::pane(int which) const
{
    return d->panes[which];
}

StationSidePanel* WorkstationWindow::sidePanel() const
{
    return d->side;
}

ColumnFitter* WorkstationWindow::inventoryColumns() const
{
    return d->inventoryColumns;
}

InventoryExplorerPanel* WorkstationWindow::inventoryPanel() const
{
    return d->inventory;
}

QTreeView* WorkstationWindow::alertList() const
{
    return d->alerts;
}

AlertPane* WorkstationWindow::alertPane() const
{
    return d->alertPane;
}

void WorkstationWindow::applyOptions()
{
    auto& options = WorkstationOptionsProvider::instance();
    options.alertColumns.applyOptionsToTreeView(d->alerts);
    using pelk::oxa::ui::base::options::SetSplitterSizes;
    SetSplitterSizes(d->central,
                     paneSizes(options.getOption(QStringLiteral("workstation/splittersizes"), QVariant()).toStringList()));
    SetSplitterSizes(d->playlists,
                     paneSizes(options.getOption(QStringLiteral("workstation/playlistsplitter"), QVariant()).toStringList()));
}

void WorkstationWindow::captureOptions()
{
    auto& options = WorkstationOptionsProvider::instance();
    options.alertColumns.captureOptionsFromTreeView(d->alerts);
    using pelk::oxa::ui::base::options::CaptureSplitterSizes;
    options.setOption(QStringLiteral("workstation/splittersizes"), CaptureSplitterSizes(d->central));
    options.setOption(QStringLiteral("workstation/playlistsplitter"), CaptureSplitterSizes(d->playlists));
    captureWindowLayout();
}

void WorkstationWindow::addModuleView(const module::Oxa_ModuleView& view)
{
    if (!view.widget)
        return;
    auto* dock = new QDockWidget(view.title, this);
    dock->setObjectName(view.objectName);
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dock->setWidget(view.widget);
    QDockWidget* inventory = findChild<QDockWidget*>(QStringLiteral("m_inventoryDock"), Qt::FindDirectChildrenOnly);
    if (view.placement == module::Oxa_ModuleView::Tab && inventory) {
        addDockWidget(dockWidgetArea(inventory), dock);
        tabifyDockWidget(inventory, dock);
    } else {
        addDockWidget(Qt::RightDockWidgetArea, dock);
    }
    // The layout the operator left was restored before the modules' docks existed; restored again, it puts
    // them where they were left too, and leaves a dock it does not know where it was just added.
    restoreState(WorkstationOptionsProvider::instance().getOption(kStateKey, QByteArray()).toByteArray());
}

void WorkstationWindow::injectFault(const QString& kind)
{
    if (kind == QLatin1String("java"))
        d->faults->injectJavaException();
    else
        d->faults->injectCppException();
}

ItemDetailsView* WorkstationWindow::itemView() const
{
    return d->itemView;
}
