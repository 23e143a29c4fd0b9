#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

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
    bool setAdminPassword = false; // read a new administrator password from standard input, then exit
    int quitAfterMs = -1;   // quit after this long; -1: run until closed
    QStringList faults;     // faults to inject after start-up: "cpp", "java"
    QStringList demos;      // scripted steps after start-up: copy-paste, views, shortcuts, diagnostics
    int playlistSize = 0;   // the demonstration's running orders grow to this many nodes; 0: as they are
    static constexpr int kMaxPlaylistSize = 5000000;

    // Parses the application's arguments; exits with a usage message on bad input.
    static WorkstationOptions parse(const QCoreApplication& app);

    // Where the images and the catalogues are when the command line does not say, found from the
    // program's directory: the paths file beside the program when there is one (the build tree's),
    // else the installed data directory beside the program's bin directory.
    static QString defaultResourceDir(const QString& programDir);
    static QString defaultTranslationDir(const QString& programDir);
};
