// Resource path, icon and image maps, the last used directory and thread ids.

#include "util/Oxa_FileUtil.h"
#include "util/Oxa_IconMap.h"
#include "util/Oxa_ImageMap.h"
#include "util/Oxa_JavaString.h"
#include "util/Oxa_LogUtil.h"
#include "util/Oxa_Resource.h"

#include "java/lang/Integer.h"
#include "java/lang/String.h"

#include <QDir>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using namespace pelk::oxa::ui::util;

namespace {

// Writes a size x size PNG of one colour.
void writePng(const QString& path, QColor colour, int size = 4)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    // The folder is made first because save() creates none, as for a locale's subfolder. A failed
    // check leaves only this helper: the test is marked as failed but runs on.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(image.save(path, "PNG"));
}

} // namespace

// Checks lookups against small one-colour PNG files in temporary folders, where the colour or size
// of the result tells which file was read. The resource path and the last used directory are state
// of the whole process: Qt Test runs the slots in the order they are declared, and the tests that
// expect the starting values rely on that. Icon and image maps are made anew in each test, so what
// one map remembers does not reach the next.
class tst_resources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldKeepResourcePath()
    {
        // Holds only while nothing in the process has set the path, so this test comes before the
        // others that set it.
        QVERIFY(Oxa_Resource::getResourcePath().isNull());
        Oxa_Resource::setResourcePath(QStringLiteral("/opt/oxa/images/"));
        // The path is joined to names as plain text, so it has to bring its own trailing slash.
        QCOMPARE(Oxa_Resource::getResourcePath() + "pelk_oxa_ui_base/reveal",
                 QStringLiteral("/opt/oxa/images/pelk_oxa_ui_base/reveal"));
    }

    void shouldCacheMissingIconEvenAfterFileAppears()
    {
        QTemporaryDir dir;
        Oxa_IconMap icons(dir.path());
        // This miss is what the map remembers: the second call gives the null icon again although
        // the file is there by then.
        QVERIFY(icons.getIcon(QStringLiteral("late.png")).isNull());
        writePng(dir.filePath("late.png"), Qt::red);
        QVERIFY(icons.getIcon(QStringLiteral("late.png")).isNull());
        QVERIFY(!Oxa_IconMap(dir.path()).getIcon(QStringLiteral("late.png")).isNull()); // a fresh map finds it
    }

    // The library's own images are found with no resource path, and with one that lacks them; the resource
    // path's own file wins; a name found nowhere gives a null icon and one warning, however often asked.
    void shouldFallBackToTheCompiledInImages()
    {
        // Kept and put back at the end, since the path is shared with the tests that follow.
        const QString saved = Oxa_Resource::getResourcePath();
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        // Size 3 instead of the usual 4, so that availableSizes() below shows that this file was
        // the one used.
        writePng(root + "pelk_oxa_ui_base/reveal/RevealButtonDown.png", Qt::red, 3);
        // With the null path the name stays relative; with root, the folder exists but holds only
        // RevealButtonDown.png. RevealButtonUp.png must come from the compiled-in images both
        // times.
        for (const QString& path : {QString(), root}) {
            Oxa_Resource::setResourcePath(path);
            Oxa_IconMap icons(Oxa_Resource::getResourcePath() + QLatin1String("pelk_oxa_ui_base/reveal"));
            QCOMPARE(Oxa_Resource::locate(Oxa_Resource::getResourcePath()
                                          + "pelk_oxa_ui_base/reveal/RevealButtonUp.png"),
                     QStringLiteral(":/pelk_oxa_ui_infrastructure/pelk_oxa_ui_base/reveal/RevealButtonUp.png"));
            QVERIFY(!icons.getIcon(QStringLiteral("RevealButtonUp.png")).isNull());
        }
        Oxa_IconMap own(root + QLatin1String("pelk_oxa_ui_base/reveal"));
        QCOMPARE(own.getIcon(QStringLiteral("RevealButtonDown.png")).availableSizes(), QList<QSize>{QSize(3, 3)});

        const QString nowhere = root + QLatin1String("pelk_oxa_ui_base/reveal/Nowhere.png");
        QTest::failOnWarning(QRegularExpression(QStringLiteral("image not found")));
        // Swallows one matching warning and fails the test if none comes. Together with
        // failOnWarning this demands exactly one for the three lookups of Nowhere.png below.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("image not found.*Nowhere\\.png")));
        // A name that is found nowhere comes back unchanged.
        QCOMPARE(Oxa_Resource::locate(nowhere), nowhere);
        QCOMPARE(Oxa_Resource::locate(nowhere), nowhere); // failOnWarning: a second warning fails
        QVERIFY(own.getIcon(QStringLiteral("Nowhere.png")).isNull());
        // Only the resource path's own tree maps into the library: an absolute path elsewhere does not.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("image not found")));
        QCOMPARE(Oxa_Resource::locate(QStringLiteral("/nonexistent/pelk_oxa_ui_base/button_close_normal.png")),
                 QStringLiteral("/nonexistent/pelk_oxa_ui_base/button_close_normal.png"));
        Oxa_Resource::setResourcePath(saved);
    }

    void shouldKeepFirstIconOfANumber()
    {
        QTemporaryDir dir;
        writePng(dir.filePath("a.png"), Qt::red);
        writePng(dir.filePath("b.png"), Qt::blue);
        Oxa_IconMap icons(dir.path());
        const QIcon first = icons.getIcon(5, QStringLiteral("a.png"));
        // Number 5 is already taken by a.png, so the file name given here has no effect and the
        // icon stays red.
        const QIcon second = icons.getIcon(5, QStringLiteral("b.png"));
        QVERIFY(!first.isNull());
        QCOMPARE(second.pixmap(4).toImage().pixelColor(1, 1), QColor(Qt::red));
        // Asked for by name, b.png gives its own blue picture: the icon kept under number 5 does
        // not stand in for it.
        QCOMPARE(icons.getIcon(QStringLiteral("b.png")).pixmap(4).toImage().pixelColor(1, 1), QColor(Qt::blue));
    }

    void shouldFindIconOfFrameworkValueByLowerCasedText()
    {
        QTemporaryDir dir;
        writePng(dir.filePath("playout.png"), Qt::green);
        Oxa_IconMap icons(dir.path());
        // The value's text "PLAYOUT" becomes "playout", which leads to playout.png.
        QVERIFY(!icons.getIcon(java::lang::Object(toJavaString("PLAYOUT"))).isNull());
        // An object that holds nothing gives a null icon rather than an error.
        QVERIFY(icons.getIcon(java::lang::Object()).isNull());
        QVERIFY(icons.getIcon(java::lang::Integer(3)).isNull()); // "3.png" does not exist
    }

    void shouldPreferLocalizedImage_data()
    {
        QTest::addColumn<bool>("localized");
        QTest::addColumn<bool>("base");
        QTest::addColumn<QColor>("expected"); // invalid: a null image
        QTest::newRow("both") << true << true << QColor(Qt::green);
        QTest::newRow("base only") << false << true << QColor(Qt::blue);
        QTest::newRow("neither") << false << false << QColor();
    }

    void shouldPreferLocalizedImage()
    {
        QFETCH(bool, localized);
        QFETCH(bool, base);
        QFETCH(QColor, expected);
        QTemporaryDir dir;
        // The localized file lies in a subfolder named after the current locale, for example
        // en_US/logo.png under the map's folder.
        if (localized)
            writePng(dir.path() + "/" + QLocale().name() + "/logo.png", Qt::green);
        if (base)
            writePng(dir.filePath("logo.png"), Qt::blue);
        Oxa_ImageMap images(dir.path());
        const QImage image = images.getImage(QStringLiteral("logo.png"));
        // In the row "neither" the expected colour is invalid, so the image must be null and no
        // pixel is read.
        QCOMPARE(image.isNull(), !expected.isValid());
        if (expected.isValid())
            QCOMPARE(image.pixelColor(0, 0), expected);
    }

    void shouldReadImageAnewEachCall()
    {
        QTemporaryDir dir;
        Oxa_ImageMap images(dir.path());
        // Unlike the icon map, this map does not remember the miss, so the same object finds the
        // file once it is written.
        QVERIFY(images.getImage(QStringLiteral("x.png")).isNull());
        writePng(dir.filePath("x.png"), Qt::red);
        QVERIFY(!images.getImage(QStringLiteral("x.png")).isNull());
    }

    void shouldRememberLastUsedDirectory()
    {
        // The home directory is the starting value, seen only while nothing has been set yet.
        QCOMPARE(Oxa_FileUtil::lastUsedDirectory(), QDir::home().absolutePath());
        QTemporaryDir dir;
        const QString file = dir.filePath("rundown.xml");
        Oxa_FileUtil::setLastUsedDirectory(file); // need not exist: its folder is kept
        QCOMPARE(Oxa_FileUtil::lastUsedDirectory(), QDir(dir.path()).absolutePath());
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        // An existing directory is kept itself, where a file path is cut down to its folder.
        Oxa_FileUtil::setLastUsedDirectory(dir.filePath("sub"));
        QCOMPARE(Oxa_FileUtil::lastUsedDirectory(), dir.filePath("sub"));
        // A relative name is put under the remembered directory; an absolute one, as in the next
        // check, is returned as it is.
        QCOMPARE(Oxa_FileUtil::lastUsedDirectory(QStringLiteral("a.txt")), dir.filePath("sub/a.txt"));
        QCOMPARE(Oxa_FileUtil::lastUsedDirectory(QStringLiteral("/abs/b.txt")), QStringLiteral("/abs/b.txt"));
    }

    void shouldGiveEachThreadItsOwnId()
    {
        int other = 0;
        std::thread t([&] { other = Oxa_LogUtil::getThreadID(); });
        // The join makes it safe to read other, which the thread wrote without a lock.
        t.join();
        QVERIFY(other > 0);
        QVERIFY(Oxa_LogUtil::getThreadID() > 0);
        QVERIFY(other != Oxa_LogUtil::getThreadID());
        QCOMPARE(Oxa_LogUtil::getThreadID(), Oxa_LogUtil::getThreadID());
    }
};

// The icons are drawn through QPixmap, which needs the GUI application object that this macro
// makes.
QTEST_MAIN(tst_resources)
#include "tst_resources.moc"
