// The stand-in's playlist model listener: every change made through the framework reaches the
// playlist's listeners as the matching model change event, on a framework thread, in the order the
// changes happened; xmog_disable() ends the calls.

#include "PlaylistFixture.h"

#include "com/pelk/automation/news/framework/playlist/ModelChangeEvents.h"
#include "com/pelk/automation/news/framework/playlist/PlaylistHelpers.h"
#include "com/pelk/automation/news/framework/playlist/PlaylistProvider.h"
#include "com/pelk/automation/news/framework/playlist/rules/OperatorFactory.h"
#include "java/lang/Throwable.h"
#include "java/util/ArrayList.h"
#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/Station.h"

#include <QtTest>

#include <atomic>
#include <ctime>
#include <future>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace pl = com::pelk::automation::news::framework::playlist;
using pelk::sim::FrameworkThreads;
using pelk::sim::Playlists;
using java::lang::String;
using java::lang::Throwable;

namespace {

using ItemChange = std::function<void(const pl::IItem&)>;
using StoryChange = std::function<void(const pl::IStory&)>;

// Writes down what it hears, one line per event, naming nodes by the fixture's slugs.
class Recorder : public com_pelk_automation_news_framework_playlist_IPlaylistModelListenerCB
{
public:
    // Registering happens in the constructor's body, when the mutex and the other members already
    // exist, so an event may arrive at once. The body uses m_playlist, as the parameter has been
    // moved from.
    explicit Recorder(pl::IPlaylist playlist) : m_playlist(std::move(playlist)) { m_playlist.addPlaylistModelListener(this); }
    // Calls are ended before anything is destroyed, otherwise a framework thread could still be
    // inside modelChanged() while the mutex and the list go away. One test has already disabled
    // its recorder by the time this runs, so a second xmog_disable() must stay harmless.
    ~Recorder() override
    {
        xmog_disable();
        m_playlist.removePlaylistModelListener(this);
    }

    // Runs on the thread that delivers the event. The event is stored and counted before the
    // requested exception is thrown, so a call that throws still shows up in lines().
    // exchange(false) makes one request cause one throw.
    void modelChanged(const pl::ModelChangeEvent& event) override
    {
        const bool onFramework = FrameworkThreads::isFrameworkThread();
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!onFramework)
            m_offThread = true;
        m_events.push_back(event);
        ++m_count;
        if (m_throwNext.exchange(false))
            throw std::runtime_error("listener failure");
    }

    // Waits for the framework's queued work, then turns the events into text. drain() has to come
    // before the lock: modelChanged() needs the same mutex, so waiting with it held would block
    // the delivery being waited for. Slugs are looked up now, not when the event came, so a
    // renamed node appears under its latest name.
    QStringList lines()
    {
        FrameworkThreads::drain();
        std::lock_guard<std::mutex> lock(m_mutex);
        QStringList out;
        for (const auto& e : m_events)
            out << describe(e);
        return out;
    }
    bool heardOffThread()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_offThread;
    }
    // Reads the atomic counter without draining or locking, so it can be used while a framework
    // task is still running. lines() and events() would wait for that task to end.
    int count() const { return m_count; }
    void throwAtNext() { m_throwNext = true; }
    std::vector<pl::ModelChangeEvent> events()
    {
        FrameworkThreads::drain();
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }

    // A node is tried as an item, then as a story, and whatever remains is taken for the playlist.
    // A node without a slug is shown as "?".
    static QString name(const pl::IPlaylistNode& node)
    {
        if (node == xmog_null)
            return QStringLiteral("null");
        if (const auto item = pl::IItem::dyna_cast(node); item != xmog_null)
            return QString::fromStdString(Playlists::itemValues(item).slug.value_or("?"));
        if (const auto story = pl::IStory::dyna_cast(node); story != xmog_null)
            return QString::fromStdString(Playlists::storyValues(story).slug.value_or("?"));
        return QStringLiteral("playlist");
    }

    // For inserts and deletes the event's node is the parent and the index is the child's place in
    // it: a story added to the playlist at 1 reads "insert playlist at 1".
    static QString describe(const pl::ModelChangeEvent& e)
    {
        const QString node = name(e.getNode());
        if (const auto f = pl::ModelItemFieldChange::dyna_cast(e); f != xmog_null) {
            // Field value 0 marks a change of transient user data, which is told by its key
            // instead of a field number.
            return f.getItemFieldValue() == 0 ? QStringLiteral("item %1 key %2").arg(node, QString::fromStdString(f.getKey().toString().toUtf8()))
                                              : QStringLiteral("item %1 field %2").arg(node).arg(f.getItemFieldValue());
        }
        if (const auto f = pl::ModelStoryFieldChange::dyna_cast(e); f != xmog_null)
            return QStringLiteral("story %1 field %2").arg(node).arg(f.getStoryFieldValue());
        if (const auto f = pl::ModelInsertChange::dyna_cast(e); f != xmog_null)
            return QStringLiteral("insert %1 at %2").arg(node).arg(f.getIndex());
        if (const auto f = pl::ModelDeleteChange::dyna_cast(e); f != xmog_null)
            return QStringLiteral("delete %1 at %2").arg(node).arg(f.getIndex());
        return QStringLiteral("unknown");
    }

private:
    pl::IPlaylist m_playlist;
    // Guards m_events and m_offThread, which framework threads write and the test thread reads.
    // The counter and the throw request are atomic and can be used without it.
    std::mutex m_mutex;
    std::vector<pl::ModelChangeEvent> m_events;
    std::atomic<int> m_count{0};
    std::atomic<bool> m_throwNext{false};
    bool m_offThread = false;
};

String text(const char* s)
{
    return String::fromUtf8(s);
}

} // namespace

// QTest stores column values in QVariant, which needs these function types declared as metatypes.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ItemChange)
Q_DECLARE_METATYPE(StoryChange)

class tst_playlist_events : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Two tests depend on the four threads: one blocks exactly four to make the framework busy,
    // the other needs a thread per item of the rundown running at the same time.
    void initTestCase() { pelk::sim::Station::start("EVENTS", 4); }
    void cleanupTestCase() { pelk::sim::Station::stop(); }
    // Playlists left by an earlier test would otherwise still be listed, and the deletion test
    // counts the list.
    void init() { Playlists::reset(); }

    void shouldReportEachItemOperatorChangeAsItsField_data()
    {
        QTest::addColumn<ItemChange>("change");
        QTest::addColumn<int>("field");
        // A function and not an operator object, so the operator is fetched when the row's change
        // runs. The rows capture it by value because this local is gone by then.
        const auto op = [] { return pl::rules::OperatorFactory::getItemOperator(); };
        const auto tc = fixture::tc("00:00:02:00");
        QTest::newRow("object ID") << ItemChange([op](const pl::IItem& i) { op().setObjID(i, text("X")); }) << 64;
        // Sets the slug that the item already has. The expected line can thus name the item as in
        // the other rows, and the row also shows that setting an equal value is still reported.
        QTest::newRow("slug") << ItemChange([op](const pl::IItem& i) { op().setItemSlug(i, text("Item 0.1")); }) << 65;
        QTest::newRow("item channel") << ItemChange([op](const pl::IItem& i) { op().setItemChannel(i, text("VT9")); }) << 66;
        QTest::newRow("channel group")
            << ItemChange([op](const pl::IItem& i) { op().setChannelGroupID(i, com::pelk::automation::news::framework::AutomationID()); })
            << 67;
        QTest::newRow("trigger") << ItemChange([op](const pl::IItem& i) { op().setItemTrigger(i, pl::FollowOnTrigger(0)); }) << 70;
        QTest::newRow("ED start") << ItemChange([op, tc](const pl::IItem& i) { op().setItemEdStart(i, tc); }) << 71;
        QTest::newRow("ED duration") << ItemChange([op, tc](const pl::IItem& i) { op().setItemEdDur(i, tc); }) << 72;
        QTest::newRow("object start") << ItemChange([op, tc](const pl::IItem& i) { op().setObjStart(i, tc); }) << 73;
        QTest::newRow("object duration") << ItemChange([op, tc](const pl::IItem& i) { op().setObjDur(i, tc); }) << 74;
        QTest::newRow("style") << ItemChange([op](const pl::IItem& i) { op().setStyle(i, text("S")); }) << 75;
        QTest::newRow("raw ED start") << ItemChange([op](const pl::IItem& i) { op().setRawItemEdStart(i, text("1")); }) << 76;
        QTest::newRow("raw ED duration") << ItemChange([op](const pl::IItem& i) { op().setRawItemEdDur(i, text("1")); }) << 77;
        QTest::newRow("override channel") << ItemChange([op](const pl::IItem& i) { op().setOverrideChannel(i, text("VT2")); }) << 78;
        QTest::newRow("playout flags") << ItemChange([op](const pl::IItem& i) { op().setPlayoutFlags(i, 0x8); }) << 79;
        QTest::newRow("break flag") << ItemChange([op](const pl::IItem& i) { op().setFlags(i, 0x1); }) << 80;
        QTest::newRow("format")
            << ItemChange([op](const pl::IItem& i) { op().setFormat(i, com::pelk::automation::framework::device::VideoFormat::getFormat(3)); })
            << 81;
        QTest::newRow("style data")
            << ItemChange([op](const pl::IItem& i) { op().setStyleData(i, java::util::ArrayList::create()); }) << 518;
        QTest::newRow("MOS metadata") << ItemChange([op](const pl::IItem& i) { op().setMosExternalMetadata(i, text("m")); }) << 519;
        // This change goes directly through Playlists::changeItem() and not through an operator.
        // The caller names the field to report, and the function given changes the values.
        QTest::newRow("station: transport status")
            << ItemChange([](const pl::IItem& i) {
                   Playlists::changeItem(i, pl::ModelItemFieldChange::TRANSPORT_STATUS,
                                         [](pelk::sim::ItemValues& v) { v.transportStatus = 6; });
               })
            << 69;
    }

    void shouldReportEachItemOperatorChangeAsItsField()
    {
        QFETCH(ItemChange, change);
        QFETCH(int, field);
        fixture::Rundown rundown;
        // Created after the rundown, so building the rundown is not heard. Being declared later,
        // it is also destroyed first, while the playlist is still there.
        Recorder recorder(rundown.playlist);
        change(rundown.items[1]);
        // The whole list is compared, so a second event for the same change fails the test just as
        // a missing one does.
        QCOMPARE(recorder.lines(), QStringList({QStringLiteral("item Item 0.1 field %1").arg(field)}));
        QVERIFY(!recorder.heardOffThread());
    }

    void shouldReportStoryChangesAsTheirFields_data()
    {
        QTest::addColumn<StoryChange>("change");
        QTest::addColumn<QString>("expected");
        const auto op = [] { return pl::rules::OperatorFactory::getStoryOperator(); };
        // The new name is expected although the event is about the renaming itself, because the
        // recorder looks the slug up after the change.
        QTest::newRow("slug") << StoryChange([op](const pl::IStory& s) { op().setStorySlug(s, text("Renamed")); })
                              << QStringLiteral("story Renamed field 96");
        QTest::newRow("number") << StoryChange([op](const pl::IStory& s) { op().setStoryNum(s, text("B7")); })
                                << QStringLiteral("story Story 1 field 97");
        // 64 is also the item field for the object ID. Story and item fields are numbered
        // separately, so a number means something only together with the kind of node.
        QTest::newRow("break") << StoryChange([op](const pl::IStory& s) { op().setBreak(s, true); })
                               << QStringLiteral("story Story 1 field 64");
        QTest::newRow("station: slug")
            << StoryChange([](const pl::IStory& s) {
                   Playlists::changeStory(s, pl::ModelStoryFieldChange::STORY_SLUG,
                                          [](pelk::sim::StoryValues& v) { v.slug = "From the station"; });
               })
            << QStringLiteral("story From the station field 96");
    }

    void shouldReportStoryChangesAsTheirFields()
    {
        QFETCH(StoryChange, change);
        QFETCH(QString, expected);
        fixture::Rundown rundown;
        Recorder recorder(rundown.playlist);
        change(rundown.stories[1]);
        QCOMPARE(recorder.lines(), QStringList({expected}));
    }

    void shouldReportInsertsDeletesAndUserDataInOrder()
    {
        fixture::Rundown rundown;
        Recorder recorder(rundown.playlist);
        pelk::sim::StoryValues story;
        story.slug = "New story";
        // The story goes between Story 0 and Story 1. The rundown's own handles keep pointing at
        // their nodes, whatever index those have afterwards.
        const auto made = Playlists::addStory(rundown.playlist, story, 1);
        pelk::sim::ItemValues item;
        item.slug = "New item";
        // No index is given; in the still empty story the item lands at 0.
        Playlists::addItem(made, item);
        Playlists::addItem(rundown.stories[0], item, 0);
        Playlists::removeNode(rundown.items[3]); // story 1's second item
        rundown.items[0].setTransientUserData(text("playout.time.remaining"), text("00:10"));
        rundown.stories[0].setTransientUserData(text("not an item's"), text("x")); // stories have no key events
        Playlists::removeNode(made);
        // Seven changes give six lines, as the user data set on a story is not reported. Item 0.0
        // has moved to index 1 by the time its key is set, yet the event names the node and not
        // the place.
        QCOMPARE(recorder.lines(), QStringList({"insert playlist at 1", "insert New story at 0", "insert Story 0 at 0",
                                                "delete Story 1 at 1", "item Item 0.0 key playout.time.remaining",
                                                "delete playlist at 1"}));
    }

    void shouldRecomputeTimesOfDayOnAFrameworkThreadFromTheLatestRequest()
    {
        fixture::Rundown rundown;
        // Durations are set before the recorder exists, so its lines hold nothing but the results
        // of the time-of-day requests.
        for (const auto& item : rundown.items)
            Playlists::updateItem(item, [](auto& v) { v.edDur = fixture::tc("00:00:10:00"); });
        Recorder recorder(rundown.playlist);
        const String key = text("playout.time.ofday");

        // Every framework thread busy: the caller gets its answer at once, the stamps come later,
        // and of two requests made meanwhile the later one counts.
        constexpr int kThreads = 4;
        // The tasks share one signal: each holds its own copy of the shared future and waits until
        // the promise is set.
        std::promise<void> release;
        const std::shared_future<void> released = release.get_future().share();
        std::atomic<int> busy{0};
        for (int i = 0; i < kThreads; ++i) {
            QVERIFY(FrameworkThreads::post([&busy, released] {
                ++busy;
                released.wait();
            }));
        }
        // Posting the tasks is not enough. Until all four are really running, a free thread could
        // pick up the first request and stamp the items before the second one is made.
        QTRY_COMPARE(busy.load(), kThreads);
        pl::PlaylistTraverser::traverse(rundown.playlist, pl::TimeOfDayUpdater(rundown.items[1]));
        pl::PlaylistTraverser::traverse(rundown.playlist, pl::TimeOfDayUpdater(rundown.items[2]));
        // With no thread free, a stamp found here would mean that the caller's own thread had done
        // the work.
        QVERIFY(!rundown.items[3].containsTransientUserDataKey(key));
        release.set_value();
        // Stamps start at the item given and run to the end: the second request began at Item 1.0
        // and gives two lines. Had the first one counted, Item 0.1 would have a stamp too, which
        // the next check rules out.
        QCOMPARE(recorder.lines(), QStringList({"item Item 1.0 key playout.time.ofday", "item Item 1.1 key playout.time.ofday"}));
        QVERIFY(!rundown.items[1].containsTransientUserDataKey(key));
        // Both requests are journalled, even though just the later one has an effect on the items.
        QCOMPARE(int(pelk::sim::Journal::entries("traverse").size()), 2);

        // Asked again within the same second, nothing changes and nothing is told.
        for (int attempt = 0;; ++attempt) {
            // The comparison is fair only if both requests fall within one second, so the clock is
            // read before the first and after the second. If it moved on, the round is repeated,
            // up to six rounds in all.
            const std::time_t before = std::time(nullptr);
            pl::PlaylistTraverser::traverse(rundown.playlist, pl::TimeOfDayUpdater(rundown.items[2]));
            // lines() drains, so the first request is finished before the second is made.
            // Otherwise the two could merge into one, and the comparison would show nothing.
            const int heard = int(recorder.lines().size());
            pl::PlaylistTraverser::traverse(rundown.playlist, pl::TimeOfDayUpdater(rundown.items[2]));
            const int heardAgain = int(recorder.lines().size());
            if (std::time(nullptr) == before) {
                QCOMPARE(heardAgain, heard);
                break;
            }
            QVERIFY2(attempt < 5, "the clock kept turning to the next second");
        }
    }

    void shouldTellOfADeletedPlaylistOnceOnAFrameworkThread()
    {
        struct Deletions : com_pelk_automation_news_framework_playlist_IPlaylistProviderListenerCB
        {
            void playlistDeleted(const com::pelk::automation::news::framework::AutomationID& id) override
            {
                std::lock_guard<std::mutex> lock(mutex);
                heard.push_back(id.toString().toUtf8());
                // Once set, the flag stays set, so a single call on a wrong thread is still seen
                // at the end.
                offThread = offThread || !FrameworkThreads::isFrameworkThread();
            }
            std::mutex mutex;
            std::vector<std::string> heard;
            bool offThread = false;
        } deletions;
        const auto provider = pl::PlaylistProvider::getInstance();
        provider.addPlaylistProviderListener(&deletions);
        fixture::Rundown kept;
        fixture::Rundown gone;
        provider.deletePlaylist(gone.playlist);
        provider.deletePlaylist(gone.playlist); // no longer listed: no one hears of it again
        FrameworkThreads::drain();
        // Ends the calls before the listener is unregistered and before its members are read below
        // without the lock. The checks also come after this point: a failing one returns and
        // destroys the listener, which by then is no longer called.
        deletions.xmog_disable();
        provider.removePlaylistProviderListener(&deletions);
        // One ID is expected for two deletePlaylist() calls. The handle still gives the ID after
        // the playlist has been deleted.
        QCOMPARE(deletions.heard, std::vector<std::string>{gone.playlist.getID().toString().toUtf8()});
        QVERIFY(!deletions.offThread);
        const auto listed = Playlists::playlists();
        QCOMPARE(int(listed.size()), 1);
        QVERIFY(listed[0].isSameObject(kept.playlist));
        QVERIFY_THROWS_EXCEPTION(java::lang::NullPointerException, provider.deletePlaylist(pl::IPlaylist()));
    }

    void shouldTellOnlyThePlaylistsOwnListeners()
    {
        fixture::Rundown rundown;
        fixture::Rundown other;
        Recorder mine(rundown.playlist);
        Recorder theirs(other.playlist);
        pl::rules::OperatorFactory::getItemOperator().setItemSlug(rundown.items[0], text("Mine"));
        QCOMPARE(mine.lines(), QStringList({"item Mine field 65"}));
        // The other playlist's recorder was listening the whole time, and lines() waits for queued
        // deliveries, so an event sent to the wrong playlist would appear here.
        QCOMPARE(theirs.lines(), QStringList());
        // A refused change is no change.
        Playlists::rejectNextOperatorCall("setItemSlug", "locked");
        QVERIFY_THROWS_EXCEPTION(Throwable,
                                 pl::rules::OperatorFactory::getItemOperator().setItemSlug(rundown.items[0], text("No")));
        // Still the one line from before. A late event from the refused call would be counted,
        // since lines() drains first.
        QCOMPARE(mine.lines().size(), 1);
    }

    void shouldRefuseANullListenerAndJournalTheRemoval()
    {
        fixture::Rundown rundown;
        QVERIFY_THROWS_EXCEPTION(Throwable, rundown.playlist.addPlaylistModelListener(nullptr));
        // Cleared after the refused registration, so the journal holds just what the recorder
        // below causes. Its constructor accounts for the first entry and its destructor, at the
        // closing brace, for the second.
        pelk::sim::Journal::clear();
        { Recorder recorder(rundown.playlist); }
        QCOMPARE(pelk::sim::Journal::entries("playlist-events"),
                 (std::vector<std::string>{"listener added", "listener removed"}));
    }

    void shouldDeliverTheEventsAfterAListenerThrew()
    {
        fixture::Rundown rundown;
        Recorder recorder(rundown.playlist);
        recorder.throwAtNext();
        const auto op = pl::rules::OperatorFactory::getItemOperator();
        op.setItemSlug(rundown.items[0], text("First"));
        op.setItemSlug(rundown.items[1], text("Second"));
        // "First" is listed because the recorder stores an event before it throws. "Second" shows
        // that the exception stopped neither the delivery nor the thread for good.
        QCOMPARE(recorder.lines(), QStringList({"item First field 65", "item Second field 65"}));
    }

    // Several framework threads change their own items at once; each item's changes arrive in the order
    // that item's thread made them, and every change arrives.
    void shouldDeliverFieldChangesFromSeveralThreadsInOrderPerNode()
    {
        fixture::Rundown rundown;
        Recorder recorder(rundown.playlist);
        constexpr int kRounds = 300;
        // The numbers serve as a recognisable sequence. Each change really sets playCount, but
        // changeItem() reports the field it is given.
        const std::vector<int> fields = {64, 65, 66, 69, 72, 78};
        std::atomic<int> started{0};
        for (std::size_t t = 0; t < rundown.items.size(); ++t) {
            // The item is copied into the task because t moves on, while the counters and the
            // field list are used by reference and must outlive the drain() below.
            QVERIFY(FrameworkThreads::post([&, item = rundown.items[t]] {
                ++started;
                // A starting line: no task goes on until all have begun. With fewer framework
                // threads than items the last task would not start, and the others would spin here
                // forever.
                while (started < int(rundown.items.size())) // the threads change at the same time
                    std::this_thread::yield();
                for (int round = 0; round < kRounds; ++round) {
                    for (int field : fields)
                        Playlists::changeItem(item, field, [round](pelk::sim::ItemValues& v) { v.playCount = round; });
                }
            }));
        }
        FrameworkThreads::drain();
        std::map<QString, std::vector<int>> perNode;
        // The cast needs no null check, as item field changes are the only changes made while this
        // recorder listens.
        for (const auto& e : recorder.events())
            perNode[Recorder::name(e.getNode())].push_back(pl::ModelItemFieldChange::dyna_cast(e).getItemFieldValue());
        std::vector<int> expected;
        // Each item should report 64, 65, 66, 69, 72, 78 and then start over, 300 times, which
        // makes 1800 events.
        for (int round = 0; round < kRounds; ++round)
            expected.insert(expected.end(), fields.begin(), fields.end());
        QCOMPARE(int(perNode.size()), int(rundown.items.size()));
        // Comparing whole sequences catches lost, doubled and swapped events alike. How events of
        // different items mix is left open.
        for (const auto& [node, seen] : perNode)
            QVERIFY2(seen == expected, qPrintable(node));
        QVERIFY(!recorder.heardOffThread());
    }

    // Once xmog_disable() returns, the listener is not called again, although the station keeps
    // changing the playlist from its threads.
    void shouldNotCallADisabledListener()
    {
        fixture::Rundown rundown;
        auto recorder = std::make_unique<Recorder>(rundown.playlist);
        std::atomic<bool> stop{false};
        // Keeps one framework thread making changes until told to stop. The change function is
        // empty, yet each call still reports field 65, which gives a steady stream of events.
        QVERIFY(FrameworkThreads::post([&] {
            while (!stop)
                Playlists::changeItem(rundown.items[0], 65, [](pelk::sim::ItemValues&) {});
        }));
        // Waits until events are clearly flowing, so that the disabling below happens in the
        // middle of the stream. count() is used because a drain would wait for the endless task.
        QTRY_VERIFY(recorder->count() > 100);
        recorder->xmog_disable();
        // Read after xmog_disable() has returned. A call that was under way has ended by then, so
        // this number must be final.
        const int atDisable = recorder->count();
        QTest::qWait(50);
        QCOMPARE(recorder->count(), atDisable);
        // Has to come before drain(), which would otherwise wait for a loop that does not end. The
        // count is then compared once more, with the remaining deliveries worked off.
        stop = true;
        FrameworkThreads::drain();
        QCOMPARE(recorder->count(), atDisable);
        recorder.reset();
    }

    void shouldQueueNothingWhileNoOneListensOrTheFrameworkIsDown()
    {
        fixture::Rundown rundown;
        // No listener: changes are made, nothing is delivered later to a listener added afterwards.
        pl::rules::OperatorFactory::getItemOperator().setItemSlug(rundown.items[0], text("Unheard"));
        // Gives any event wrongly queued for the unheard change its chance to run before the
        // recorder joins. The recorder's empty list then shows that nothing arrives late either.
        FrameworkThreads::drain();
        Recorder recorder(rundown.playlist);
        QCOMPARE(recorder.lines(), QStringList());
        // The framework's threads stopped: the change is still made, and nothing is left behind.
        pelk::sim::Station::stop();
        pl::rules::OperatorFactory::getItemOperator().setItemSlug(rundown.items[0], text("While down"));
        // Started with the same name and thread count as in initTestCase(), so that whatever runs
        // next finds the station as it expects.
        pelk::sim::Station::start("EVENTS", 4);
        // The playlist and its values outlive the stop and the restart, and the change made
        // without threads took effect.
        QCOMPARE(QString::fromStdString(*Playlists::itemValues(rundown.items[0]).slug), QStringLiteral("While down"));
        pl::rules::OperatorFactory::getItemOperator().setItemSlug(rundown.items[1], text("Back up"));
        // Had the change made while down been kept for later, a line for "While down" would come
        // before this one.
        QCOMPARE(recorder.lines(), QStringList({"item Back up field 65"}));
    }
};

QTEST_MAIN(tst_playlist_events)
#include "tst_playlist_events.moc"
