// The workstation program as a user starts it: the options file, the log file and the screenshot at
// paths that are not plain files, saves that fail, and quitting by signal. Each case runs the real
// program in a scratch folder and reads its exit status, its standard error and what it left behind.

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Runs the built workstation as a child process and judges it by what a user could see: exit
// status, output, and the files it leaves. The cases go through runWorkstation(), which sets up
// the environment, lets a callback act on the running process, and gathers the result here; the
// terminal case forks its own child because it needs a real terminal. The starting values describe
// a run that never ended, so a failed start cannot pass for a good one. Each case works in its own
// temporary folder, so none depends on another.
struct Run
{
    bool finished = false;
    QProcess::ExitStatus exitStatus = QProcess::NormalExit;
    int exitCode = -1;
    QString standardError;
    QString standardOutput;
};

// Starts the program; a run that does not end within the limit is a hang and is killed.
Run runWorkstation(const QStringList& arguments, const std::function<void(QProcess&)>& whileRunning = {},
                   bool withoutDisplay = false)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (withoutDisplay) {
        // With none of these set, the program has to find out by itself that there is no display.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(name));
    } else {
        // Keeps the windows off the desktop of whoever runs the tests.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    process.setProcessEnvironment(environment);
    // A station of the run's own that keeps nothing, unless the test names a file.
    const QStringList stationArguments = arguments.contains(QStringLiteral("--station"))
                                             ? arguments
                                             : arguments + QStringList{QStringLiteral("--station"), QStringLiteral(":memory:")};
    process.start(QStringLiteral(OXA_WORKSTATION_EXE), stationArguments);
    Run run;
    // The result still says "not finished" with code -1, so the caller's first check fails.
    if (!process.waitForStarted(10000))
        return run;
    // Called once the process is up and before the wait, so a callback can write to it or send it
    // a signal.
    if (whileRunning)
        whileRunning(process);
    run.finished = process.waitForFinished(30000);
    if (!run.finished) {
        // The second wait collects the killed process before its state is read; finished stays
        // false, which is how a hang is reported.
        process.kill();
        process.waitForFinished(5000);
    }
    run.exitStatus = process.exitStatus();
    run.exitCode = process.exitCode();
    // Holds only what a callback has not read already. The signal case reads the greeting itself,
    // so that text is missing here.
    run.standardError = QString::fromLocal8Bit(process.readAllStandardError());
    run.standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
    return run;
}

QString describe(const Run& run)
{
    // The error text is filled in last, so a "%1" inside it is not taken for a placeholder. Only
    // its last 2000 characters are kept.
    return QStringLiteral("finished %1, status %2, code %3, stderr:\n%4")
        .arg(run.finished)
        .arg(int(run.exitStatus))
        .arg(run.exitCode)
        .arg(run.standardError.right(2000));
}

// lstat() does not follow links, so a link is reported as a link and not as its target. Only the
// type bits are kept; a path that is not there gives 0.
mode_t typeAt(const QString& path)
{
    struct stat st{};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// A missing or unreadable file gives the same empty array as an empty one, so callers compare with
// content they know.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString kQuitSoon = QStringLiteral("300");

// --set-admin-password with that input on standard input (a pipe, not a terminal).
Run setPassword(const QString& settings, const QByteArray& input)
{
    return runWorkstation({QStringLiteral("--station-settings"), settings, QStringLiteral("--set-admin-password")},
                          [&](QProcess& process) {
                              process.write(input);
                              // Closing the pipe is the end of the input; without it a program
                              // asking for one more line would wait until the time limit.
                              process.closeWriteChannel();
                          });
}

} // namespace

class tst_workstation_process : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldRefuseARunningOrderSizeOutOfBounds_data()
    {
        QTest::addColumn<QString>("size");
        QTest::newRow("zero") << QStringLiteral("0");
        QTest::newRow("negative") << QStringLiteral("-5");
        QTest::newRow("not a number") << QStringLiteral("many");
        // The bound itself is allowed, so this is the first number past it.
        QTest::newRow("beyond the bound") << QStringLiteral("5000001");
    }

    void shouldRefuseARunningOrderSizeOutOfBounds()
    {
        QFETCH(QString, size);
        const Run run = runWorkstation({QStringLiteral("--playlist-size"), size, QStringLiteral("--quit-after"), kQuitSoon});
        // Asking for code 2 and a normal exit keeps a crash or some other failure from passing as
        // the refusal.
        QVERIFY2(run.finished && run.exitStatus == QProcess::NormalExit && run.exitCode == 2, qPrintable(describe(run)));
        QVERIFY2(run.standardError.contains(QLatin1String("--playlist-size takes a number of nodes from 1 to 5000000")),
                 qPrintable(describe(run)));
    }

    void shouldRefuseAnOptionsFileThatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO") << QStringLiteral("fifo") << QStringLiteral("is a named pipe (FIFO)");
        QTest::newRow("directory") << QStringLiteral("directory") << QStringLiteral("is a directory");
        QTest::newRow("link to a device") << QStringLiteral("link to device") << QStringLiteral("which is not a regular file");
    }

    void shouldRefuseAnOptionsFileThatIsNoRegularFile()
    {
        // Refused with a clear message, on the defaults, saving nothing: start-up does not hang, the
        // path stays what it was, and the exit status says the options were not saved.
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("options.ini"));
        const QByteArray name = QFile::encodeName(path);
        QString device;
        if (kind == QLatin1String("fifo")) {
            // Opening a FIFO to read waits for a writer, and none ever comes here, so a program
            // that simply opened it would hang.
            QVERIFY(::mkfifo(name.constData(), 0600) == 0);
        } else if (kind == QLatin1String("directory")) {
            QVERIFY(QDir().mkdir(path));
        } else {
            device = scratch.filePath(QStringLiteral("null"));
            // Making a device node needs rights an ordinary user lacks; the row is then skipped,
            // not failed.
            if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP("this user cannot make a device node");
            QVERIFY(QFile::link(device, path));
        }
        // For the link this records the type of the link, not of the device behind it.
        const mode_t before = typeAt(path);

        const Run run = runWorkstation({QStringLiteral("--options"), path, QStringLiteral("--quit-after"), kQuitSoon});
        QVERIFY2(run.finished, qPrintable(describe(run)));
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QVERIFY2(run.exitCode != 0, qPrintable(describe(run)));
        QVERIFY2(run.standardError.contains(reason), qPrintable(describe(run)));
        QVERIFY2(run.standardError.contains(QLatin1String("The options were not saved")), qPrintable(describe(run)));
        // A save that writes a new file and renames it over the path would turn the FIFO or the
        // link into a regular file, and this would show it.
        QCOMPARE(typeAt(path), before);
        // Set only in the link's row, where the target has to survive as well.
        if (!device.isEmpty())
            QCOMPARE(typeAt(device), mode_t(S_IFCHR));
    }

    void shouldNotHangOnAFifoAsTheLogFile()
    {
        QTemporaryDir scratch;
        const QString log = scratch.filePath(QStringLiteral("native.log"));
        // Opening a FIFO to write normally waits for a reader, and this one has none.
        QVERIFY(::mkfifo(QFile::encodeName(log).constData(), 0600) == 0);
        const Run run = runWorkstation({QStringLiteral("--options"), scratch.filePath(QStringLiteral("options.ini")),
                                        QStringLiteral("--log"), log, QStringLiteral("--quit-after"), kQuitSoon});
        QVERIFY2(run.finished, qPrintable(describe(run)));
        // An unusable log file is reported but is no failure, unlike options that cannot be saved.
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.standardError.contains(QLatin1String("Log file not used")), qPrintable(describe(run)));
        QCOMPARE(typeAt(log), mode_t(S_IFIFO));
    }

    void shouldTellAFailedSaveAtQuit()
    {
        // A read-only options file is read but not replaced: a line on standard error and a non-zero
        // exit status say so, and the file is as it was.
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("options.ini"));
        // QSettings writes the first part of a key as the section and the other slashes as
        // backslashes, so this is the key pelk/oxa/ui/workstation/... in its stored form.
        const QByteArray old = "[pelk]\noxa\\ui\\workstation\\WorkstationOptionsProvider-workstation\\splittersizes=300, 200\n";
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        // Done after the inner scope has closed the file, since it could not be opened for writing
        // afterwards.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const Run run = runWorkstation({QStringLiteral("--options"), path, QStringLiteral("--quit-after"), kQuitSoon});
        QVERIFY2(run.finished, qPrintable(describe(run)));
        QVERIFY2(run.exitCode != 0, qPrintable(describe(run)));
        QVERIFY2(run.standardError.contains(QLatin1String("The options were not saved")), qPrintable(describe(run)));
        QVERIFY2(run.standardError.contains(QLatin1String("is read-only")), qPrintable(describe(run)));
        // Compared byte for byte, so even a rewrite with the same values in another form would
        // fail.
        QCOMPARE(contents(path), old);
    }

    void shouldSaveTheOptionsWhenAskedToQuitBySignal_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void shouldSaveTheOptionsWhenAskedToQuitBySignal()
    {
        QFETCH(int, signal);
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("options.ini"));
        // No "--quit-after" is given, so the signal is what has to end the run.
        const Run run = runWorkstation({QStringLiteral("--options"), path}, [&](QProcess& process) {
            // Up and running once the station has greeted the operator.
            QString seen;
            // Gives up after 200 turns of up to 100 ms, about 20 seconds. The text is gathered
            // over the turns because the greeting may arrive in pieces.
            for (int i = 0; i < 200 && !seen.contains(QLatin1String("Connected to station")); ++i) {
                process.waitForReadyRead(100);
                seen += QString::fromLocal8Bit(process.readAllStandardError());
            }
            ::kill(pid_t(process.processId()), signal);
        });
        QVERIFY2(run.finished, qPrintable(describe(run)));
        // A process killed by the signal's default action would be reported as a crash, so a
        // normal exit shows that the signal was caught and turned into an orderly quit.
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        QSettings saved(path, QSettings::IniFormat);
        // The file did not exist before the run, so the key was written on the way out.
        QVERIFY2(saved.contains(QStringLiteral("pelk/oxa/ui/workstation/WorkstationOptionsProvider-workstation/splittersizes")),
                 qPrintable(saved.allKeys().join(QLatin1Char(' '))));
    }

    void shouldNotSaveSplitterSizesThatHideAPane_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("zero") << QStringLiteral("0, 500");
        QTest::newRow("negative") << QStringLiteral("-40, 500");
        QTest::newRow("not a number") << QStringLiteral("wide, 500");
    }

    void shouldNotSaveSplitterSizesThatHideAPane()
    {
        QFETCH(QString, stored);
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("options.ini"));
        const QString key = QStringLiteral("pelk/oxa/ui/workstation/WorkstationOptionsProvider-workstation/splittersizes");
        {
            // The inner scope matters: the settings object writes its file when it is destroyed,
            // which has to happen before the program starts.
            QSettings settings(path, QSettings::IniFormat);
            // Stored as a list, the form the program writes: "0, 500" becomes the two entries "0"
            // and "500".
            settings.setValue(key, stored.split(QStringLiteral(", ")));
        }
        const Run run = runWorkstation({QStringLiteral("--options"), path, QStringLiteral("--quit-after"), kQuitSoon});
        QVERIFY2(run.finished && run.exitCode == 0, qPrintable(describe(run)));
        QSettings saved(path, QSettings::IniFormat);
        const QStringList sizes = saved.value(key).toStringList();
        // Checked first, because an empty list would pass the loop below without a single
        // comparison.
        QCOMPARE(sizes.size(), 2);
        // toInt() gives 0 for text such as "wide", so one comparison covers zero, negative and
        // unreadable sizes.
        for (const QString& size : sizes)
            QVERIFY2(size.toInt() > 0, qPrintable(sizes.join(QLatin1Char(','))));
    }

    void shouldTellAFailedScreenshot_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO") << QStringLiteral("fifo") << QStringLiteral("is a named pipe (FIFO)");
        QTest::newRow("directory") << QStringLiteral("directory") << QStringLiteral("is a directory");
    }

    void shouldTellAFailedScreenshot()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QTemporaryDir scratch;
        const QString shot = scratch.filePath(QStringLiteral("shot.png"));
        if (target == QLatin1String("fifo"))
            QVERIFY(::mkfifo(QFile::encodeName(shot).constData(), 0600) == 0);
        else
            QVERIFY(QDir().mkdir(shot));
        // The options file is an ordinary new one, so the non-zero exit code checked below points
        // to the screenshot.
        const Run run = runWorkstation({QStringLiteral("--options"), scratch.filePath(QStringLiteral("options.ini")),
                                        QStringLiteral("--screenshot"), shot, QStringLiteral("--quit-after"),
                                        QStringLiteral("1500")});
        QVERIFY2(run.finished, qPrintable(describe(run)));
        QVERIFY2(run.exitCode != 0, qPrintable(describe(run)));
        QVERIFY2(run.standardError.contains(QLatin1String("Cannot write the screenshot")), qPrintable(describe(run)));
        QVERIFY2(run.standardError.contains(reason), qPrintable(describe(run)));
    }

    void shouldSayWhyTheStationSettingsAreNotTrusted()
    {
        // A verifier in a file others may write was chosen by whoever wrote it: no password counts as
        // set, and one line at start-up says why.
        QTemporaryDir scratch;
        const QString settings = scratch.filePath(QStringLiteral("station.ini"));
        {
            QFile file(settings);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The entries are complete and properly encoded, so the refusal is due to the file's
            // permissions and not to its content.
            file.write("[administrator]\niterations=10000\npbkdf2-sha256=" + QByteArray(32, 'k').toBase64() + "\nsalt="
                       + QByteArray(16, 's').toBase64() + "\n");
        }
        // Set explicitly because the umask usually takes the write bits for group and others away
        // when a file is created.
        QVERIFY(::chmod(QFile::encodeName(settings).constData(), 0666) == 0);
        const Run run = runWorkstation({QStringLiteral("--options"), scratch.filePath(QStringLiteral("options.ini")),
                                        QStringLiteral("--station-settings"), settings, QStringLiteral("--quit-after"),
                                        kQuitSoon});
        // The station still starts and quits normally; only the password is left out of account.
        QVERIFY2(run.finished && run.exitCode == 0, qPrintable(describe(run)));
        const QStringList lines = run.standardError.split(QLatin1Char('\n'));
        const auto said = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
            return line.contains(QLatin1String("No administrator password is set"));
        });
        // The search result may be used only after this check, since the next one reads the line
        // it points to.
        QVERIFY2(said != lines.end(), qPrintable(describe(run)));
        // The path and the reason must stand in the same line, so an unrelated message about
        // either does not count.
        QVERIFY2(said->contains(settings) && said->contains(QLatin1String("may be written by others than its owner")),
                 qPrintable(*said));
    }

    void shouldRefusePasswordsThePromptCouldNotTake_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        // The two escaped bytes are single Latin-1 letters and do not form valid UTF-8. The last
        // row has the same word in proper UTF-8 and is accepted.
        QTest::newRow("Latin-1") << QByteArray("Gr\xfc\xdf-Gott-2026\n") << 1 << QStringLiteral("not valid UTF-8");
        // The length is given because the text would otherwise end at the NUL: 6 letters, the NUL,
        // 8 letters and the newline make 16 bytes.
        QTest::newRow("NUL") << QByteArray("secret\0password\n", 16) << 1 << QStringLiteral("NUL character");
        // One character above the limit; the row with 32,767 is the longest that is accepted.
        QTest::newRow("32,768 characters") << QByteArray(32768, 'a') + '\n' << 1 << QStringLiteral("longer than");
        QTest::newRow("a 1 MB line") << QByteArray(1 << 20, 'a') + '\n' << 1 << QStringLiteral("longer than");
        QTest::newRow("32,767 characters") << QByteArray(32767, 'a') + '\n' << 0 << QStringLiteral("password set");
        QTest::newRow("UTF-8") << QByteArray("Gr\xc3\xbc\xc3\x9f-Gott-2026\n") << 0 << QStringLiteral("password set");
    }

    void shouldRefusePasswordsThePromptCouldNotTake()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QTemporaryDir scratch;
        const QString settings = scratch.filePath(QStringLiteral("station.ini"));
        // One line is enough, since a new settings file has no current password to ask for first.
        const Run run = setPassword(settings, input);
        QVERIFY2(run.finished, qPrintable(describe(run)));
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.standardError.contains(said), qPrintable(describe(run)));
        // A refused password must leave no settings file behind, not even an empty one.
        QCOMPARE(QFileInfo::exists(settings), exitCode == 0);
    }

    void shouldStopReadingAPasswordAtThePromptsLimit()
    {
        // A line that never ends is refused once it passes what the prompt could take, not read on.
        QTemporaryDir scratch;
        // The pipe is left open and no newline is sent, so neither an end of line nor an end of
        // input can stop the reading. The 200000 characters are well past the limit of 32,767; a
        // program that waited for more would run into the time limit.
        const Run run = runWorkstation({QStringLiteral("--station-settings"), scratch.filePath(QStringLiteral("station.ini")),
                                        QStringLiteral("--set-admin-password")},
                                       [](QProcess& process) { process.write(QByteArray(200000, 'a')); });
        QVERIFY2(run.finished, qPrintable(describe(run)));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.standardError.contains(QLatin1String("longer than")), qPrintable(describe(run)));
    }

    // Walks one settings file through a series of changes, each step relying on the password left
    // by the one before. Once a password is set, the input is two lines: the current password,
    // then the new one.
    void shouldChangeASetPasswordOnlyForWhoKnowsIt()
    {
        QTemporaryDir scratch;
        const QString settings = scratch.filePath(QStringLiteral("station.ini"));
        Run run = setPassword(settings, "first-Password-1\n");
        QVERIFY2(run.finished && run.exitCode == 0, qPrintable(describe(run)));
        // Kept so that the refused attempts can be shown to leave every byte of the file alone.
        const QByteArray first = contents(settings);

        run = setPassword(settings, "wrong-Password-9\nsecond-Password-2\n");
        QVERIFY2(run.finished && run.exitCode == 1, qPrintable(describe(run)));
        QVERIFY2(run.standardError.contains(QLatin1String("not the current administrator password")), qPrintable(describe(run)));
        // The refusal also has to tell the way out for someone who has lost the password.
        QVERIFY2(run.standardError.contains(QLatin1String("deleting the verifier")), qPrintable(describe(run)));
        QCOMPARE(contents(settings), first);

        // The input ends before any line; that must count as a wrong password and not as no change
        // wanted.
        run = setPassword(settings, "");
        QVERIFY2(run.finished && run.exitCode == 1, qPrintable(describe(run)));
        QCOMPARE(contents(settings), first);

        run = setPassword(settings, "first-Password-1\nsecond-Password-2\n");
        QVERIFY2(run.finished && run.exitCode == 0, qPrintable(describe(run)));
        // The bytes must differ after the accepted change, otherwise the new password was reported
        // but not stored.
        QVERIFY(contents(settings) != first);
        // Now only the second one changes it.
        run = setPassword(settings, "first-Password-1\nthird-Password-3\n");
        QVERIFY2(run.finished && run.exitCode == 1, qPrintable(describe(run)));
        // Shows that the attempt before it was turned down for its password and did not leave the
        // file unusable.
        run = setPassword(settings, "second-Password-2\nthird-Password-3\n");
        QVERIFY2(run.finished && run.exitCode == 0, qPrintable(describe(run)));
    }

    void shouldRestoreTheTerminalWhenInterruptedAtThePrompt_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGTERM") << SIGTERM;
    }

    void shouldRestoreTheTerminalWhenInterruptedAtThePrompt()
    {
        // The prompt on a terminal of its own; interrupted while it waits, echo must be back on.
        QFETCH(int, signal);
        QTemporaryDir scratch;
        // Encoded before the fork, so the child only has to pass a finished string on.
        const QByteArray settings = QFile::encodeName(scratch.filePath(QStringLiteral("station.ini")));
        int terminal = -1;
        // Gives the child a new terminal as its standard streams and the parent the other end. A
        // pipe would not do, because a pipe has no echo to switch off.
        const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
        QVERIFY(child >= 0);
        // The child replaces itself with the program. execl() returns only on failure, and _exit()
        // then ends the child at once, so it never goes on to run the rest of the tests as a
        // second copy.
        if (child == 0) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::execl(OXA_WORKSTATION_EXE, OXA_WORKSTATION_EXE, "--station-settings", settings.constData(),
                    "--set-admin-password", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        QByteArray seen;
        bool quiet = false;
        // Up to 300 turns of at most 100 ms, about 30 seconds, ending early once the prompt is
        // ready.
        for (int i = 0; i < 300 && !quiet; ++i) {
            pollfd wait{terminal, POLLIN, 0};
            if (::poll(&wait, 1, 100) > 0) {
                char buffer[256];
                const ssize_t got = ::read(terminal, buffer, sizeof buffer);
                // A read that fails or finds the other end closed adds nothing, and the loop
                // simply runs on to its limit.
                if (got > 0)
                    seen.append(buffer, int(got));
            }
            termios now{};
            // Both signs are needed. The prompt's text could appear while echo is still on, and a
            // signal sent then would prove nothing about restoring it. The terminal's settings can
            // be read from this end too.
            quiet = seen.contains("New administrator password: ") && ::tcgetattr(terminal, &now) == 0
                    && (now.c_lflag & ECHO) == 0;
        }
        QVERIFY2(quiet, seen.constData());
        QVERIFY(::kill(child, signal) == 0);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // The program has to put the terminal right and then still die of the signal, so that a
        // calling shell sees an interrupted command and not an ordinary exit.
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), signal);
        termios after{};
        // The parent's end is still open, so the settings can be read after the child has gone;
        // they must be read before the close below.
        QVERIFY(::tcgetattr(terminal, &after) == 0);
        ::close(terminal);
        QVERIFY2((after.c_lflag & ECHO) != 0, "echo stayed off");
    }

    void shouldTakeTheScreenshotBeforeQuitting()
    {
        // Quitting sooner than the screenshot was due still leaves the screenshot.
        QTemporaryDir scratch;
        const QString shot = scratch.filePath(QStringLiteral("shot.png"));
        // The quit time is much shorter than in the other screenshot cases, so the program has to
        // take the picture on its way out.
        const Run run = runWorkstation({QStringLiteral("--options"), scratch.filePath(QStringLiteral("options.ini")),
                                        QStringLiteral("--screenshot"), shot, QStringLiteral("--demo"),
                                        QStringLiteral("panels"), QStringLiteral("--quit-after"), QStringLiteral("100")});
        QVERIFY2(run.finished && run.exitCode == 0, qPrintable(describe(run)));
        // Each PNG file begins with these four bytes, so an empty or cut-off start is noticed
        // without decoding the picture.
        QVERIFY(contents(shot).startsWith("\x89PNG"));
    }

    void shouldWorkWithoutADisplay_data()
    {
        QTest::addColumn<QString>("use");
        QTest::newRow("--help") << QStringLiteral("help");
        QTest::newRow("--set-admin-password") << QStringLiteral("password");
        // The program is not told to draw offscreen here; it has to choose that by itself.
        QTest::newRow("the window, offscreen") << QStringLiteral("window");
    }

    void shouldWorkWithoutADisplay()
    {
        QFETCH(QString, use);
        QTemporaryDir scratch;
        const QString settings = scratch.filePath(QStringLiteral("station.ini"));
        const QString shot = scratch.filePath(QStringLiteral("shot.png"));
        // Shared by all three uses, so the password run writes into the scratch folder and not
        // into the user's own settings.
        QStringList arguments{QStringLiteral("--station-settings"), settings};
        if (use == QLatin1String("help"))
            arguments << QStringLiteral("--help");
        else if (use == QLatin1String("password"))
            arguments << QStringLiteral("--set-admin-password");
        else
            arguments << QStringLiteral("--options") << scratch.filePath(QStringLiteral("options.ini"))
                      << QStringLiteral("--screenshot") << shot << QStringLiteral("--quit-after") << kQuitSoon;
        const Run run = runWorkstation(
            arguments,
            [](QProcess& process) {
                // The same line is sent in every use, though only the password run is checked for
                // having stored something from it.
                process.write("no-display-Password-1\n");
                process.closeWriteChannel();
            },
            true);
        QVERIFY2(run.finished, qPrintable(describe(run)));
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QVERIFY2(run.exitCode == 0, qPrintable(describe(run)));
        // The help has to be on standard output, where it can be piped, and not on standard error.
        if (use == QLatin1String("help"))
            QVERIFY2(run.standardOutput.contains(QLatin1String("--set-admin-password")), qPrintable(run.standardOutput));
        else if (use == QLatin1String("password"))
            QVERIFY(QFileInfo::exists(settings));
        else
            QVERIFY(contents(shot).startsWith("\x89PNG"));
    }

    void shouldWriteAScreenshot()
    {
        QTemporaryDir scratch;
        const QString shot = scratch.filePath(QStringLiteral("shot.png"));
        // The ordinary way, with a later quit than in the case above. The failing screenshot case
        // uses the same timing, so the two differ in the target alone.
        const Run run = runWorkstation({QStringLiteral("--options"), scratch.filePath(QStringLiteral("options.ini")),
                                        QStringLiteral("--screenshot"), shot, QStringLiteral("--quit-after"),
                                        QStringLiteral("1500")});
        QVERIFY2(run.finished && run.exitCode == 0, qPrintable(describe(run)));
        QVERIFY(contents(shot).startsWith("\x89PNG"));
    }
};

// A core application is enough here, because every window belongs to a child process; the tests
// themselves need no display.
QTEST_GUILESS_MAIN(tst_workstation_process)
#include "tst_workstation_process.moc"
