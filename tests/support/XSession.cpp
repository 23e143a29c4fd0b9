#include "XSession.h"

#include <QDeadlineTimer>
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
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!m_dir.isValid())
        return fail(QStringLiteral("no scratch folder: %1").arg(m_dir.errorString()));
    // -displayfd 1: the server picks a free display and writes its number to standard output once it
    // accepts clients.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    if (!m_server.waitForStarted(kStartTimeoutMs))
        return fail(QStringLiteral("Xvfb did not start: %1").arg(m_server.errorString()));
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (!m_server.canReadLine() && m_server.state() == QProcess::Running && !deadline.hasExpired())
        m_server.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    if (!m_server.canReadLine())
        return fail(QStringLiteral("Xvfb named no display: %1").arg(QString::fromLocal8Bit(m_server.readAllStandardError())));
    m_display = QLatin1Char(':') + QString::fromLatin1(m_server.readLine()).trimmed();

    m_windowManager.setProcessEnvironment(environment());
    m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager.start(QStandardPaths::findExecutable(QStringLiteral("openbox")), {});
    if (!m_windowManager.waitForStarted(kStartTimeoutMs))
        return fail(QStringLiteral("openbox did not start: %1").arg(m_windowManager.errorString()));
    // The manager is ready once it has named itself on the root window; until then a window may be
    // mapped unmanaged, without the frame and placement the tests look at.
    const bool managed = QTest::qWaitFor(
        [this] {
            return m_windowManager.state() != QProcess::Running
                   || run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                          .contains(QLatin1String("window id"));
        },
        kStartTimeoutMs);
    if (!managed || m_windowManager.state() != QProcess::Running)
        return fail(QStringLiteral("openbox never took the display %1").arg(m_display));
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
