// The station's file: what an operator changed is there after a restart, a paste killed half-way leaves
// whole steps only, files that cannot be used are refused or set aside without losing anything, an
// older file is migrated after a copy is kept, and two workstations on one file see each other's saves.

#include "PlaylistTreeModel.h"
#include "SimulatedStation.h"

#include "dispatch/Oxa_ChannelGroupEventDispatcher.h"
#include "message/Oxa_AlertQueue.h"
#include "playlist/Oxa_PlaylistMimeTypes.h"
#include "playlist/Oxa_RecordListCodec.h"
#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/news/framework/channel/ChannelDeviceInfoProvider.h"
#include "com/pelk/automation/news/framework/channel/ChannelGroupProvider.h"
#include "com/pelk/automation/news/framework/channel/IChannel.h"
#include "com/pelk/automation/news/framework/playlist/ModelChangeEvents.h"
#include "com/pelk/automation/news/framework/playlist/rules/OperatorFactory.h"
#include "com/pelk/automation/news/framework/settings/GPISettingsFactory.h"
#include "java/util/Iterator.h"
#include "pelk/sim/ChannelSim.h"
#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/InventorySim.h"
#include "pelk/sim/PlaylistSim.h"
#include "pelk/sim/StationStore.h"

#include <QElapsedTimer>
#include <QMimeData>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

using namespace pelk::oxa::ui::playlist;
using pelk::oxa::ui::message::Oxa_AlertQueue;
using pelk::oxa::ui::util::toQString;
using pelk::sim::Playlists;
namespace pl = com::pelk::automation::news::framework::playlist;
namespace ch = com::pelk::automation::news::framework::channel;
using Outcome = SimulatedStation::FileOpened::Outcome;

// The data tables carry this enum through QVariant, so addColumn<Outcome>() and QFETCH need it
// known to Qt's meta-type system.
Q_DECLARE_METATYPE(SimulatedStation::FileOpened::Outcome)

namespace {

using Change = std::function<void(SimulatedStation&)>;
using Setup = std::function<void(const QString& path)>;

// The process's station as a freshly started program has it: nothing.
void forgetStation()
{
    // Playlists, channels and media live in process-wide tables, not in a SimulatedStation object.
    // A test that reopens a file clears all three first; otherwise the records of the station
    // before would still be there and the comparison would prove nothing about the file.
    Playlists::reset();
    pelk::sim::Channels::reset();
    pelk::sim::Inventory::reset();
}

// An unset field reads as the word null, so that it can be told from an empty one; expected texts
// such as "Insert 79/null/null/-" rely on it.
QString text(const java::lang::String& s)
{
    return s == xmog_null ? QStringLiteral("null") : toQString(s);
}

// The station's records as one text: running orders with their stories and items, channel groups with
// their channels, and the media.
QString describe()
{
    // Running orders, stories and items are written in the order they are held, so a restart that
    // brings them back in another order fails the comparison just as a lost record does.
    QStringList out;
    for (const pl::IPlaylist& playlist : Playlists::playlists()) {
        out << QStringLiteral("playlist ") + text(playlist.getPlaylistInfo().getRoSlug());
        for (int s = 0; s < playlist.getChildCount(); ++s) {
            // dyna_cast gives null for a child of another kind; such a child has no line in the
            // text.
            const pl::IStory story = pl::IStory::dyna_cast(playlist.getChild(s));
            if (story == xmog_null)
                continue;
            QStringList items;
            for (int i = 0; i < story.getChildCount(); ++i) {
                const pl::IItem item = pl::IItem::dyna_cast(story.getChild(i));
                const auto data = item.getItemData();
                // An item reads slug/object ID/channel/duration in frames, with a dash where no
                // duration is set: the edited item of the first table becomes
                // "Montage/CLIP-0002/VS1-2/250", a pasted one "Jam/CLIP-0301/VS1-2/-".
                items << text(data.getItemSlug()) + QLatin1Char('/') + text(data.getObjID()) + QLatin1Char('/')
                             + text(data.getItemChannel()) + QLatin1Char('/')
                             + (data.getItemEdDur() == xmog_null ? QStringLiteral("-")
                                                                 : QString::number(data.getItemEdDur().getFrames()));
            }
            out << QStringLiteral("  story %1 %2: %3")
                       .arg(text(story.getStoryData().getStorySlug()), text(story.getStoryData().getStoryNum()),
                            items.join(QStringLiteral(", ")));
        }
    }
    const auto groups = ch::ChannelGroupProvider::getAllChannelGroups();
    for (auto g = groups.iterator(); g.hasNext();) {
        const auto group = ch::IChannelGroup::dyna_cast(g.next());
        QStringList channels;
        const auto list = group.getChannels();
        for (auto c = list.iterator(); c.hasNext();) {
            const auto channel = ch::IChannel::dyna_cast(c.next());
            if (channel != xmog_null)
                channels << text(channel.getChannelDeviceInfo().getName());
        }
        out << QStringLiteral("group %1 (%2): %3").arg(text(group.getName()), text(group.getNote()), channels.join(QLatin1Char(',')));
    }
    QStringList media;
    for (const std::string& id : pelk::sim::Inventory::objectIds())
        media << QString::fromStdString(id) + QLatin1Char('=')
                     + QString::fromStdString(pelk::sim::Inventory::media(id)->slug.value_or("null"));
    // Sorted so that the order in which objectIds() lists the media cannot fail a comparison;
    // unlike that of stories and items, it is not under test.
    media.sort();
    out << QStringLiteral("media ") + media.join(QLatin1Char(','));
    return out.join(QLatin1Char('\n'));
}

// The lines of a that b lacks, and of b that a lacks: what a failed comparison shows.
QString difference(const QString& a, const QString& b)
{
    // Lines are looked up by content, not by position. Two texts with the same lines in another
    // order, or with one repeated, give an empty result here although they differ; the verdict
    // comes from comparing the whole texts, and this only explains it.
    const QStringList left = a.split(QLatin1Char('\n'));
    const QStringList right = b.split(QLatin1Char('\n'));
    QStringList out;
    for (const QString& line : left)
        if (!right.contains(line))
            out << QStringLiteral("- ") + line;
    for (const QString& line : right)
        if (!left.contains(line))
            out << QStringLiteral("+ ") + line;
    return out.join(QLatin1Char('\n'));
}

// The caller owns the data. Where payload(...).get() is passed straight into a call, the data
// lives until that full expression ends, so the pointer must not be used after it.
std::unique_ptr<QMimeData> payload(const Oxa_NodeRecordList& records)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(mime::PLAYLIST_NODES, Oxa_RecordListCodec::encode(records));
    return data;
}

// Sets no duration, so these items end in "/-" in describe(), and puts them all on VS1-2, which
// the expected texts of the data tables spell out.
Oxa_NodeRecord itemRecord(const QString& slug, const QString& clip)
{
    return {{key::NODE_TYPE, value::NODE_ITEM}, {key::SLUG, slug}, {key::CHANNEL_NAME, QStringLiteral("VS1-2")},
            {key::OBJECT_ID, clip}};
}

// Pastes (or drops) records into the first running order as the playlist pane does.
void pasteInto(SimulatedStation& station, const Oxa_NodeRecordList& records, bool intoFirstStory)
{
    // Row 1 is used for both kinds of paste. With the first story as parent, items go in among
    // that story's items; with an invalid index the parent is the running order itself, and a
    // pasted story becomes its child 1, where a later change can find it to delete it.
    PlaylistTreeModel model(station);
    model.setPlaylist(station.playlists().front());
    const QModelIndex parent = intoFirstStory ? model.index(0, 0) : QModelIndex();
    // A failed QCOMPARE returns from this helper only. The test is marked as failed, but the code
    // that called the helper runs on.
    QCOMPARE(model.insertRecords(payload(records).get(), parent, 1), int(records.size()));
}

ch::IChannelGroup groupNamed(const char* name)
{
    return pelk::sim::Channels::group(name);
}

// A station file as the program leaves it after seeding, with what change did to it.
void makeStationFile(const QString& path, const Change& change = {})
{
    // The path must not hold a station yet: needsSeed() is checked before the demo is put in. The
    // process is cleared first, so that the file gets the seed and the change and nothing from an
    // earlier test.
    forgetStation();
    SimulatedStation station;
    const auto opened = station.openStationFile(path);
    QVERIFY2(opened.needsSeed(), qPrintable(opened.notice()));
    SimulatedStationDemo(station).populate();
    pelk::sim::StationStore::flush(); // the seed is saved before the operator comes to change it
    // The default is an empty std::function, and calling one throws, hence the check.
    if (change)
        change(station);
    // What change did is not flushed here. The restart test compares the file with the state right
    // after the change, so it relies on stop() to write whatever is still waiting.
    station.stop();
}

// A running station on a seeded file, as a workstation has it once started; null when it did not load.
std::unique_ptr<SimulatedStation> startOnSeededFile(const QString& path)
{
    // The file is made by one station and read by another, with the process cleared in between, so
    // the records of the returned station have come from the file.
    makeStationFile(path);
    forgetStation();
    auto station = std::make_unique<SimulatedStation>();
    station->start();
    // The checking macros of QtTest return without a value and cannot be used in a function that
    // returns one. A null pointer carries the failure out, and the caller checks it with QVERIFY.
    if (station->openStationFile(path).outcome != Outcome::Loaded)
        return nullptr;
    return station;
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs SQL on the file with SQLite itself, outside the station; returns the first column of each row.
QStringList query(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    QStringList rows;
    // With the CREATE flag a missing file is made, which the row with another program's database
    // uses to build its file. It also means that a wrong path gives a new, empty database and not
    // an error.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // The loop below moves a pointer through these bytes, so they are kept in a variable that
        // outlives it.
        const QByteArray utf8 = sql.toUtf8();
        const char* rest = utf8.constData();
        while (rest && *rest && sqlite3_prepare_v2(db, rest, -1, &stmt, &rest) == SQLITE_OK && stmt) {
            while (sqlite3_step(stmt) == SQLITE_ROW)
                rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            // Finalized in each round because sqlite3_close() refuses to close a connection that
            // still has open statements.
            sqlite3_finalize(stmt);
            stmt = nullptr;
        }
    }
    // Also reached when opening failed: SQLite usually hands out a handle even then, which has to
    // be closed, and closing a null one does nothing.
    sqlite3_close(db);
    return rows;
}

// Hears the running order's field changes, as the workstation's models do.
class FieldChanges : public com_pelk_automation_news_framework_playlist_IPlaylistModelListenerCB
{
public:
    // Registers in the constructor's body, when the lock and the list already exist, since an
    // event may come in from then on. The destructor takes the listener off the same playlist,
    // which is why m_playlist is kept.
    explicit FieldChanges(pl::IPlaylist playlist) : m_playlist(std::move(playlist)) { m_playlist.addPlaylistModelListener(this); }
    ~FieldChanges() override
    {
        xmog_disable();
        m_playlist.removePlaylistModelListener(this);
    }
    void modelChanged(const pl::ModelChangeEvent& event) override
    {
        // Events of other kinds give null here and are dropped; only changes to a field of an item
        // are recorded.
        const auto field = pl::ModelItemFieldChange::dyna_cast(event);
        if (field == xmog_null)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        // The slug is read from the event's node when the event arrives, and the number of the
        // changed field follows it, as in "Opener from the gallery 65". The lock pairs with the
        // one in heard(), so events may be delivered on one thread while the test reads on
        // another.
        m_heard << QStringLiteral("%1 %2").arg(text(pl::IItem::dyna_cast(field.getNode()).getItemData().getItemSlug()))
                       .arg(field.getItemFieldValue());
    }
    QStringList heard()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_heard;
    }

private:
    pl::IPlaylist m_playlist;
    std::mutex m_mutex;
    QStringList m_heard;
};

pl::IItem firstItem()
{
    // Looked up anew on each call, so it stands for whatever item is first at that moment, also
    // after a save from the other workstation was taken in. There must be a running order whose
    // first story has an item.
    return pl::IItem::dyna_cast(Playlists::playlists().front().getChild(0).getChild(0));
}

QString firstSlug()
{
    return text(firstItem().getItemData().getItemSlug());
}

// The other workstation: station_peer following commands.
struct Peer
{
    // Commands and answers go in step, one line each. An answer left unread would be taken for the
    // answer to the next command, so each ask() reads its own.
    QProcess process;

    bool start(const QString& file)
    {
        // The first line the peer prints must be "ready". False means that the program did not
        // start within ten seconds or that its first line was another or did not come in time.
        process.start(QStringLiteral(STATION_PEER_EXE), {QStringLiteral("peer"), file});
        return process.waitForStarted(10000) && answer() == QLatin1String("ready");
    }
    QString answer(int ms = 10000)
    {
        // Waits in slices of 50 ms until a whole line is there. When time runs out it returns what
        // has arrived, possibly nothing, so a silent peer shows up as a wrong answer in the
        // caller's check. The wait does not run this process's event loop; a test that needs
        // events here calls QTest::qWait().
        QElapsedTimer clock;
        clock.start();
        while (!process.canReadLine() && clock.elapsed() < ms)
            process.waitForReadyRead(50);
        return QString::fromUtf8(process.readLine()).trimmed();
    }
    QString ask(const QString& line)
    {
        process.write((line + QLatin1Char('\n')).toUtf8());
        return answer();
    }
    ~Peer()
    {
        // Asks the peer to leave, and kills it when it is still there after five seconds. The
        // tests declare the peer after the temporary folder and the station, so it is destroyed
        // first and no longer has the file open when the folder is removed.
        if (process.state() != QProcess::NotRunning) {
            process.write("quit\n");
            if (!process.waitForFinished(5000))
                process.kill();
            process.waitForFinished(5000);
        }
    }
};

} // namespace

// The station's records and its store are shared by the whole process, so init() and cleanup()
// clear them around each test, while each test keeps its files in a temporary folder of its own.
// The usual pattern is to make a file, forget the process's records, open the file again and
// compare describe() from before and after.
class tst_station_file : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { forgetStation(); }
    void cleanup()
    {
        // Some tests end without stop(), and a failed check leaves a test early; closing here
        // keeps the next test from starting with this one's file. The store is closed first, so
        // the records are cleared with no file open behind them.
        pelk::sim::StationStore::close();
        forgetStation();
    }

    // Each row is a change and a piece of describe() that must be there after the change and
    // missing before it.
    void shouldKeepTheOperatorsChangesAcrossARestart_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("seen");
        QTest::newRow("edited channel group") << Change([](SimulatedStation&) {
            const auto group = groupNamed("Studio B");
            group.setNote(java::lang::String::fromUtf8("Late news and sport"));
            const auto device = pelk::sim::Channels::device("VS2-2");
            group.addChannel(device.getID(), ch::ChannelType::PLAYOUT(), com::pelk::automation::news::framework::AutomationID(),
                             com::pelk::automation::news::framework::AutomationID(), java::lang::String());
            group.applyChannelChanges();
        }) << QStringLiteral("group Studio B (Late news and sport): VS1-3,VS1-4,VS2-2");
        QTest::newRow("dropped clip") << Change([](SimulatedStation& station) {
            pasteInto(station, {itemRecord(QStringLiteral("WEATHER FORECAST"), QStringLiteral("CLIP-0201"))}, true);
        }) << QStringLiteral("WEATHER FORECAST/CLIP-0201/VS1-2");
        QTest::newRow("pasted story") << Change([](SimulatedStation& station) {
            pasteInto(station,
                      {{{key::NODE_TYPE, value::NODE_STORY}, {key::SLUG, QStringLiteral("Traffic")}, {key::STORY_NUM, QStringLiteral("A9")}},
                       itemRecord(QStringLiteral("Jam"), QStringLiteral("CLIP-0301")),
                       itemRecord(QStringLiteral("Map"), QStringLiteral("CLIP-0302"))},
                      false);
        }) << QStringLiteral("story Traffic A9: Jam/CLIP-0301/VS1-2/-, Map/CLIP-0302/VS1-2/-");
        // The text looked for has Live shot directly after the story's colon: the item before it
        // is gone, and the rest of the story has kept its number, clip, channel and duration.
        QTest::newRow("deleted item") << Change([](SimulatedStation& station) {
            station.removeNode(station.playlists().front().getChild(1).getChild(0));
        }) << QStringLiteral("story Flood warning A2: Live shot/CLIP-0102/VS1-3/1500");
        QTest::newRow("edited item") << Change([](SimulatedStation& station) {
            const auto item = pl::IItem::dyna_cast(station.playlists().front().getChild(0).getChild(1));
            const auto op = pl::rules::OperatorFactory::getItemOperator();
            op.setItemSlug(item, java::lang::String::fromUtf8("Montage"));
            op.setItemEdDur(item, pl::Timecode(250, false, java::lang::String::fromUtf8("25")));
        }) << QStringLiteral("Montage/CLIP-0002/VS1-2/250");
        // The closing comma belongs to the text looked for. It is the separator join() puts
        // between media, so the slug is matched to its end, and CLIP-0301 must not be the last of
        // the sorted media.
        QTest::newRow("renamed media") << Change([](SimulatedStation&) {
            pelk::sim::Inventory::updateMedia("CLIP-0301", [](pelk::sim::MediaValues& v) { v.slug = "TOP STORY"; });
        }) << QStringLiteral("CLIP-0301=TOP STORY,");
    }

    void shouldKeepTheOperatorsChangesAcrossARestart()
    {
        QFETCH(Change, change);
        QFETCH(QString, seen);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("station.sqlite"));
        QString seeded, changed;
        // Both texts are taken from the live station, one just before the change and one just
        // after it, so that the file can be compared with what the operator saw.
        makeStationFile(file, [&](SimulatedStation& station) {
            seeded = describe();
            change(station);
            changed = describe();
        });
        // First the change must have had its effect, then its text must have been missing from the
        // seed. Without these checks a change that did nothing would survive the restart and pass.
        QVERIFY2(changed.contains(seen), qPrintable(changed));
        QVERIFY(!seeded.contains(seen));

        forgetStation();
        SimulatedStation restarted;
        const auto opened = restarted.openStationFile(file);
        QCOMPARE(opened.outcome, Outcome::Loaded);
        const QString loaded = describe();
        // Compared by hand, not with QCOMPARE, so that a failure prints only the lines that differ
        // and not two whole stations.
        QVERIFY2(loaded == changed, qPrintable(difference(changed, loaded)));
    }

    // Changes that reach the store together (in one change group, or faster than it commits) are
    // one commit: what a later change in it took away is not written, and nothing in it is refused.
    void shouldCommitChangesTakenTogetherAsTheirLastState_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("seen");
        QTest::addColumn<QString>("gone");
        const auto editFirstItem = [] {
            pl::rules::OperatorFactory::getItemOperator().setItemSlug(firstItem(), java::lang::String::fromUtf8("Edited"));
        };
        // The change runs after this function has returned, so the lambda takes its own copy of
        // editFirstItem; a reference would dangle by then.
        QTest::newRow("item edited, then its story deleted") << Change([=](SimulatedStation& station) {
            // The group stays open as long as this variable lives, here to the end of the lambda,
            // which puts the edit and the deletion into one commit. It needs a name: an unnamed
            // temporary would end the group on the same line.
            const pelk::sim::StationStore::ChangeGroup together;
            editFirstItem();
            station.removeNode(station.playlists().front().getChild(0));
        }) << QStringLiteral("story Flood warning A2") << QStringLiteral("Edited");
        QTest::newRow("item edited, then its running order deleted") << Change([=](SimulatedStation& station) {
            const pelk::sim::StationStore::ChangeGroup together;
            editFirstItem();
            station.deletePlaylist(station.playlists().front());
        }) << QStringLiteral("playlist Late News") << QStringLiteral("Flood warning");
        QTest::newRow("story pasted, then deleted") << Change([](SimulatedStation& station) {
            const pelk::sim::StationStore::ChangeGroup together;
            pasteInto(station,
                      {{{key::NODE_TYPE, value::NODE_STORY}, {key::SLUG, QStringLiteral("Traffic")}, {key::STORY_NUM, QStringLiteral("A9")}},
                       itemRecord(QStringLiteral("Jam"), QStringLiteral("CLIP-0301"))},
                      false);
            // Child 1 is the story just pasted, since pasteInto() inserts at row 1. With it gone,
            // the running order must read as it did before, and nothing of Traffic may reach the
            // file.
            station.removeNode(station.playlists().front().getChild(1));
        }) << QStringLiteral("story Flood warning A2") << QStringLiteral("Traffic");
        // Each insert halves the room before the second item until none is left and the story's items
        // are numbered anew, the saved ones among them too.
        for (const bool together : {true, false}) {
            QTest::newRow(together ? "items inserted at one place, together" : "items inserted at one place, saved one by one")
                << Change([together](SimulatedStation&) {
                       // Optional so that one body serves both rows. When engaged, the group is
                       // open for the whole loop and closes as the lambda ends; otherwise each
                       // insert is flushed on its own. A 64-bit integer can be halved at most 64
                       // times before it is zero, so 80 inserts are more than such a gap could
                       // take.
                       std::optional<pelk::sim::StationStore::ChangeGroup> group;
                       if (together)
                           group.emplace();
                       const pl::IPlaylistNode story = Playlists::playlists().front().getChild(0);
                       for (int n = 0; n < 80; ++n) {
                           pelk::sim::ItemValues v;
                           v.slug = "Insert " + std::to_string(n);
                           // Each item goes in at place 1 and pushes the earlier ones back, so the
                           // newest comes first: "Insert 79" before "Insert 78". The text that
                           // must be missing, "Insert 0" followed by "Insert 1", is the order that
                           // appending would have given.
                           Playlists::addItem(story, v, 1);
                           if (!together)
                               pelk::sim::StationStore::flush();
                       }
                   })
                << QStringLiteral("Insert 79/null/null/-, Insert 78/null/null/-") << QStringLiteral("Insert 0/null/null/-, Insert 1/");
        }
    }

    void shouldCommitChangesTakenTogetherAsTheirLastState()
    {
        QFETCH(Change, change);
        QFETCH(QString, seen);
        QFETCH(QString, gone);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("station.sqlite"));
        QString changed;
        // Starts at -1 so that the check for 0 fails if the counter was never read, for example
        // because making the file stopped early.
        long long failures = -1;
        makeStationFile(file, [&](SimulatedStation& station) {
            change(station);
            changed = describe();
            // The change's group has closed by now. The flush makes the store write what it holds
            // before the failures are counted; read earlier, the counter could miss a commit still
            // to come.
            pelk::sim::StationStore::flush();
            failures = pelk::sim::StationStore::counters().failures;
        });
        QVERIFY2(changed.contains(seen), qPrintable(changed));
        QVERIFY2(!changed.contains(gone), qPrintable(changed));
        QCOMPARE(failures, 0);

        forgetStation();
        SimulatedStation restarted;
        QCOMPARE(restarted.openStationFile(file).outcome, Outcome::Loaded);
        const QString loaded = describe();
        QVERIFY2(loaded == changed, qPrintable(difference(changed, loaded)));
    }

    void shouldMakeTheFileForItsOwnerOnly()
    {
        QTemporaryDir dir;
        // The folder data does not exist yet, so opening the station file has to make it as well.
        const QString file = dir.filePath(QStringLiteral("data/station.sqlite"));
        makeStationFile(file);
        // In write-ahead mode SQLite keeps recent commits in a second file beside the first, named
        // with -wal at the end. It holds the same records and so needs the same permissions; the
        // mask 0777 leaves only the permission bits for the comparison.
        for (const QString& path : QStringList{file, file + QStringLiteral("-wal")}) {
            struct stat st{};
            if (::stat(QFile::encodeName(path).constData(), &st) != 0)
                continue; // the log is gone once the last connection closed
            QCOMPARE(st.st_mode & 0777, mode_t(0600));
        }
        // The write-ahead mode is recorded in the database file itself, so a fresh connection from
        // outside the station still sees it.
        QCOMPARE(query(file, QStringLiteral("PRAGMA journal_mode")), QStringList{QStringLiteral("wal")});
    }

    void shouldSetAsideOrRefuseWhatItCannotUse_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("message");
        // 33 bytes repeated 200 times make 6600 bytes of text. SQLite knows its files by the first
        // bytes, and these do not match.
        QTest::newRow("not a database") << Setup([](const QString& path) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("running orders, in a text editor\n").repeated(200));
        }) << Outcome::Replaced << QStringLiteral("was damaged (file is not a database)");
        // Overwrites bytes 8192 to 12287 and leaves the start alone, so the file still looks like
        // a database and the damage shows only when its pages are read. The size check makes sure
        // the block lies inside the file.
        QTest::newRow("damaged pages") << Setup([](const QString& path) {
            makeStationFile(path);
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.size() > 3 * 4096);
            f.seek(2 * 4096);
            f.write(QByteArray(4096, char(0x5a)));
        }) << Outcome::Replaced << QStringLiteral("was damaged (");
        QTest::newRow("another program's database") << Setup([](const QString& path) {
            query(path, QStringLiteral("CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('keep me')"));
        }) << Outcome::Replaced << QStringLiteral("another program's tables, not a station");
        // user_version is a number SQLite stores for the application. The records are sound here
        // and only the number is too high, so the file is refused and stays where it is, not set
        // aside as a damaged one is.
        QTest::newRow("newer schema") << Setup([](const QString& path) {
            makeStationFile(path);
            query(path, QStringLiteral("PRAGMA user_version = 99"));
        }) << Outcome::Refused << QStringLiteral("newer version of the station (schema 99; this one reads up to 2)");
        // A plain open for reading on a FIFO waits until someone writes to it, so a station that
        // tried it would hang here and not fail.
        QTest::newRow("FIFO") << Setup([](const QString& path) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }) << Outcome::Refused << QStringLiteral("FIFO");
        QTest::newRow("folder") << Setup([](const QString& path) { QVERIFY(QDir().mkpath(path)); }) << Outcome::Refused
                                << QStringLiteral("directory");
        // The target is a complete station file that would load if its owner were the user, so the
        // refusal can only come from whose file the link leads to.
        QTest::newRow("link to another user's file") << Setup([](const QString& path) {
            const QString target = path + QStringLiteral(".theirs");
            makeStationFile(target);
            if (::geteuid() != 0 || ::chown(QFile::encodeName(target).constData(), 65534, 65534) != 0)
                QSKIP("needs a file of another user's");
            QVERIFY(QFile::link(target, path));
        }) << Outcome::Refused << QStringLiteral("belongs to another user");
    }

    void shouldSetAsideOrRefuseWhatItCannotUse()
    {
        QFETCH(Setup, setup);
        QFETCH(Outcome, outcome);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("station.sqlite"));
        setup(file);
        // Some of the setups make a station in this process; its records must be gone before the
        // file is opened, or the check for no running orders at the end would see them.
        forgetStation();
        const QFileInfo before(file);
        // Only a regular file, or a link to one, is read. Reading the FIFO would block, and a
        // folder has no bytes to compare.
        const QByteArray bytes = before.isFile() ? contents(file) : QByteArray();

        SimulatedStation station;
        const auto opened = station.openStationFile(file);
        QCOMPARE(opened.outcome, outcome);
        QVERIFY2(opened.notice().contains(message), qPrintable(opened.notice()));
        if (outcome == Outcome::Replaced) {
            // Kept as it was, under the name the operator is told; a new station in its place.
            QVERIFY(opened.notice().contains(opened.setAside));
            // Byte for byte the file as the setup left it, so whatever it held can still be
            // recovered from the name given in the notice.
            QCOMPARE(contents(opened.setAside), bytes);
            QVERIFY(opened.needsSeed());
            SimulatedStationDemo(station).populate();
            // Stopped before the file is looked at from outside, so that the new station's seed
            // has been written.
            station.stop();
            QCOMPARE(query(file, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
            QVERIFY(!query(file, QStringLiteral("SELECT count(*) FROM nodes")).value(0).startsWith(QLatin1Char('0')));
        } else {
            // Left alone: what it named is what it was.
            QCOMPARE(QFileInfo(file).isSymLink(), before.isSymLink());
            QCOMPARE(QFileInfo(file).isDir(), before.isDir());
            if (before.isFile() && !before.isSymLink())
                QCOMPARE(contents(file), bytes);
            struct stat st{};
            if (::lstat(QFile::encodeName(file).constData(), &st) == 0 && QTest::currentDataTag() == QLatin1String("FIFO"))
                QVERIFY(S_ISFIFO(st.st_mode));
            // A refused file leaves the process without running orders: nothing was taken in from
            // it.
            QVERIFY(Playlists::playlists().empty());
        }
    }

    void shouldMigrateAnOlderFileAfterKeepingACopy()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("station.sqlite"));
        QString changed;
        // A story is deleted from the seed, so that the migrated file is compared with an
        // operator's own state and not with one that a new seed could also have given.
        makeStationFile(file, [&](SimulatedStation& station) {
            station.removeNode(station.playlists().front().getChild(2));
            changed = describe();
        });
        // The first form of the file had no change log.
        query(file, QStringLiteral("DROP TABLE changes; PRAGMA user_version = 1"));
        // Counted before the station opens the file, for comparison with the backup further down.
        const QString nodes = query(file, QStringLiteral("SELECT count(*) FROM nodes")).value(0);

        forgetStation();
        SimulatedStation station;
        const auto opened = station.openStationFile(file);
        QCOMPARE(opened.outcome, Outcome::Migrated);
        QVERIFY2(opened.notice().contains(opened.backup), qPrintable(opened.notice()));
        QCOMPARE(describe(), changed);
        // The copy still has the old number and the old count of nodes, so it was made before the
        // migration touched the file.
        QCOMPARE(query(opened.backup, QStringLiteral("PRAGMA user_version")), QStringList{QStringLiteral("1")});
        QCOMPARE(query(opened.backup, QStringLiteral("SELECT count(*) FROM nodes")), QStringList{nodes});
        station.stop();
        QCOMPARE(query(file, QStringLiteral("PRAGMA user_version")), QStringList{QStringLiteral("2")});
        // count(*) gives one row whatever the count is, but a query on a missing table gives none.
        // One row therefore says that the migration made the table, with or without entries.
        QCOMPARE(query(file, QStringLiteral("SELECT count(*) FROM changes")).size(), 1);
    }

    void shouldTellTheOperatorWhenAChangeCannotBeSaved()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("station.sqlite"));
        makeStationFile(file);
        forgetStation();
        // The alert queue is shared by the process; alerts left by earlier tests would spoil the
        // count below.
        Oxa_AlertQueue::getInstance().clear();
        SimulatedStation station;
        QCOMPARE(station.openStationFile(file).outcome, Outcome::Loaded);
        // Someone else's hand in the file: the media's table is gone under the running station.
        query(file, QStringLiteral("DROP TABLE media"));
        pelk::sim::Inventory::updateMedia("CLIP-0301", [](pelk::sim::MediaValues& v) { v.slug = "UNSAVED"; });
        // Makes the store try to write now, which has to fail without the table.
        pelk::sim::StationStore::flush();
        const auto alertTexts = [] {
            QStringList out;
            for (const auto& alert : Oxa_AlertQueue::getInstance().getAlerts())
                out << alert.getTitle() + QStringLiteral(": ") + alert.getText();
            return out;
        };
        // Waits with the event loop running until the alert is there. Exactly one is expected for
        // the failed save.
        QTRY_COMPARE(alertTexts().size(), 1);
        const QStringList alerts = alertTexts();
        QVERIFY2(alerts.first().startsWith(QLatin1String("Station not saved: Changes to the station could not be saved")),
                 qPrintable(alerts.first()));
        // The failed save does not undo the change: the operator still sees the new slug, and the
        // alert is what says it is not in the file.
        QCOMPARE(pelk::sim::Inventory::media("CLIP-0301")->slug.value_or(""), std::string("UNSAVED"));
    }

    void shouldKeepEachCommittedPasteStepWholeWhenKilled()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("station.sqlite"));
        // Seeded once; all the runs paste into this same file, so each reopening also checks what
        // the earlier, killed pastes left.
        makeStationFile(file);
        const QStringList demoItems{QStringLiteral("Opener"), QStringLiteral("Headline montage")};
        constexpr int kRuns = 20;
        constexpr int kRecords = 10000;
        int cutShort = 0;
        for (int run = 0; run < kRuns; ++run) {
            QProcess paster;
            paster.start(QStringLiteral(STATION_PEER_EXE),
                         {QStringLiteral("paste"), file, QStringLiteral("run%1").arg(run), QString::number(kRecords)});
            QVERIFY(paster.waitForStarted(10000));
            QElapsedTimer clock;
            clock.start();
            // The peer prints "pasting" when its paste begins. Counting the delay from there keeps
            // the kill from landing in the program's start-up.
            while (!paster.canReadLine() && clock.elapsed() < 20000)
                paster.waitForReadyRead(20);
            QCOMPARE(paster.readLine().trimmed(), QByteArray("pasting"));
            // Between 20 and 799 ms, the upper bound being excluded, so that the kills fall at
            // different points of the paste. A paste that has ended by then is not killed and
            // simply has to be complete.
            QTest::qWait(QRandomGenerator::global()->bounded(20, 800));
            if (paster.state() != QProcess::NotRunning) {
                // The process gets no chance to flush or close anything, so what is found
                // afterwards is only what had been committed.
                paster.kill(); // SIGKILL
                QVERIFY(paster.waitForFinished(10000));
            }

            QCOMPARE(query(file, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
            forgetStation();
            SimulatedStation reopened;
            QCOMPARE(reopened.openStationFile(file).outcome, Outcome::Loaded);
            // Every pasted item is whole, and each paste holds a beginning of its records, in order.
            const pl::IPlaylistNode story = reopened.playlists().front().getChild(0);
            // One counter for each run so far, holding the number its next item must have. After
            // run0-0 and run0-1, held[0] is 2: run0-3 would then show a gap and a second run0-1 a
            // repeat, and both fail. The items of different runs may stand between one another.
            QVector<int> held(run + 1, 0);
            QStringList others;
            static const QRegularExpression slugPattern(QStringLiteral("^run(\\d+)-(\\d+)$"));
            for (int i = 0; i < story.getChildCount(); ++i) {
                const auto data = pl::IItem::dyna_cast(story.getChild(i)).getItemData();
                const QString slug = text(data.getItemSlug());
                const auto match = slugPattern.match(slug);
                if (!match.hasMatch()) {
                    others << slug;
                    continue;
                }
                const int r = match.captured(1).toInt();
                const int n = match.captured(2).toInt();
                // Checked before r is used as an index, since held has run + 1 entries.
                QVERIFY(r <= run);
                QCOMPARE(n, held[r]);
                QCOMPARE(text(data.getItemChannel()), QStringLiteral("VS1-1"));
                QCOMPARE(text(data.getObjID()), QStringLiteral("CLIP-%1").arg(n));
                ++held[r];
            }
            // Whatever is not a pasted item must be the two seeded ones, in their order. An item
            // left half-made without a slug would appear here as "null".
            QCOMPARE(others, demoItems);
            // Only this run's own records count. A kill that came after the last record was saved
            // does not count as a paste cut short.
            if (held[run] < kRecords)
                ++cutShort;
            reopened.stop();
        }
        qInfo("%d of %d pastes were killed before they ended", cutShort, kRuns);
        QVERIFY(cutShort > 0); // the kills fell inside the pastes
    }

    void shouldSeeTheOtherWorkstationsSavesWithinASecond()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("station->sqlite"));
        const auto station = startOnSeededFile(file);
        QVERIFY(station);
        // Declared after the station, so it is destroyed before it and takes itself off a running
        // order that still exists.
        FieldChanges changes(station->playlists().front());
        Peer peer;
        QVERIFY(peer.start(file));
        const auto op = pl::rules::OperatorFactory::getItemOperator();

        // This workstation's save reaches the other.
        op.setItemSlug(firstItem(), java::lang::String::fromUtf8("Cold open"));
        // Without the flush, the time measured by the peer would include however long the store
        // waits before it commits.
        pelk::sim::StationStore::flush();
        const QString seen = peer.ask(QStringLiteral("wait Cold open"));
        QVERIFY2(seen.startsWith(QLatin1String("seen ")), qPrintable(seen));
        // The answer is "seen " and the milliseconds the peer waited. The prefix is five
        // characters long, so from "seen 120" the number 120 is left.
        QVERIFY2(seen.mid(5).toInt() < 1000, qPrintable(seen));

        // The other's save reaches this one, as the framework's field change.
        QCOMPARE(peer.ask(QStringLiteral("set Opener from the gallery")), QStringLiteral("set"));
        QElapsedTimer clock;
        clock.start();
        // qWait() runs the event loop between looks at the slug. When the second is over the loop
        // simply ends, and the comparison after it reports the slug that is there.
        while (firstSlug() != QLatin1String("Opener from the gallery") && clock.elapsed() < 1000)
            QTest::qWait(5);
        QCOMPARE(firstSlug(), QStringLiteral("Opener from the gallery"));
        // The item can show its new slug before the listener has heard of it, so the framework's
        // threads are drained before the list is read.
        pelk::sim::FrameworkThreads::drain();
        QVERIFY2(changes.heard().contains(QStringLiteral("Opener from the gallery 65")), qPrintable(changes.heard().join('|')));

        // Both save the same item: the last save wins, and both show it.
        op.setItemSlug(firstItem(), java::lang::String::fromUtf8("Ours"));
        // Our save must be in the file before the peer is told to make its own; otherwise it would
        // be open which of the two came last.
        pelk::sim::StationStore::flush();
        QCOMPARE(peer.ask(QStringLiteral("set Theirs, saved last")), QStringLiteral("set"));
        clock.restart();
        while (firstSlug() != QLatin1String("Theirs, saved last") && clock.elapsed() < 1000)
            QTest::qWait(5);
        QCOMPARE(firstSlug(), QStringLiteral("Theirs, saved last"));
        QVERIFY(peer.ask(QStringLiteral("wait Theirs, saved last")).startsWith(QLatin1String("seen ")));
        station->stop();
        QCOMPARE(query(file, QStringLiteral("SELECT count(*) FROM nodes")).size(), 1);
    }

    // A paste the other workstation saved arrives whole and in order, however many records it holds.
    void shouldTakeInTheOtherWorkstationsPasteWhole()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("station.sqlite"));
        const auto station = startOnSeededFile(file);
        QVERIFY(station);
        constexpr int kRecords = 1000;
        QProcess paster;
        paster.start(QStringLiteral(STATION_PEER_EXE), {QStringLiteral("paste"), file, QStringLiteral("other"), QString::number(kRecords)});
        // The paste has ended and the peer has left before anything is read here, so the waiting
        // below is only for this station to take it in.
        QVERIFY(paster.waitForFinished(60000));
        // The number in this text has to be changed together with kRecords.
        QVERIFY2(paster.readAllStandardOutput().contains("pasted 1000 in"), "the other workstation's paste");

        const auto pasted = [&station] {
            QStringList out;
            const pl::IPlaylistNode story = station->playlists().front().getChild(0);
            for (int i = 0; i < story.getChildCount(); ++i) {
                const QString slug = text(pl::IItem::dyna_cast(story.getChild(i)).getItemData().getItemSlug());
                if (slug.startsWith(QLatin1String("other-")))
                    out << slug;
            }
            return out;
        };
        QStringList expected;
        for (int i = 0; i < kRecords; ++i)
            expected << QStringLiteral("other-%1").arg(i);
        // Waits for the count first and compares the slugs only then, so that a wrong order is
        // reported as such and not as a timeout.
        QTRY_COMPARE_WITH_TIMEOUT(pasted().size(), kRecords, 2000);
        QCOMPARE(pasted(), expected);
        station->stop();
    }

    // The framework has no event for channel groups, devices or GPO names: the windows that show them
    // hear of the other workstation's saves through the hub, and then read what it saved.
    void shouldTellTheWindowsOfTheOtherWorkstationsChannelChanges()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("station->sqlite"));
        const auto station = startOnSeededFile(file);
        QVERIFY(station);
        // Set up before the peer starts, so that no signal sent for its saves can be missed.
        QSignalSpy told(pelk::oxa::ui::dispatch::Oxa_ChannelGroupEventDispatcher::getInstance(),
                        &pelk::oxa::ui::dispatch::Oxa_ChannelGroupEventDispatcher::channelGroupsChanged);
        Peer peer;
        QVERIFY(peer.start(file));

        QCOMPARE(peer.ask(QStringLiteral("note Late news, from the gallery")), QStringLiteral("set"));
        // At least one signal, not exactly one: how many a save brings is left open. What matters
        // is that the note can be read once the signal has come.
        QTRY_VERIFY_WITH_TIMEOUT(told.count() >= 1, 1000);
        QCOMPARE(text(groupNamed("Studio B").getNote()), QStringLiteral("Late news, from the gallery"));

        const int before = told.count();
        // The device must be unknown here first, or finding it after the signal would prove
        // nothing.
        QVERIFY(pelk::sim::Channels::device("VS9-1") == xmog_null);
        QCOMPARE(peer.ask(QStringLiteral("device VS9-1")), QStringLiteral("set"));
        QTRY_VERIFY_WITH_TIMEOUT(told.count() > before, 1000);
        QVERIFY(pelk::sim::Channels::device("VS9-1") != xmog_null);
        const auto names = com::pelk::automation::news::framework::settings::GPISettingsFactory::getSettings().getGpoNames(1, 0, 0);
        // The size is checked before the two names are read by index. Both names carry the
        // device's name, so they must have come with the peer's save.
        QCOMPARE(names.size(), 2);
        QCOMPARE(text(java::lang::String::dyna_cast(names.get(0))), QStringLiteral("Play VS9-1"));
        QCOMPARE(text(java::lang::String::dyna_cast(names.get(1))), QStringLiteral("Eject VS9-1"));
        station->stop();
    }
};

QTEST_MAIN(tst_station_file)
#include "tst_station_file.moc"
