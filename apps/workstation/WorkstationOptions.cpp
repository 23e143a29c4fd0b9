#include "WorkstationOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "SimulatedStation.h"
#include "WorkstationStartup.h"

namespace {

// The directory named under key in the paths file beside the program, else the installed one.
QString dataDir(const QString& programDir, const char* key)
{
    const QDir dir(programDir);
    const QString pathsFile = dir.filePath(QStringLiteral("oxa_workstation_paths.ini"));
    if (QFileInfo::exists(pathsFile)) {
        const QSettings paths(pathsFile, QSettings::IniFormat);
        const QString named = paths.value(QLatin1String("paths/") + QLatin1String(key)).toString();
        if (!named.isEmpty())
            return named;
    }
    return QDir::cleanPath(dir.filePath(QStringLiteral(OXA_DATA_DIR_FROM_PROGRAM "/") + QLatin1String(key)));
}

} // namespace

QString WorkstationOptions::defaultResourceDir(const QString& programDir)
{
    return dataDir(programDir, "resources");
}

QString WorkstationOptions::defaultTranslationDir(const QString& programDir)
{
    return dataDir(programDir, "translations");
}

WorkstationOptions WorkstationOptions::parse(const QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Newsroom automation workstation over a simulated station."));
    parser.addHelpOption();
    const QCommandLineOption resources(QStringLiteral("resources"), QStringLiteral("Directory of the image resources."),
                                       QStringLiteral("dir"),
                                       defaultResourceDir(QCoreApplication::applicationDirPath()));
    const QCommandLineOption translations(QStringLiteral("translations"),
                                          QStringLiteral("Directory of the translation files."), QStringLiteral("dir"),
                                          defaultTranslationDir(QCoreApplication::applicationDirPath()));
    const QCommandLineOption language(QStringLiteral("lang"), QStringLiteral("User interface language, e.g. de."),
                                      QStringLiteral("code"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Render the main window to a PNG file after start-up."),
                                        QStringLiteral("file"));
    const QCommandLineOption quitAfter(QStringLiteral("quit-after"), QStringLiteral("Quit after this many milliseconds."),
                                       QStringLiteral("ms"));
    const QCommandLineOption log(QStringLiteral("log"), QStringLiteral("Append native log lines to this file."),
                                 QStringLiteral("file"));
    const QCommandLineOption fault(QStringLiteral("inject-fault"),
                                   QStringLiteral("After start-up, throw from an event handler: cpp or java."),
                                   QStringLiteral("kind"));
    const QCommandLineOption demo(
        QStringLiteral("demo"),
        QStringLiteral("After start-up, run a scripted step: copy-paste (a story of pane A into pane B), views "
                       "(pane B shows pane A's playlist and back), shortcuts (the Keyboard Shortcuts window), "
                       "preferences (the Preferences dialog), panels (open the side panels), check-playlists (the "
                       "stepped playlist check), "
                       "diagnostics (show the diagnostic actions), channels (open the side panels and click the VS1-3 tile, "
                       "whose clock the status bar then shows), inventory (select a clip in the inventory explorer "
                       "and show its thumbnail), inventory-search (search the inventory for \"flood\"), "
                       "inventory-rename (the rename dialog of a clip), inventory-delete (delete a clip on air: "
                       "refused with an alert), inventory-service (the inventory service goes away and comes "
                       "back), inventory-drop (a clip dropped into pane A below its second row), channel-groups (the Channel Groups "
                       "window), channel-group-editor (the editor of Studio A, not saved), channel-group-chooser "
                       "(the chooser of Copy Settings To, not saved)."),
        QStringLiteral("step"));
    const QCommandLineOption optionsFile(QStringLiteral("options"),
                                         QStringLiteral("The options file (default: options.ini in the user's "
                                                        "configuration folder)."),
                                         QStringLiteral("file"));
    parser.addOption(optionsFile);
    const QCommandLineOption stationSettings(
        QStringLiteral("station-settings"),
        QStringLiteral("The simulated station's settings file (default: station.ini in the user's configuration "
                       "folder)."),
        QStringLiteral("file"));
    const QCommandLineOption setAdminPassword(
        QStringLiteral("set-admin-password"),
        QStringLiteral("Read a new administrator password for the station from standard input (not echoed), "
                       "store its salted verifier in the station settings file, and exit."));
    const QCommandLineOption playlistSize(
        QStringLiteral("playlist-size"),
        QStringLiteral("Fill each of the station's running orders up to this many nodes (stories and items), to "
                       "try the program at scale (at most 5000000)."),
        QStringLiteral("nodes"));
    parser.addOptions({stationSettings, setAdminPassword, playlistSize});
    parser.addOptions({resources, translations, language, screenshot, quitAfter, log, fault, demo});
    parser.process(app);

    WorkstationOptions options;
    options.resourcePath = QDir(parser.value(resources)).absolutePath() + QLatin1Char('/');
    options.translationDir = parser.value(translations);
    options.language = parser.value(language);
    options.screenshotFile = parser.value(screenshot);
    options.logFile = parser.value(log);
    options.optionsFile = parser.isSet(optionsFile) ? parser.value(optionsFile) : WorkstationStartup::defaultOptionsFile();
    options.stationSettingsFile = parser.isSet(stationSettings) ? parser.value(stationSettings)
                                                                : SimulatedStation::defaultStationSettingsFile();
    options.setAdminPassword = parser.isSet(setAdminPassword);
    for (const QString& step : parser.values(demo)) {
        static const QStringList known{QStringLiteral("copy-paste"), QStringLiteral("views"),
                                       QStringLiteral("shortcuts"), QStringLiteral("preferences"),
                                       QStringLiteral("panels"), QStringLiteral("check-playlists"),
                                       QStringLiteral("diagnostics"), QStringLiteral("channels"),
                                       QStringLiteral("inventory"), QStringLiteral("inventory-search"),
                                       QStringLiteral("inventory-rename"), QStringLiteral("inventory-delete"),
                                       QStringLiteral("inventory-service"), QStringLiteral("inventory-drop"),
                                       QStringLiteral("channel-groups"), QStringLiteral("channel-group-editor"),
                                       QStringLiteral("channel-group-chooser")};
        if (!known.contains(step)) {
            qCritical("--demo takes one of: %s", qPrintable(known.join(QLatin1String(", "))));
            ::exit(2);
        }
        options.demos << step;
    }
    if (parser.isSet(quitAfter)) {
        bool ok = false;
        options.quitAfterMs = parser.value(quitAfter).toInt(&ok);
        if (!ok || options.quitAfterMs < 0) {
            qCritical("--quit-after takes a number of milliseconds");
            ::exit(2);
        }
    }
    if (parser.isSet(playlistSize)) {
        bool ok = false;
        options.playlistSize = parser.value(playlistSize).toInt(&ok);
        if (!ok || options.playlistSize < 1 || options.playlistSize > kMaxPlaylistSize) {
            qCritical("--playlist-size takes a number of nodes from 1 to %d", kMaxPlaylistSize);
            ::exit(2);
        }
    }
    for (const QString& kind : parser.values(fault)) {
        if (kind != QLatin1String("cpp") && kind != QLatin1String("java")) {
            qCritical("--inject-fault takes cpp or java");
            ::exit(2);
        }
        options.faults << kind;
    }
    return options;
}
