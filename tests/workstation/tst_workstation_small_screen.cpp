// The workstation on a small screen: a real X server of 1024 x 600 with a window manager, the channel
// group editor opened, its OK button found on screen and clicked with the mouse through xdotool.
#include "XSession.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The X server is started at this size and the editor is checked against the same rectangle, so
// one change here moves both together.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 600;

} // namespace

// One X session serves the whole class, and every helper works on its display through xdotool. A
// helper's return tells only that the tool ran, so the test checks the effect of each step on the
// windows themselves.
class tst_workstation_small_screen : public QObject
{
    Q_OBJECT

private:
    XSession m_x;
    // Holds the options file of the started workstation. The folder begins empty, so no options
    // from an earlier run can shape the window.
    QTemporaryDir m_dir;

    // Callers take a null string as failure. Commands such as a key press print nothing, so an
    // empty but non-null answer counts as success: test with isNull(), not isEmpty().
    QString run(const QString& program, const QStringList& args) { return m_x.run(program, args); }

    // Answers for this moment only, so callers poll it. It runs xdotool itself because it needs
    // the exit code as well as the printed window ids.
    bool isShown(const QString& name)
    {
        QProcess p;
        p.setProcessEnvironment(m_x.environment());
        p.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")),
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name});
        return p.waitForFinished(30000) && p.exitCode() == 0 && !p.readAllStandardOutput().trimmed().isEmpty();
    }

    // The window's inside (without the manager's frame), in screen coordinates.
    QRect geometryOf(const QString& window)
    {
        const QString out = run(QStringLiteral("xdotool"),
                                {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
        // The --shell form prints one KEY=VALUE pair per line, such as WIDTH=800; lines of another
        // shape are passed over.
        QHash<QString, int> values;
        for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList pair = line.split(QLatin1Char('='));
            if (pair.size() == 2)
                values.insert(pair[0], pair[1].toInt());
        }
        // A key that was not printed reads as 0. With no output at all the result is a null
        // rectangle, which QRect::contains() rejects, so a failed query never passes as a window
        // on the screen.
        return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                     values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
    }

    // No window is named, so the keys go to whichever one has the focus; set it first. The first
    // key that fails ends the sequence.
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
        // Measured anew at each click, from the right and bottom edges: in an inside of 800 x 500
        // the mouse goes to 650,476.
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
        // Without the tools the test is skipped, not failed.
        const QStringList missing = XSession::missingPrograms();
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing.join(QLatin1String(", ")) + QLatin1String(" not installed: the small screen is not tried")));
        QVERIFY(m_dir.isValid());
        QString error;
        QVERIFY2(m_x.start(QSize(kScreenWidth, kScreenHeight), &error), qPrintable(error));
    }

    void cleanupTestCase() { m_x.stop(); }

    void shouldKeepTheChannelGroupEditorsButtonsOnScreen()
    {
        QProcess workstation;
        workstation.setProcessEnvironment(m_x.environment());
        workstation.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        workstation.start(QStringLiteral(OXA_WORKSTATION_EXE),
                          {QStringLiteral("--options"), m_dir.filePath(QStringLiteral("options.ini")),
                           QStringLiteral("--demo"), QStringLiteral("channel-group-editor")});
        QVERIFY(workstation.waitForStarted(10000));
        // A failing QVERIFY returns from the function at once, and on success the workstation is
        // still running, so the guard ends it on both ways out.
        auto stop = qScopeGuard([&workstation] {
            if (workstation.state() != QProcess::NotRunning) {
                workstation.kill();
                workstation.waitForFinished(5000);
            }
        });

        const QString editor = m_x.windowNamed(QStringLiteral("Channel Group Editor"));
        QVERIFY2(!editor.isEmpty(), "the channel group editor never showed");
        const QRect screen(0, 0, kScreenWidth, kScreenHeight);
        // Polled, since a window manager may still move or resize a new window. An inside at 0,30
        // of 1024x560 ends at 590 and fits; with a height of 580 it would end at 610 and fail.
        QTRY_VERIFY2_WITH_TIMEOUT(screen.contains(geometryOf(editor)),
                                  qPrintable(QStringLiteral("the editor at %1,%2 %3x%4 leaves the screen")
                                                 .arg(geometryOf(editor).x())
                                                 .arg(geometryOf(editor).y())
                                                 .arg(geometryOf(editor).width())
                                                 .arg(geometryOf(editor).height())),
                                  10000);
        // The picture is optional and its result is ignored, so a failed capture does not fail the
        // test.
        const QString shot = qEnvironmentVariable("OXA_SMALL_SCREEN_SHOT");
        if (!shot.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
            run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot});

        // OK sits left of Cancel at the bottom right; the mouse goes there as a person's would. With the
        // name cleared, OK (and only OK) answers with the validation warning: the click found OK.
        QVERIFY(!run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), editor}).isNull());
        QVERIFY(keys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}));
        QVERIFY(clickOk(editor));
        const QString warning = m_x.windowNamed(QStringLiteral("Validation failed"));
        QVERIFY2(!warning.isEmpty(), "OK was not reached: no validation warning");
        QVERIFY(!run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), warning}).isNull());
        QVERIFY(keys({QStringLiteral("Return")}));
        // The warning must be gone before the typing starts, or the letters would go to it.
        QTRY_VERIFY_WITH_TIMEOUT(!isShown(QStringLiteral("Validation failed")), 10000);
        QVERIFY(!run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"),
                                                 QStringLiteral("Studio A")})
                     .isNull());
        QVERIFY(clickOk(editor));
        QTRY_VERIFY2_WITH_TIMEOUT(!isShown(QStringLiteral("Channel Group Editor")), "OK did not close the editor",
                                  10000);
        // A program that had ended would also have no editor on screen; this tells a closed editor
        // from that.
        QVERIFY(workstation.state() == QProcess::Running);
    }
};

// The windows belong to the started workstation, so this process needs no GUI application of its
// own.
QTEST_GUILESS_MAIN(tst_workstation_small_screen)
#include "tst_workstation_small_screen.moc"
