// The workstation program: the library's start-up order over the simulated station.

#include "AdminPasswordSetup.h"
#include "ChannelGroupsWindow.h"
#include "DemoSteps.h"
#include "ModuleFolder.h"
#include "QuitSignals.h"
#include "SimulatedStation.h"
#include "WorkstationActions.h"
#include "WorkstationOptions.h"
#include "WorkstationStartup.h"
#include "WorkstationWindow.h"

#include "base/Oxa_ApplicationBase.h"
#include "util/Oxa_Resource.h"
#include "util/Oxa_SafeFile.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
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

// Without a display (and no platform chosen) the program runs offscreen rather than aborting, so
// what opens no window (--help, --set-admin-password) works anywhere, and the rest renders headless.
bool fallBackToOffscreen()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const bool offscreen = fallBackToOffscreen();
    base::Oxa_ApplicationBase app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("oxa_workstation"));
    QCoreApplication::setOrganizationName(QStringLiteral("Pelk"));
    const WorkstationOptions::Parsed parsed = WorkstationOptions::parse(QCoreApplication::arguments());
    if (!parsed.run) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", qUtf8Printable(parsed.text));
        return parsed.exitCode;
    }
    const WorkstationOptions& options = parsed.options;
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
    const SimulatedStation::FileOpened opened = station.openStationFile(options.stationFile);
    if (!opened.notice().isEmpty())
        tell(opened.notice());
    if (opened.outcome == SimulatedStation::FileOpened::Outcome::Refused)
        return 2; // nothing of the file was touched
    if (opened.needsSeed())
        SimulatedStationDemo(station).populate(options.playlistSize);
    else if (options.playlistSize > 0)
        SimulatedStationDemo(station).fillRundowns(options.playlistSize);
    station.announce();
    station.announceStationFile(opened);
    WorkstationActions::registerAll();
    WorkstationStartup::loadModules();
    // The module folder's plugins register theirs beside the built-in ones, before the options are read.
    ModuleFolder modules(options.moduleDir, options.moduleDirChosen);
    modules.load();
    WorkstationStartup::applyStoredOptions();
    station.startPlayout();

    if (offscreen)
        tell(QCoreApplication::translate("main", "No display: the workstation runs on the offscreen platform."));
    WorkstationWindow window(station);
    for (const auto& view : modules.takeViews())
        window.addModuleView(view);
    base::Oxa_ApplicationBase::setPrimaryWindow(&window);
    window.show();

    for (const QString& fault : options.faults)
        QTimer::singleShot(100, &window, [&window, fault] { window.injectFault(fault); });
    int demoDelay = 200;
    for (const QString& name : options.demos) {
        QTimer::singleShot(demoDelay, &window, [&window, step = findDemoStep(name)] { step->run(window); });
        demoDelay += 100;
    }
    bool screenshotPending = !options.screenshotFile.isEmpty();
    bool screenshotFailed = false;
    const auto takeScreenshot = [&window, &screenshotPending, &screenshotFailed, file = options.screenshotFile] {
        if (!screenshotPending)
            return;
        screenshotPending = false;
        // A dialog the demo opened is what the operator would be looking at.
        QWidget* shown = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : &window;
        if (shown == &window && window.channelGroupsWindow()->isVisible())
            shown = window.channelGroupsWindow();
        screenshotFailed = !writeScreenshot(shown, file);
    };
    if (screenshotPending)
        QTimer::singleShot(demoDelay + 300, &window, takeScreenshot);
    // A screenshot asked for is taken before quitting, however soon the quit comes.
    if (options.quitAfterMs >= 0)
        QTimer::singleShot(options.quitAfterMs, &app, [&takeScreenshot] {
            takeScreenshot();
            QCoreApplication::quit();
        });

    int result = app.exec();
    // The modules wind down first, while the window and their views are alive; their options are saved after.
    modules.unload(&window);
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
