#pragma once

#include <QString>
#include <QStringList>


// What the command line asks of the workstation.
struct WorkstationOptions
{
    QString resourcePath;   // ends with a separator
    QString translationDir; // where the library's .qm files are
    QString language;       // e.g. "de"; empty: the system's
    QString screenshotFile; // render the main window here after start-up
    QString logFile;        // native log lines; empty: standard error
    QString optionsFile;    // the INI file of the operator's options
    QString stationSettingsFile; // the simulated station's own settings (its administrator password)
    QString moduleDir;      // the plugins to load at start-up
    bool moduleDirChosen = false; // moduleDir came from --modules, so a missing folder is told
    QString stationFile;    // the station's records (SQLite); ":memory:" keeps none
    bool setAdminPassword = false; // read a new administrator password from standard input, then exit
    int quitAfterMs = -1;   // quit after this long; -1: run until closed
    QStringList faults;     // faults to inject after start-up: "cpp", "java"
    QStringList demos;      // scripted steps after start-up, by name (see DemoSteps.h)
    int playlistSize = 0;   // the demonstration's running orders grow to this many nodes; 0: as they are
    static constexpr int kMaxPlaylistSize = 5000000;

    // What the command line comes to: options to run with, or a text to print and an exit status.
    struct Parsed;
    // Parses the program's arguments (the first is the program); never exits.
    static Parsed parse(const QStringList& arguments);

    // Where the images and the catalogues are when the command line does not say, found from the
    // program's directory: the paths file beside the program when there is one (the build tree's),
    // else the installed data directory beside the program's bin directory.
    static QString defaultResourceDir(const QString& programDir);
    static QString defaultTranslationDir(const QString& programDir);
    // The installed module folder, beside the program's bin directory.
    static QString defaultModuleDir(const QString& programDir);
};

struct WorkstationOptions::Parsed
{
    bool run = false;        // false: print text and exit with exitCode
    WorkstationOptions options;
    QString text;            // the help (to standard output) or what is wrong (to standard error)
    int exitCode = 0;        // 0 after --help, 2 after a bad command line
};
