#pragma once

#include <QString>

// The options steps of the workstation's start-up order, shared by the program and its tests.
namespace WorkstationStartup {

// options.ini in the user's configuration folder for this program.
QString defaultOptionsFile();
// Installs the file repository on the options file. False when the file is refused (not a regular
// file of the user's own): the operator is told, and the session runs on the defaults, saving nothing.
bool installOptions(const QString& optionsFile);
// Loads the modules: each loader registers its options provider and page provider.
void loadModules();
// Reads every provider from the repository and lets the views apply the values.
void applyStoredOptions();
// Lets the views push their state into the providers, then saves them to the options file. False
// when nothing could be saved: an alert tells the operator, *errorString why.
bool saveOptions(QString* errorString = nullptr);

} // namespace WorkstationStartup
