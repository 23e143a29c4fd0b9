// The stand-in's playout walks the on-air running order: each item is cued while the one before plays,
// then plays and is done; an item that cannot cue is passed over; the playlist is on air meanwhile.

#include "PlaylistFixture.h"

#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"
#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/Playout.h"
#include "pelk/sim/Station.h"

#include <QtTest>

#include <mutex>

namespace pl = com::pelk::automation::news::framework::playlist;
using pelk::sim::Playlists;
using pelk::sim::Playout;

namespace {

// What each tick saw: the statuses of the rundown's items (one digit group each) and who plays.
struct Watch
{
    std::mutex mutex;
    std::vector<std::vector<int>> statuses; // per item, the transport statuses seen, repeats folded
    QStringList started;                    // the item playing at each clip start, by slug
    QStringList channels;                   // the tick's channel at each clip start
    std::vector<int> thirdPlayability;      // the third item's playability at each clip start
    std::function<void()> atFirstTick;

    // Every tick calls into the watch, so the playout stops (waiting for a tick under way) before the
    // watch goes; the test's cleanup would come too late, after the test's locals are gone.
    ~Watch() { Playout::stop(); }

    void see(const std::vector<pl::IItem>& items, const pelk::sim::PlayoutTick& tick)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (atFirstTick) {
            atFirstTick();
            atFirstTick = nullptr;
        }
        statuses.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int status = Playlists::itemValues(items[i]).transportStatus;
            if (statuses[i].empty() || statuses[i].back() != status)
                statuses[i].push_back(status);
        }
        if (!tick.started)
            return;
        channels << QString::fromStdString(tick.channelName);
        thirdPlayability.push_back(Playlists::itemValues(items[2]).playability);
        std::vector<pl::IItem> all;
        const std::function<void(const pl::IPlaylistNode&)> collect = [&](const pl::IPlaylistNode& n) {
            for (int c = 0; c < n.getChildCount(); ++c) {
                const auto child = n.getChild(c);
                if (const auto item = pl::IItem::dyna_cast(child); item != xmog_null)
                    all.push_back(item);
                else
                    collect(child);
            }
        };
        collect(rootOf(items.front()));
        for (const auto& item : all) {
            if (Playlists::itemValues(item).transportStatus == 6)
                started << QString::fromStdString(Playlists::itemValues(item).slug.value_or("?"));
        }
    }
    static pl::IPlaylistNode rootOf(pl::IPlaylistNode node)
    {
        for (auto parent = node.getParent(); parent != xmog_null; parent = node.getParent())
            node = parent;
        return node;
    }
    int starts()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return int(started.size());
    }
};

QString history(const std::vector<int>& seen)
{
    QStringList out;
    for (int s : seen)
        out << QString::number(s);
    return out.join(QLatin1Char(' '));
}

} // namespace

class tst_playout : public QObject
{
    Q_OBJECT

    // Three ticks of 5 ms per item.
    static pelk::sim::RunningOrder order(const pl::IPlaylist& playlist, int cueFailureEvery)
    {
        pelk::sim::RunningOrder o;
        o.playlist = playlist;
        o.channelName = [](const std::string& channel) { return "Channel " + channel; };
        o.cueFailureEvery = cueFailureEvery;
        o.shortestClipMs = o.longestClipMs = 15;
        return o;
    }

    void play(fixture::Rundown& rundown, Watch& watch, int cueFailureEvery)
    {
        const std::vector<pl::IItem> items = rundown.items;
        Playout::start(order(rundown.playlist, cueFailureEvery),
                       [&watch, items](const pelk::sim::PlayoutTick& tick) { watch.see(items, tick); }, 5);
    }

private Q_SLOTS:
    void initTestCase() { pelk::sim::Station::start("PLAYOUT", 2); }
    void cleanupTestCase() { pelk::sim::Station::stop(); }
    void init()
    {
        Playlists::reset();
        pelk::sim::Journal::clear();
    }
    void cleanup() { Playout::stop(); }

    void shouldWalkTheRunningOrderThroughCueingPlayingAndDone()
    {
        fixture::Rundown rundown;
        Playlists::updateItem(rundown.items[2], [](pelk::sim::ItemValues& v) { v.itemChannel = "VT2"; });
        Watch watch;
        QCOMPARE(rundown.playlist.getPlaylistInfo().getOnAirStatus().getValue(), 3);
        play(rundown, watch, 0);
        QTRY_VERIFY(watch.starts() >= 5); // one pass of four items, and the first again
        Playout::stop();
        QCOMPARE(rundown.playlist.getPlaylistInfo().getOnAirStatus().getValue(), 3);
        std::lock_guard<std::mutex> lock(watch.mutex);
        QCOMPARE(watch.started.mid(0, 5), QStringList({"Item 0.0", "Item 0.1", "Item 1.0", "Item 1.1", "Item 0.0"}));
        QCOMPARE(watch.channels.mid(0, 4), QStringList({"Channel VT1", "Channel VT1", "Channel VT2", "Channel VT1"}));
        // Idle 1, cueing 3, cued 4, playing 6, done 11; a new pass sets every item idle again (and the
        // second item is cued at once).
        QVERIFY2(history(watch.statuses[0]).startsWith(QLatin1String("6 11 6")), qPrintable(history(watch.statuses[0])));
        QVERIFY2(history(watch.statuses[1]).startsWith(QLatin1String("3 4 6 11 3")), qPrintable(history(watch.statuses[1])));
        QVERIFY2(history(watch.statuses[2]).startsWith(QLatin1String("1 3 4 6 11 1")), qPrintable(history(watch.statuses[2])));
        QVERIFY2(history(watch.statuses[3]).startsWith(QLatin1String("1 3 4 6 1")), qPrintable(history(watch.statuses[3])));
    }

    void shouldBeOnAirWhilePlaying()
    {
        fixture::Rundown rundown;
        Watch watch;
        play(rundown, watch, 0);
        QCOMPARE(rundown.playlist.getPlaylistInfo().getOnAirStatus().getValue(), 1);
        QTRY_VERIFY(watch.starts() >= 1);
        Playout::stop();
        QCOMPARE(rundown.playlist.getPlaylistInfo().getOnAirStatus().getValue(), 3);
    }

    void shouldPassOverAnItemThatCannotCue()
    {
        fixture::Rundown rundown;
        Playlists::updateItem(rundown.items[2], [](pelk::sim::ItemValues& v) { v.playability = 4; });
        Watch watch;
        play(rundown, watch, 2); // the second cue (Item 1.0, while Item 0.1 plays) fails
        QTRY_VERIFY(watch.starts() >= 4);
        {
            std::lock_guard<std::mutex> lock(watch.mutex);
            QCOMPARE(watch.started.mid(0, 4), QStringList({"Item 0.0", "Item 0.1", "Item 1.1", "Item 0.0"}));
            // Error 0, and never played in that pass.
            QVERIFY2(history(watch.statuses[2]).startsWith(QLatin1String("1 0 ")), qPrintable(history(watch.statuses[2])));
        }
        QCOMPARE(pelk::sim::Journal::entries("playout").at(0), std::string("cannot cue Item 1.0"));
        // Unplayable from the failed cue on, playable again (as it was) when the next pass starts.
        std::lock_guard<std::mutex> lock(watch.mutex);
        QCOMPARE(std::vector<int>(watch.thirdPlayability.begin(), watch.thirdPlayability.begin() + 4),
                 (std::vector<int>{4, 1, 1, 4}));
    }

    void shouldPlayTheRunningOrderAsTheOperatorLeftIt()
    {
        fixture::Rundown rundown;
        Watch watch;
        watch.atFirstTick = [&rundown] {
            Playlists::removeNode(rundown.items[2]);
            pelk::sim::ItemValues added;
            added.slug = "Added";
            Playlists::addItem(rundown.stories[1], added);
        };
        play(rundown, watch, 0);
        QTRY_VERIFY(watch.starts() >= 5);
        std::lock_guard<std::mutex> lock(watch.mutex);
        QCOMPARE(watch.started.mid(0, 5), QStringList({"Item 0.0", "Item 0.1", "Item 1.1", "Added", "Item 0.0"}));
    }
};

QTEST_MAIN(tst_playout)
#include "tst_playout.moc"
