// On a screen scaled by 2 (QT_SCALE_FACTOR=2, set before the application starts) every shipped icon
// is drawn from pixels of its own, not from its picture enlarged.

#include "util/Oxa_IconMap.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QtTest>

using pelk::oxa::ui::util::Oxa_IconMap;

// Walks the source tree's resources folder and compares each icon, as the icon map delivers it for
// a ratio of 2, pixel by pixel with its @2x file.
class tst_scaled_icons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldDrawEveryIconFromItsTwiceAsLargePicture()
    {
        // Guards the rest: without the scale in force the test would not show what it claims.
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        const QDir resources(QStringLiteral(OXA_TEST_SOURCE_DIR "/resources"));
        QDirIterator files(resources.path(), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
        int icons = 0;
        while (files.hasNext()) {
            const QString file = files.next();
            if (file.endsWith(QLatin1String("@2x.png")))
                continue;
            ++icons;
            const QString sharp = file.chopped(4) + QStringLiteral("@2x.png");
            QVERIFY2(QFileInfo::exists(sharp), qPrintable(resources.relativeFilePath(sharp) + " is missing"));
            const QSize size = QImage(file).size();
            QCOMPARE(QImage(sharp).size(), size * 2);
            Oxa_IconMap icons(QFileInfo(file).path());
            // The size is in logical pixels: a 16 x 16 icon at ratio 2 must give a 32 x 32 pixmap.
            const QPixmap shown = icons.getIcon(QFileInfo(file).fileName()).pixmap(size, 2.0);
            QCOMPARE(shown.size(), size * 2);
            QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32),
                     QImage(sharp).convertToFormat(QImage::Format_ARGB32));
        }
        // An empty or wrong folder would otherwise pass without one comparison.
        QVERIFY(icons > 0);
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    tst_scaled_icons test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaled_icons.moc"
