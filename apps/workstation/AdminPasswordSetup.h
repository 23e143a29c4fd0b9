#pragma once

#include <QString>

class Station;

// --set-admin-password: reads the new administrator password from standard input (without echo on a
// terminal, asking twice) and stores the station's verifier. A password already set is changed only
// after the current one is given. Returns the program's exit code.
namespace AdminPasswordSetup {

int run(Station& station);

// The longest password the administrator prompt takes (a line edit's limit, in UTF-16 units).
inline constexpr int kMaximumPasswordLength = 32767;

enum class LineRead
{
    Line,
    End,    // no line: the input ended
    Refused // not a password the prompt could take; *problem says why
};

// Reads one line from standard input with the terminal's echo off (restored also when the program is
// interrupted meanwhile). A line that is not valid UTF-8, holds a NUL or is longer than the prompt
// takes is refused, and no more of it is read than that limit.
LineRead readLineWithoutEcho(const char* prompt, QString* line, QString* problem);

} // namespace AdminPasswordSetup
