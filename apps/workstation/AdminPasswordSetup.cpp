#include "AdminPasswordSetup.h"

#include "Station.h"

#include <cstdio>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace {

// Wipes the characters before the memory goes back.
void wipe(std::string& text)
{
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

void wipe(QString& text)
{
    text.fill(QLatin1Char('\0'));
    text.clear();
}

} // namespace

bool AdminPasswordSetup::readLineWithoutEcho(const char* prompt, QString* line)
{
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    termios saved{};
    if (terminal) {
        std::fprintf(stderr, "%s", prompt);
        std::fflush(stderr);
        ::tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string raw;
    const bool read = static_cast<bool>(std::getline(std::cin, raw));
    if (terminal)
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    if (!raw.empty() && raw.back() == '\r')
        raw.pop_back();
    *line = QString::fromStdString(raw);
    wipe(raw);
    return read;
}

int AdminPasswordSetup::run(Station& station)
{
    QString password;
    if (!readLineWithoutEcho("New administrator password: ", &password)) {
        std::fprintf(stderr, "No password given; the station's administrator password is unchanged.\n");
        return 1;
    }
    if (::isatty(STDIN_FILENO) == 1) {
        QString again;
        const bool same = readLineWithoutEcho("Repeat the password: ", &again) && again == password;
        wipe(again);
        if (!same) {
            wipe(password);
            std::fprintf(stderr, "The passwords differ; the station's administrator password is unchanged.\n");
            return 1;
        }
    }
    if (password.size() < Station::kMinimumAdministratorPasswordLength) {
        wipe(password);
        std::fprintf(stderr, "An administrator password needs at least %d characters; nothing was changed.\n",
                     Station::kMinimumAdministratorPasswordLength);
        return 1;
    }
    const QString problem = station.setAdministratorPassword(password);
    wipe(password);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    std::fprintf(stderr, "Administrator password set in %s.\n", qPrintable(station.stationSettingsFile()));
    return 0;
}
