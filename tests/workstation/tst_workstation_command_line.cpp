// The workstation's command line, parsed in-process: what is refused and with which status, the help
// text and the README naming every scripted demo step the program knows.

#include "DemoSteps.h"
#include "WorkstationOptions.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// The tests pass only the arguments themselves. The program name goes in front here, as it would
// in argv, so parse({}) stands for a start with no arguments at all.
WorkstationOptions::Parsed parse(QStringList arguments)
{
    arguments.prepend(QStringLiteral("oxa_workstation"));
    return WorkstationOptions::parse(arguments);
}

} // namespace

// Each test reads the result through the same fields: run tells whether to go on, exitCode and
// text what to end with, options what was understood. The table from demoSteps() is the yardstick
// for the refusal, the help and the README alike, so a step added there must turn up in all three.
class tst_workstation_command_line : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldRefuseABadCommandLine_data()
    {
        // QFETCH looks these columns up by name and type, so both must match the fetches in the
        // test below.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");
        // Each expected text is a fragment of the message. This one stops before the list of
        // steps, so a new step does not break the row.
        QTest::newRow("unknown demo step") << QStringList{"--demo", "bogus"} << "--demo takes one of: ";
        QTest::newRow("negative quit time") << QStringList{"--quit-after", "-1"} << "--quit-after takes a number";
        QTest::newRow("quit time not a number") << QStringList{"--quit-after", "soon"} << "--quit-after takes a number";
        QTest::newRow("playlist size too large") << QStringList{"--playlist-size", "5000001"} << "--playlist-size takes";
        QTest::newRow("unknown fault") << QStringList{"--inject-fault", "python"} << "--inject-fault takes cpp or java";
        QTest::newRow("unknown option") << QStringList{"--no-such-option"} << "no-such-option";
        QTest::newRow("missing value") << QStringList{"--log"} << "log";
        QTest::newRow("stray argument") << QStringList{"stray"} << "Unexpected argument: stray";
        // The empty string is an argument of its own, so the option does have a value, unlike
        // --log in the row for the missing value.
        QTest::newRow("empty module folder") << QStringList{"--modules", ""} << "--modules takes a folder";
    }

    void shouldRefuseABadCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        const auto parsed = parse(arguments);
        QVERIFY(!parsed.run);
        // Status 2 marks a refusal; --help also leaves run false, but with status 0.
        QCOMPARE(parsed.exitCode, 2);
        QVERIFY2(parsed.text.contains(said), qPrintable(parsed.text));
    }

    void shouldNameEveryKnownStepWhenRefusingOne()
    {
        const auto parsed = parse({QStringLiteral("--demo"), QStringLiteral("bogus")});
        for (const DemoStep& step : demoSteps())
            QVERIFY2(parsed.text.contains(step.name), qPrintable(step.name));
    }

    void shouldTakeEveryStepOfTheTable()
    {
        QStringList arguments;
        QStringList names;
        // All steps go on one command line, as in --demo a --demo b, which checks that the option
        // may be repeated and that the order is kept.
        for (const DemoStep& step : demoSteps()) {
            arguments << QStringLiteral("--demo") << step.name;
            names << step.name;
            // Only checks that the step has something to run; nothing is started here.
            QVERIFY(step.run);
            QVERIFY(!step.help.isEmpty());
        }
        const auto parsed = parse(arguments << QStringLiteral("--quit-after") << QStringLiteral("5"));
        QVERIFY2(parsed.run, qPrintable(parsed.text));
        QCOMPARE(parsed.options.demos, names);
        QCOMPARE(parsed.options.quitAfterMs, 5);
    }

    void shouldTakeTheModuleFolderAskedForElseTheInstalledOne()
    {
        const auto asked = parse({QStringLiteral("--modules"), QStringLiteral("relative/modules")});
        QVERIFY(asked.run);
        // A relative folder is resolved against the current directory: started in /work, it
        // becomes /work/relative/modules.
        QCOMPARE(asked.options.moduleDir, QDir::current().absoluteFilePath(QStringLiteral("relative/modules")));
        QVERIFY(asked.options.moduleDirChosen);
        const auto installed = parse({});
        QVERIFY(installed.run);
        QCOMPARE(installed.options.moduleDir,
                 WorkstationOptions::defaultModuleDir(QCoreApplication::applicationDirPath()));
        QVERIFY(!installed.options.moduleDirChosen);
    }

    void helpShouldDescribeEveryStep()
    {
        const auto parsed = parse({QStringLiteral("--help")});
        QVERIFY(!parsed.run);
        QCOMPARE(parsed.exitCode, 0);
        // Runs of white space, line breaks included, become single spaces, so a description
        // wrapped over several lines still matches. The step's own help text must therefore hold
        // single spaces only.
        const QString help = parsed.text.simplified();
        for (const DemoStep& step : demoSteps()) {
            const QString described = QStringLiteral("%1 (%2)").arg(step.name, step.help);
            QVERIFY2(help.contains(described), qPrintable(described));
        }
    }

    void readmeShouldNameEveryStep()
    {
        QFile readme(QStringLiteral(OXA_TEST_SOURCE_DIR "/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        // The backticks make the whole name count: `playlist` in the README would not do for a
        // step called play.
        for (const DemoStep& step : demoSteps())
            QVERIFY2(text.contains(QLatin1Char('`') + step.name + QLatin1Char('`')), qPrintable(step.name));
    }
};

// No display is needed, but the application object is: applicationDirPath() above depends on it.
QTEST_GUILESS_MAIN(tst_workstation_command_line)
#include "tst_workstation_command_line.moc"
