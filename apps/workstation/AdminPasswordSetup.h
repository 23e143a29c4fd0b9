#pragma once

#include <QString>

class Station;

// --set-admin-password: reads the new administrator password from standard input (without echo on a
// terminal, asking twice) and stores the station's verifier. Returns the program's exit code.
namespace AdminPasswordSetup {

int run(Station& station);

// Reads one line from standard input with the terminal's echo off; false at the end of input.
bool readLineWithoutEcho(const char* prompt, QString* line);

} // namespace AdminPasswordSetup
