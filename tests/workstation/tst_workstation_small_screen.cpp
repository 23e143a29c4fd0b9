// The workstation on a small screen: a real X server of 1024 x 600 with a window manager, the channel
// group editor opened, its OK button found on screen and clicked with the mouse through xdotool.
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 600;

} // namespace

class tst_workstation_small_screen : public QObject
{
    Q_OBJECT

private:
    QProcess m_xserver;
    QProcess m_windowManager;
    QString m_display;
    QTemporaryDir m_dir;

    QProcessEnvironment xEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        return env;
    }

    // Runs an X client to the end; its standard output, or a null string (with a warning) when it fails.
    QString run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.setProcessEnvironment(xEnvironment());
        p.start(QStandardPaths::findExecutable(program), args);
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            qWarning() << program << args << "failed:" << p.readAllStandardError();
            return QString();
        }
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        return out.isNull() ? QStringLiteral("") : out;
    }

    // The first visible window of that name, waiting until one is mapped.
    QString findWindow(const QString& name)
    {
        const QString out = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                                            QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                                            name});
        return out.split(QLatin1Char('\n')).first().trimmed();
    }

    bool isShown(const QString& name)
    {
        QProcess p;
        p.setProcessEnvironment(xEnvironment());
        p.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")),
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name});
        return p.waitForFinished(30000) && p.exitCode() == 0 && !p.readAllStandardOutput().trimmed().isEmpty();
    }

    // The window's inside (without the manager's frame), in screen coordinates.
    QRect geometryOf(const QString& window)
    {
        const QString out = run(QStringLiteral("xdotool"),
                                {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
        QHash<QString, int> values;
        for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList pair = line.split(QLatin1Char('='));
            if (pair.size() == 2)
                values.insert(pair[0], pair[1].toInt());
        }
        return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                     values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
    }

    bool keys(const QStringList& sequence)
    {
        for (const QString& key : sequence) {
            if (run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key}).isNull())
                return false;
            QTest::qWait(150); // let the program react before the next key, as a person would
        }
        return true;
    }

    // OK is left of Cancel in the bottom row, at the right.
    bool clickOk(const QString& editor)
    {
        const QRect inside = geometryOf(editor);
        return !run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), editor,
                                                QString::number(inside.width() - 150),
                                                QString::number(inside.height() - 24), QStringLiteral("click"),
                                                QStringLiteral("1")})
                    .isNull();
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (xvfb.isEmpty() || openbox.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("Xvfb, openbox or xdotool is not installed: the small screen is not tried");
        QVERIFY(m_dir.isValid());
        m_xserver.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight),
                               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY2(m_xserver.waitForStarted(10000), qPrintable(m_xserver.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(m_xserver.canReadLine(), 20000);
        m_display = QLatin1Char(':') + QString::fromLatin1(m_xserver.readLine()).trimmed();
        m_windowManager.setProcessEnvironment(xEnvironment());
        m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_windowManager.start(openbox, {});
        QVERIFY(m_windowManager.waitForStarted(10000));
        // The manager is ready once it has named itself on the root window.
        QTRY_VERIFY_WITH_TIMEOUT(run(QStringLiteral("xprop"), {QStringLiteral("-root"),
                                                               QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                                     .contains(QLatin1String("window id")),
                                 20000);
    }

    void cleanupTestCase()
    {
        for (QProcess* p : {&m_windowManager, &m_xserver}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
            }
        }
    }

    void shouldKeepTheChannelGroupEditorsButtonsOnScreen()
    {
        QProcess workstation;
        workstation.setProcessEnvironment(xEnvironment());
        workstation.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        workstation.start(QStringLiteral(OXA_WORKSTATION_EXE),
                          {QStringLiteral("--options"), m_dir.filePath(QStringLiteral("options.ini")),
                           QStringLiteral("--demo"), QStringLiteral("channel-group-editor")});
        QVERIFY(workstation.waitForStarted(10000));
        auto stop = qScopeGuard([&workstation] {
            if (workstation.state() != QProcess::NotRunning) {
                workstation.kill();
                workstation.waitForFinished(5000);
            }
        });

        const QString editor = findWindow(QStringLiteral("Channel Group Editor"));
        QVERIFY2(!editor.isEmpty(), "the channel group editor never showed");
        const QRect screen(0, 0, kScreenWidth, kScreenHeight);
        QTRY_VERIFY2_WITH_TIMEOUT(screen.contains(geometryOf(editor)),
                                  qPrintable(QStringLiteral("the editor at %1,%2 %3x%4 leaves the screen")
                                                 .arg(geometryOf(editor).x())
                                                 .arg(geometryOf(editor).y())
                                                 .arg(geometryOf(editor).width())
                                                 .arg(geometryOf(editor).height())),
                                  10000);
        const QString shot = qEnvironmentVariable("OXA_SMALL_SCREEN_SHOT");
        if (!shot.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
            run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot});

        // OK sits left of Cancel at the bottom right; the mouse goes there as a person's would. With the
        // name cleared, OK (and only OK) answers with the validation warning: the click found OK.
        QVERIFY(!run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), editor}).isNull());
        QVERIFY(keys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}));
        QVERIFY(clickOk(editor));
        const QString warning = findWindow(QStringLiteral("Validation failed"));
        QVERIFY2(!warning.isEmpty(), "OK was not reached: no validation warning");
        QVERIFY(!run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), warning}).isNull());
        QVERIFY(keys({QStringLiteral("Return")}));
        QTRY_VERIFY_WITH_TIMEOUT(!isShown(QStringLiteral("Validation failed")), 10000);
        QVERIFY(!run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"),
                                                 QStringLiteral("Studio A")})
                     .isNull());
        QVERIFY(clickOk(editor));
        QTRY_VERIFY2_WITH_TIMEOUT(!isShown(QStringLiteral("Channel Group Editor")), "OK did not close the editor",
                                  10000);
        QVERIFY(workstation.state() == QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(tst_workstation_small_screen)
#include "tst_workstation_small_screen.moc"
