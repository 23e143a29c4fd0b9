// The workstation in a real X server: started under Xvfb on Qt's xcb platform, driven with real
// key events from xdotool, its options file read back after it quit.
#include <QColor>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kBackgroundKey = QStringLiteral("pelk/oxa/ui/channel/Oxa_ChannelOptionsProvider-tally/bgcolor");

} // namespace

class tst_workstation_x11 : public QObject
{
    Q_OBJECT

private:
    QProcess m_xserver;
    QString m_display;
    QTemporaryDir m_dir;

    QProcessEnvironment xEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        return env;
    }

    // Runs xdotool to the end; false (with its output in the log) when it fails.
    bool xdotool(const QStringList& args)
    {
        QProcess p;
        p.setProcessEnvironment(xEnvironment());
        p.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")), args);
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            qWarning() << "xdotool" << args << "failed:" << p.readAllStandardError();
            return false;
        }
        return true;
    }

    // Waits until a window of that name is mapped, then gives it the keyboard.
    bool focusWindow(const QString& name)
    {
        QProcess p;
        p.setProcessEnvironment(xEnvironment());
        p.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")),
                {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--name"), name});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return false;
        const QString window = QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char('\n')).first().trimmed();
        if (window.isEmpty())
            return false;
        return xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    }

    bool keys(const QStringList& sequence)
    {
        for (const QString& key : sequence) {
            if (!xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key}))
                return false;
            QTest::qWait(150); // let the program react before the next key, as a person would
        }
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("Xvfb or xdotool is not installed: the workstation is not tried in a real X server");
        QVERIFY(m_dir.isValid());
        // -displayfd 1: the server picks a free display and writes its number to standard output.
        m_xserver.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        QVERIFY2(m_xserver.waitForStarted(10000), qPrintable(m_xserver.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(m_xserver.canReadLine(), 20000);
        m_display = QLatin1Char(':') + QString::fromLatin1(m_xserver.readLine()).trimmed();
    }

    void cleanupTestCase()
    {
        if (m_xserver.state() != QProcess::NotRunning) {
            m_xserver.terminate();
            if (!m_xserver.waitForFinished(5000))
                m_xserver.kill();
        }
    }

    void shouldSaveAColourChosenInPreferencesWithTheKeyboard()
    {
        const QString options = m_dir.filePath(QStringLiteral("options.ini"));
        QProcess workstation;
        workstation.setProcessEnvironment(xEnvironment());
        workstation.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        workstation.start(QStringLiteral(OXA_WORKSTATION_EXE), {QStringLiteral("--options"), options});
        QVERIFY(workstation.waitForStarted(10000));
        auto stop = qScopeGuard([&workstation] {
            if (workstation.state() != QProcess::NotRunning) {
                workstation.kill();
                workstation.waitForFinished(5000);
            }
        });

        QVERIFY2(focusWindow(QStringLiteral("Newsroom Automation Workstation")), "the main window never showed");
        // Edit > Preferences by its mnemonics; the first page is Channel/Appearance.
        QVERIFY(keys({QStringLiteral("alt+e"), QStringLiteral("r")}));
        QVERIFY2(focusWindow(QStringLiteral("Preferences")), "Preferences did not open");
        // Tab from the page tree to the background colour button, press it, type the colour.
        QVERIFY(keys({QStringLiteral("Tab"), QStringLiteral("space")}));
        QVERIFY2(focusWindow(QStringLiteral("Select Color")), "the colour dialog did not open");
        QVERIFY(keys({QStringLiteral("alt+h"), QStringLiteral("ctrl+a")}));
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("#c81e1e")}));
        QVERIFY(keys({QStringLiteral("Return")}));
        QVERIFY(focusWindow(QStringLiteral("Preferences")));
        // Back to the page tree, so that Return reaches the dialog's default button, OK.
        QVERIFY(keys({QStringLiteral("shift+Tab"), QStringLiteral("Return")}));
        QVERIFY(focusWindow(QStringLiteral("Newsroom Automation Workstation")));
        QVERIFY(keys({QStringLiteral("ctrl+q")}));

        QVERIFY2(workstation.state() == QProcess::NotRunning || workstation.waitForFinished(30000),
                 "the workstation did not quit");
        QCOMPARE(workstation.exitStatus(), QProcess::NormalExit);
        QCOMPARE(workstation.exitCode(), 0);

        QSettings saved(options, QSettings::IniFormat);
        QCOMPARE(saved.value(kBackgroundKey).value<QColor>(), QColor(0xc8, 0x1e, 0x1e));
    }
};

QTEST_GUILESS_MAIN(tst_workstation_x11)
#include "tst_workstation_x11.moc"
