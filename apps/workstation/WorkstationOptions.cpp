/*
 * Turns the command line into a WorkstationOptions, or into a text and an exit status for the
 * caller to act on. The parser is first told of every option, then the arguments are parsed, and
 * then the values are checked and copied one by one; the first bad one ends the work. Options left
 * out fall back to defaults, some of them found from the program's own directory. A
 * QCoreApplication must exist beforehand, because that directory is asked of it.
 */
#include "WorkstationOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "DemoSteps.h"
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
        // The key is read from the [paths] section, for example paths/resources. A missing or
        // empty entry falls through to the installed directory, so the file may name just one of
        // the two.
        const QString named = paths.value(QLatin1String("paths/") + QLatin1String(key)).toString();
        if (!named.isEmpty())
            return named;
    }
    // The macro is a string literal joined to the slash at compile time, and cleanPath() folds any
    // parent steps. Were it "../share", a program in /opt/ws/bin would get /opt/ws/share/resources
    // for the key resources.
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

// Does not consult the paths file, unlike the two directories above.
QString WorkstationOptions::defaultModuleDir(const QString& programDir)
{
    return QDir::cleanPath(QDir(programDir).filePath(QStringLiteral(OXA_MODULE_DIR_FROM_PROGRAM)));
}

WorkstationOptions::Parsed WorkstationOptions::parse(const QStringList& arguments)
{
    Parsed parsed;
    // Leaves run false and returns a copy of parsed. Options filled in before the bad one stay in
    // that copy, so a caller must look at run before using them.
    const auto refuse = [&parsed](const QString& text) {
        parsed.text = text;
        parsed.exitCode = 2;
        return parsed;
    };
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Newsroom automation workstation over a simulated station."));
    const QCommandLineOption help = parser.addHelpOption();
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
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("After start-up, run a scripted step: %1.").arg(demoStepsHelp()),
                                  QStringLiteral("step"));
    // Declared without a default value; whether the option was given is asked further down with
    // isSet().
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
    const QCommandLineOption stationFile(
        QStringLiteral("station"),
        QStringLiteral("The station's records: running orders, channel groups and media (default: station.sqlite in "
                       "the user's data folder; :memory: for a station that keeps nothing)."),
        QStringLiteral("file"));
    // Has no value name, so it is a plain switch and the password itself never appears among the
    // arguments.
    const QCommandLineOption setAdminPassword(
        QStringLiteral("set-admin-password"),
        QStringLiteral("Read a new administrator password for the station from standard input (not echoed), "
                       "store its salted verifier in the station settings file, and exit."));
    // The limit in this text is written by hand and has to follow kMaxPlaylistSize.
    const QCommandLineOption playlistSize(
        QStringLiteral("playlist-size"),
        QStringLiteral("Fill each of the station's running orders up to this many nodes (stories and items), to "
                       "try the program at scale (at most 5000000)."),
        QStringLiteral("nodes"));
    const QCommandLineOption modules(
        QStringLiteral("modules"),
        QStringLiteral("Load the workstation's modules (plugin libraries) from this folder instead of the installed "
                       "module folder."),
        QStringLiteral("dir"));
    parser.addOptions({stationFile, stationSettings, setAdminPassword, playlistSize, modules});
    parser.addOptions({resources, translations, language, screenshot, quitAfter, log, fault, demo});
    // parse() reports an unknown option or a missing value by returning false, where process()
    // would print and exit by itself. The price is that --help must be handled here too.
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    // Comes after the parse check and before the other checks: --help with a stray argument still
    // prints the help with status 0, but --help with an unknown option is refused with 2.
    if (parser.isSet(help)) {
        parsed.text = parser.helpText();
        return parsed;
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().constFirst()));

    WorkstationOptions& options = parsed.options;
    // Made absolute so that a later change of working directory does not matter. Started in
    // /home/op, --resources img gives /home/op/img/.
    options.resourcePath = QDir(parser.value(resources)).absolutePath() + QLatin1Char('/');
    options.translationDir = parser.value(translations);
    options.language = parser.value(language);
    options.screenshotFile = parser.value(screenshot);
    options.logFile = parser.value(log);
    // The default is asked for only when no file is named, because defaultOptionsFile() also
    // creates the configuration folder.
    options.optionsFile = parser.isSet(optionsFile) ? parser.value(optionsFile) : WorkstationStartup::defaultOptionsFile();
    options.stationSettingsFile = parser.isSet(stationSettings) ? parser.value(stationSettings)
                                                                : SimulatedStation::defaultStationSettingsFile();
    options.stationFile = parser.isSet(stationFile) ? parser.value(stationFile) : SimulatedStation::defaultStationFile();
    // Catches an empty value such as --station= as well as an empty default. The name :memory: is
    // not empty and passes through unchanged.
    if (options.stationFile.isEmpty())
        return refuse(QStringLiteral("--station takes a file, or :memory:"));
    options.setAdminPassword = parser.isSet(setAdminPassword);
    options.moduleDirChosen = parser.isSet(modules);
    // Checked before the path is made absolute: QDir takes an empty path as the current directory,
    // so modules would otherwise be looked for wherever the program was started.
    if (options.moduleDirChosen && parser.value(modules).isEmpty())
        return refuse(QStringLiteral("--modules takes a folder"));
    options.moduleDir = options.moduleDirChosen ? QDir(parser.value(modules)).absolutePath()
                                                : defaultModuleDir(QCoreApplication::applicationDirPath());
    // The option may be repeated. Steps keep the order they were given in, and a step named twice
    // is listed twice.
    for (const QString& step : parser.values(demo)) {
        if (!findDemoStep(step)) {
            QStringList known;
            for (const DemoStep& each : demoSteps())
                known << each.name;
            return refuse(QStringLiteral("--demo takes one of: %1").arg(known.join(QLatin1String(", "))));
        }
        options.demos << step;
    }
    // Without the option the field stays at -1, run until closed. A failed toInt() yields 0, which
    // is a valid delay here, so ok has to be tested as well: abc is refused, 0 is accepted.
    if (parser.isSet(quitAfter)) {
        bool ok = false;
        options.quitAfterMs = parser.value(quitAfter).toInt(&ok);
        if (!ok || options.quitAfterMs < 0)
            return refuse(QStringLiteral("--quit-after takes a number of milliseconds"));
    }
    // Zero is refused although it is the field's default; leaving the option out is how to keep
    // the running orders as they are. A number too large for an int, such as 3000000000, fails the
    // conversion and is refused too.
    if (parser.isSet(playlistSize)) {
        bool ok = false;
        options.playlistSize = parser.value(playlistSize).toInt(&ok);
        if (!ok || options.playlistSize < 1 || options.playlistSize > kMaxPlaylistSize)
            return refuse(QStringLiteral("--playlist-size takes a number of nodes from 1 to %1").arg(kMaxPlaylistSize));
    }
    // May be repeated like --demo, and the comparison is case-sensitive, so Java is refused.
    for (const QString& kind : parser.values(fault)) {
        if (kind != QLatin1String("cpp") && kind != QLatin1String("java"))
            return refuse(QStringLiteral("--inject-fault takes cpp or java"));
        options.faults << kind;
    }
    // The one place where run becomes true; the earlier returns, help included, leave it false.
    parsed.run = true;
    return parsed;
}
