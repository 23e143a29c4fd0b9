#pragma once
// A private X desk for a test: an Xvfb server on a display of its own, openbox managing its windows
// as on an operator's desk, and the X clients (xdotool, xprop, import) a test runs against it.

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class XSession
{
public:
    XSession() = default;
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;
    ~XSession() { stop(); }

    // The programs the desk needs that are not installed; empty when all are.
    static QStringList missingPrograms();

    // Starts the server with one screen of that size, then the window manager, and returns once the
    // manager has named itself on the root window, however long a loaded machine takes. False, with
    // the reason in @p error, when either does not come up.
    bool start(const QSize& screen, QString* error);
    // Ends the window manager and the server, and waits for both.
    void stop();

    QString display() const { return m_display; }

    // For a program on this desk: the display, Qt's xcb platform, and configuration, data and runtime
    // folders of the desk's own, so nothing of the user's desktop is read or written.
    QProcessEnvironment environment() const;

    // Runs an X client to the end; its standard output, or a null string (with a warning) when it fails.
    QString run(const QString& program, const QStringList& args) const;
    // The first visible window of that name, waiting until one is mapped; empty when none comes.
    QString windowNamed(const QString& name) const;

private:
    bool startOn(int display, const QSize& screen, QString* why);

    QProcess m_server;
    QProcess m_windowManager;
    QTemporaryDir m_dir;
    QString m_display;
};
