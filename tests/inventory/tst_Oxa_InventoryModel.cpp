// The inventory model over the simulated inventory manager: its table, its drags, the changes applied on
// the GUI thread, the alerts and the commands passed through.

#include "inventory/Oxa_InventoryModel.h"
#include "inventory/Oxa_InventoryModelListener.h"
#include "inventory/explorer/Oxa_InventoryExplorerOptionsProvider.h"
#include "message/Oxa_AlertQueue.h"
#include "playlist/Oxa_PlaylistMimeTypes.h"
#include "playlist/Oxa_RecordListCodec.h"
#include "util/Oxa_JavaString.h"
#include "util/Oxa_Resource.h"

#include "com/pelk/automation/framework/device/VideoClip.h"
#include "java/lang/Integer.h"
#include "java/util/ArrayList.h"
#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/InventorySim.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/Station.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QIcon>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <atomic>
#include <ctime>
#include <set>
#include <thread>

using namespace pelk::oxa::ui;
using inventory::Oxa_InventoryModel;
using message::Oxa_Alert;
using message::Oxa_AlertQueue;
using pelk::sim::Inventory;
using pelk::sim::MediaKind;
using pelk::sim::MediaState;
using pelk::sim::MediaValues;
using Tester = QAbstractItemModelTester;

namespace {

// Ends in a slash because fileImage appends the bare file name. The expected icons are read from
// the source tree, not from the model under test.
const QString kIconDir = QStringLiteral(OXA_TEST_SOURCE_DIR "/resources/pelk_oxa_ui_inventory/");

// The base record of most tests: a drop-frame clip that starts at frame 1800 and lasts 2262
// frames. Tests change single fields of the copy they get; the expected timecodes, info text and
// dragged records depend on these numbers, so a change here must be carried into those rows.
MediaValues clip(const std::string& id, const std::string& slug, const std::string& group = "VDS")
{
    MediaValues v;
    v.kind = MediaKind::VideoClip;
    v.objectId = id;
    v.slug = slug;
    v.channelGroup = group;
    v.format = 5;
    v.frameRate = "29.97";
    v.dropFrame = true;
    v.startFrames = 30 * 60;
    v.durationFrames = 30 * 75 + 12;
    // The 123 milliseconds are there to be lost: the model is expected to give the date of second
    // 1766400000 exactly, so a value that kept the fraction would fail the comparison.
    v.lastModifiedMs = 1766400000123LL;
    return v;
}

// Leaves format, frame rate and times at their defaults. The drag test relies on this: the record
// of such an item is expected to have no frame rate, drop-frame or format entry.
MediaValues graphics(const std::string& id, const std::string& slug)
{
    MediaValues v;
    v.kind = MediaKind::Graphics;
    v.objectId = id;
    v.slug = slug;
    v.channelGroup = "GFX";
    return v;
}

// Lets the framework's threads finish and the GUI thread apply what they posted.
void settle()
{
    // Draining first makes sure that whatever the framework threads post is already in the event
    // queue when it is delivered. The second round covers work that the delivery itself started,
    // such as a command whose result comes back as another notification.
    pelk::sim::FrameworkThreads::drain();
    QCoreApplication::sendPostedEvents();
    pelk::sim::FrameworkThreads::drain();
    QCoreApplication::sendPostedEvents();
}

// Reads the display texts from top to bottom, so one string comparison checks content, row count
// and order together. An empty table gives an empty string.
QString column(const QAbstractItemModel& model, int c)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.index(r, c).data().toString();
    return out.join(QLatin1Char(','));
}

// Icons have no useful equality of their own, so they are compared as pixels. Size and format are
// fixed on both sides; otherwise two equal pictures could differ only in how they are stored.
QImage iconImage(const QVariant& v)
{
    return qvariant_cast<QIcon>(v).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Takes the same way through QIcon as iconImage, so any scaling to 16 by 16 affects the expected
// and the actual picture alike.
QImage fileImage(const QString& name)
{
    return QIcon(kIconDir + name).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The alerts that reach the queue until it has been quiet for a moment.
QList<Oxa_Alert> alertsRaised(QSignalSpy& spy, int atLeast)
{
    // Waits in steps of 100 ms, at most 5 seconds, and goes on as soon as enough signals are in.
    // With atLeast 0 the loop is skipped and only the quiet period remains, which is how a test
    // shows that no alert came. The spy is not emptied, so a later call with the same spy returns
    // the earlier alerts again.
    for (int i = 0; i < 50 && spy.count() < atLeast; ++i)
        spy.wait(100);
    spy.wait(150); // and nothing more
    QList<Oxa_Alert> out;
    for (const auto& args : spy)
        out << qvariant_cast<Oxa_Alert>(args.at(0));
    return out;
}

// Keeps the last notification and whether it came on a framework thread. The object itself is a
// plain field written by that thread, so a test must let the threads drain, as settle does, before
// it reads it.
class RecordingListener : public inventory::Oxa_InventoryModelListener
{
public:
    void inventoryNotification(const java::lang::Object& notification) override
    {
        received = notification;
        onFrameworkThread = pelk::sim::FrameworkThreads::isFrameworkThread();
    }
    java::lang::Object received;
    std::atomic<bool> onFrameworkThread{false};
};

} // namespace

// Each test fills the simulated inventory, builds a model on it, changes something and calls
// settle, which carries the change from the framework threads through posted events into the
// model; then it checks rows, signals, alerts or the journal. The simulator, the journal, the
// alert queue and the explorer options are shared by all tests, so init puts them back before each
// one. The channel group IDs are made anew there too and must not be kept from one test to the
// next. Slots ending in _data supply the rows for the slot of the same name.
class tst_Oxa_InventoryModel : public QObject
{
    Q_OBJECT

    Inventory::AutomationID m_vds, m_gfx, m_plain;

private Q_SLOTS:
    void initTestCase()
    {
        // A zone away from UTC, so that a date shown in UTC instead of local time shows.
        qputenv("TZ", "Asia/Kolkata");
        // Makes the C library take up the zone just written to the environment. It has to happen
        // before any test converts a time.
        tzset();
        Oxa_Resource::setResourcePath(QStringLiteral(OXA_TEST_SOURCE_DIR "/resources/"));
        // The station runs for the whole test class, not per test; cleanupTestCase is its
        // counterpart, while init only resets the inventory inside it.
        pelk::sim::Station::start("TEST", 2);
    }

    void cleanupTestCase() { pelk::sim::Station::stop(); }

    // The order matters. The reset comes before the groups are added, because it would otherwise
    // discard them, and the alert queue is cleared only after settle, so that alerts raised by the
    // reset itself do not count in the test. The warning option is set again because a test that
    // fails halfway may leave it off.
    void init()
    {
        Inventory::reset();
        pelk::sim::Journal::clear();
        // The three devices are what the availability texts count, as in "2 of 3 devices". Of the
        // three groups only this one passes true as the last argument, and it is the only one for
        // which the tests expect supportsRefreshMetadata to answer true.
        m_vds = Inventory::addChannelGroup("VDS", 3, false, true);
        pelk::sim::InventoryGroupCapabilities graphicsCaps;
        // The capabilities not named here keep their defaults. That is why the tests expect GFX to
        // refuse renaming and transfer status but still to support delete protection.
        graphicsCaps.rename = false;
        graphicsCaps.renameSlug = false;
        graphicsCaps.transferStatus = false;
        m_gfx = Inventory::addChannelGroup("GFX", 2, true, false, graphicsCaps);
        m_plain = Inventory::addChannelGroup("SRV", 1, false, false);
        settle();
        Oxa_AlertQueue::getInstance().clear();
        inventory::explorer::Oxa_InventoryExplorerOptionsProvider::instance().setOption(
            "inventoryexplorer/showwarnings", true);
    }

    // A model that was built but not initialized has to answer every query neutrally and let no
    // command through to the inventory, rather than fail on the missing connection.
    void shouldAnswerAsEmptyBeforeInitialize()
    {
        Inventory::addMedia(clip("CLIP1", "FIRE VO"));
        Oxa_InventoryModel model(QStringLiteral("*"), nullptr);
        Tester tester(&model, Tester::FailureReportingMode::QtTest);
        // Done before the first check, to show that building the model alone starts no load that
        // would arrive a little later.
        settle();
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.data(model.index(0, 3)).isValid());
        QVERIFY(!model.data(QModelIndex(), Qt::DecorationRole).isValid());
        QCOMPARE(model.getCompositeProtection(0), -1);
        QVERIFY(model.getChannelGroupID(0) == xmog_null);
        QVERIFY(model.getMediaItem(0) == xmog_null);
        QVERIFY(!model.supportsDelete(m_vds));
        QVERIFY(!model.supportsDeleteProtect(m_vds));
        QVERIFY(!model.supportsRename(m_vds));
        QVERIFY(!model.supportsRenameSlug(m_vds));
        QVERIFY(!model.supportsSetTransferStatus(m_vds));
        auto ids = java::util::ArrayList::create();
        ids.add(util::toJavaString("CLIP1"));
        auto groups = java::util::ArrayList::create();
        // From here on come commands that would leave a trace if they got through: a journal
        // entry, or a media count of 0 instead of 1 after the deletion. Both are checked at the
        // end.
        model.setSearchString("FIRE", 3);
        model.deleteItems(ids, groups);
        model.renameItem("CLIP1", "CLIP9", "", m_vds);
        model.setTransferStatus(ids, groups, true);
        settle();
        QVERIFY(pelk::sim::Journal::entries("inventory").empty());
        QCOMPARE(Inventory::mediaCount(), 1);
    }

    // The media are added in an order that differs from the slug order, and CLIP2 comes before
    // CLIP1, so neither the order of arrival nor the ID can produce the expected column by chance.
    void shouldListTheInventorySortedBySlugOnceTheChangesAreApplied()
    {
        Inventory::addMedia(clip("CLIP2", "weather sot"));
        Inventory::addMedia(clip("CLIP1", "FIRE VO"));
        Inventory::addMedia(graphics("CG1", "LOWER THIRD"));
        Oxa_InventoryModel model(QVector<QString>{QStringLiteral("VDS"), QStringLiteral("GFX")}, nullptr);
        Tester tester(&model, Tester::FailureReportingMode::QtTest);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.initialize();
        QCOMPARE(model.rowCount(), 0); // nothing until the GUI thread applies the load
        settle();
        // The first load reaches the views as one model reset, not as a row insertion for each
        // item.
        QCOMPARE(reset.count(), 1);
        QCOMPARE(column(model, 3), QStringLiteral("FIRE VO,LOWER THIRD,weather sot"));
        QCOMPARE(pelk::sim::Journal::entries("inventory"), std::vector<std::string>{"start(VDS, GFX)"});

        // A source the model does not list stays out.
        Inventory::addMedia(clip("CLIP3", "AAA", "SRV"));
        settle();
        QCOMPARE(model.rowCount(), 3);
    }

    void shouldBeAFlatTableOfNineColumns()
    {
        Inventory::addMedia(clip("CLIP1", "FIRE VO"));
        Oxa_InventoryModel model(QStringLiteral("*"), nullptr);
        Tester tester(&model, Tester::FailureReportingMode::QtTest);
        model.initialize();
        settle();
        const QModelIndex first = model.index(0, 0);
        QVERIFY(first.isValid());
        // A valid parent has no child rows, which is what makes the table flat for a tree view.
        // The column count, in contrast, is the same 9 for any parent.
        QCOMPARE(model.rowCount(first), 0);
        QCOMPARE(model.columnCount(), 9);
        QCOMPARE(model.columnCount(first), 9);
        QVERIFY(!model.parent(first).isValid());
        QVERIFY(!model.index(1, 0).isValid());
        // The columns run from 0 to 8, so 9 is the first one outside, just as row 1 is the first
        // one outside a table with a single row.
        QVERIFY(!model.index(0, 9).isValid());
        QVERIFY(!model.index(0, 0, first).isValid());
        // The flags are compared as a whole: an item that became editable or accepted drops would
        // fail here as well.
        QCOMPARE(model.flags(first), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
        QCOMPARE(model.flags(model.index(0, 8)), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
        // Nothing outside the rows can be dragged, and the invalid index names no row to ask for.
        QCOMPARE(model.flags(QModelIndex()), Qt::ItemFlags());
        QVERIFY(!model.data(QModelIndex()).isValid());
        QVERIFY(!model.data(QModelIndex(), Qt::ToolTipRole).isValid());
        QCOMPARE(model.mimeTypes(), QStringList{"com.pelk.automation.framework.device.inventory/InventoryObject"});
    }

    void shouldGiveHeaderTexts_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<QVariant>("text");
        QTest::newRow("status") << 0 << QVariant(QStringLiteral("        "));
        // Column 1 exists but has no text, so it gives an invalid value like section 9, which lies
        // outside the table. The two cases look the same to a caller.
        QTest::newRow("protection") << 1 << QVariant();
        QTest::newRow("id") << 2 << QVariant(QStringLiteral("ID"));
        QTest::newRow("slug") << 3 << QVariant(QStringLiteral("SLUG"));
        QTest::newRow("duration") << 4 << QVariant(QStringLiteral("DURATION"));
        QTest::newRow("format") << 5 << QVariant(QStringLiteral("FORMAT"));
        QTest::newRow("last modified") << 6 << QVariant(QStringLiteral("LAST MODIFIED"));
        QTest::newRow("channel group") << 7 << QVariant(QStringLiteral("CHANNEL GROUP"));
        QTest::newRow("ripple groups") << 8 << QVariant(QStringLiteral("RIPPLE GROUPS"));
        QTest::newRow("past the end") << 9 << QVariant();
    }

    void shouldGiveHeaderTexts()
    {
        QFETCH(int, section);
        QFETCH(QVariant, text);
        // The model is not initialized on purpose: the header texts must not depend on a load. The
        // orientation is not told apart either, so a vertical header gets the same texts.
        Oxa_InventoryModel model(QStringLiteral("*"), nullptr);
        QCOMPARE(model.headerData(section, Qt::Horizontal), text);
        QCOMPARE(model.headerData(section, Qt::Vertical), text);
        QVERIFY(!model.headerData(section, Qt::Horizontal, Qt::ToolTipRole).isValid());
        QVERIFY(!model.headerData(section, Qt::Horizontal, Qt::DecorationRole).isValid());
    }

    // The first column picks one of the media variants that the test builds, so a row here can
    // only be understood together with those. "full" is on all three devices and protected on all
    // three; "partial", "transferring" and "anonymous" change single fields of it.
    void shouldAnswerEveryRoleOfEveryColumn_data()
    {
        QTest::addColumn<QString>("media");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("expected"); // a QString ending in ".png" names the icon file
        const int user = Qt::UserRole;
        QTest::newRow("id") << "full" << 2 << int(Qt::DisplayRole) << QVariant("CLIP1");
        QTest::newRow("id as edit") << "full" << 2 << int(Qt::EditRole) << QVariant("CLIP1");
        QTest::newRow("slug") << "full" << 3 << int(Qt::DisplayRole) << QVariant("FIRE VO");
        // Drop-frame timecode leaves out two frame numbers at each minute except every tenth. The
        // 2262 frames pass one such minute, so they are numbered as 2264, which is 75 times 30
        // plus 14: one minute, 15 seconds, frame 14.
        QTest::newRow("drop-frame duration") << "full" << 4 << int(Qt::DisplayRole) << QVariant("00:01:15;14");
        QTest::newRow("format") << "full" << 5 << int(Qt::DisplayRole) << QVariant("1080i59.94");
        QTest::newRow("last modified, seconds only")
            << "full" << 6 << int(Qt::DisplayRole) << QVariant(QDateTime::fromSecsSinceEpoch(1766400000));
        QTest::newRow("channel group") << "full" << 7 << int(Qt::DisplayRole) << QVariant("VDS");
        QTest::newRow("ripple groups") << "full" << 8 << int(Qt::DisplayRole) << QVariant("RIPPLE A, RIPPLE B");
        // A missing ID becomes the visible text "null!", not an empty cell. A missing date, in
        // contrast, is a value of the date type that holds no valid date, so the column keeps its
        // type.
        QTest::newRow("null cell") << "anonymous" << 2 << int(Qt::DisplayRole) << QVariant("null!");
        QTest::newRow("null date") << "anonymous" << 6 << int(Qt::DisplayRole) << QVariant(QDateTime());
        QTest::newRow("fully available icon") << "full" << 0 << int(Qt::DecorationRole) << QVariant("availableonall.png");
        QTest::newRow("partially available icon")
            << "partial" << 0 << int(Qt::DecorationRole) << QVariant("availableonsome.png");
        // This clip is on one of three devices only, so without the transfer it would show the
        // icon for partial availability. The transfer changes only the icon: the tool tip row for
        // the same media still expects "Partially available".
        QTest::newRow("transfer wins over availability")
            << "transferring" << 0 << int(Qt::DecorationRole) << QVariant("transferring.png");
        QTest::newRow("fully protected icon") << "full" << 1 << int(Qt::DecorationRole) << QVariant("protectedonall.png");
        QTest::newRow("partially protected icon")
            << "partial" << 1 << int(Qt::DecorationRole) << QVariant("protectedonsome.png");
        QTest::newRow("unprotected: no icon") << "transferring" << 1 << int(Qt::DecorationRole) << QVariant();
        QTest::newRow("no icon elsewhere") << "full" << 3 << int(Qt::DecorationRole) << QVariant();
        QTest::newRow("fully available tip") << "full" << 0 << int(Qt::ToolTipRole) << QVariant("Fully available");
        QTest::newRow("partially available tip")
            << "transferring" << 0 << int(Qt::ToolTipRole) << QVariant("Partially available");
        QTest::newRow("mismatch tip") << "partial" << 0 << int(Qt::ToolTipRole)
                                      << QVariant("Partially available -- MobID or duration mismatch?");
        QTest::newRow("fully protected tip") << "full" << 1 << int(Qt::ToolTipRole) << QVariant("Fully protected");
        QTest::newRow("partially protected tip")
            << "partial" << 1 << int(Qt::ToolTipRole) << QVariant("Partially protected");
        QTest::newRow("unprotected tip") << "transferring" << 1 << int(Qt::ToolTipRole) << QVariant("Unprotected");
        QTest::newRow("no tip elsewhere") << "full" << 2 << int(Qt::ToolTipRole) << QVariant();
        // The meaning of the first user role depends on the column: on the status column it is a
        // flag of 0 or 1, on the protection column it is 1 for all devices, 0 for some and -1 for
        // none. Code that reads it must therefore know the column.
        QTest::newRow("partial flag") << "partial" << 0 << user << QVariant(1);
        QTest::newRow("no partial flag") << "full" << 0 << user << QVariant(0);
        QTest::newRow("protection value, full") << "full" << 1 << user << QVariant(1);
        QTest::newRow("protection value, partial") << "partial" << 1 << user << QVariant(0);
        QTest::newRow("protection value, none") << "transferring" << 1 << user << QVariant(-1);
        QTest::newRow("mismatch flag") << "partial" << 0 << user + 1 << QVariant(1);
        QTest::newRow("no mismatch flag") << "full" << 0 << user + 1 << QVariant(0);
        QTest::newRow("mismatch only on status") << "partial" << 1 << user + 1 << QVariant();
        // The second role after the user role spells out what the icon only hints at, with the
        // devices by name. The remark in brackets appears because this media also has the mismatch
        // set; the same 2 of 3 devices without it give the text without brackets, as the drag test
        // shows.
        QTest::newRow("availability text")
            << "partial" << 0 << user + 2 << QVariant("Available on 2 of 3 devices: VDS-1, VDS-2; missing on VDS-3 "
                                                      "(copies differ in MobID or duration)");
        QTest::newRow("protection text") << "partial" << 1 << user + 2
                                         << QVariant("Protected on 1 of 3 devices: VDS-1");
        QTest::newRow("no text elsewhere") << "full" << 2 << user + 2 << QVariant();
        // The start shows the dropped numbers too: frame 1800 is the first of minute one and gets
        // number 1802, hence 00:01:00;02.
        QTest::newRow("info text on any column")
            << "full" << 7 << user + 3
            << QVariant("Video clip, 1080i59.94, 29.97 fps drop-frame, in 00:01:00;02, duration 00:01:15;14, idle");
        QTest::newRow("unknown role") << "full" << 3 << int(Qt::WhatsThisRole) << QVariant();
    }

    void shouldAnswerEveryRoleOfEveryColumn()
    {
        QFETCH(QString, media);
        QFETCH(int, column);
        QFETCH(int, role);
        QFETCH(QVariant, expected);
        MediaValues v = clip("CLIP1", "FIRE VO");
        v.rippleGroups = {"RIPPLE A", "RIPPLE B"};
        // As many as the group has devices, which makes the clip fully protected. The number of
        // devices holding it is left at its default, which the "full" rows expect to mean all of
        // them.
        v.devicesProtected = 3;
        if (media == "partial") {
            v.devicesHolding = 2;
            v.devicesProtected = 1;
            v.mismatch = true;
        } else if (media == "transferring") {
            v.devicesHolding = 1;
            v.devicesProtected = 0;
            v.transferring = true;
        } else if (media == "anonymous") {
            v.objectId.reset();
            v.lastModifiedMs = -1;
        }
        Inventory::addMedia(v);
        Oxa_InventoryModel model(QStringLiteral("VDS"), nullptr);
        model.initialize();
        settle();
        QCOMPARE(model.rowCount(), 1);
        const QVariant value = model.index(0, column).data(role);
        // The expected value decides how to compare. A text ending in ".png" stands for a picture,
        // so the model has to return an icon and its pixels are checked; any other value is
        // compared directly.
        if (expected.typeId() == QMetaType::QString && expected.toString().endsWith(".png")) {
            QCOMPARE(value.typeId(), QMetaType::QIcon);
            QCOMPARE(iconImage(value), fileImage(expected.toString()));
        } else {
            QCOMPARE(value, expected);
        }
        // A date shows the local time of its instant (the view prints the value's own date and time).
        if (expected.typeId() == QMetaType::QDateTime && expected.toDateTime().isValid()) {
            // Two date values are equal if they mean the same instant, so the comparison above
            // would accept one kept in UTC. The parts differ, though: second 1766400000 is 10:40
            // in UTC and 16:10 in the zone set by initTestCase, and the view prints the parts.
            const QDateTime local = QDateTime::fromSecsSinceEpoch(1766400000);
            QCOMPARE(value.toDateTime().date(), local.date());
            QCOMPARE(value.toDateTime().time(), local.time());
        }
    }

    void shouldSwitchThePartialAvailabilityIconWithTheWarningOption()
    {
        MediaValues v = clip("CLIP1", "FIRE VO");
        // One of three devices, which is the case where the option makes a difference between the
        // two icons.
        v.devicesHolding = 1;
        Inventory::addMedia(v);
        Oxa_InventoryModel model(QStringLiteral("VDS"), nullptr);
        model.initialize();
        settle();
        auto& options = inventory::explorer::Oxa_InventoryExplorerOptionsProvider::instance();
        QCOMPARE(iconImage(model.index(0, 0).data(Qt::DecorationRole)), fileImage("availableonsome.png"));
        options.setOption("inventoryexplorer/showwarnings", false);
        // Read at each decoration: the next repaint shows the plain cubes, without any model signal.
        QCOMPARE(iconImage(model.index(0, 0).data(Qt::DecorationRole)), fileImage("cubes.png"));
        // Switching back shows that the model keeps no icon from the earlier reading. It also
        // leaves the shared option as init expects it.
        options.setOption("inventoryexplorer/showwarnings", true);
        QCOMPARE(iconImage(model.index(0, 0).data(Qt::DecorationRole)), fileImage("availableonsome.png"));
    }

    void shouldDragRowsAsInventoryRecords()
    {
        MediaValues v = clip("CLIP1", "FIRE VO");
        v.devicesHolding = 2;
        Inventory::addMedia(v);
        // A clip without drop-frame and with another rate, to check that both entries of the
        // dragged record follow the media and are not constants.
        MediaValues pal = clip("CLIP2", "HARBOUR PKG");
        pal.format = 1;
        pal.frameRate = "25";
        pal.dropFrame = false;
        Inventory::addMedia(pal);
        Inventory::addMedia(graphics("CG1", "LOWER THIRD"));
        MediaValues anonymous = clip("", "ZZ NO ID");
        anonymous.objectId.reset();
        Inventory::addMedia(anonymous);
        Oxa_InventoryModel model(QStringLiteral("*"), nullptr);
        model.initialize();
        settle();
        QCOMPARE(column(model, 3), QStringLiteral("FIRE VO,HARBOUR PKG,LOWER THIRD,ZZ NO ID"));

        // No indexes give a null pointer instead of an empty drag, so a caller has to check the
        // result.
        QVERIFY(model.mimeData({}) == nullptr);

        // A whole selected row counts once; the rows come in the order given.
        QModelIndexList indexes;
        // Twelve indexes name four rows, three cells each, as a view passes them for whole
        // selected rows. Four records must come out, and row 2 first: the order of the indexes
        // counts, not the order in the table.
        for (int r : {2, 0, 1, 3})
            for (int c : {0, 3, 5})
                indexes << model.index(r, c);
        // The caller owns the returned object, so it is put into a smart pointer at once.
        std::unique_ptr<QMimeData> mime(model.mimeData(indexes));
        QVERIFY(mime);
        QCOMPARE(mime->formats(), QStringList{playlist::mime::INVENTORY_OBJECT});
        playlist::Oxa_NodeRecordList records;
        QVERIFY(playlist::Oxa_RecordListCodec::decode(mime->data(playlist::mime::INVENTORY_OBJECT), &records));
        QCOMPARE(records.size(), 4);
        using Record = playlist::Oxa_NodeRecord;
        // Whole records are compared, so an entry too many fails like a missing one. For graphics
        // that means a style entry, which repeats the slug, and nothing about frame rate or
        // format.
        QCOMPARE(records[0], (Record{{"objectId", "CG1"},
                                     {"channelGroupName", "GFX"},
                                     {"availability", "Available on all 2 devices: GFX-1, GFX-2"},
                                     {"slug", "LOWER THIRD"},
                                     {"style", "LOWER THIRD"}}));
        // The rate 29.97 is carried as the nominal "30", with the drop-frame entry beside it. A
        // receiver that needs the exact timing cannot take it from the rate alone.
        QCOMPARE(records[1], (Record{{"objectId", "CLIP1"},
                                     {"channelGroupName", "VDS"},
                                     {"availability", "Available on 2 of 3 devices: VDS-1, VDS-2; missing on VDS-3"},
                                     {"slug", "FIRE VO"},
                                     {"framerate", "30"},
                                     {"dropframe", "1"},
                                     {"format", "5"}}));
        QCOMPARE(records[2].value("framerate"), QStringLiteral("25"));
        QCOMPARE(records[2].value("dropframe"), QStringLiteral("0"));
        QCOMPARE(records[2].value("format"), QStringLiteral("1"));
        // The text shown for a missing ID also travels in the record, where it looks like any
        // other ID.
        QCOMPARE(records[3].value("objectId"), QStringLiteral("null!"));
        QVERIFY(!records[3].contains("inventoryDropRow")); // a drag source's key, not the model's
    }

    void shouldCutLongTextsForDisplayOnly_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("pairAt"); // where a surrogate pair starts, -1 for none
        QTest::addColumn<int>("shown");  // characters of the display text
        // A text that is cut keeps one character less than the limit and ends in an ellipsis,
        // which makes up the full length. The last two rows place a surrogate pair around that
        // point. Starting at most - 2, its first half would be the last character kept, so the
        // whole pair goes and the result is one shorter; starting at most - 3, it just fits.
        const int most = Oxa_InventoryModel::kMaxDisplayLength;
        QTest::newRow("as long as a cell shows") << most << -1 << most;
        QTest::newRow("one longer") << most + 1 << -1 << most;
        QTest::newRow("two million") << 2000000 << -1 << most;
        QTest::newRow("a pair across the cut") << 3000 << most - 2 << most - 1;
        QTest::newRow("a pair before the cut") << 3000 << most - 3 << most;
    }

    void shouldCutLongTextsForDisplayOnly()
    {
        QFETCH(int, length);
        QFETCH(int, pairAt);
        QFETCH(int, shown);
        QString slug(length, QLatin1Char('S'));
        // The four bytes are one character that takes two UTF-16 units. It replaces two letters,
        // so the length stays what the row asked for.
        if (pairAt >= 0)
            slug.replace(pairAt, 2, QString::fromUtf8("\xF0\x9F\x8E\xAC"));
        // The ID is longer than the limit in every row as well, so the checks on the edit role and
        // on the dragged record cover a second long text.
        const QString id = QStringLiteral("CLIP") + QString(length, QLatin1Char('9'));
        Inventory::addMedia(clip(id.toStdString(), slug.toStdString()));
        Oxa_InventoryModel model(QStringLiteral("VDS"), nullptr);
        model.initialize();
        settle();
        const QString display = model.index(0, Oxa_InventoryModel::SlugColumn).data().toString();
        QCOMPARE(display.size(), shown);
        // The last character is left out because it is the ellipsis whenever the text was cut.
        QCOMPARE(display.left(shown - 1), slug.left(shown - 1));
        QCOMPARE(display.endsWith(QChar(0x2026)), length > Oxa_InventoryModel::kMaxDisplayLength);
        // Looks at the character before the last one, where half a pair would be left if the cut
        // went through it.
        QVERIFY(!display.at(shown - 2).isHighSurrogate());
        // The edit role is how code gets at the real text: what it reads from the display role may
        // be shortened.
        QCOMPARE(model.index(0, Oxa_InventoryModel::SlugColumn).data(Qt::EditRole).toString(), slug);
        QCOMPARE(model.index(0, Oxa_InventoryModel::IdColumn).data(Qt::EditRole).toString(), id);

        // A dragged record carries the whole texts.
        std::unique_ptr<QMimeData> mime(model.mimeData({model.index(0, 0)}));
        const auto records = playlist::Oxa_RecordListCodec::decode(mime->data(playlist::mime::INVENTORY_OBJECT));
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].value("slug"), slug);
        QCOMPARE(records[0].value("objectId"), id);
    }

    void shouldApplyEachPendingNotificationOnTheGuiThread()
    {
        Inventory::addMedia(clip("CLIP1", "FIRE VO"));
        Oxa_InventoryModel model(QStringLiteral("*"), nullptr);
        Tester tester(&model, Tester::FailureReportingMode::QtTest);
        model.initialize();
        settle();
        // The counters cover the whole process and are not known to start at zero, so the test
        // works with differences to these two values.
        const long long applies = Inventory::applyCount();
        const long long empty = Inventory::emptyApplyCount();
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        Inventory::addMedia(clip("CLIP2", "BRIDGE SOT"));
        // The framework tells of waiting changes once more before the GUI thread runs: the model does
        // not coalesce, each notification gets its apply.
        Inventory::announceChangesAgain();
        Inventory::addMedia(clip("CLIP3", "SCHOOL VO"));
        // Only half of settle: the framework threads finish, but the events stay undelivered. This
        // is the moment at which the model must still be unchanged.
        pelk::sim::FrameworkThreads::drain();
        // Posted, not applied: the framework thread touches no Qt model.
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(inserted.count(), 0);
        QCoreApplication::sendPostedEvents();
        // Three calls led to two notifications, because the third media arrived while a change was
        // still waiting and was not announced again. The first apply takes both media and emits
        // one insertion for each; the second, from the repeated announcement, finds nothing.
        QCOMPARE(Inventory::applyCount() - applies, 2);
        QCOMPARE(Inventory::emptyApplyCount() - empty, 1); // the first apply took both changes
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(column(model, 3), QStringLiteral("BRIDGE SOT,FIRE VO,SCHOOL VO"));

        // Changes made before the GUI thread applies them are told of once: no apply finds nothing.
        Inventory::addMedia(clip("CLIP4", "TRAFFIC"));
        Inventory::removeMedia("CLIP1");
        Inventory::updateMedia("CLIP2", [](MediaValues& v) { v.transferring = true; });
        // Four changes in a row, the search included, and still only one more apply: the total
        // goes from 2 to 3 and the number of empty ones stays at 1.
        model.setSearchString("", 0);
        settle();
        QCOMPARE(Inventory::applyCount() - applies, 3);
        QCOMPARE(Inventory::emptyApplyCount() - empty, 1);
        QCOMPARE(column(model, 3), QStringLiteral("BRIDGE SOT,SCHOOL VO,TRAFFIC"));
        // And a change made after an apply is told of again.
        Inventory::removeMedia("CLIP4");
        settle();
        QCOMPARE(Inventory::applyCount() - applies, 4);
        QCOMPARE(column(model, 3), QStringLiteral("BRIDGE SOT,SCHOOL VO"));

        // Another event of the same type is not a change notification.
        QEvent other(QEvent::User);
        // sendEvent delivers at once, so the counter can be read without settling. The model must
        // tell its own notification from a foreign event by more than the event type.
        QCoreApplication::sendEvent(&model, &other);
        QCOMPARE(Inventory::applyCount() - applies, 4);
    }

    void shouldFollowChangesWithRowSignals()
    {
        Inventory::addMedia(clip("CLIP1", "FIRE VO"));
        Inventory::addMedia(clip("CLIP2", "HARBOUR PKG"));
        Inventory::addMedia(clip("CLIP3", "STORM LIVE"));
        Oxa_InventoryModel model(QStringLiteral("*"), nullptr);
        Tester tester(&model, Tester::FailureReportingMode::QtTest);
        model.initialize();
        settle();
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        Inventory::updateMedia("CLIP2", [](MediaValues& v) { v.transferring = true; });
        settle();
        // One signal covers the whole row, from column 0 to column 8, since a change of state may
        // alter several cells.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(1, 0));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(1, 8));
        QCOMPARE(iconImage(model.index(1, 0).data(Qt::DecorationRole)), fileImage("transferring.png"));

        // A new slug moves the row.
        Inventory::updateMedia("CLIP1", [](MediaValues& v) { v.slug = "WEATHER VO"; });
        settle();
        QCOMPARE(column(model, 3), QStringLiteral("HARBOUR PKG,STORM LIVE,WEATHER VO"));

        Inventory::removeMedia("CLIP3");
        settle();
        // The move is told as a removal and an insertion, not as a row move. Persistent indexes to
        // a renamed item, and with them a view's selection, do not follow it to its new place.
        QCOMPARE(removed.count(), 2); // the move and the removal
        QCOMPARE(column(model, 2), QStringLiteral("CLIP2,CLIP1"));

        // The number names the column that is searched: 3 for the slug, 2 for the ID. The
        // lower-case text finds "WEATHER VO", so case is ignored. The result comes as a model
        // reset, and an empty text brings all rows back.
        model.setSearchString("weather", 3);
        QCOMPARE(model.rowCount(), 2); // applied on the GUI thread, later
        settle();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(column(model, 2), QStringLiteral("CLIP1"));
        model.setSearchString("clip2", 2);
        settle();
        QCOMPARE(column(model, 2), QStringLiteral("CLIP2"));
        model.setSearchString("", 0);
        settle();
        QCOMPARE(column(model, 2), QStringLiteral("CLIP2,CLIP1"));
        const auto journal = pelk::sim::Journal::entries("inventory");
        QVERIFY(std::find(journal.begin(), journal.end(), "setSearchString(weather, 3)") != journal.end());
    }

    // Indexes name the rows the views were told of, and no others, whatever change came last.
    void shouldMakeIndexesForTheRowsShownAfterEachChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("rows");
        QTest::newRow("a media added") << "add" << 4;
        QTest::newRow("a media removed") << "remove" << 2;
        QTest::newRow("a media renamed, moving its row") << "rename" << 3;
        QTest::newRow("a search") << "search" << 1;
    }

    void shouldMakeIndexesForTheRowsShownAfterEachChange()
    {
        QFETCH(QString, change);
        QFETCH(int, rows);
        Inventory::addMedia(clip("CLIP1", "FIRE VO"));
        Inventory::addMedia(clip("CLIP2", "HARBOUR PKG"));
        Inventory::addMedia(clip("CLIP3", "STORM LIVE"));
        Oxa_InventoryModel model(QStringLiteral("*"), nullptr);
        model.initialize();
        QVERIFY(!model.index(0, 0).isValid()); // nothing shown before the load is applied
        settle();
        QVERIFY(model.index(2, 8).isValid());
        if (change == "add")
            Inventory::addMedia(clip("CLIP4", "ZOO"));
        else if (change == "remove")
            Inventory::removeMedia("CLIP3");
        else if (change == "rename")
            Inventory::updateMedia("CLIP1", [](MediaValues& v) { v.slug = "WEATHER VO"; });
        else
            model.setSearchString("harbour", 3);
        settle();
        QCOMPARE(model.rowCount(), rows);
        QVERIFY(model.index(rows - 1, 0).isValid());
        QVERIFY(model.index(rows - 1, 8).isValid());
        // The row just past the end matters most after a removal: index(2, 0) was valid a moment
        // ago and must not be any more. The row before it has to remain usable up to its last
        // column.
        QVERIFY(!model.index(rows, 0).isValid());
        QVERIFY(!model.index(-1, 0).isValid());
        QCOMPARE(model.index(rows - 1, 3).data().toString(),
                 column(model, 3).split(QLatin1Char(',')).value(rows - 1));
    }

    void shouldAlertWhenDeletingActiveItems()
    {
        MediaValues playing = clip("CLIP1", "FIRE VO");
        playing.state = MediaState::Playing;
        MediaValues cued = clip("CLIP2", "HARBOUR PKG");
        cued.state = MediaState::Cued;
        Inventory::addMedia(playing);
        Inventory::addMedia(cued);
        Inventory::addMedia(clip("CLIP3", "STORM LIVE"));
        Oxa_InventoryModel model(QStringLiteral("*"), nullptr);
        model.initialize();
        settle();
        QSignalSpy inserted(&Oxa_AlertQueue::getInstance(), &Oxa_AlertQueue::inserted);

        // The two lists belong together by position: the item at one place is looked for in the
        // channel group at the same place, so both must grow in step.
        auto ids = java::util::ArrayList::create();
        auto groups = java::util::ArrayList::create();
        ids.add(util::toJavaString("CLIP3"));
        groups.add(m_vds);
        model.deleteItems(ids, groups);
        settle();
        QCOMPARE(column(model, 2), QStringLiteral("CLIP1,CLIP2"));
        QVERIFY(alertsRaised(inserted, 0).isEmpty()); // an empty list of failures tells nothing

        // The lists are not emptied, so CLIP3, already deleted, is passed a second time. The alert
        // expected below names only the two active items: an ID that is gone is not reported as a
        // failure.
        for (const char* id : {"CLIP1", "CLIP2"}) {
            ids.add(util::toJavaString(id));
            groups.add(m_vds);
        }
        model.deleteItems(ids, groups);
        settle();
        const auto alerts = alertsRaised(inserted, 1);
        // One alert for the whole command, with one line for each refused item, rather than an
        // alert for each.
        QCOMPARE(alerts.size(), 1);
        const Oxa_Alert& a = alerts.at(0);
        QCOMPARE(a.getLevel(), Oxa_Alert::WARNING);
        QCOMPARE(a.getDisplayType(), Oxa_Alert::WARNING);
        QCOMPARE(a.getTitle(), QStringLiteral("Cannot delete inventory item that is cued, playing, paused, or done."));
        QCOMPARE(a.getText(), QStringLiteral("Item(s):\nCLIP1\nCLIP2\n"));
        // The log message begins with the alert's own number, which depends on the alerts raised
        // before. It is therefore taken from the alert and not written out here.
        QCOMPARE(a.getEnglishLogMessage(),
                 QStringLiteral("Alert %1: Cannot delete the following inventory item(s) since they are in an active "
                                "state.")
                     .arg(a.getMessageIndex()));
        QVERIFY(a.getCause() == xmog_null);
        QCOMPARE(model.rowCount(), 2);
    }

    void shouldAlertWhenRenamingAnActiveItem()
    {
        MediaValues paused = clip("CLIP1", "FIRE VO");
        paused.state = MediaState::Paused;
        Inventory::addMedia(paused);
        Inventory::addMedia(clip("CLIP2", "HARBOUR PKG"));
        Oxa_InventoryModel model(QStringLiteral("*"), nullptr);
        model.initialize();
        settle();
        QSignalSpy inserted(&Oxa_AlertQueue::getInstance(), &Oxa_AlertQueue::inserted);

        // An empty slug gives the default slug, the new ID.
        model.renameItem("CLIP2", "CLIP20", "", m_vds);
        settle();
        // The new slug "CLIP20" sorts before "FIRE VO", so the renamed item also moves from the
        // second row to the first.
        QCOMPARE(column(model, 2), QStringLiteral("CLIP20,CLIP1"));
        QCOMPARE(column(model, 3), QStringLiteral("CLIP20,FIRE VO"));

        model.renameItem("CLIP1", "CLIP10", "NEW SLUG", m_vds);
        settle();
        const auto alerts = alertsRaised(inserted, 1);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts[0].getLevel(), Oxa_Alert::WARNING);
        QCOMPARE(alerts[0].getDisplayType(), Oxa_Alert::WARNING);
        QCOMPARE(alerts[0].getTitle(),
                 QStringLiteral("Cannot rename inventory item because it was cued, playing, paused, or done."));
        // The alert names the old ID only; neither the refused ID nor the refused slug appears,
        // and the table checked at the end is unchanged.
        QCOMPARE(alerts[0].getText(), QStringLiteral("CLIP1"));
        QCOMPARE(alerts[0].getEnglishLogMessage(),
                 QStringLiteral("Alert %1: Cannot rename the following inventory item since it is in an active state.")
                     .arg(alerts[0].getMessageIndex()));
        QCOMPARE(column(model, 2), QStringLiteral("CLIP20,CLIP1"));
    }

    void shouldAlertServiceAvailabilityChanges()
    {
        Inventory::addMedia(clip("CLIP1", "FIRE VO"));
        Oxa_InventoryModel model(QStringLiteral("*"), nullptr);
        Tester tester(&model, Tester::FailureReportingMode::QtTest);
        model.initialize();
        settle();
        QSignalSpy inserted(&Oxa_AlertQueue::getInstance(), &Oxa_AlertQueue::inserted);
        // Each state is reported twice, yet three alerts are expected: being unavailable is told
        // every time, being available only when it follows an absence.
        for (bool available : {false, false, true, true}) {
            Inventory::setServiceAvailable(available);
            settle();
        }
        const auto alerts = alertsRaised(inserted, 3);
        QCOMPARE(alerts.size(), 3);
        for (int i : {0, 1}) {
            QCOMPARE(alerts[i].getLevel(), Oxa_Alert::WARNING);
            QCOMPARE(alerts[i].getDisplayType(), Oxa_Alert::WARNING);
            QCOMPARE(alerts[i].getTitle(), QStringLiteral("Inventory Manager Service is unavailable."));
            QCOMPARE(alerts[i].getText(),
                     QStringLiteral("Playability changes will not be reported until the service is running again."));
            // No English text of its own: the log line is the alert's text, or only its number outside English.
            const QString log = alerts[i].getEnglishLogMessage();
            QVERIFY2(log == alerts[i].getAltLogMessage()
                         || log == QStringLiteral("Alert %1").arg(alerts[i].getMessageIndex()),
                     qPrintable(log));
        }
        // Level and display type are separate things. The return of the service has the critical
        // level but is displayed as a success, so code that picks a colour or an icon must not go
        // by the level.
        QCOMPARE(alerts[2].getLevel(), Oxa_Alert::CRITICAL);
        QCOMPARE(alerts[2].getDisplayType(), Oxa_Alert::SUCCESS);
        QCOMPARE(alerts[2].getTitle(), QStringLiteral("Inventory Manager Service is available."));
        QCOMPARE(alerts[2].getText(), QStringLiteral("The Inventory Manager Service is available."));
        QCOMPARE(alerts[2].getEnglishLogMessage(),
                 QStringLiteral("Alert %1: The Inventory Manager Service is available.").arg(alerts[2].getMessageIndex()));
    }

    void shouldCatchUpWithChangesMadeWhileTheServiceWasAway()
    {
        Inventory::addMedia(clip("CLIP1", "FIRE VO"));
        Oxa_InventoryModel model(QStringLiteral("*"), nullptr);
        Tester tester(&model, Tester::FailureReportingMode::QtTest);
        model.initialize();
        settle();
        // Both a new and a removed media fall into the absence, so the model cannot catch up by
        // adding rows alone.
        Inventory::setServiceAvailable(false);
        Inventory::addMedia(clip("CLIP2", "HARBOUR PKG"));
        Inventory::removeMedia("CLIP1");
        settle();
        QCOMPARE(column(model, 2), QStringLiteral("CLIP1")); // not reported while the service is away
        Inventory::setServiceAvailable(true);
        settle();
        QCOMPARE(column(model, 2), QStringLiteral("CLIP2"));
    }

    void shouldForwardNotificationsToTheListener()
    {
        // Declared before the model and therefore destroyed after it: the model holds a plain
        // pointer to the listener and may call it for as long as it lives.
        RecordingListener listener;
        Oxa_InventoryModel model(QStringLiteral("*"), &listener);
        model.initialize();
        Oxa_InventoryModel withoutListener(QStringLiteral("*"), nullptr);
        withoutListener.initialize();
        settle();
        const java::lang::Integer notification(42);
        Inventory::forwardNotification(notification);
        settle();
        // Identity is checked, not equality: the listener has to get the very object that was
        // forwarded, not another Integer of 42. The second model, with a null listener, runs
        // beside the first to show that this is allowed.
        QVERIFY(listener.received.isSameObject(notification));
        QVERIFY(listener.onFrameworkThread);
    }

    void shouldPassCommandsAndQueriesThrough()
    {
        Inventory::addMedia(clip("CLIP1", "FIRE VO"));
        Inventory::addMedia(graphics("CG1", "LOWER THIRD"));
        Oxa_InventoryModel model(QStringLiteral("*"), nullptr);
        model.initialize();
        settle();
        QCOMPARE(model.getModelIndex("CLIP1", m_vds), 0);
        // An ID alone does not name an item. The same ID asked for in another group gives -1,
        // which callers must treat as not found.
        QCOMPARE(model.getModelIndex("CLIP1", m_gfx), -1);
        QCOMPARE(model.getModelIndex("CG1", m_gfx), 1);
        QVERIFY(model.getChannelGroupID(1).equals(m_gfx));
        QCOMPARE(pelk::oxa::ui::util::toQString(model.getMediaItem(0).getSlug()), QStringLiteral("FIRE VO"));
        QVERIFY(com::pelk::automation::framework::device::VideoClip::dyna_cast(model.getMediaItem(0)) != xmog_null);
        QCOMPARE(model.getCompositeProtection(0), -1);

        auto ids = java::util::ArrayList::create();
        ids.add(util::toJavaString("CLIP1"));
        auto groups = java::util::ArrayList::create();
        groups.add(m_vds);
        // These three commands are sent one after the other and settled once. Their effects are
        // then checked in the table where they show there, and in the journal for all three.
        model.deleteProtectItems(ids, groups, true);
        model.setTransferStatus(ids, groups, true);
        model.refreshMetadata(ids, groups);
        settle();
        QCOMPARE(model.getCompositeProtection(0), 1);
        // Protection and transfer leave the availability alone: the tip still speaks of the
        // devices while the icon already shows the transfer.
        QCOMPARE(model.index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Fully available"));
        QCOMPARE(iconImage(model.index(0, 0).data(Qt::DecorationRole)), fileImage("transferring.png"));
        const auto journal = pelk::sim::Journal::entries("inventory");
        for (const char* entry : {"deleteProtectItems(CLIP1, true)", "setTransferStatus(CLIP1, true)",
                                  "refreshMetadata(CLIP1)"})
            QVERIFY2(std::find(journal.begin(), journal.end(), entry) != journal.end(), entry);

        // The answers follow the capabilities given to the groups in init, so a change there has
        // to be matched here.
        QVERIFY(model.supportsDelete(m_vds));
        QVERIFY(model.supportsRename(m_vds));
        QVERIFY(!model.supportsRename(m_gfx));
        QVERIFY(!model.supportsRenameSlug(m_gfx));
        QVERIFY(model.supportsDeleteProtect(m_gfx));
        QVERIFY(model.supportsSetTransferStatus(m_vds));
        QVERIFY(!model.supportsSetTransferStatus(m_gfx));
        QVERIFY(model.supportsRefreshMetadata(m_vds));
        QVERIFY(!model.supportsRefreshMetadata(m_gfx));
        QVERIFY(!model.supportsRefreshMetadata(m_plain));
        // A group the provider does not know is not a video disk server, and asking is no failure.
        QVERIFY(!model.supportsRefreshMetadata(Inventory::AutomationID::generate()));
        QVERIFY(!model.supportsRefreshMetadata(Inventory::AutomationID()));
    }

    void shouldGiveDefaultSortOrders_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        const int up = Qt::AscendingOrder;
        const int down = Qt::DescendingOrder;
        // The place in the list is the column number. Status, protection, duration and last
        // modified, columns 0, 1, 4 and 6, start descending; the others start ascending.
        const int orders[] = {down, down, up, up, down, up, down, up, up};
        for (int c = 0; c < 9; ++c)
            QTest::addRow("column %d", c) << c << orders[c];
        // A column outside the table gives ascending instead of failing, on either side of the
        // range.
        QTest::newRow("past the end") << 9 << up;
        QTest::newRow("negative") << -1 << up;
    }

    void shouldGiveDefaultSortOrders()
    {
        QFETCH(int, column);
        QFETCH(int, order);
        QCOMPARE(int(Oxa_InventoryModel::getDefaultSortOrder(column)), order);
    }

    void shouldDetachBeforeDisposingWhileChangesArrive()
    {
        Inventory::populate(300, 3);
        for (int round = 0; round < 5; ++round) {
            // The changes start before the model exists, so that they keep arriving while it
            // initializes and while it is destroyed. The round number as last argument makes the
            // runs differ.
            Inventory::startChanges(2000, 200, static_cast<std::uint32_t>(round));
            auto model = std::make_unique<Oxa_InventoryModel>(QStringLiteral("*"), nullptr);
            model->initialize();
            // Waits 0, 20, 40, 60 and 80 ms, so the destruction meets the stream of changes at
            // different stages, from hardly started to well under way.
            QTest::qWait(20 * round);
            model.reset(); // notifications under way must neither run on a disposed model nor be lost in a crash
            // Delivers what is still queued right after the destruction, so an event that refers
            // to the dead model fails in this round and not somewhere in a later test.
            QCoreApplication::sendPostedEvents();
        }
        Inventory::stopChanges();
        settle();
        const auto journal = pelk::sim::Journal::entries("inventory");
        // Each of the five models must have disposed of its framework side exactly once; a missing
        // or a doubled call changes the count.
        QCOMPARE(std::count(journal.begin(), journal.end(), "dispose"), 5);
    }

    void shouldShowEveryRowAfterAFloodOfChanges()
    {
        Inventory::populate(2000, 11);
        Oxa_InventoryModel model(QStringLiteral("*"), nullptr);
        Tester tester(&model, Tester::FailureReportingMode::QtTest);
        // A view follows every signal (bench_inventory_flood shows one on screen, for the timings).
        QTableView view;
        view.setModel(&model);
        view.resize(800, 400);
        model.initialize();
        Inventory::startChanges(1000, 1000, 5);
        // Read after the flood has started, so only the applies from here on are judged.
        const long long empty = Inventory::emptyApplyCount();
        // Waits with the event loop running, for at most 10 seconds. The applies and the view's
        // updates are thus mixed in among the arriving changes instead of all coming at the end.
        QTRY_VERIFY_WITH_TIMEOUT(!Inventory::changesRunning(), 10000);
        settle();
        // Every apply the flood posted found changes waiting.
        QCOMPARE(Inventory::emptyApplyCount() - empty, 0);
        QCOMPARE(model.rowCount(), Inventory::mediaCount());
        // The sets show whether the same items are present but would hide a row listed twice; the
        // comparison of the row count above catches that.
        std::set<QString> shown, reported;
        for (int r = 0; r < model.rowCount(); ++r)
            shown.insert(model.index(r, 2).data().toString());
        for (const auto& id : Inventory::objectIds())
            reported.insert(QString::fromStdString(id));
        QVERIFY(shown == reported);
        // Neighbours are compared in lower case because the sorting ignores case. Equal slugs may
        // follow each other in either order.
        for (int r = 1; r < model.rowCount(); ++r)
            QVERIFY(model.index(r - 1, 3).data().toString().toLower() <= model.index(r, 3).data().toString().toLower());
    }
};

// With the widgets module in use, this main function creates a full QApplication, which the table
// view and the icon pixmaps need.
QTEST_MAIN(tst_Oxa_InventoryModel)
#include "tst_Oxa_InventoryModel.moc"
