// The workstation program: the library's start-up order over the simulated station.

#include "ChannelStrip.h"
#include "InventoryExplorerPanel.h"
#include "AdminPasswordSetup.h"
#include "ChannelGroupsWindow.h"
#include "PlaylistPane.h"
#include "PlaylistTreeModel.h"
#include "QuitSignals.h"
#include "SimulatedStation.h"
#include "StationSidePanel.h"
#include "WorkstationActions.h"
#include "WorkstationOptions.h"
#include "WorkstationStartup.h"
#include "WorkstationWindow.h"

#include "action/Oxa_ActionStore.h"
#include "base/Oxa_FlattenProxyModel.h"
#include "base/Oxa_ApplicationBase.h"
#include "inventory/Oxa_InventoryModel.h"
#include "channel/Oxa_PlayoutChannelStatusWidget.h"
#include "util/Oxa_Resource.h"
#include "util/Oxa_SafeFile.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QTreeView>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <memory>

using namespace pelk::oxa::ui;

namespace {

void installTranslations(QCoreApplication& app, const WorkstationOptions& options)
{
    if (!options.language.isEmpty())
        QLocale::setDefault(QLocale(options.language));
    // The library's texts and the workstation's own; QLocale() is the system's unless --lang chose one.
    for (const QString& catalogue : {QStringLiteral("pelk_oxa_ui_infrastructure"), QStringLiteral("oxa_workstation")}) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QLocale(), catalogue, QStringLiteral("_"), options.translationDir)) {
            translator->setParent(&app);
            QCoreApplication::installTranslator(translator.release());
        }
    }
    // Qt's own texts (standard buttons, dialogs) in the same language.
    auto* qtTranslator = new QTranslator(&app);
    if (qtTranslator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator);
}

// Selects the media with that object ID in the inventory explorer.
void selectMedia(WorkstationWindow& window, const QString& id)
{
    InventoryExplorerPanel* panel = window.inventoryPanel();
    const auto* model = panel->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, inventory::Oxa_InventoryModel::IdColumn).data().toString() == id) {
            panel->view()->selectionModel()->setCurrentIndex(
                model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            panel->view()->scrollTo(model->index(row, 0));
            return;
        }
    }
}

void runDemoStep(WorkstationWindow& window, const QString& step)
{
    auto* store = action::Oxa_ActionStore::getInstance();
    if (step == QLatin1String("copy-paste")) {
        PlaylistPane* from = window.pane(0);
        PlaylistPane* to = window.pane(1);
        from->view()->setCurrentIndex(from->flatModel()->mapFromSource(from->model()->index(1, 0)));
        from->copySelection();
        to->view()->setCurrentIndex(to->flatModel()->mapFromSource(to->model()->index(0, 0)));
        to->paste();
    } else if (step == QLatin1String("views")) {
        window.pane(1)->showPlaylist(0);
        window.pane(1)->showPlaylist(1);
    } else if (step == QLatin1String("shortcuts")) {
        store->getAction(WorkstationActions::Shortcuts)->trigger();
    } else if (step == QLatin1String("preferences")) {
        store->getAction(WorkstationActions::Preferences)->trigger();
    } else if (step == QLatin1String("panels")) {
        window.sidePanel()->expandAll();
    } else if (step == QLatin1String("check-playlists")) {
        window.sidePanel()->checkAllPlaylists(0, 5);
    } else if (step == QLatin1String("diagnostics")) {
        store->getAction(WorkstationActions::ShowDiagnostics)->trigger();
    } else if (step == QLatin1String("inventory")) {
        selectMedia(window, SimulatedStationDemo::clipMediaId());
    } else if (step == QLatin1String("inventory-search")) {
        window.inventoryPanel()->searchBox()->setText(QStringLiteral("flood"));
    } else if (step == QLatin1String("inventory-rename")) {
        selectMedia(window, SimulatedStationDemo::renameableMediaId());
        QTimer::singleShot(0, window.inventoryPanel(), &InventoryExplorerPanel::renameSelected);
    } else if (step == QLatin1String("inventory-delete")) {
        selectMedia(window, SimulatedStationDemo::activeMediaId());
        window.inventoryPanel()->deleteSelected();
    } else if (step == QLatin1String("inventory-service")) {
        store->getAction(WorkstationActions::ToggleInventoryService)->trigger();
        QTimer::singleShot(300, &window, [store] { store->getAction(WorkstationActions::ToggleInventoryService)->trigger(); });
    } else if (step == QLatin1String("inventory-drop")) {
        // The operator drops the selected media on pane A, on the line below its second row.
        PlaylistPane* pane = window.pane(0);
        selectMedia(window, SimulatedStationDemo::clipMediaId());
        std::unique_ptr<QMimeData> drag(window.inventoryPanel()->dragData());
        pane->dropRecords(drag.get(), pane->flatModel()->index(1, 0), PlaylistPane::DropPosition::Below);
    } else if (step == QLatin1String("channel-groups")) {
        window.showChannelGroups();
    } else if (step == QLatin1String("channel-group-editor")) {
        window.channelGroupsWindow()->previewEditor(0);
    } else if (step == QLatin1String("channel-group-chooser")) {
        window.channelGroupsWindow()->previewChooser(2);
    } else if (step == QLatin1String("channels")) {
        window.sidePanel()->expandAll();
        if (auto* tile = window.sidePanel()->channelStrip()->tile(QStringLiteral("VS1-3")))
            tile->click();
    }
}

void tell(const QString& text)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
}

// The screenshot of what the operator would be looking at, written as a regular file only.
bool writeScreenshot(QWidget* shown, const QString& file)
{
    QByteArray png;
    QBuffer buffer(&png);
    QString error;
    if (!buffer.open(QIODevice::WriteOnly) || !shown->grab().save(&buffer, "PNG"))
        error = QCoreApplication::translate("main", "the window could not be rendered as PNG");
    else if (!util::Oxa_SafeFile::replace(file, png, &error))
        error = error.isEmpty() ? QCoreApplication::translate("main", "unknown error") : error;
    if (error.isEmpty())
        return true;
    tell(QCoreApplication::translate("main", "Cannot write the screenshot %1: %2").arg(file, error));
    return false;
}

// The native log's lines go to the file only when it is a regular file of the user's own, opened once
// and checked as opened, so nothing swapped in after the check receives them.
void useLogFile(SimulatedStation& station, const QString& file)
{
    QString error;
    const int fd = util::Oxa_SafeFile::openForAppend(file, &error, 0600);
    if (fd < 0)
        tell(QCoreApplication::translate("main", "Log file not used: %1 Logging to standard error.").arg(error));
    else
        station.setLogDescriptor(fd);
}

} // namespace

int main(int argc, char** argv)
{
    base::Oxa_ApplicationBase app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("oxa_workstation"));
    QCoreApplication::setOrganizationName(QStringLiteral("Pelk"));
    const WorkstationOptions options = WorkstationOptions::parse(app);
    installTranslations(app, options);

    SimulatedStation station;
    station.setStationSettingsFile(options.stationSettingsFile);
    if (options.setAdminPassword)
        return AdminPasswordSetup::run(station);
    if (!station.hasAdministratorPassword()) {
        const QString problem = station.administratorPasswordProblem();
        tell(problem.isEmpty() ? Station::noAdministratorPasswordText()
                               : problem + QLatin1Char(' ') + Station::noAdministratorPasswordText());
    }

    Oxa_Resource::setResourcePath(options.resourcePath);
    if (!QFileInfo(options.resourcePath).isDir())
        qWarning("no image resources in %s", qPrintable(options.resourcePath));
    WorkstationStartup::installOptions(options.optionsFile);
    if (!options.logFile.isEmpty())
        useLogFile(station, options.logFile);
    QuitSignals quitSignals;

    station.start();
    SimulatedStationDemo(station).populate(options.playlistSize);
    station.announce();
    WorkstationActions::registerAll();
    WorkstationStartup::loadModules();
    WorkstationStartup::applyStoredOptions();
    station.startPlayout();

    WorkstationWindow window(station);
    base::Oxa_ApplicationBase::setPrimaryWindow(&window);
    window.show();

    for (const QString& fault : options.faults)
        QTimer::singleShot(100, &window, [&window, fault] { window.injectFault(fault); });
    int demoDelay = 200;
    for (const QString& step : options.demos) {
        QTimer::singleShot(demoDelay, &window, [&window, step] { runDemoStep(window, step); });
        demoDelay += 100;
    }
    bool screenshotFailed = false;
    if (!options.screenshotFile.isEmpty()) {
        QTimer::singleShot(demoDelay + 300, &window, [&window, &screenshotFailed, file = options.screenshotFile] {
            // A dialog the demo opened is what the operator would be looking at.
            QWidget* shown = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : &window;
            if (shown == &window && window.channelGroupsWindow()->isVisible())
                shown = window.channelGroupsWindow();
            screenshotFailed = !writeScreenshot(shown, file);
        });
    }
    if (options.quitAfterMs >= 0)
        QTimer::singleShot(options.quitAfterMs, &app, &QCoreApplication::quit);

    int result = app.exec();
    // Saved here, while everything is alive, and checked: a static destructor could tell no one.
    QString saveError;
    if (!WorkstationStartup::saveOptions(&saveError)) {
        tell(QCoreApplication::translate("main", "The options were not saved: %1").arg(saveError));
        result = result ? result : 1;
    }
    if (screenshotFailed)
        result = result ? result : 1;
    base::Oxa_ApplicationBase::setPrimaryWindow(nullptr);
    station.stop();
    return result;
}
