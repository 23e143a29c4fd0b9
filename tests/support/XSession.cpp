#include "XSession.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>
#include <QtDebug>

namespace {

// Generous: a machine running several test suites at once starts X servers slowly, and only a server or
// manager that never comes up should fail a test.
constexpr int kStartTimeoutMs = 60000;

} // namespace

QStringList XSession::missingPrograms()
{
    QStringList missing;
    for (const char* program : {"Xvfb", "openbox", "xdotool", "xprop"}) {
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
            missing << QLatin1String(program);
    }
    return missing;
}

bool XSession::start(const QSize& screen, QString* error)
{
    if (!m_dir.isValid()) {
        if (error)
            *error = QStringLiteral("no scratch folder: %1").arg(m_dir.errorString());
        return false;
    }
    // A display of its own, far from the low numbers other programs on a shared machine assume, where
    // another desk's window manager could take the server. A display found taken, or a desk that does
    // not come up whole, is given up for another.
    QString why;
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (startOn(QRandomGenerator::global()->bounded(200, 1000), screen, &why))
            return true;
        stop();
    }
    if (error)
        *error = why;
    return false;
}

bool XSession::startOn(int display, const QSize& screen, QString* why)
{
    // -displayfd 1: the server writes the display's number to standard output once it accepts clients.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
                   {QStringLiteral(":%1").arg(display), QStringLiteral("-displayfd"), QStringLiteral("1"),
                    QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    if (!m_server.waitForStarted(kStartTimeoutMs)) {
        *why = QStringLiteral("Xvfb did not start: %1").arg(m_server.errorString());
        return false;
    }
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (!m_server.canReadLine() && m_server.state() == QProcess::Running && !deadline.hasExpired())
        m_server.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    if (!m_server.canReadLine()) {
        *why = QStringLiteral("Xvfb did not open :%1: %2")
                   .arg(display)
                   .arg(QString::fromLocal8Bit(m_server.readAllStandardError()).trimmed());
        return false;
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(m_server.readLine()).trimmed();

    m_windowManager.setProcessEnvironment(environment());
    m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager.start(QStandardPaths::findExecutable(QStringLiteral("openbox")), {});
    if (!m_windowManager.waitForStarted(kStartTimeoutMs)) {
        *why = QStringLiteral("openbox did not start: %1").arg(m_windowManager.errorString());
        return false;
    }
    // The manager is ready once it has named itself on the root window; until then a window may be
    // mapped unmanaged, without the frame and placement the tests look at.
    const bool managed = QTest::qWaitFor(
        [this] {
            return m_windowManager.state() != QProcess::Running
                   || run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                          .contains(QLatin1String("window id"));
        },
        kStartTimeoutMs);
    if (m_windowManager.state() != QProcess::Running) {
        *why = QStringLiteral("openbox left the display %1 (exit code %2)").arg(m_display).arg(m_windowManager.exitCode());
        return false;
    }
    if (!managed) {
        *why = QStringLiteral("openbox never took the display %1").arg(m_display);
        return false;
    }
    return true;
}

void XSession::stop()
{
    for (QProcess* p : {&m_windowManager, &m_server}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
}

QProcessEnvironment XSession::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    return env;
}

QString XSession::run(const QString& program, const QStringList& args) const
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(QStandardPaths::findExecutable(program), args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning() << program << args << "failed:" << p.readAllStandardError();
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(5000);
        }
        return QString();
    }
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    return out.isNull() ? QStringLiteral("") : out;
}

QString XSession::windowNamed(const QString& name) const
{
    const QString out = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                                        QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name});
    return out.section(QLatin1Char('\n'), 0, 0).trimmed();
}
