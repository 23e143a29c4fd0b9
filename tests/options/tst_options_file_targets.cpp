// What the options file repository does when the operator's path is not a plain file of their own:
// real directories, FIFOs, sockets, device nodes and links in a scratch folder, and saves that fail.

#include "base/options/Oxa_OptionsCoordinator.h"
#include "base/options/Oxa_OptionsFileRepository.h"
#include "base/options/Oxa_OptionsProviderFactory.h"
#include "base/options/Oxa_PracticalOptionsProvider.h"
#include "util/Oxa_SafeFile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace pelk::oxa::ui::base::options;
using pelk::oxa::ui::util::Oxa_SafeFile;

namespace {

// Puts directories, pipes, sockets, devices and links where an options file or log is expected, or
// makes a save fail partway, and checks the reported reason and that the disk is left as it was. A
// single count option carries the data: the coordinator moves it between CounterProvider and a
// repository, and the tests read the file itself. make() builds the unusual targets, nodeAt() and
// contents() record them before and after, and StepHook changes the folder in the middle of a
// call. The coordinator owns the repository it is given, so tests end by setting nullptr while the
// scratch folder still exists.
class CounterProvider : public Oxa_PracticalOptionsProvider
{
public:
    // The one object is shared by the tests and the coordinator, so count() shows at once what a
    // read has changed.
    static CounterProvider& instance()
    {
        static CounterProvider p;
        return p;
    }
    static Oxa_AbstractOptionsProvider* create() { return &instance(); }
    QString providerName() override { return QStringLiteral("pelk/oxa/ui/test/CounterProvider"); }
    // init() brings the count back to this 4 before each test; other values used below differ from
    // it, which shows where a value came from.
    void restoreDefaults() override { setOption(QStringLiteral("count"), 4); }
    // The fallback -1 is a value no test stores, so a missing option cannot pass for a real one.
    int count() { return getOption(QStringLiteral("count"), -1).toInt(); }

private:
    CounterProvider() { restoreDefaults(); }
};

// The system calls need the path as bytes in the file system's encoding. The result is often a
// temporary, so its constData() is valid only within the calling expression.
QByteArray nativeName(const QString& path)
{
    return QFile::encodeName(path);
}

// Tells whether a path still holds the same object. A file that was replaced by an identical copy
// has another inode and compares unequal; the bytes are not part of it and are compared
// separately.
struct Node
{
    mode_t type = 0;
    ino_t inode = 0;
    QByteArray linkTarget;
    bool operator==(const Node& o) const { return type == o.type && inode == o.inode && linkTarget == o.linkTarget; }
};

// What is at a path, without following it.
Node nodeAt(const QString& path)
{
    Node node;
    struct stat st{};
    // A path with nothing there gives the zero node. Two such nodes are equal, which is how the
    // dangling link row checks that no file was created at the link's target.
    if (::lstat(nativeName(path).constData(), &st) != 0)
        return node;
    node.type = st.st_mode & S_IFMT;
    node.inode = st.st_ino;
    if (S_ISLNK(st.st_mode)) {
        char buffer[4096];
        // readlink() adds no terminating zero, so the length it returns sets the size; a failure,
        // reported as -1, gives an empty target.
        const ssize_t n = ::readlink(nativeName(path).constData(), buffer, sizeof buffer);
        node.linkTarget = QByteArray(buffer, n > 0 ? int(n) : 0);
    }
    return node;
}

// Follows links and would block on a pipe without a writer, so callers use it on regular files
// only.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reports failure as a result instead of through QVERIFY, so that make() can chain it with other
// steps.
bool put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool makeSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = nativeName(path);
    // Requires room for the terminating zero as well, since the address field has a fixed size. A
    // longer scratch path makes this return false and the row is skipped.
    if (fd < 0 || name.size() >= int(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // Binding is what creates the socket file. Closing the descriptor does not remove it, so the
    // path goes on naming a socket nobody listens on.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd); // the socket file stays
    return bound;
}

// Builds what a row names at path; a device node only where this user may make one.
bool make(const QString& kind, const QString& path, const QString& scratch)
{
    const QByteArray name = nativeName(path);
    // Links path to the target without asking whether the target exists, which the dangling link
    // relies on.
    const auto linkTo = [&](const QString& target) { return ::symlink(nativeName(target).constData(), name.constData()) == 0; };
    if (kind == QLatin1String("directory"))
        return QDir().mkpath(path);
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(name.constData(), 0600) == 0;
    if (kind == QLatin1String("socket"))
        return makeSocket(path);
    // Making a device node needs privileges; for an ordinary user this fails and the row is
    // skipped.
    if (kind == QLatin1String("device"))
        return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0; // the null device, here
    // Builds the pipe first and links to it only if that worked. The name "target-fifo" is also
    // given to the watchdog in the test, so the two must stay the same.
    if (kind == QLatin1String("link to fifo"))
        return make(QStringLiteral("fifo"), scratch + QLatin1String("/target-fifo"), scratch)
               && linkTo(scratch + QLatin1String("/target-fifo"));
    if (kind == QLatin1String("link to device"))
        return make(QStringLiteral("device"), scratch + QLatin1String("/target-device"), scratch)
               && linkTo(scratch + QLatin1String("/target-device"));
    if (kind == QLatin1String("link to directory"))
        return QDir().mkpath(scratch + QLatin1String("/target-dir")) && linkTo(scratch + QLatin1String("/target-dir"));
    // Nothing is created under this name, so the link leads nowhere.
    if (kind == QLatin1String("dangling link"))
        return linkTo(scratch + QLatin1String("/nothing-here"));
    if (kind == QLatin1String("link to another user's file")) {
        // Root makes a file of nobody's; anyone else links to a file of root's.
        if (::geteuid() != 0)
            return linkTo(QStringLiteral("/etc/hostname")) && nodeAt(QStringLiteral("/etc/hostname")).type == S_IFREG;
        const QString target = scratch + QLatin1String("/theirs.ini");
        // The file is written before it is given away, and the link itself stays root's, so the
        // owner of the target is the only thing to object to.
        return put(target, "[pelk]\nkept=1\n") && ::chown(nativeName(target).constData(), 65534, 65534) == 0
               && linkTo(target);
    }
    // A kind not listed above counts as one that cannot be made: the test skips it, so a misspelt
    // row name would not show as a failure.
    return false;
}

// Unblocks a reader stuck on a FIFO after a while, so a hang shows as a failure instead of a timeout.
class FifoWatchdog
{
public:
    // A blocked reader is freed by opening for writing, a blocked writer by opening for reading.
    explicit FifoWatchdog(QStringList fifos, int unblockWith = O_WRONLY)
        : m_fifos(std::move(fifos)), m_thread([this, unblockWith] {
              // Waits up to 300 times 10 ms, about three seconds, and looks at m_done each time so
              // that a quick test is not held up.
              for (int i = 0; i < 300 && !m_done; ++i)
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              if (m_done)
                  return;
              for (const QString& fifo : m_fifos) {
                  // O_NONBLOCK keeps the watchdog itself from getting stuck. Opening a pipe for
                  // writing this way fails at once if nobody has it open for reading, so by
                  // default a valid descriptor on a pipe means a reader was there.
                  const int fd = ::open(nativeName(fifo).constData(), unblockWith | O_NONBLOCK);
                  if (fd >= 0) { // someone is blocked reading it
                      m_unblocked = true;
                      ::close(fd);
                  }
              }
          })
    {
    }
    // Joins the thread when a failed check leaves the test early; destroying a std::thread that is
    // still running would end the program.
    ~FifoWatchdog() { finish(); }
    // Stops the thread and waits for it before reading the flag, so the answer is final. It
    // returns true if the watchdog had to step in. Calling it again is fine: the join is skipped
    // and the same answer comes back.
    bool finish()
    {
        m_done = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_unblocked;
    }

private:
    QStringList m_fifos;
    // Atomic because the test's thread sets it while the watchdog's thread polls it.
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_unblocked{false};
    // Has to stay the last member. Members are initialised in this order and the thread starts
    // running at once, so the list and both flags must already exist.
    std::thread m_thread;
};

// Runs a step hook for the length of a test.
struct StepHook
{
    // The hook is shared by the whole process and is called with the name of the step just
    // reached, such as "checked" or "written".
    explicit StepHook(std::function<void(const char*)> hook) { Oxa_SafeFile::setStepHookForTesting(std::move(hook)); }
    // Clears the hook on early returns too; the lambdas refer to local variables of the test,
    // which are gone afterwards.
    ~StepHook() { Oxa_SafeFile::setStepHookForTesting({}); }
};

// Lists temporary and lock files a save may have left behind. The temporary names begin with a
// dot, so without QDir::Hidden they would be missed.
QStringList leftovers(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".*.tmp"), QStringLiteral("*.lock")},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

class tst_options_file_targets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The provider registers under its own providerName(), once for the whole run.
    void initTestCase()
    {
        Oxa_OptionsProviderFactory::registerProvider(CounterProvider::instance().providerName(),
                                                     &CounterProvider::create);
    }

    // The provider outlives each test, so its count is set back to 4 here.
    void init() { Oxa_OptionsCoordinator::instance().restoreDefaults(); }

    // Each reason is a piece of the expected message. A direct target is named by its kind, while
    // the links to a pipe, device or directory share one wording about what they lead to.
    void shouldRefuseWhatIsNotARegularFileOfTheUsersOwn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("directory") << QStringLiteral("directory") << QStringLiteral("is a directory, not a file");
        QTest::newRow("FIFO") << QStringLiteral("fifo") << QStringLiteral("is a named pipe (FIFO), not a regular file");
        QTest::newRow("socket") << QStringLiteral("socket") << QStringLiteral("is a socket, not a regular file");
        QTest::newRow("device") << QStringLiteral("device") << QStringLiteral("is a device, not a regular file");
        QTest::newRow("link to a FIFO") << QStringLiteral("link to fifo") << QStringLiteral("which is not a regular file");
        QTest::newRow("link to a device") << QStringLiteral("link to device") << QStringLiteral("which is not a regular file");
        QTest::newRow("link to a directory") << QStringLiteral("link to directory") << QStringLiteral("which is not a regular file");
        QTest::newRow("dangling link") << QStringLiteral("dangling link") << QStringLiteral("is a link to a file that does not exist");
        QTest::newRow("link to another user's file") << QStringLiteral("link to another user's file") << QStringLiteral("belongs to another user");
    }

    // Takes stock of the path, the link's target and the folder, runs a read and a save, and then
    // requires all three to be unchanged.
    void shouldRefuseWhatIsNotARegularFileOfTheUsersOwn()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("options.ini"));
        if (!make(kind, path, scratch.path()))
            QSKIP("this user cannot make that kind of file here");
        // Recorded before the repository exists, because its constructor already looks at the
        // path.
        const Node before = nodeAt(path);
        const QDir folder(scratch.path());
        const QStringList entriesBefore = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        const QString linkTarget = QFile::symLinkTarget(path);
        // For a path that is no link this stays the zero node, and the target checks at the end
        // are left out.
        const Node targetBefore = linkTarget.isEmpty() ? Node() : nodeAt(linkTarget);
        const bool targetIsFile = !linkTarget.isEmpty() && targetBefore.type == S_IFREG;
        // Bytes are read only from a regular target; opening a pipe here would block the test
        // itself.
        const QByteArray targetBytes = targetIsFile ? contents(linkTarget) : QByteArray();

        // Covers both places a pipe can be, the path itself or the target of the link; names that
        // do not exist are simply not opened.
        FifoWatchdog watchdog({path, scratch.filePath(QStringLiteral("target-fifo"))});
        auto* repository = new Oxa_OptionsFileRepository(path);
        auto& coordinator = Oxa_OptionsCoordinator::instance();
        coordinator.setRepository(repository);
        // Neither the default 4 nor the fallback -1, so a read that reset or lost the option would
        // be noticed.
        CounterProvider::instance().setOption(QStringLiteral("count"), 9);
        coordinator.readFromRepository();
        // Asked before the other checks, so that a blocked read is reported as such and not as
        // some later mismatch.
        QVERIFY2(!watchdog.finish(), "reading the options blocked on a FIFO");

        QVERIFY(!repository->isUsable());
        QVERIFY2(repository->errorString().contains(reason), qPrintable(repository->errorString()));
        QVERIFY2(repository->errorString().contains(path) || repository->errorString().contains(linkTarget),
                 qPrintable(repository->errorString()));
        QCOMPARE(CounterProvider::instance().count(), 9); // nothing read: the providers keep what they hold

        // The session goes on without the file: saving it fails and says why, and nothing is touched.
        CounterProvider::instance().setOption(QStringLiteral("count"), 12);
        // Writing hands the changed count to the repository and returns no result; save() is what
        // tells whether it reached the disk.
        coordinator.writeToRepository();
        QVERIFY(!repository->save());
        QVERIFY2(repository->errorString().contains(reason), qPrintable(repository->errorString()));
        coordinator.setRepository(nullptr);

        QVERIFY(nodeAt(path) == before);
        if (!linkTarget.isEmpty()) {
            QVERIFY(nodeAt(linkTarget) == targetBefore);
            if (targetIsFile)
                QCOMPARE(contents(linkTarget), targetBytes);
        }
        // The same names as before means that no temporary file, lock or set-aside copy was added.
        QCOMPARE(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), entriesBefore);
    }

    // A link is accepted when both it and the regular file behind it belong to the user. The new
    // content has to reach that file while the link stays a link.
    void shouldWriteThroughALinkToTheUsersOwnFile()
    {
        QTemporaryDir scratch;
        const QString notes = scratch.filePath(QStringLiteral("kept/options-real.ini"));
        const QString path = scratch.filePath(QStringLiteral("options.ini"));
        QVERIFY(QDir().mkpath(scratch.filePath(QStringLiteral("kept"))));
        // The second section belongs to no provider here and has to survive the save.
        QVERIFY(put(notes, "[pelk]\noxa\\ui\\test\\CounterProvider-count=7\n[other]\nkey=kept\n"));
        QVERIFY(QFile::link(notes, path));

        auto* repository = new Oxa_OptionsFileRepository(path);
        auto& coordinator = Oxa_OptionsCoordinator::instance();
        coordinator.setRepository(repository);
        coordinator.readFromRepository();
        QVERIFY2(repository->isUsable(), qPrintable(repository->errorString()));
        QCOMPARE(CounterProvider::instance().count(), 7);
        CounterProvider::instance().setOption(QStringLiteral("count"), 8);
        coordinator.writeToRepository();
        QVERIFY2(repository->save(), qPrintable(repository->errorString()));
        coordinator.setRepository(nullptr);

        // A rename over the path itself would have put a regular file in the link's place.
        QCOMPARE(QFile::symLinkTarget(path), notes); // still the link
        const QByteArray written = contents(notes);
        QVERIFY2(written.contains("CounterProvider-count=8"), written.constData());
        QVERIFY2(written.contains("key=kept"), written.constData());
        QVERIFY(leftovers(scratch.path()).isEmpty());
        // Both folders are searched, since a temporary file could lie beside the link or beside
        // the real file.
        QVERIFY(leftovers(scratch.filePath(QStringLiteral("kept"))).isEmpty());
    }

    void shouldTellAFailedSaveAndKeepTheOldFile()
    {
        // A read-only file is read, but not replaced: the save says so, and a later save succeeds
        // once the file may be written again.
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("options.ini"));
        const QByteArray old = "[pelk]\noxa\\ui\\test\\CounterProvider-count=5\n";
        QVERIFY(put(path, old));
        // Takes away write permission on the file only. The system would still allow a rename over
        // it, because that depends on the folder, so the refusal has to come from looking at the
        // file's mode.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const Node before = nodeAt(path);

        auto* repository = new Oxa_OptionsFileRepository(path);
        auto& coordinator = Oxa_OptionsCoordinator::instance();
        coordinator.setRepository(repository);
        coordinator.readFromRepository();
        QVERIFY(repository->isUsable());
        QCOMPARE(CounterProvider::instance().count(), 5);
        CounterProvider::instance().setOption(QStringLiteral("count"), 6);
        coordinator.writeToRepository();
        QVERIFY(!repository->save());
        QVERIFY2(repository->errorString().contains(QLatin1String("is read-only")), qPrintable(repository->errorString()));
        // The same inode shows that the file was not replaced, not even by a copy with equal
        // content.
        QVERIFY(nodeAt(path) == before);
        QCOMPARE(contents(path), old);

        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        // The same repository is asked again without another write: the count 6 was kept through
        // the failed save, and success clears the error.
        QVERIFY2(repository->save(), qPrintable(repository->errorString()));
        QVERIFY(repository->errorString().isEmpty());
        QVERIFY(contents(path).contains("CounterProvider-count=6"));
        // Saving makes a new file, so the mode must be carried over; it stays readable and
        // writable for the owner alone.
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther),
                 QFile::ReadOwner | QFile::WriteOwner); // the file keeps its mode
        coordinator.setRepository(nullptr);
        QVERIFY(leftovers(scratch.path()).isEmpty());
    }

    void shouldTellASaveThatCannotMakeItsFolderAndSucceedOnceItCan()
    {
        // The folder is made on saving; while a file stands where it should be, the save fails and
        // says so, and the next save after that is cleared succeeds.
        QTemporaryDir scratch;
        const QString folder = scratch.filePath(QStringLiteral("not-yet"));
        const QString path = folder + QLatin1String("/options.ini");
        auto* repository = new Oxa_OptionsFileRepository(path);
        auto& coordinator = Oxa_OptionsCoordinator::instance();
        coordinator.setRepository(repository);
        coordinator.writeToRepository();
        // A folder that does not exist yet is no reason to refuse the path, since saving can
        // create it.
        QVERIFY(repository->isUsable());
        // A regular file under the folder's name makes creating the folder impossible, for root as
        // well.
        QVERIFY(put(folder, "in the way"));
        QVERIFY(!repository->save());
        QVERIFY2(repository->errorString().contains(path), qPrintable(repository->errorString()));
        QCOMPARE(contents(folder), QByteArray("in the way"));
        QVERIFY(QFile::remove(folder));
        QVERIFY2(repository->save(), qPrintable(repository->errorString()));
        // The 4 is the default set by init(); it waited in the repository while the first save
        // failed.
        QVERIFY(contents(path).contains("CounterProvider-count=4"));
        coordinator.setRepository(nullptr);
    }

    void shouldSaveOnlyWhatChanged()
    {
        // Reading alone leaves the file as it was: same inode, same bytes.
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("options.ini"));
        QVERIFY(put(path, "[pelk]\noxa\\ui\\test\\CounterProvider-count=3\n"));
        const Node before = nodeAt(path);
        // A local object that is not given to the coordinator, which would take ownership and
        // delete it.
        Oxa_OptionsFileRepository repository(path);
        // The 3 differs from both the fallback 0 and the provider's default 4, so it was read from
        // the file.
        QCOMPARE(repository.getOption(CounterProvider::instance().providerName(), QString(), QStringLiteral("count"), 0).toInt(), 3);
        // With nothing changed, saving reports success and does not replace the file.
        QVERIFY(repository.save());
        QVERIFY(nodeAt(path) == before);
    }

    void shouldRefuseAFileTooLargeToBeOptions()
    {
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("options.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that must be refused.
        QVERIFY(file.resize(Oxa_OptionsFileRepository::MaxFileSize + 1)); // sparse: no real disk
        file.close();
        Oxa_OptionsFileRepository repository(path);
        QVERIFY(!repository.isUsable());
        QVERIFY2(repository.errorString().contains(QLatin1String("is too large")), qPrintable(repository.errorString()));
    }

    void shouldNotFollowALinkThatBelongsToAnotherUser()
    {
        // Only root can make a link of someone else's; it must not lead root to its own files.
        if (::geteuid() != 0)
            QSKIP("only root can give a link to another user");
        QTemporaryDir scratch;
        const QString mine = scratch.filePath(QStringLiteral("root-owned.log"));
        const QString link = scratch.filePath(QStringLiteral("options.ini"));
        QVERIFY(put(mine, "kept\n"));
        QVERIFY(QFile::link(mine, link));
        // lchown() changes the link itself, where chown() would follow it and give away the file.
        // The target stays root's, so only the link's owner can be the reason for refusing.
        QVERIFY(::lchown(nativeName(link).constData(), 65534, 65534) == 0);

        const auto target = Oxa_SafeFile::checkTarget(link);
        QVERIFY(!target.allowed);
        QVERIFY2(target.errorString.contains(QLatin1String("is a link that belongs to another user")),
                 qPrintable(target.errorString));
        QString error;
        // Replacing and appending each have to refuse the link themselves, not just the separate
        // check above.
        QVERIFY(!Oxa_SafeFile::replace(link, "taken over\n", &error));
        QCOMPARE(Oxa_SafeFile::openForAppend(link, &error), -1);
        QVERIFY2(error.contains(QLatin1String("belongs to another user")), qPrintable(error));
        QCOMPARE(contents(mine), QByteArray("kept\n"));
    }

    // 255 bytes is the usual limit for one file name. A temporary name built by adding to the full
    // name would pass it: a dot and ".tmp" add five, so 250 just fits at 255 while 255 would
    // become 260.
    void shouldSaveUnderAFileNameOfAnyAllowedLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("241") << 241;
        QTest::newRow("250") << 250;
        QTest::newRow("255") << 255;
    }

    void shouldSaveUnderAFileNameOfAnyAllowedLength()
    {
        QFETCH(int, length);
        QTemporaryDir scratch;
        // The suffix takes 4 of the characters, so length 241 means 237 times "o" plus ".ini".
        const QString path = scratch.filePath(QString(length - 4, QLatin1Char('o')) + QLatin1String(".ini"));
        QString error;
        QVERIFY2(Oxa_SafeFile::replace(path, "[pelk]\nkey=1\n", &error), qPrintable(error));
        QCOMPARE(contents(path), QByteArray("[pelk]\nkey=1\n"));
        QVERIFY(leftovers(scratch.path()).isEmpty());
    }

    void shouldWriteInTheFolderItCheckedWhenTheFolderIsSwapped_data()
    {
        QTest::addColumn<QString>("step");
        // The two rows swap the folder at different moments: before anything is written, and after
        // the new content is written.
        QTest::newRow("after the check") << QStringLiteral("checked");
        QTest::newRow("after the write") << QStringLiteral("written");
    }

    void shouldWriteInTheFolderItCheckedWhenTheFolderIsSwapped()
    {
        // The folder is swapped for a link to another folder between the check and the rename: the
        // file there stays as it was.
        QFETCH(QString, step);
        QTemporaryDir scratch;
        const QString work = scratch.filePath(QStringLiteral("work"));
        const QString elsewhere = scratch.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(work) && QDir().mkpath(elsewhere));
        QVERIFY(put(elsewhere + QLatin1String("/options.ini"), "theirs\n"));
        StepHook hook([&](const char* now) {
            if (step == QLatin1String(now)) {
                // The real folder has to move away first, because the link takes over its name.
                // From here on the old path leads to the other folder.
                QVERIFY(QDir().rename(work, work + QLatin1String("-moved")));
                QVERIFY(QFile::link(elsewhere, work));
            }
        });
        QString error;
        const bool saved = Oxa_SafeFile::replace(work + QLatin1String("/options.ini"), "mine\n", &error);
        QCOMPARE(contents(elsewhere + QLatin1String("/options.ini")), QByteArray("theirs\n"));
        QVERIFY(leftovers(elsewhere).isEmpty());
        // The save is expected to succeed, not merely to do no harm: the next check finds the new
        // content in the folder that was checked, under its new name.
        QVERIFY2(saved, qPrintable(error));
        QCOMPARE(contents(work + QLatin1String("-moved/options.ini")), QByteArray("mine\n"));
    }

    void shouldOpenForAppendingOnlyWhatWasChecked_data()
    {
        QTest::addColumn<QString>("swap");
        QTest::addColumn<QString>("reason");
        // Each row names what takes the log's place after the check and the message that the
        // opening must give.
        QTest::newRow("link") << QStringLiteral("link") << QStringLiteral("changed into a link");
        QTest::newRow("FIFO") << QStringLiteral("fifo") << QStringLiteral("is a named pipe (FIFO), not a regular file");
    }

    // Checking and opening are two steps, and the file is exchanged between them. The opening must
    // notice this by itself, leave the link's target alone and not wait on a pipe.
    void shouldOpenForAppendingOnlyWhatWasChecked()
    {
        QFETCH(QString, swap);
        QFETCH(QString, reason);
        QTemporaryDir scratch;
        const QString log = scratch.filePath(QStringLiteral("station.log"));
        const QString victim = scratch.filePath(QStringLiteral("victim"));
        QVERIFY(put(log, "old line\n"));
        QVERIFY(put(victim, "kept\n"));
        StepHook hook([&](const char* now) {
            if (qstrcmp(now, "checked") != 0)
                return;
            // The name has to be free before the link or pipe can be made under it.
            QVERIFY(QFile::remove(log));
            if (swap == QLatin1String("link"))
                QVERIFY(QFile::link(victim, log));
            else
                QVERIFY(::mkfifo(nativeName(log).constData(), 0600) == 0);
        });
        // Appending opens for writing, and such an open waits for a reader. The watchdog therefore
        // opens the pipe for reading, the reverse of the earlier test.
        FifoWatchdog watchdog({log}, O_RDONLY);
        QString error;
        const int fd = Oxa_SafeFile::openForAppend(log, &error);
        QVERIFY2(!watchdog.finish(), "opening the log blocked on a FIFO");
        if (fd >= 0)
            ::close(fd);
        QCOMPARE(fd, -1);
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(contents(victim), QByteArray("kept\n"));
    }

    void shouldAppendToTheUsersOwnFile()
    {
        QTemporaryDir scratch;
        const QString log = scratch.filePath(QStringLiteral("station.log"));
        QVERIFY(put(log, "old line\n"));
        QString error;
        const int fd = Oxa_SafeFile::openForAppend(log, &error);
        QVERIFY2(fd >= 0, qPrintable(error));
        // "new line" is 8 characters and the line break makes 9. The old line must still stand
        // before it, so the file was neither emptied nor written from its start.
        QCOMPARE(::write(fd, "new line\n", 9), ssize_t(9));
        ::close(fd);
        QCOMPARE(contents(log), QByteArray("old line\nnew line\n"));
        // This file does not exist yet and is created with mode 0600. The process's umask can only
        // take permissions away, so group and others must have none.
        const int made = Oxa_SafeFile::openForAppend(scratch.filePath(QStringLiteral("new.log")), &error, 0600);
        QVERIFY2(made >= 0, qPrintable(error));
        ::close(made);
        QCOMPARE(QFileInfo(scratch.filePath(QStringLiteral("new.log"))).permissions()
                     & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
    }

    // A folder that has never existed is made on saving, but one that was there and then
    // disappeared is not made again. The repository has to tell these two cases apart.
    void shouldNotRemakeAFolderRemovedUnderTheFile()
    {
        QTemporaryDir scratch;
        const QString folder = scratch.filePath(QStringLiteral("session"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QLatin1String("/options.ini");
        auto* repository = new Oxa_OptionsFileRepository(path);
        auto& coordinator = Oxa_OptionsCoordinator::instance();
        coordinator.setRepository(repository);
        // Leaves a changed option waiting, so that both the save below and the destructor have
        // something they could try to write.
        coordinator.writeToRepository();
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(!repository->save());
        QVERIFY2(repository->errorString().contains(QLatin1String("was removed")), qPrintable(repository->errorString()));
        // Checked after the refusal, because a save could also fail having already made the folder
        // again.
        QVERIFY(!QFileInfo::exists(folder));
        coordinator.setRepository(nullptr); // the destructor does not try again either
        QVERIFY(!QFileInfo::exists(folder));
    }

    void shouldFailASaveWhosePrivateCopyWasCutShort()
    {
        // The private copy is written while files may grow only a little (a full disk, here a file
        // size limit): the repository must not later save what little of it was written.
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("options.ini"));
        QByteArray many = "[pelk]\noxa\\ui\\test\\CounterProvider-count=5\n[other]\n";
        // Each line is 28 to 30 bytes, so 200 of them come to nearly 6 KB, far above the 1024
        // bytes allowed later. They also show at the end whether anything of the original was
        // lost.
        for (int i = 0; i < 200; ++i)
            many += "key" + QByteArray::number(i) + "=another module's value\n";
        QVERIFY(put(path, many));
        struct rlimit limit{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &limit) == 0);
        // Kept so that the old limit can be put back before the test goes on to write normally.
        const struct rlimit old = limit;
        // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, the
        // write fails with an error instead, much as on a full disk.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Lowers only the soft limit; the hard limit stays, so an ordinary user may raise it
        // again.
        limit.rlim_cur = 1024;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
        // The only step that runs under the limit: the constructor makes the private copy here,
        // and it gets cut short.
        auto* repository = new Oxa_OptionsFileRepository(path);
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        auto& coordinator = Oxa_OptionsCoordinator::instance();
        coordinator.setRepository(repository);
        CounterProvider::instance().setOption(QStringLiteral("count"), 6);
        coordinator.writeToRepository();
        // The limit is lifted by now, so this save could write. It has to fail because the copy
        // lacks most of the file's keys.
        QVERIFY(!repository->save());
        QVERIFY2(repository->errorString().contains(QLatin1String("private copy")), qPrintable(repository->errorString()));
        coordinator.setRepository(nullptr);
        // All 200 foreign keys are still there, also after the repository was destroyed.
        QCOMPARE(contents(path), many);
    }

    void shouldSetADamagedFileAsideAndSaveAFreshOne()
    {
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("options.ini"));
        // A section header without its closing bracket cannot be read as an INI file.
        QVERIFY(put(path, "[abc"));
        // The first name for a set-aside copy is already taken, so the damaged file must go to
        // ".damaged-2" and the older copy must keep its content.
        QVERIFY(put(path + QLatin1String(".damaged"), "an older one"));
        auto* repository = new Oxa_OptionsFileRepository(path);
        auto& coordinator = Oxa_OptionsCoordinator::instance();
        coordinator.setRepository(repository);
        // Unlike a refused target, a damaged file leaves the repository usable, because the
        // content was put aside and a fresh file can be saved.
        QVERIFY2(repository->isUsable(), qPrintable(repository->errorString()));
        const QString aside = path + QLatin1String(".damaged-2");
        // The report has to name both the damaged file and the place where its content can now be
        // found.
        QVERIFY2(repository->damageReport().contains(path), qPrintable(repository->damageReport()));
        QVERIFY2(repository->damageReport().contains(aside), qPrintable(repository->damageReport()));
        QCOMPARE(contents(aside), QByteArray("[abc"));
        QCOMPARE(contents(path + QLatin1String(".damaged")), QByteArray("an older one"));

        CounterProvider::instance().setOption(QStringLiteral("count"), 6);
        coordinator.writeToRepository();
        QVERIFY2(repository->save(), qPrintable(repository->errorString()));
        coordinator.setRepository(nullptr);
        QVERIFY2(contents(path).contains("CounterProvider-count=6"), contents(path).constData());

        Oxa_OptionsFileRepository again(path); // the fresh file reads without a word
        QVERIFY(again.isUsable());
        QVERIFY(again.damageReport().isEmpty());
    }

    void shouldCheckTargetsWithoutOpeningThem()
    {
        // The check itself never opens what it looks at: a FIFO with no writer answers at once.
        QTemporaryDir scratch;
        const QString fifo = scratch.filePath(QStringLiteral("log"));
        QVERIFY(::mkfifo(nativeName(fifo).constData(), 0600) == 0);
        const auto target = Oxa_SafeFile::checkTarget(fifo);
        QVERIFY(!target.allowed);
        // A name with nothing there yet is allowed, since a log or options file has to be
        // creatable.
        QVERIFY(Oxa_SafeFile::checkTarget(scratch.filePath(QStringLiteral("new.log"))).allowed);
        QVERIFY(!Oxa_SafeFile::checkTarget(QString()).allowed);
        // 300 characters is more than the 255 a file name can usually have, so no file could be
        // made under it.
        QVERIFY(!Oxa_SafeFile::checkTarget(scratch.filePath(QString(300, QLatin1Char('x')))).allowed);
    }
};

// Runs without a GUI application, so no display is needed; the one provider the tests define holds
// just an integer.
QTEST_GUILESS_MAIN(tst_options_file_targets)
#include "tst_options_file_targets.moc"
