// The workstation in a real X server: started under Xvfb on Qt's xcb platform, driven with real
// key events from xdotool, its options file read back after it quit.
#include "XSession.h"

#include <QColor>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kBackgroundKey = QStringLiteral("pelk/oxa/ui/channel/Oxa_ChannelOptionsProvider-tally/bgcolor");
const QString kOperationsKey = QStringLiteral(
    "pelk/oxa/ui/workstation/WorkstationOptionsProvider-workstation/panel/operations/expanded");
const QString kChannelsKey = QStringLiteral(
    "pelk/oxa/ui/workstation/WorkstationOptionsProvider-workstation/panel/channels/expanded");

} // namespace

class tst_workstation_x11 : public QObject
{
    Q_OBJECT

private:
    XSession m_x;
    QTemporaryDir m_dir;

    // Runs xdotool to the end; false (with its output in the log) when it fails.
    bool xdotool(const QStringList& args) { return !m_x.run(QStringLiteral("xdotool"), args).isNull(); }

    // Waits until a window of that name is mapped, then gives it the keyboard.
    bool focusWindow(const QString& name)
    {
        const QString window = m_x.windowNamed(name);
        return !window.isEmpty() && xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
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
        const QStringList missing = XSession::missingPrograms();
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing.join(QLatin1String(", "))
                             + QLatin1String(" not installed: the workstation is not tried in a real X server")));
        QVERIFY(m_dir.isValid());
        // A window manager, as on a desk: title bars, placement, and the geometry it reports.
        QString error;
        QVERIFY2(m_x.start(QSize(1280, 800), &error), qPrintable(error));
    }

    // The window's size as the X server has it, "WxH".
    QString windowSize(const QString& window)
    {
        const QString text = m_x.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window});
        const int at = text.indexOf(QLatin1String("Geometry: "));
        return at < 0 ? QString() : text.mid(at + 10).section(QLatin1Char('\n'), 0, 0).trimmed();
    }

    // Whether the window manager holds the window maximised.
    bool isMaximised(const QString& window)
    {
        return m_x.run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_STATE")})
            .contains(QLatin1String("_NET_WM_STATE_MAXIMIZED"));
    }

    // Starts the workstation on the options file with extra arguments; the guard kills it if it stays.
    void startWorkstation(QProcess& workstation, const QString& options, const QStringList& extra = {})
    {
        workstation.setProcessEnvironment(m_x.environment());
        workstation.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        workstation.start(QStringLiteral(OXA_WORKSTATION_EXE),
                          QStringList{QStringLiteral("--options"), options} + extra);
    }

    bool quitWithTheKeyboard(QProcess& workstation)
    {
        if (!focusWindow(QStringLiteral("Newsroom Automation Workstation")) || !keys({QStringLiteral("ctrl+q")}))
            return false;
        return (workstation.state() == QProcess::NotRunning || workstation.waitForFinished(30000))
               && workstation.exitStatus() == QProcess::NormalExit && workstation.exitCode() == 0;
    }

    void cleanupTestCase() { m_x.stop(); }

    void shouldSaveAColourChosenInPreferencesWithTheKeyboard()
    {
        const QString options = m_dir.filePath(QStringLiteral("options.ini"));
        QProcess workstation;
        workstation.setProcessEnvironment(m_x.environment());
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

    // Sized by the window manager and with its panels opened, the window comes back so on the next start.
    void shouldKeepTheWindowAndItsPanelsAcrossARestart()
    {
        const QString options = m_dir.filePath(QStringLiteral("restart.ini"));
        QProcess first;
        auto stopFirst = qScopeGuard([&first] {
            if (first.state() != QProcess::NotRunning) {
                first.kill();
                first.waitForFinished(5000);
            }
        });
        // The scripted step opens the side panels (Operations starts closed); the program's own picture,
        // taken once its steps have run, tells that the step ran.
        const QString stepShown = m_dir.filePath(QStringLiteral("restart.png"));
        startWorkstation(first, options,
                         {QStringLiteral("--demo"), QStringLiteral("panels"), QStringLiteral("--screenshot"), stepShown});
        QVERIFY(first.waitForStarted(10000));
        const QString window = m_x.windowNamed(QStringLiteral("Newsroom Automation Workstation"));
        QVERIFY2(!window.isEmpty(), "the main window never showed");
        // The first start fills the small screen maximised; a double-click on its title bar restores it,
        // as an operator would, so that it can be sized.
        QTRY_VERIFY_WITH_TIMEOUT(isMaximised(window), 20000);
        QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("640"), QStringLiteral("8"),
                         QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                         QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("1")}));
        QTRY_VERIFY_WITH_TIMEOUT(!isMaximised(window), 20000);
        QVERIFY(xdotool({QStringLiteral("windowsize"), QStringLiteral("--sync"), window, QStringLiteral("900"),
                         QStringLiteral("560")}));
        QTRY_COMPARE_WITH_TIMEOUT(windowSize(window), QStringLiteral("900x560"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(stepShown), 20000);
        QVERIFY2(quitWithTheKeyboard(first), "the workstation did not quit");
        {
            QSettings saved(options, QSettings::IniFormat);
            QCOMPARE(saved.value(kOperationsKey).toBool(), true);
        }

        QProcess second;
        auto stopSecond = qScopeGuard([&second] {
            if (second.state() != QProcess::NotRunning) {
                second.kill();
                second.waitForFinished(5000);
            }
        });
        startWorkstation(second, options);
        QVERIFY(second.waitForStarted(10000));
        const QString again = m_x.windowNamed(QStringLiteral("Newsroom Automation Workstation"));
        QVERIFY2(!again.isEmpty(), "the main window never showed after the restart");
        QTRY_COMPARE_WITH_TIMEOUT(windowSize(again), QStringLiteral("900x560"), 10000);
        QVERIFY2(quitWithTheKeyboard(second), "the workstation did not quit after the restart");
        // Saved again from what the second start showed: the panel was opened from the kept state.
        QSettings saved(options, QSettings::IniFormat);
        QCOMPARE(saved.value(kOperationsKey).toBool(), true);
        QCOMPARE(saved.value(kChannelsKey).toBool(), true);
    }
};

QTEST_GUILESS_MAIN(tst_workstation_x11)
#include "tst_workstation_x11.moc"
