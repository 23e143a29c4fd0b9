// The playout channel tile: labels per device, status icons off and on air, tally colours from the
// options, the frame and the click.

#include "channel/Oxa_ChannelOptionsProvider.h"
#include "channel/Oxa_PlayoutChannelStatusWidget.h"
#include "util/Oxa_JavaString.h"
#include "util/Oxa_Resource.h"

#include "java/lang/Throwable.h"
#include "java/util/Iterator.h"
#include "FocusFrameRecorder.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelk::oxa::ui;
using channel::Oxa_ChannelOptionsProvider;
using channel::Oxa_PlayoutChannelStatusWidget;
using DeviceChannelStatus = Oxa_PlayoutChannelStatusWidget::DeviceChannelStatus;
using Status = DeviceChannelStatus::Status;
using TallyState = Oxa_PlayoutChannelStatusWidget::TallyState;

namespace {

// The path is relative to pelk_oxa_ui_channel/. The channel icon alone is removed;
// tally/offline.png stays, so one status can show both a missing and a present file.
const char kMissing[] = "channel/offline.png"; // left out of the test's resource copy

// Ends in a slash because iconFile joins its parts by plain concatenation. OXA_TEST_SOURCE_DIR has
// to be a string literal, as it is glued to the literal after it at compile time.
QString projectResources()
{
    return QStringLiteral(OXA_TEST_SOURCE_DIR "/resources/");
}

// Looks a label up by its Qt object name, so renaming one of the tile's labels means changing the
// names used here. A name that matches no QLabel stops a debug build at the assertion.
QLabel* label(const Oxa_PlayoutChannelStatusWidget& tile, const char* name)
{
    auto* found = tile.findChild<QLabel*>(QLatin1String(name));
    Q_ASSERT(found);
    return found;
}

// QImage comparison also compares the pixel format, so this helper and iconFile both convert to
// ARGB32. A label without a pixmap gives a null image.
QImage imageOf(const QLabel* l)
{
    return l->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Loads the expected picture through QIcon at 16 by 16 in the Normal, Off state. A file that
// cannot be found gives a null image, which callers check for with isNull().
QImage iconFile(const QString& root, const QString& relative)
{
    return QIcon(root + QLatin1String("pelk_oxa_ui_channel/") + relative)
        .pixmap(16, 16, QIcon::Normal, QIcon::Off)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// A status whose text is PLAYING gives playing.png. The same file name serves the channel and the
// tally directory, so the caller puts the directory in front.
QString statusFile(const Status& status)
{
    return util::toQString(status.toString()).toLower() + QLatin1String(".png");
}

// Asks the framework's own enum for its values, so a status added there gets its icons checked
// without a change here. The Java iterator hands out plain objects, hence the cast back to Status.
std::vector<Status> allStatuses()
{
    std::vector<Status> out;
    for (java::util::Iterator it = Status::values().iterator(); it.hasNext();)
        out.push_back(Status::dyna_cast(it.next()));
    return out;
}

} // namespace

// The slots share two things that outlast a single tile: the resource path set in initTestCase and
// the tally options in the provider singleton, which init() resets. Tiles are created inside the
// slots, so no widget state passes from one to the next.
class tst_Oxa_PlayoutChannelStatusWidget : public QObject
{
    Q_OBJECT

    QTemporaryDir m_resources;

    // The trailing slash is part of the contract, since paths are appended to this directly. The
    // directory and the copied icons go away with the test object.
    QString root() const { return m_resources.path() + QLatin1Char('/'); }

private Q_SLOTS:
    // The tiles read icons from a copy of the project's channel icons with one file missing.
    void initTestCase()
    {
        // A failure here makes QtTest skip the test slots, so none of them runs against half a
        // copy.
        QVERIFY(m_resources.isValid());
        for (const char* dir : {"channel", "tally"}) {
            const QString from = projectResources() + QLatin1String("pelk_oxa_ui_channel/") + QLatin1String(dir);
            const QString to = root() + QLatin1String("pelk_oxa_ui_channel/") + QLatin1String(dir);
            // QFile::copy does not create directories, so the target has to exist before the first
            // file is copied.
            QVERIFY(QDir().mkpath(to));
            for (const QString& file : QDir(from).entryList({QStringLiteral("*.png")}, QDir::Files))
                QVERIFY(QFile::copy(from + QLatin1Char('/') + file, to + QLatin1Char('/') + file));
        }
        // Checked, so a renamed or no longer shipped icon fails here; otherwise the missing-file
        // test could run without its file ever having been there.
        QVERIFY(QFile::remove(root() + QLatin1String("pelk_oxa_ui_channel/") + QLatin1String(kMissing)));
        // Set only once the copy is complete and one file short, before any slot builds a tile.
        Oxa_Resource::setResourcePath(root());
    }

    // QtTest calls this before each test function and each data row. Two slots change the tally
    // options of the shared provider and leave them changed, so without the reset their colours
    // would reach later tiles.
    void init() { Oxa_ChannelOptionsProvider::instance().restoreDefaults(); }

    // The project ships both icons of every status the framework reports.
    void shouldHaveBothIconsOfEveryStatus()
    {
        const std::vector<Status> statuses = allStatuses();
        // Guards the loop below: with an empty list it would check nothing and still pass. A
        // larger set of statuses is accepted.
        QVERIFY(statuses.size() >= 7);
        for (const Status& status : statuses) {
            for (const char* dir : {"channel/", "tally/"}) {
                const QString file = QLatin1String(dir) + statusFile(status);
                // Reads the project's directory and not the test's copy, where channel/offline.png
                // is gone and would fail this check.
                const QImage image = iconFile(projectResources(), file);
                QVERIFY2(!image.isNull(), qPrintable(file));
                QCOMPARE(image.size(), QSize(16, 16));
            }
        }
    }

    void shouldShowTheLabelsOfTheChannelsDevices_data()
    {
        // mirrorText counts only in the rows without a mirror; the rows with one compare the
        // label's icon instead, so their empty string is never looked at.
        QTest::addColumn<bool>("hasMirror");
        QTest::addColumn<bool>("hasPreview");
        QTest::addColumn<bool>("mirrorShown");
        QTest::addColumn<QString>("mirrorText");
        QTest::addColumn<bool>("previewShown");
        QTest::newRow("mirror and preview") << true << true << true << QString() << true;
        QTest::newRow("mirror only") << true << false << true << QString() << false;
        // With a preview but no mirror the mirror label stays shown and holds a single space, so
        // the column is kept though there is no device for it.
        QTest::newRow("preview only: blank mirror column") << false << true << true << QStringLiteral(" ") << true;
        // With neither device both labels are hidden. The mirror label's text is then M, which
        // nobody sees but the test still pins.
        QTest::newRow("neither") << false << false << false << QStringLiteral("M") << false;
    }

    void shouldShowTheLabelsOfTheChannelsDevices()
    {
        QFETCH(bool, hasMirror);
        QFETCH(bool, hasPreview);
        QFETCH(bool, mirrorShown);
        QFETCH(QString, mirrorText);
        QFETCH(bool, previewShown);
        Oxa_PlayoutChannelStatusWidget tile(QStringLiteral("VT1"), hasMirror, hasPreview);
        // No status is set in this test, so every device the channel has must start out with the
        // default icon.
        const QImage defaultIcon = iconFile(root(), QStringLiteral("channel/default.png"));
        QCOMPARE(label(tile, "m_lblName")->text(), QStringLiteral("VT1"));
        QCOMPARE(imageOf(label(tile, "m_lblStandard")), defaultIcon);
        // The tile is never shown, so isVisible() would be false for every label. isVisibleTo()
        // answers whether the label would appear if the tile did.
        QCOMPARE(label(tile, "m_lblMirror")->isVisibleTo(&tile), mirrorShown);
        QCOMPARE(label(tile, "m_lblPreview")->isVisibleTo(&tile), previewShown);
        if (hasMirror)
            QCOMPARE(imageOf(label(tile, "m_lblMirror")), defaultIcon);
        else
            QCOMPARE(label(tile, "m_lblMirror")->text(), mirrorText);
        if (hasPreview)
            QCOMPARE(imageOf(label(tile, "m_lblPreview")), defaultIcon);
        QCOMPARE(tile.hasPreview(), hasPreview);
        // The getters report DEFAULT even for a device the channel lacks, never a null status.
        // Enum constants are single Java objects, so identity is the right comparison.
        for (const DeviceChannelStatus* s :
             {&tile.getPrimaryStatus(), &tile.getMirrorStatus(), &tile.getPreviewStatus()})
            QVERIFY(s->getStatus().isSameObject(Status::DEFAULT()));
        // A new tile has a null tally state, not LOW. It still looks off air, with no background
        // fill.
        QVERIFY(tile.getTallyState() == xmog_null);
        QVERIFY(!tile.autoFillBackground());
    }

    void shouldIgnoreStatusesOfDevicesTheChannelLacks()
    {
        Oxa_PlayoutChannelStatusWidget tile(QStringLiteral("VT1"), false, false);
        // The calls must neither throw nor store anything: a caller may pass on statuses without
        // first asking which devices the channel has.
        tile.setMirrorStatus(DeviceChannelStatus(Status::ERROR()));
        tile.setPreviewStatus(DeviceChannelStatus(Status::ERROR()));
        QVERIFY(tile.getMirrorStatus().getStatus().isSameObject(Status::DEFAULT()));
        QVERIFY(tile.getPreviewStatus().getStatus().isSameObject(Status::DEFAULT()));
        // No pixmap at all is expected, not even the default icon, because the label stands for no
        // device.
        QVERIFY(label(tile, "m_lblMirror")->pixmap().isNull());
        QVERIFY(label(tile, "m_lblPreview")->pixmap().isNull());
    }

    void shouldShowMirrorAndPreviewFromTheChannelIconsAlways()
    {
        Oxa_PlayoutChannelStatusWidget tile(QStringLiteral("VT1"), true, true);
        // The tile goes on air before the statuses arrive, so mirror and preview would pick up
        // tally icons here if they followed the primary device's rule.
        tile.setTallyState(TallyState::HIGH());
        tile.setMirrorStatus(DeviceChannelStatus(Status::ERROR()));
        tile.setPreviewStatus(DeviceChannelStatus(Status::CUED()));
        QCOMPARE(imageOf(label(tile, "m_lblMirror")), iconFile(root(), QStringLiteral("channel/error.png")));
        QCOMPARE(imageOf(label(tile, "m_lblPreview")), iconFile(root(), QStringLiteral("channel/cued.png")));
        QVERIFY(tile.getMirrorStatus().getStatus().isSameObject(Status::ERROR()));
        QVERIFY(tile.getPreviewStatus().getStatus().isSameObject(Status::CUED()));
        // Leaving the air must not touch the mirror's icon either; it stays channel/error.png.
        tile.setTallyState(TallyState::LOW());
        QCOMPARE(imageOf(label(tile, "m_lblMirror")), iconFile(root(), QStringLiteral("channel/error.png")));
    }

    void shouldTakeThePrimaryIconFromTheTallyDirectoryWhileOnAir()
    {
        const QImage offAir = iconFile(root(), QStringLiteral("channel/playing.png"));
        const QImage onAir = iconFile(root(), QStringLiteral("tally/playing.png"));
        // If both directories held the same picture, the comparisons below could not tell which
        // one the tile had read.
        QVERIFY(offAir != onAir);
        Oxa_PlayoutChannelStatusWidget tile(QStringLiteral("VT1"), false, false);
        // The order covers both ways to an icon: first a status arrives while the tile is on air,
        // then tally drops and the tile has to pick the icon again for the status it already
        // holds.
        tile.setTallyState(TallyState::HIGH());
        tile.setPrimaryStatus(DeviceChannelStatus(util::toJavaString(QStringLiteral("VDS1.1")), Status::PLAYING()));
        QCOMPARE(imageOf(label(tile, "m_lblStandard")), onAir);
        QVERIFY(tile.autoFillBackground());
        tile.setTallyState(TallyState::LOW());
        QCOMPARE(imageOf(label(tile, "m_lblStandard")), offAir);
        QVERIFY(!tile.autoFillBackground());
        QVERIFY(tile.getPrimaryStatus().getStatus().isSameObject(Status::PLAYING()));
        QVERIFY(tile.getTallyState().isSameObject(TallyState::LOW()));
    }

    // A status that cannot be read is refused whole: the tile keeps the last good one and follows tally.
    void shouldKeepFollowingTallyAfterANullPrimaryStatus()
    {
        Oxa_PlayoutChannelStatusWidget tile(QStringLiteral("VT1"), false, false);
        tile.setPrimaryStatus(DeviceChannelStatus(Status::PLAYING()));
        // A default-constructed status is a null reference. The throw has to come before the
        // stored status changes, since PLAYING is still expected on the next line.
        QVERIFY_THROWS_EXCEPTION(java::lang::Throwable, tile.setPrimaryStatus(DeviceChannelStatus()));
        QVERIFY(tile.getPrimaryStatus().getStatus().isSameObject(Status::PLAYING()));
        // Going on air and off again rebuilds the icon from the kept status each time, which would
        // fail if the refused null had replaced it.
        tile.setTallyState(TallyState::HIGH());
        QVERIFY(tile.autoFillBackground());
        QCOMPARE(imageOf(label(tile, "m_lblStandard")), iconFile(root(), QStringLiteral("tally/playing.png")));
        tile.setTallyState(TallyState::LOW());
        QVERIFY(!tile.autoFillBackground());
        QCOMPARE(imageOf(label(tile, "m_lblStandard")), iconFile(root(), QStringLiteral("channel/playing.png")));
    }

    void shouldTellScreenReadersTheChannelItsStatusAndTally_data()
    {
        // The test sets the mirror to ERROR in each row and never sets the preview. What differs
        // in the description therefore comes from which devices the channel has.
        QTest::addColumn<bool>("hasMirror");
        QTest::addColumn<bool>("hasPreview");
        QTest::addColumn<bool>("onAir");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("off air, primary only")
            << false << false << false << "VT1 (studio)" << "primary device playing";
        // Being on air is added to the name, while device states go into the description. The
        // mirror follows the primary device there, separated by a comma.
        QTest::newRow("on air with mirror")
            << true << false << true << "VT1 (studio), on air" << "primary device playing, mirror device error";
        // No preview status is ever set, so it is still DEFAULT, which is read out as not
        // reported. The ERROR sent for the missing mirror must not appear.
        QTest::newRow("preview not reported")
            << false << true << false << "VT1 (studio)" << "primary device playing, preview device not reported";
    }

    void shouldTellScreenReadersTheChannelItsStatusAndTally()
    {
        QFETCH(bool, hasMirror);
        QFETCH(bool, hasPreview);
        QFETCH(bool, onAir);
        QFETCH(QString, name);
        QFETCH(QString, description);
        Oxa_PlayoutChannelStatusWidget tile(QStringLiteral("VT1"), hasMirror, hasPreview);
        // The text is appended as it is, so its leading space is what separates it: VT1 and
        // (studio) read as "VT1 (studio)".
        tile.setChannelName(QStringLiteral(" (studio)"));
        tile.setPrimaryStatus(DeviceChannelStatus(Status::PLAYING()));
        tile.setMirrorStatus(DeviceChannelStatus(Status::ERROR()));
        tile.setTallyState(onAir ? TallyState::HIGH() : TallyState::LOW());
        // Qt keeps the interface in its own cache, so the test must not delete it.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&tile);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Description), description);
        QSignalSpy clicked(&tile, &Oxa_PlayoutChannelStatusWidget::clickedChannel);
        // Pressing through the accessibility interface has to end in the same clickedChannel
        // signal as a mouse click, and just once.
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicked.count(), 1);
    }

    // Reached with Tab, the tile shows where the keyboard is, and Space clicks it.
    void shouldFrameTheFocusedTileAndClickOnSpace()
    {
        FocusFrameRecorder style; // outlives the widgets that use it
        QWidget window;
        // Created before the tile because Qt's default Tab order follows creation; that is what
        // lets one Tab lead from this button to the tile.
        auto* before = new QPushButton(QStringLiteral("before"), &window);
        auto* tile = new Oxa_PlayoutChannelStatusWidget(QStringLiteral("VT1"), false, false, &window);
        // The window has no layout, so without the move both widgets would sit on top of each
        // other at the origin.
        tile->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        style.watched = tile;
        tile->setStyle(&style);
        before->setFocus(Qt::TabFocusReason);
        // grab() paints at once, so the count is up to date without waiting for the event loop.
        // The focus is still on the other button, hence no frame yet.
        tile->grab();
        QCOMPARE(style.frames, 0);
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(tile->hasFocus());
        tile->grab();
        QVERIFY(style.frames > 0);
        QSignalSpy clicked(tile, &Oxa_PlayoutChannelStatusWidget::clickedChannel);
        // keyClick sends both press and release; a button emits its click on the release of Space.
        QTest::keyClick(tile, Qt::Key_Space);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("VT1"));
    }

    void shouldCountOnlyHighAsOnAir_data()
    {
        QTest::addColumn<TallyState>("state");
        QTest::addColumn<bool>("onAir");
        QTest::newRow("HIGH") << TallyState::HIGH() << true;
        QTest::newRow("LOW") << TallyState::LOW() << false;
        // A null tally state is a legal argument and means off air, like LOW.
        QTest::newRow("null") << TallyState() << false;
    }

    void shouldCountOnlyHighAsOnAir()
    {
        QFETCH(TallyState, state);
        QFETCH(bool, onAir);
        Oxa_PlayoutChannelStatusWidget tile(QStringLiteral("VT1"), false, false);
        // Starts on air so that the LOW and null rows have something to undo. On a fresh tile they
        // would pass even if setTallyState did nothing.
        tile.setTallyState(TallyState::HIGH());
        tile.setTallyState(state);
        QCOMPARE(tile.autoFillBackground(), onAir);
        // Compares two booleans: for HIGH the button must have the default tally colour, for LOW
        // and null it must have some other colour.
        QCOMPARE(tile.palette().color(QPalette::Button) == Oxa_ChannelOptionsProvider::DEFAULT_TALLY_BACKGROUND, onAir);
    }

    // A status whose file the resource path lacks shows the library's own copy of it.
    void shouldShowTheCompiledInIconForAStatusWhoseFileIsMissing()
    {
        Oxa_PlayoutChannelStatusWidget tile(QStringLiteral("VT1"), true, false);
        tile.setPrimaryStatus(DeviceChannelStatus(Status::OFFLINE()));
        tile.setMirrorStatus(DeviceChannelStatus(Status::OFFLINE()));
        // iconFile adds the channel directory, so the file read is
        // :/pelk_oxa_ui_infrastructure/pelk_oxa_ui_channel/channel/offline.png, from the resources
        // linked into the program.
        const QImage compiledIn = iconFile(QStringLiteral(":/pelk_oxa_ui_infrastructure/"), QLatin1String(kMissing));
        // Two null images compare equal, so without this check a tile showing nothing would pass
        // the comparisons below.
        QVERIFY(!compiledIn.isNull());
        QCOMPARE(imageOf(label(tile, "m_lblStandard")), compiledIn);
        QCOMPARE(imageOf(label(tile, "m_lblMirror")), compiledIn);
        QVERIFY(!tile.grab().isNull());
        // The tally directory still has its file.
        tile.setTallyState(TallyState::HIGH());
        QCOMPARE(imageOf(label(tile, "m_lblStandard")), iconFile(root(), QStringLiteral("tally/offline.png")));
    }

    void shouldRecolourAnOnAirTileWhenTheOptionsChange()
    {
        auto& options = Oxa_ChannelOptionsProvider::instance();
        Oxa_PlayoutChannelStatusWidget onAir(QStringLiteral("VT1"), false, false);
        Oxa_PlayoutChannelStatusWidget offAir(QStringLiteral("VT2"), false, false);
        onAir.setTallyState(TallyState::HIGH());
        QCOMPARE(onAir.palette().color(QPalette::Button), Oxa_ChannelOptionsProvider::DEFAULT_TALLY_BACKGROUND);
        // Taken before the options change, to show afterwards that the off-air tile was left
        // alone.
        const QColor normalButton = offAir.palette().color(QPalette::Button);

        const QColor background(200, 30, 40);
        const QColor text(Qt::white);
        // Both values are in place before optionsUpdated() is called, and the tiles are checked
        // only after that call.
        options.setOption(QStringLiteral("tally/bgcolor"), background);
        options.setOption(QStringLiteral("tally/textcolor"), text);
        options.optionsUpdated();

        // A palette holds separate colours per group. If only Active were set, the tally colour
        // would be lost whenever the window is inactive or the tile disabled.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(onAir.palette().color(group, QPalette::Button), background);
            QCOMPARE(onAir.palette().color(group, QPalette::ButtonText), text);
        }
        // The name takes the tally text colour through the button roles.
        QCOMPARE(label(onAir, "m_lblName")->palette().color(label(onAir, "m_lblName")->foregroundRole()), text);
        // Checks a painted pixel near the corner, since a correct palette alone does not prove
        // that the tile is filled with it.
        QCOMPARE(onAir.grab().toImage().pixelColor(1, 1), background);

        // An off-air tile does not react to the new options, yet it must use them, not the old
        // defaults, the next time it goes on air.
        QCOMPARE(offAir.palette().color(QPalette::Button), normalButton);
        offAir.setTallyState(TallyState::HIGH());
        QCOMPARE(offAir.palette().color(QPalette::Button), background);
    }

    void shouldReadAValueThatIsNoColourAsAnInvalidColour()
    {
        auto& options = Oxa_ChannelOptionsProvider::instance();
        // An integer that does not convert to a colour, under a key where the tile expects one.
        options.setOption(QStringLiteral("tally/bgcolor"), 17);
        Oxa_PlayoutChannelStatusWidget tile(QStringLiteral("VT1"), false, false);
        tile.setTallyState(TallyState::HIGH());
        // Either outcome is accepted: an invalid QColor has the RGB value of black, so it may read
        // back as invalid or as black.
        QVERIFY(!tile.palette().color(QPalette::Button).isValid()
                || tile.palette().color(QPalette::Button) == QColor(Qt::black));
        QVERIFY(!tile.grab().isNull());
    }

    void shouldSetTheFrameMarginOnce()
    {
        Oxa_PlayoutChannelStatusWidget tile(QStringLiteral("VT1"), false, false);
        QLayout* top = tile.layout();
        // Before any width is set there is no margin at all, not even the extra pixel seen below.
        QCOMPARE(top->contentsMargins(), QMargins(0, 0, 0, 0));
        tile.setFrameWidth(3);
        QCOMPARE(tile.frameWidth(), 3);
        // The margin is the frame width plus one pixel: 3 gives 4, and 5 further down gives 6.
        QCOMPARE(top->contentsMargins(), QMargins(4, 4, 4, 4));
        // A marker value. Had the repeated setFrameWidth(3) applied its margin again, the 9 would
        // be back to 4.
        top->setContentsMargins(9, 9, 9, 9);
        tile.setFrameWidth(3); // unchanged: does nothing
        QCOMPARE(top->contentsMargins(), QMargins(9, 9, 9, 9));
        // The Qt property takes the same path as the setter, so a new value overwrites the marker.
        // setProperty() returns true only for a declared property that accepts the value.
        QVERIFY(tile.setProperty("frameWidth", 5));
        QCOMPARE(top->contentsMargins(), QMargins(6, 6, 6, 6));
    }

    void shouldPaintTheFrameOnlyWhenVisible()
    {
        Oxa_PlayoutChannelStatusWidget tile(QStringLiteral("VT1"), false, false);
        tile.resize(131, 37);
        const QColor red(255, 0, 0);
        QVERIFY(tile.setProperty("frameColor", red));
        tile.setFrameWidth(2);
        QCOMPARE(tile.property("frameColor").value<QColor>(), red);
        // Colour and width alone draw nothing; the frame appears only once isFrameVisible is true.
        QVERIFY(tile.grab().toImage().pixelColor(1, 1) != red);
        QVERIFY(tile.setProperty("isFrameVisible", true));
        QVERIFY(tile.isFrameVisible());
        const QImage framed = tile.grab().toImage();
        QCOMPARE(framed.pixelColor(1, 1), red);
        // For the 131 by 37 tile this is (129, 35), one pixel in from the last one and the mirror
        // image of (1, 1).
        QCOMPARE(framed.pixelColor(tile.width() - 2, tile.height() - 2), red);
        // The centre, (65, 18), must stay free of red: the frame is an outline and not a fill.
        QVERIFY(framed.pixelColor(tile.width() / 2, tile.height() / 2) != red);
    }

    // A partial repaint (a label changing) draws no frame around the repainted part.
    void shouldFrameTheWholeTileOnAPartialRepaint()
    {
        Oxa_PlayoutChannelStatusWidget tile(QStringLiteral("VT1"), false, false);
        tile.resize(131, 37);
        tile.setFrameColor(QColor(255, 0, 0));
        tile.setFrameWidth(2);
        tile.setFrameVisible(true);
        QImage image(tile.size(), QImage::Format_ARGB32);
        // A new QImage has undefined contents, so it is filled first; a pixel the tile leaves
        // unpainted then cannot be red by chance.
        image.fill(Qt::white);
        // Covers x 40 to 69 and y 10 to 24, far from the tile's edges, so no red belongs in it. A
        // frame drawn around the paint event's rectangle instead of the tile's would show up here.
        const QRect part(40, 10, 30, 15);
        tile.render(&image, part.topLeft(), QRegion(part)); // the part lands where it is on the tile
        // The points are (40, 10), (41, 11) and (67, 22), since bottomRight() of this QRect is
        // (69, 24).
        for (const QPoint& p : {part.topLeft(), part.topLeft() + QPoint(1, 1), part.bottomRight() - QPoint(2, 2)})
            QVERIFY2(image.pixelColor(p) != QColor(255, 0, 0),
                     qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    }

    void shouldAppendToTheShownNameOnly()
    {
        Oxa_PlayoutChannelStatusWidget tile(QStringLiteral("N"), false, false);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        tile.setChannelName(QStringLiteral("T"));
        QCOMPARE(label(tile, "m_lblName")->text(), QStringLiteral("NT"));
        // The second text replaces the first and does not add to it: NU, not NTU. It is joined to
        // the constructor's name each time.
        tile.setChannelName(QStringLiteral("U"));
        QCOMPARE(label(tile, "m_lblName")->text(), QStringLiteral("NU"));
        // The name that identifies the channel, here and in the signal, stays the one from the
        // constructor whatever text is shown.
        QCOMPARE(tile.getChannelName(), QStringLiteral("N"));
        QSignalSpy clicked(&tile, &Oxa_PlayoutChannelStatusWidget::clickedChannel);
        QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("N"));
    }

    void shouldReportTheNameWhateverTheCheckedFlag()
    {
        Oxa_PlayoutChannelStatusWidget tile(QStringLiteral("VT4"), false, false);
        QSignalSpy clicked(&tile, &Oxa_PlayoutChannelStatusWidget::clickedChannel);
        // Calls the slot directly with both values of the flag that QAbstractButton::clicked
        // carries. Each call has to emit, so the count is two.
        tile.handleClicked(true);
        tile.handleClicked(false);
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(clicked.at(1).at(0).toString(), QStringLiteral("VT4"));
    }

    void shouldSetTheLabelsToolTips()
    {
        Oxa_PlayoutChannelStatusWidget tile(QStringLiteral("VT1"), true, true);
        // Each label gets a text of its own, so a setter that reached the wrong label would be
        // noticed.
        tile.setPrimaryToolTip(QStringLiteral("primary"));
        tile.setMirrorToolTip(QStringLiteral("mirror"));
        tile.setPreviewToolTip(QStringLiteral("preview"));
        QCOMPARE(label(tile, "m_lblStandard")->toolTip(), QStringLiteral("primary"));
        QCOMPARE(label(tile, "m_lblMirror")->toolTip(), QStringLiteral("mirror"));
        QCOMPARE(label(tile, "m_lblPreview")->toolTip(), QStringLiteral("preview"));
    }
};

// Supplies main() with the application object the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_Oxa_PlayoutChannelStatusWidget)

#include "tst_Oxa_PlayoutChannelStatusWidget.moc"
