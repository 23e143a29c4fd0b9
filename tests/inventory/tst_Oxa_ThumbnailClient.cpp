// The thumbnail client: requests at high priority, answers decoded on the GUI thread.

#include "inventory/thumbnailclient/Oxa_ThumbnailClient.h"
#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/framework/device/CGInventoryItem.h"
#include "com/pelk/automation/framework/device/VideoClip.h"
#include "java/util/ArrayList.h"
#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/InventorySim.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/PlaylistSim.h"
#include "pelk/sim/Station.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using pelk::oxa::ui::inventory::thumbnailclient::Oxa_ThumbnailClient;
using pelk::oxa::ui::util::toJavaString;
using pelk::sim::Inventory;
using pelk::sim::Thumbnails;
namespace dev = com::pelk::automation::framework::device;
namespace pl = com::pelk::automation::news::framework::playlist;
using com::pelk::automation::news::framework::channel::ChannelGroupProvider;
using com::pelk::automation::news::framework::channel::IChannelGroup;

namespace {

// The entries filed under "thumbnail". Tests take back() as the newest one, so the journal must be
// read after the answer has arrived and before anything else is requested.
std::vector<std::string> thumbnailJournal()
{
    return pelk::sim::Journal::entries("thumbnail");
}

// Java bytes are signed, so each char is carried over bit for bit: the 0xFF that opens a JPEG
// becomes -1. An empty QByteArray gives an array of length zero, which the "empty bytes" row
// depends on.
xmog_java_byte_array bytesOf(const QByteArray& data)
{
    return xmog_java_byte_array(std::vector<signed char>(data.begin(), data.end()));
}

QByteArray jpeg(QColor colour)
{
    QImage image(32, 18, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray out;
    // The buffer writes straight into out, so the encoded bytes are there as soon as the writer
    // has finished and no copy back is needed.
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(image);
    return out;
}

// Like jpeg(), but with a free size, for the tests on scaling and refusing. The picture is a
// single colour, so only its dimensions matter.
QByteArray jpegOfSize(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Low quality keeps the encoded data small. The largest picture asked for, 5600 x 5600, takes
    // about 125 MB as RGB32 before it is compressed.
    writer.setQuality(10);
    writer.write(image);
    return out;
}

// Builds the event the client receives as an answer, without going through the service. The item
// is left null, so the media ID is what the client reports. The caller owns the result:
// postEvent() takes it over, whereas sendEvent() does not and needs a smart pointer around it.
Oxa_ThumbnailClient::ThumbnailEvent* answerFor(const QString& mediaId, QSize asked, const QByteArray& jpegBytes)
{
    return new Oxa_ThumbnailClient::ThumbnailEvent(
        Oxa_ThumbnailClient::IThumbnailRequestCommand(dev::inventory::AutomationDeviceMediaID(toJavaString(mediaId)),
                                                      asked.width(), asked.height()),
        com::pelk::automation::framework::thumbnail::IThumbnail(bytesOf(jpegBytes)), pl::IItem());
}

} // namespace

// Drives the client in two ways: some tests send real requests through the simulated service and
// wait for the signal, others hand it ready-made ThumbnailEvents to control bytes, size and order
// exactly. Everything is observed through receivedThumbnail and the journal. The simulation is
// global state shared by all tests, so init() puts it back before each one.
class tst_Oxa_ThumbnailClient : public QObject
{
    Q_OBJECT

    IChannelGroup m_group;

private Q_SLOTS:
    void initTestCase()
    {
        pelk::sim::Station::start("TEST", 2);
        // QSignalSpy stores signal arguments as QVariants, and the tests read the pixmaps back out
        // of them with value<QPixmap>().
        qRegisterMetaType<QPixmap>();
    }

    void cleanupTestCase() { pelk::sim::Station::stop(); }

    // Runs before every test function and also before every data row. It undoes what single tests
    // change, namely the switched-off service and the varying latency, and empties the journal so
    // that entries belong to the current test.
    void init()
    {
        Inventory::reset();
        pelk::sim::Journal::clear();
        Thumbnails::setServiceAvailable(true);
        Thumbnails::setLatency(5);
        const auto id = Inventory::addChannelGroup("VDS", 2, false, true);
        // The group has to be fetched after the reset, with the ID just handed out. Requests made
        // with it appear in the journal under the name "VDS".
        m_group = ChannelGroupProvider::getInstance().getChannelGroup(id);
    }

    void shouldDeliverADecodedPictureOfTheMediaOnTheGuiThread()
    {
        pelk::sim::MediaValues v;
        v.objectId = "CLIP7";
        v.slug = "HARBOUR PKG";
        v.channelGroup = "VDS";
        Inventory::addMedia(v);
        dev::IAutomationDeviceMediaItem media = dev::VideoClip(
            toJavaString("CLIP7"), toJavaString("HARBOUR PKG"), dev::VideoFormat::getFormat(1),
            com::pelk::workgroup::media::timecode::TimecodeInterval(
                com::pelk::workgroup::media::timecode::Timecode(250, false, toJavaString("25")),
                com::pelk::workgroup::media::timecode::Timecode(500, false, toJavaString("25"))));
        Oxa_ThumbnailClient client;
        QThread* receiver = nullptr;
        // The spy is attached before the request goes out, so no emission can be missed.
        QSignalSpy received(&client, &Oxa_ThumbnailClient::receivedThumbnail);
        connect(&client, &Oxa_ThumbnailClient::receivedThumbnail, this,
                [&receiver] { receiver = QThread::currentThread(); });
        client.requestThumbnail(media, m_group, 160, 90);
        QCOMPARE(received.count(), 0); // the request does not wait for the answer
        // wait() runs the event loop, which lets the answer be delivered. It returns as soon as
        // the signal comes and gives up after 5000 ms.
        QVERIFY(received.wait(5000));
        QCOMPARE(received.count(), 1);
        const auto pixmap = received.at(0).at(0).value<QPixmap>();
        QVERIFY(!pixmap.isNull());
        QCOMPARE(pixmap.size(), QSize(160, 90));
        QCOMPARE(received.at(0).at(1).toString(), QStringLiteral("CLIP7"));
        QCOMPARE(receiver, QThread::currentThread());
        // This overload names no devices, which is journalled as "every device". The overload
        // taking a list is journalled with the list's size instead.
        QCOMPARE(thumbnailJournal().back(), std::string("requestMediaThumbnail(CLIP7, VDS, every device, HIGH, 160, 90)"));
    }

    // For a playlist item the second signal argument is the item's own ID as text, not a media ID.
    // The expected value is therefore computed from the item instead of being written out.
    void shouldCarryThePlaylistItemsIdentifier()
    {
        const auto playlist = pelk::sim::Playlists::createPlaylist({});
        pelk::sim::ItemValues values;
        values.slug = std::string("WEATHER");
        const pl::IItem item = pelk::sim::Playlists::addItem(playlist, values);
        Oxa_ThumbnailClient client;
        QSignalSpy received(&client, &Oxa_ThumbnailClient::receivedThumbnail);
        pl::IItem request = item;
        client.requestThumbnail(request, 64, 36);
        QVERIFY(received.wait(5000));
        QCOMPARE(received.at(0).at(1).toString(),
                 pelk::oxa::ui::util::toQString(item.getID().toString()));
        QVERIFY(!received.at(0).at(0).value<QPixmap>().isNull());
    }

    void shouldPassTheGraphicsListAtHighPriority()
    {
        Oxa_ThumbnailClient client;
        dev::IAutomationDeviceMediaItem media = dev::CGInventoryItem(toJavaString("CG1"), toJavaString("MAP"));
        auto devices = java::util::ArrayList::create();
        // One entry in the list is what makes the journal say "1 devices" below.
        devices.add(toJavaString("GFX-1"));
        java::util::List list = devices;
        QSignalSpy received(&client, &Oxa_ThumbnailClient::receivedThumbnail);
        client.requestCGInventoryThumbnail(media, list, m_group, 80, 45);
        QVERIFY(received.wait(5000));
        QCOMPARE(received.at(0).at(1).toString(), QStringLiteral("CG1"));
        QCOMPARE(thumbnailJournal().back(), std::string("requestMediaThumbnail(CG1, VDS, 1 devices, HIGH, 80, 45)"));
    }

    // Covers all three request calls. With the service off, each must return without sending a
    // request and without emitting anything, not even a null pixmap.
    void shouldAskNothingWhileTheServiceIsUnavailable()
    {
        Thumbnails::setServiceAvailable(false);
        Oxa_ThumbnailClient client;
        QSignalSpy received(&client, &Oxa_ThumbnailClient::receivedThumbnail);
        dev::IAutomationDeviceMediaItem media = dev::CGInventoryItem(toJavaString("CG1"), toJavaString("MAP"));
        client.requestThumbnail(media, m_group, 80, 45);
        java::util::List none;
        client.requestCGInventoryThumbnail(media, none, m_group, 80, 45);
        pelk::sim::ItemValues values;
        values.slug = std::string("WEATHER");
        pl::IItem item = pelk::sim::Playlists::addItem(pelk::sim::Playlists::createPlaylist({}), values);
        client.requestThumbnail(item, 64, 36);
        // Nothing is expected, so this always uses the full 300 ms when the test passes.
        QVERIFY(!received.wait(300));
        // Searching backwards from position 0 can only match at the very start, so this is a
        // "starts with" check. Entries of other kinds are allowed; one such as
        // "requestMediaThumbnail(...)" fails the test and is printed.
        for (const auto& entry : thumbnailJournal())
            QVERIFY2(entry.rfind("request", 0) != 0, entry.c_str());
    }

    // Undecodable bytes still count as an answer: the signal comes with the right ID and a null
    // pixmap, so a receiver can tell failure from an answer still pending.
    void shouldEmitANullPixmapForBytesThatAreNoPicture()
    {
        pelk::sim::MediaValues v;
        v.objectId = "CLIP9";
        v.slug = "BROKEN";
        v.channelGroup = "VDS";
        v.brokenThumbnail = true;
        Inventory::addMedia(v);
        Oxa_ThumbnailClient client;
        QSignalSpy received(&client, &Oxa_ThumbnailClient::receivedThumbnail);
        // The ID has to equal the objectId registered above, since that is the entry marked as
        // broken.
        dev::IAutomationDeviceMediaItem media = dev::CGInventoryItem(toJavaString("CLIP9"), toJavaString("BROKEN"));
        client.requestThumbnail(media, m_group, 80, 45);
        QVERIFY(received.wait(5000));
        QVERIFY(received.at(0).at(0).value<QPixmap>().isNull());
        QCOMPARE(received.at(0).at(1).toString(), QStringLiteral("CLIP9"));
    }

    void shouldMatchEachAnswerToItsIdentifier_data()
    {
        QTest::addColumn<bool>("withItem");
        QTest::addColumn<bool>("withMediaId");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("emitted");
        QTest::newRow("media answer") << false << true << true << 1;
        QTest::newRow("item wins over media") << true << true << true << 1;
        // With neither an item nor a media ID there is nothing to report the picture under, so no
        // signal is emitted although the bytes are valid.
        QTest::newRow("neither: nothing") << false << false << true << 0;
        QTest::newRow("empty bytes: null picture") << false << true << false << 1;
    }

    void shouldMatchEachAnswerToItsIdentifier()
    {
        QFETCH(bool, withItem);
        QFETCH(bool, withMediaId);
        QFETCH(bool, picture);
        QFETCH(int, emitted);
        Oxa_ThumbnailClient client;
        QSignalSpy received(&client, &Oxa_ThumbnailClient::receivedThumbnail);
        const auto playlist = pelk::sim::Playlists::createPlaylist({});
        const pl::IItem item = withItem ? pelk::sim::Playlists::addItem(playlist, {}) : pl::IItem();
        const dev::inventory::AutomationDeviceMediaID mediaId =
            withMediaId ? dev::inventory::AutomationDeviceMediaID(toJavaString("CLIP3"))
                        : dev::inventory::AutomationDeviceMediaID();
        const Oxa_ThumbnailClient::IThumbnailRequestCommand command(mediaId, 32, 18);
        const com::pelk::automation::framework::thumbnail::IThumbnail thumbnail(
            bytesOf(picture ? jpeg(Qt::red) : QByteArray()));
        // The event can live on the stack because sendEvent() delivers it before returning and
        // does not take ownership. The count is checked straight afterwards, without running the
        // event loop, so a lone answer must be decoded and emitted inside the event handler.
        Oxa_ThumbnailClient::ThumbnailEvent answer(command, thumbnail, item);
        QVERIFY(QCoreApplication::sendEvent(&client, &answer));
        QCOMPARE(received.count(), emitted);
        // Without an emission the spy is empty, and at(0) would be out of range.
        if (!emitted)
            return;
        QCOMPARE(received.at(0).at(0).value<QPixmap>().isNull(), !picture);
        QCOMPARE(received.at(0).at(1).toString(),
                 withItem ? pelk::oxa::ui::util::toQString(item.getID().toString()) : QStringLiteral("CLIP3"));
    }

    void shouldSizePicturesToWhatWasAsked_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("shown"); // empty: a null pixmap
        QTest::newRow("as asked") << QSize(160, 90) << QSize(160, 90) << QSize(160, 90);
        QTest::newRow("smaller than asked: as it is") << QSize(160, 90) << QSize(64, 36) << QSize(64, 36);
        QTest::newRow("twice as large: scaled down") << QSize(160, 90) << QSize(320, 180) << QSize(160, 90);
        // The aspect ratio is kept and the tighter side decides: min(160/300, 90/300) is 0.3, so
        // 300 x 300 becomes 90 x 90.
        QTest::newRow("another shape: fitted in") << QSize(160, 90) << QSize(300, 300) << QSize(90, 90);
        // One side far beyond the request is enough for refusal: the height matches exactly, but
        // the width is 25 times what was asked.
        QTest::newRow("far wider than asked: refused") << QSize(160, 90) << QSize(4000, 90) << QSize();
        QTest::newRow("far beyond in both: refused") << QSize(192, 108) << QSize(5600, 5600) << QSize();
        // A request of 0 x 0 sets no target to scale to, so the picture keeps its size. The next
        // row shows that a ceiling applies even then.
        QTest::newRow("nothing asked, a frame: kept") << QSize(0, 0) << QSize(1920, 1080) << QSize(1920, 1080);
        QTest::newRow("nothing asked, huge: refused") << QSize(0, 0) << QSize(5600, 5600) << QSize();
    }

    void shouldSizePicturesToWhatWasAsked()
    {
        QFETCH(QSize, asked);
        QFETCH(QSize, picture);
        QFETCH(QSize, shown);
        Oxa_ThumbnailClient client;
        QSignalSpy received(&client, &Oxa_ThumbnailClient::receivedThumbnail);
        // Keeps the event alive until the function ends and frees it even when a check returns
        // early.
        std::unique_ptr<Oxa_ThumbnailClient::ThumbnailEvent> answer(answerFor("CLIP4", asked, jpegOfSize(picture)));
        QVERIFY(QCoreApplication::sendEvent(&client, answer.get()));
        QTRY_COMPARE(received.count(), 1);
        const auto pixmap = received.at(0).at(0).value<QPixmap>();
        // A default QSize() is -1 x -1 and counts as empty, which is how the table marks refusal.
        // A refused picture is still announced, with a null pixmap and its ID.
        QCOMPARE(pixmap.isNull(), shown.isEmpty());
        if (!shown.isEmpty())
            QCOMPARE(pixmap.size(), shown);
        QCOMPARE(received.at(0).at(1).toString(), QStringLiteral("CLIP4"));
    }

    void shouldShowEveryAnswerOfABurstInArrivalOrder()
    {
        // Enough decoding that the burst takes several turns of the event loop.
        const QByteArray picture = jpegOfSize(QSize(640, 360));
        Oxa_ThumbnailClient client;
        QStringList shown;
        int pictures = 0;
        connect(&client, &Oxa_ThumbnailClient::receivedThumbnail, this, [&](const QPixmap& pixmap, const QString& id) {
            shown << id;
            pictures += pixmap.isNull() ? 0 : 1;
        });
        QStringList posted;
        for (int i = 0; i < 300; ++i) {
            posted << QStringLiteral("CLIP%1").arg(i);
            // Every third answer is broken: a null picture keeps its place too.
            QCoreApplication::postEvent(&client, answerFor(posted.last(), QSize(640, 360),
                                                           i % 3 == 2 ? QByteArray("no picture") : picture));
        }
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), posted.size(), 20000);
        // Comparing the whole lists catches lost, repeated and reordered answers alike.
        QCOMPARE(shown, posted);
        // The broken answers are i = 2, 5, ..., 299, which makes 100 of the 300 and leaves 200
        // real pictures.
        QCOMPARE(pictures, 200);
        // Answers arriving after the burst join the end of what still waits, or are shown at once.
        QCoreApplication::postEvent(&client, answerFor("LATE", QSize(64, 36), picture));
        QTRY_COMPARE(shown.size(), posted.size() + 1);
        QCOMPARE(shown.last(), QStringLiteral("LATE"));
    }

    // sendEvent() returns what the client's event() returns, so false means the event was not
    // claimed. deleteLater() also arrives as an event, so a client that swallowed types it does
    // not know would never be deleted.
    void shouldLeaveOtherEventsUnhandledButStillDeleteLater()
    {
        auto* client = new Oxa_ThumbnailClient;
        QEvent user(QEvent::User);
        QVERIFY(!QCoreApplication::sendEvent(client, &user));
        QEvent other(QEvent::Type(QEvent::User + 7));
        QVERIFY(!QCoreApplication::sendEvent(client, &other));
        // QPointer turns null when the object is destroyed, so it can be polled without touching
        // freed memory.
        QPointer<Oxa_ThumbnailClient> watch(client);
        client->deleteLater();
        QTRY_VERIFY(watch.isNull());
    }

    // Destroys the client at different moments relative to its answers: latency runs from 0 to 4
    // and the wait from 0 to 8 ms, with 20 requests in each round. Some answers may have been
    // delivered by then and others not.
    void shouldDropAnswersOnceDestroyed()
    {
        for (int round = 0; round < 5; ++round) {
            auto client = std::make_unique<Oxa_ThumbnailClient>();
            Thumbnails::setLatency(round);
            dev::IAutomationDeviceMediaItem media = dev::CGInventoryItem(toJavaString("CG1"), toJavaString("MAP"));
            for (int i = 0; i < 20; ++i)
                client->requestThumbnail(media, m_group, 64, 36);
            QTest::qWait(round * 2);
            // Cleared just before destruction, so that the comparison below sees only what the
            // destructor causes.
            pelk::sim::Journal::clear();
            client.reset(); // answers under way may neither reach nor outlive it
            // The listener's gate is closed before the service lets it go, so no answer already
            // under way can still run into it.
            QCOMPARE(thumbnailJournal(), std::vector<std::string>({"listener removed"}));
        }
        // Delivers whatever is still queued while the test is running, so an answer that outlived
        // its client would show up here and not in a later test.
        QCoreApplication::sendPostedEvents();
    }
};

// QPixmap needs a GUI application object, which this main() creates before the tests run. The moc
// output is included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_Oxa_ThumbnailClient)
#include "tst_Oxa_ThumbnailClient.moc"
