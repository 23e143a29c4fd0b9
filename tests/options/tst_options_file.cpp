// The coordinator over a real INI file: what lands in the file, what comes back in a fresh process,
// and what a damaged or hand-edited file does.

#include "base/options/Oxa_OptionsCoordinator.h"
#include "base/options/Oxa_OptionsFileRepository.h"
#include "base/options/Oxa_OptionsProviderFactory.h"
#include "base/options/Oxa_PracticalOptionsProvider.h"
#include "channel/Oxa_ChannelModuleLoader.h"
#include "channel/Oxa_ChannelOptionsProvider.h"

#include <QColor>
#include <QFont>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace pelk::oxa::ui::base::options;
using pelk::oxa::ui::channel::Oxa_ChannelOptionsProvider;

namespace {

// One option of each kind the file must carry.
class StudioProvider : public Oxa_PracticalOptionsProvider
{
public:
    // Built on first use and kept for the whole process. The tests and the coordinator reach the
    // same object, so an option set in a test is what the coordinator writes.
    static StudioProvider& instance()
    {
        static StudioProvider p;
        return p;
    }
    // The factory takes a plain function, so this hands out the shared object under the type it
    // expects; the caller does not own it.
    static Oxa_AbstractOptionsProvider* create() { return &instance(); }
    QString providerName() override { return QStringLiteral("pelk/oxa/ui/test/StudioProvider"); }
    // Runs from the constructor and again whenever the coordinator restores defaults. The first
    // five values must agree with kDefaults, where the colour 10, 20, 30 reads #0a141e.
    void restoreDefaults() override
    {
        setOption("studio/colour", QColor(10, 20, 30));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(9);
        setOption("studio/font", font);
        setOption("studio/monitors", QStringList{"left", "right"});
        setOption("studio/locked", false);
        setOption("studio/count", 4);
        // Deliberately the same key as in OtherProvider, so the two values would collide in the
        // file if the provider's name were not part of the settings key.
        setOption("font", QStringLiteral("studio font"));
    }

private:
    // Fills the options at once, so there is a usable value for each key before any file is read.
    StudioProvider() { restoreDefaults(); }
};

// A second provider with the same option key "font".
class OtherProvider : public Oxa_PracticalOptionsProvider
{
public:
    static Oxa_AbstractOptionsProvider* create()
    {
        static OtherProvider p;
        return &p;
    }
    QString providerName() override { return QStringLiteral("pelk/oxa/ui/test/OtherProvider"); }
    void restoreDefaults() override { setOption("font", QStringLiteral("other font")); }

private:
    OtherProvider() { restoreDefaults(); }
};

// Called by the test run and by the process started with --dump-options. Both must do it before
// reading a file, since the coordinator works on registered providers. The names repeat what
// providerName() returns.
void registerProviders()
{
    Oxa_OptionsProviderFactory::registerProvider("pelk/oxa/ui/test/StudioProvider", &StudioProvider::create);
    Oxa_OptionsProviderFactory::registerProvider("pelk/oxa/ui/test/OtherProvider", &OtherProvider::create);
    pelk::oxa::ui::channel::Oxa_ChannelModuleLoader::instance()->load();
}

// Flattens the options into one line in a fixed order: colour, font, monitors, lock, count, tally
// colour. Text can be compared across processes, where the objects cannot. An option that got lost
// shows up as an empty or zero field, such as count 0.
QString dumpProviders()
{
    auto& s = StudioProvider::instance();
    const QFont font = s.getOption("studio/font", QVariant()).value<QFont>();
    return QStringList{s.getOption("studio/colour", QVariant()).value<QColor>().name(),
                       font.family() + ' ' + QString::number(font.pointSize()),
                       s.getOption("studio/monitors", QVariant()).toStringList().join('+'),
                       s.getOption("studio/locked", QVariant()).toBool() ? "locked" : "unlocked",
                       QString::number(s.getOption("studio/count", QVariant()).toInt()),
                       Oxa_ChannelOptionsProvider::instance().getOption("tally/bgcolor", QVariant()).value<QColor>().name()}
        .join(';');
}

// The providers live as long as the process, so without this a value set in one test would still
// be there in the next.
void resetProviders()
{
    Oxa_OptionsCoordinator::instance().restoreDefaults();
}

// Opens a repository on the file, reads every provider, and closes the repository again.
void readFile(const QString& path)
{
    // The coordinator takes the repository over and destroys it when it is replaced, which is why
    // nothing is deleted here.
    Oxa_OptionsCoordinator::instance().setRepository(new Oxa_OptionsFileRepository(path));
    Oxa_OptionsCoordinator::instance().readFromRepository();
    Oxa_OptionsCoordinator::instance().setRepository(nullptr);
}

// The path is ready to be inspected only once this returns, because dropping the repository is the
// step that completes the file. Callers may then read it or look up its inode directly.
void writeFile(const QString& path)
{
    Oxa_OptionsCoordinator::instance().setRepository(new Oxa_OptionsFileRepository(path));
    Oxa_OptionsCoordinator::instance().writeToRepository();
    Oxa_OptionsCoordinator::instance().setRepository(nullptr); // the settings object writes the file now
}

// A file that is missing or cannot be opened gives the same empty result as an empty one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failing QVERIFY leaves only this helper; the test that called it is marked as failed but runs
// on.
void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Gives 0 when nothing is at the path, so a caller has to rule out 0 before it compares two
// results.
ino_t inodeOf(const QString& path)
{
    struct stat st{};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// What dumpProviders() returns straight after resetProviders(). The last field is the channel
// provider's own default, so a change of that default has to be repeated here.
const QString kDefaults = QStringLiteral("#0a141e;DejaVu Sans 9;left+right;unlocked;4;#c0df9b");

} // namespace

// The tests share one temporary folder, removed along with this object, and each uses a file name
// of its own so that none reads what another left.
class tst_options_file : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { registerProviders(); }
    void init() { resetProviders(); }

    void shouldWriteOneSectionKeyedByProviderAndOption()
    {
        const QString path = m_dir.filePath("written.ini");
        writeFile(path);
        const QString text = QString::fromUtf8(contents(path));
        QVERIFY2(text.startsWith("[pelk]"), qPrintable(text));
        QVERIFY(!text.contains("\n[", Qt::CaseSensitive)); // one section
        // A QColor has no plain text form in QSettings, so it is stored as a serialised @Variant;
        // the list, number and flag below stay readable.
        QVERIFY2(text.contains("oxa\\ui\\channel\\Oxa_ChannelOptionsProvider-tally\\bgcolor=@Variant("), qPrintable(text));
        QVERIFY(text.contains("oxa\\ui\\test\\StudioProvider-studio\\monitors=left, right"));
        QVERIFY(text.contains("oxa\\ui\\test\\StudioProvider-studio\\count=4"));
        QVERIFY(text.contains("oxa\\ui\\test\\StudioProvider-studio\\locked=false"));
        // One option key, two providers, two settings keys.
        QVERIFY(text.contains("oxa\\ui\\test\\StudioProvider-font=studio font"));
        QVERIFY(text.contains("oxa\\ui\\test\\OtherProvider-font=other font"));
        QCOMPARE(Oxa_OptionsFileRepository::settingsKey("pelk/a/B", "tally/x"), QStringLiteral("pelk/a/B-tally/x"));
    }

    // The providers of this process still hold the values, so reading the file back here could
    // succeed without it. A new process starts from the defaults, and each value set below differs
    // from its default.
    void shouldBringValuesBackInAFreshProcess()
    {
        const QString path = m_dir.filePath("roundtrip.ini");
        auto& studio = StudioProvider::instance();
        studio.setOption("studio/colour", QColor(200, 100, 50));
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPointSize(14);
        studio.setOption("studio/font", font);
        studio.setOption("studio/monitors", QStringList{"a", "b", "c"});
        studio.setOption("studio/locked", true);
        studio.setOption("studio/count", 12);
        Oxa_ChannelOptionsProvider::instance().setOption("tally/bgcolor", QColor(Qt::magenta));
        writeFile(path);

        QProcess reader;
        // Starts this same executable again; the two arguments make argc 3, which sends main() to
        // the dump instead of the tests.
        reader.start(QCoreApplication::applicationFilePath(), {"--dump-options", path});
        // Returns false if the reader does not start or takes longer than 20 seconds.
        QVERIFY(reader.waitForFinished(20000));
        QCOMPARE(reader.exitCode(), 0);
        // The colour 200, 100, 50 is c8, 64, 32 in hexadecimal, hence #c86432.
        QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(),
                 QStringLiteral("#c86432;DejaVu Serif 14;a+b+c;locked;12;#ff00ff"));
    }

    // A missing file is a normal first start: reading it changes nothing, and the first write
    // creates it.
    void shouldStartFromDefaultsWithoutAFile()
    {
        const QString path = m_dir.filePath("never-written.ini");
        readFile(path);
        QCOMPARE(dumpProviders(), kDefaults);
        writeFile(path);
        QVERIFY(QFile::exists(path));
    }

    void shouldKeepDefaultsWhenTheFileCannotBeRead()
    {
        const QString path = m_dir.filePath("a-directory.ini");
        // A directory cannot be opened as a file even by root, whereas a file without read
        // permission would still open for root.
        QVERIFY(QDir().mkpath(path));
        readFile(path);
        QCOMPARE(dumpProviders(), kDefaults);
        writeFile(path); // cannot be written either; nothing breaks
        QVERIFY(QFileInfo(path).isDir());
    }

    void shouldSurviveGarbageBytes()
    {
        const QString path = m_dir.filePath("garbage.ini");
        QByteArray garbage;
        // Because 7919 is odd, each run of 256 steps produces each byte value once, starting 0,
        // 239, 222. The data is the same on each run, so a failure can be repeated.
        for (int i = 0; i < 4096; ++i)
            garbage.append(char((i * 7919) % 256));
        put(path, garbage);
        readFile(path);
        QCOMPARE(dumpProviders(), kDefaults);
        // Writing over the unreadable content must leave a file that can be read again.
        writeFile(path);
        readFile(path);
        QCOMPARE(dumpProviders(), kDefaults);
    }

    void shouldUseWhatItCanOfAHandEditedFile()
    {
        const QString path = m_dir.filePath("edited.ini");
        // Mixes a section that belongs to no provider, values of the wrong kind, usable values and
        // a key of a provider that is not registered.
        put(path, "[studio]\nvolume=11\n\n[pelk]\n"
                  "oxa\\ui\\test\\StudioProvider-studio\\count=seven\n"
                  "oxa\\ui\\test\\StudioProvider-studio\\locked=true\n"
                  "oxa\\ui\\test\\StudioProvider-studio\\colour=banana\n"
                  "oxa\\ui\\test\\StudioProvider-studio\\monitors=one, two\n"
                  "oxa\\ui\\channel\\Oxa_ChannelOptionsProvider-tally\\bgcolor=#123456\n"
                  "oxa\\ui\\retired\\OldProvider-size=3\n");
        readFile(path);
        // Unusable count and colour keep their defaults; the rest is taken.
        QCOMPARE(dumpProviders(), QStringLiteral("#0a141e;DejaVu Sans 9;one+two;locked;4;#123456"));

        writeFile(path);
        // Read through QSettings directly, so that entries no provider asks for can be seen as
        // well.
        QSettings after(path, QSettings::IniFormat);
        // Entries the providers know nothing of survive the rewrite, while the unusable "seven" is
        // replaced by the count actually in use.
        QCOMPARE(after.value("studio/volume").toString(), QStringLiteral("11"));
        QCOMPARE(after.value("pelk/oxa/ui/retired/OldProvider-size").toString(), QStringLiteral("3"));
        QCOMPARE(after.value("pelk/oxa/ui/test/StudioProvider-studio/count").toInt(), 4);
    }

    void shouldReplaceTheFileWhole()
    {
        // The file is written to a new file and renamed over the old one, so a crash mid-write leaves
        // the old file intact: the inode changes and no temporary file stays behind.
        const QString path = m_dir.filePath("atomic.ini");
        writeFile(path);
        const ino_t before = inodeOf(path);
        // Gives the second write something new to store.
        StudioProvider::instance().setOption("studio/count", 99);
        writeFile(path);
        QVERIFY(before != 0);
        // The new file exists beside the old one until the rename, so the two cannot share an
        // inode number.
        QVERIFY(inodeOf(path) != before);
        QCOMPARE(QDir(m_dir.path()).entryList({"atomic*"}, QDir::Files), QStringList{"atomic.ini"});
    }

    void shouldWriteNothingWithoutProvidersOrRepository()
    {
        // No repository: writing and reading do nothing at all, the providers keep what they hold and
        // hear of nothing.
        Oxa_OptionsCoordinator::instance().setRepository(nullptr);
        StudioProvider::instance().setOption("studio/count", 55);
        // Counts the signal that tells a provider to apply its options; it has to stay silent when
        // nothing was read.
        QSignalSpy apply(&StudioProvider::instance(), &Oxa_PracticalOptionsProvider::applyUpdatedOptions);
        const QStringList filesBefore = QDir(m_dir.path()).entryList(QDir::Files);
        Oxa_OptionsCoordinator::instance().writeToRepository();
        Oxa_OptionsCoordinator::instance().readFromRepository();
        QVERIFY(!Oxa_OptionsCoordinator::instance().getRepository());
        QCOMPARE(StudioProvider::instance().getOption("studio/count", -1).toInt(), 55);
        QCOMPARE(apply.count(), 0);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), filesBefore);
    }

    // Profile names are accepted but choose nothing: a value written under "night shift" comes
    // back when "day shift" is read, because both reach the same store.
    void shouldIgnoreProfiles()
    {
        const QString path = m_dir.filePath("profiles.ini");
        auto& coordinator = Oxa_OptionsCoordinator::instance();
        auto* repository = new Oxa_OptionsFileRepository(path);
        coordinator.setRepository(repository);
        QCOMPARE(coordinator.getDefaultProfile(), repository);
        coordinator.setDefaultProfile("night shift");
        StudioProvider::instance().setOption("studio/count", 31);
        coordinator.writeToRepository();
        coordinator.setDefaultProfile("");
        // Replaces the value in memory, so the 31 checked below can only come from the repository.
        StudioProvider::instance().setOption("studio/count", 0);
        coordinator.readFromRepository("day shift");
        QCOMPARE(StudioProvider::instance().getOption("studio/count", -1).toInt(), 31);
        QVERIFY(repository->profileList().isEmpty());
        coordinator.setRepository(repository); // the one held: kept, not destroyed
        QCOMPARE(coordinator.getRepository(), repository);
        coordinator.setRepository(nullptr);
    }

    // Restoring defaults touches the providers alone. The file still holds 77, and the next read
    // brings it back over the default 4.
    void shouldLeaveTheFileAloneOnRestoreDefaults()
    {
        const QString path = m_dir.filePath("restore.ini");
        StudioProvider::instance().setOption("studio/count", 77);
        writeFile(path);
        Oxa_OptionsCoordinator::instance().restoreDefaults();
        QCOMPARE(StudioProvider::instance().getOption("studio/count", -1).toInt(), 4);
        QVERIFY(contents(path).contains("count=77"));
        readFile(path);
        QCOMPARE(StudioProvider::instance().getOption("studio/count", -1).toInt(), 77);
    }

    // Telling the providers of changes and asking them for their current options are separate
    // walks, and each must reach the channel provider exactly once.
    void shouldWalkEveryProviderForNotifications()
    {
        QSignalSpy apply(&Oxa_ChannelOptionsProvider::instance(), &Oxa_PracticalOptionsProvider::applyUpdatedOptions);
        QSignalSpy gather(&Oxa_ChannelOptionsProvider::instance(), &Oxa_PracticalOptionsProvider::gatherOptions);
        Oxa_OptionsCoordinator::instance().notifyProvidersOfChanges();
        Oxa_OptionsCoordinator::instance().captureOptions();
        QCOMPARE(apply.count(), 1);
        QCOMPARE(gather.count(), 1);
    }
};

// Written by hand because the executable has two roles: it runs the tests, or, given
// --dump-options and a path, acts as the second process that reads a file.
int main(int argc, char** argv)
{
    // Made before either role begins, since the providers create fonts, which need a
    // QGuiApplication.
    QGuiApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--dump-options") == 0) {
        // The reader of shouldBringValuesBackInAFreshProcess: a new process on the same file.
        registerProviders();
        readFile(QString::fromLocal8Bit(argv[2]));
        // The parent compares the whole standard output, so nothing else may be printed there in
        // this role.
        std::printf("%s\n", qPrintable(dumpProviders()));
        return 0;
    }
    tst_options_file test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_options_file.moc"
