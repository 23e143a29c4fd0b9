#include "AdminPasswordSetup.h"

#include "Station.h"

#include "com/pelk/automation/news/framework/settings/SettingsProvider.h"
#include "util/Oxa_JavaString.h"

#include <QStringDecoder>

#include <cerrno>
#include <csignal>
#include <iterator>
#include <optional>
#include <cstdio>
#include <string>

#include <poll.h>
#include <pthread.h>
#include <sys/signalfd.h>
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

// The terminal as it was before echo went off, put back by a signal that ends the program meanwhile.
termios g_saved{};
volatile std::sig_atomic_t g_echoOff = 0;
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void restoreTerminalAndDie(int signal)
{
    if (g_echoOff)
        ::tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Echo off for its lifetime, and back on however the program leaves. The reading thread takes the
// ending signals through a descriptor, as ordinary input, and restores the terminal before it ends by
// the same signal; a handler does the same for a signal that another thread is given.
class QuietTerminal
{
public:
    QuietTerminal()
    {
        if (::tcgetattr(STDIN_FILENO, &g_saved) != 0)
            return;
        struct sigaction action{};
        action.sa_handler = restoreTerminalAndDie;
        sigemptyset(&action.sa_mask);
        sigset_t ending;
        sigemptyset(&ending);
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            ::sigaction(kEndingSignals[i], &action, &m_previous[i]);
            sigaddset(&ending, kEndingSignals[i]);
        }
        if (::pthread_sigmask(SIG_BLOCK, &ending, &m_previousMask) == 0) {
            m_masked = true;
            m_signals = ::signalfd(-1, &ending, SFD_CLOEXEC);
        }
        termios quiet = g_saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        g_echoOff = 1;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        m_active = true;
    }
    ~QuietTerminal()
    {
        if (!m_active)
            return;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved);
        g_echoOff = 0;
        if (m_signals >= 0)
            ::close(m_signals);
        // A signal that came after the last look is still pending: it arrives once unmasked, with the
        // terminal already restored.
        if (m_masked)
            ::pthread_sigmask(SIG_SETMASK, &m_previousMask, nullptr);
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
            ::sigaction(kEndingSignals[i], &m_previous[i], nullptr);
    }
    QuietTerminal(const QuietTerminal&) = delete;
    QuietTerminal& operator=(const QuietTerminal&) = delete;

    // Waits until standard input has a byte to read; an ending signal meanwhile ends the program.
    void waitForInput() const
    {
        if (m_signals < 0)
            return;
        for (;;) {
            pollfd waits[] = {{STDIN_FILENO, POLLIN, 0}, {m_signals, POLLIN, 0}};
            if (::poll(waits, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (waits[1].revents & POLLIN) {
                signalfd_siginfo info{};
                if (::read(m_signals, &info, sizeof info) == ssize_t(sizeof info))
                    endBy(int(info.ssi_signo));
            }
            if (waits[0].revents != 0)
                return;
        }
    }

private:
    [[noreturn]] void endBy(int signal) const
    {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
        g_echoOff = 0;
        std::signal(signal, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        std::raise(signal); // pending while masked, taken as soon as the mask lets it through
        ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
        ::_exit(128 + signal); // not reached: the default action of an ending signal ends the program
    }

    bool m_active = false;
    bool m_masked = false;
    int m_signals = -1;
    sigset_t m_previousMask{};
    struct sigaction m_previous[std::size(kEndingSignals)]{};
};

// UTF-8 needs at most four bytes for one UTF-16 unit.
constexpr std::size_t kMaximumLineBytes = 4 * AdminPasswordSetup::kMaximumPasswordLength;

} // namespace

AdminPasswordSetup::LineRead AdminPasswordSetup::readLineWithoutEcho(const char* prompt, QString* line,
                                                                     QString* problem)
{
    line->clear();
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    std::string raw;
    raw.reserve(kMaximumLineBytes + 1); // no reallocation leaves a copy behind
    bool ended = true;
    bool tooLong = false;
    {
        std::optional<QuietTerminal> quiet;
        if (terminal) {
            std::fprintf(stderr, "%s", prompt);
            std::fflush(stderr);
            quiet.emplace();
        }
        // Byte by byte from the descriptor, so nothing past the line (or past the limit) is read.
        char c = 0;
        for (;;) {
            if (quiet)
                quiet->waitForInput();
            const ssize_t got = ::read(STDIN_FILENO, &c, 1);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            ended = false;
            if (c == '\n')
                break;
            if (raw.size() == kMaximumLineBytes) {
                tooLong = true;
                break;
            }
            raw.push_back(c);
        }
        c = 0;
    }
    if (ended && raw.empty())
        return LineRead::End;
    if (!raw.empty() && raw.back() == '\r')
        raw.pop_back();
    LineRead result = LineRead::Line;
    if (tooLong) {
        *problem = QStringLiteral("The password is longer than the administrator prompt takes (%1 characters).")
                       .arg(kMaximumPasswordLength);
        result = LineRead::Refused;
    } else if (raw.find('\0') != std::string::npos) {
        *problem = QStringLiteral("The password holds a NUL character, which the administrator prompt cannot take.");
        result = LineRead::Refused;
    } else {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        *line = decoder.decode(QByteArrayView(raw.data(), static_cast<qsizetype>(raw.size())));
        if (decoder.hasError()) {
            *problem = QStringLiteral("The password is not valid UTF-8 (is the terminal set to another encoding?); "
                                      "the administrator prompt could never match it.");
            result = LineRead::Refused;
        } else if (line->size() > kMaximumPasswordLength) {
            *problem = QStringLiteral("The password is longer than the administrator prompt takes (%1 characters).")
                           .arg(kMaximumPasswordLength);
            result = LineRead::Refused;
        }
        if (result != LineRead::Line)
            wipe(*line);
    }
    wipe(raw);
    return result;
}

namespace {

// Reads one password; false, told on standard error, when none usable came.
bool readPassword(const char* prompt, QString* password, const char* whenEnded)
{
    QString problem;
    switch (AdminPasswordSetup::readLineWithoutEcho(prompt, password, &problem)) {
    case AdminPasswordSetup::LineRead::Line:
        return true;
    case AdminPasswordSetup::LineRead::End:
        std::fprintf(stderr, "%s\n", whenEnded);
        return false;
    case AdminPasswordSetup::LineRead::Refused:
        break;
    }
    std::fprintf(stderr, "%s The station's administrator password is unchanged.\n", qPrintable(problem));
    return false;
}

bool isTheCurrentPassword(const QString& password)
{
    namespace settings = com::pelk::automation::news::framework::settings;
    return settings::SettingsProvider::checkAdministratorPassword(pelk::oxa::ui::util::toJavaString(password), nullptr,
                                                                  xmog_default_flags);
}

} // namespace

int AdminPasswordSetup::run(Station& station)
{
    // Whoever may run the program must not take the prompt over: a set password is changed only by
    // someone who knows it (or who may delete the verifier from the station settings file).
    if (station.hasAdministratorPassword()) {
        QString current;
        if (!readPassword("Current administrator password: ", &current,
                          "No current password given; the station's administrator password is unchanged."))
            return 1;
        const bool known = isTheCurrentPassword(current);
        wipe(current);
        if (!known) {
            std::fprintf(stderr, "That is not the current administrator password; nothing was changed. A forgotten "
                                 "password is reset by deleting the verifier from %s.\n",
                         qPrintable(station.stationSettingsFile()));
            return 1;
        }
    }
    QString password;
    if (!readPassword("New administrator password: ", &password,
                      "No password given; the station's administrator password is unchanged."))
        return 1;
    if (::isatty(STDIN_FILENO) == 1) {
        QString again;
        const bool same = readPassword("Repeat the password: ", &again, "No password repeated.") && again == password;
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
