// Simulated playout: walks the on-air running order on the framework's threads.

#include "com/pelk/automation/news/framework/playlist/ModelChangeEvents.h"
#include "java/lang/String.h"
#include "java/lang/Throwable.h"
#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/Playout.h"
#include "pelk/sim/PlaylistSim.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace pelk::sim {
namespace {

namespace pl = com::pelk::automation::news::framework::playlist;

// The framework's transport states and playabilities the playout sets.
enum Transport
{
    Error = 0,
    Idle = 1,
    Cueing = 3,
    Cued = 4,
    Playing = 6,
    Done = 11
};
constexpr int kUnplayable = 1;

struct Run
{
    RunningOrder order;
    std::function<void(const PlayoutTick&)> listener;
    int tickMs = 250;
    std::mutex mutex; // held through a tick, so stop() waits for a tick under way
    bool stopped = false;

    pl::IItem playing; // null: the running order starts (again) at the next tick
    pl::IItem cued;
    std::string channel; // the playing item's, read when it started
    int elapsedMs = 0;
    int durationMs = 0;
    int showAfterMs = 0; // what the items after the playing one take, read when it started
    long long cues = 0;
    std::vector<pl::IItem> failed; // cues that failed in this pass, with their playability before
    std::vector<int> failedPlayability;
};

std::mutex g_mutex;
std::shared_ptr<Run> g_run;

void collectItems(const pl::IPlaylistNode& node, std::vector<pl::IItem>& out)
{
    for (int i = 0; i < node.getChildCount(); ++i) {
        const pl::IPlaylistNode child = node.getChild(i);
        if (const auto item = pl::IItem::dyna_cast(child); item != xmog_null)
            out.push_back(item);
        else if (child.getPlaylistNodeTypeValue() == 1)
            collectItems(child, out);
    }
}

std::vector<pl::IItem> itemsOf(const Run& run)
{
    std::vector<pl::IItem> items;
    collectItems(run.order.playlist, items);
    return items;
}

bool hasFailed(const Run& run, const pl::IItem& item)
{
    return std::any_of(run.failed.begin(), run.failed.end(), [&](const pl::IItem& f) { return f.isSameObject(item); });
}

void setTransport(const pl::IItem& item, int status)
{
    if (item == xmog_null)
        return;
    Playlists::changeItem(item, pl::ModelItemFieldChange::TRANSPORT_STATUS,
                          [status](ItemValues& v) { v.transportStatus = status; });
}

std::string slugOf(const pl::IItem& item)
{
    return Playlists::itemValues(item).slug.value_or(std::string());
}

// The item after `after` in the running order (the first when `after` is null or gone) that has not
// failed to cue in this pass; null at the end of the running order.
pl::IItem nextItem(const Run& run, const std::vector<pl::IItem>& items, const pl::IItem& after)
{
    auto it = items.begin();
    if (after != xmog_null) {
        it = std::find_if(items.begin(), items.end(), [&](const pl::IItem& i) { return i.isSameObject(after); });
        if (it == items.end())
            return pl::IItem();
        ++it;
    }
    for (; it != items.end(); ++it) {
        if (!hasFailed(run, *it))
            return *it;
    }
    return pl::IItem();
}

// Cues the next item; now and then a cue fails and the item after it is cued instead.
void cueAfter(Run& run, const std::vector<pl::IItem>& items, const pl::IItem& current)
{
    run.cued = pl::IItem();
    for (pl::IItem next = nextItem(run, items, current); next != xmog_null; next = nextItem(run, items, next)) {
        ++run.cues;
        if (run.order.cueFailureEvery > 0 && run.cues % run.order.cueFailureEvery == 0) {
            run.failed.push_back(next);
            run.failedPlayability.push_back(Playlists::itemValues(next).playability);
            Playlists::changeItem(next, pl::ModelItemFieldChange::PLAYABILITY,
                                  [](ItemValues& v) { v.playability = kUnplayable; });
            setTransport(next, Error);
            Journal::record("playout", "cannot cue " + slugOf(next));
            continue;
        }
        setTransport(next, Cueing);
        run.cued = next;
        return;
    }
}

// A new pass of the running order: every item idle again, failed cues playable as before.
void restart(Run& run, const std::vector<pl::IItem>& items)
{
    for (std::size_t i = 0; i < run.failed.size(); ++i) {
        const int playability = run.failedPlayability[i];
        Playlists::changeItem(run.failed[i], pl::ModelItemFieldChange::PLAYABILITY,
                              [playability](ItemValues& v) { v.playability = playability; });
    }
    run.failed.clear();
    run.failedPlayability.clear();
    for (const auto& item : items) {
        if (Playlists::itemValues(item).transportStatus != Idle)
            setTransport(item, Idle);
    }
}

int clipMs(const Run& run, const pl::IItem& item)
{
    const auto dur = item.getItemData().getItemEdDur();
    const long long frames = dur == xmog_null ? 0 : dur.getFrames();
    return std::clamp(static_cast<int>(frames * 4), run.order.shortestClipMs, run.order.longestClipMs);
}

// Starts the next clip; false when the running order has no item to play.
bool startClip(Run& run, const std::vector<pl::IItem>& items)
{
    const auto inOrder = [&items](const pl::IItem& item) {
        return std::any_of(items.begin(), items.end(), [&](const pl::IItem& i) { return i.isSameObject(item); });
    };
    if (run.playing != xmog_null && inOrder(run.playing))
        setTransport(run.playing, Done);
    pl::IItem next = run.cued != xmog_null && inOrder(run.cued) ? run.cued : pl::IItem();
    if (next == xmog_null) {
        next = nextItem(run, items, run.playing);
        if (next == xmog_null) { // past the end, or nothing cued: the running order starts again
            restart(run, items);
            next = nextItem(run, items, pl::IItem());
        }
        if (next == xmog_null)
            return false;
        setTransport(next, Cueing);
    }
    setTransport(next, Playing);
    run.playing = next;
    const java::lang::String channel = next.getItemData().getItemChannel();
    run.channel = channel == xmog_null ? std::string() : channel.toUtf8();
    run.elapsedMs = 0;
    run.durationMs = clipMs(run, next);
    cueAfter(run, items, next);
    run.showAfterMs = 0;
    bool after = false;
    for (const auto& item : items) {
        if (after && !hasFailed(run, item))
            run.showAfterMs += clipMs(run, item);
        after = after || item.isSameObject(next);
    }
    return true;
}

// The running order is read only when a clip starts: within a clip a tick costs the same for a running
// order of five items as for one of a million.
void tick(const std::shared_ptr<Run>& run)
{
    {
        std::lock_guard<std::mutex> lock(run->mutex);
        if (run->stopped)
            return;
        const bool starts = run->playing == xmog_null || run->elapsedMs >= run->durationMs;
        bool playing = false;
        try {
            playing = !starts || startClip(*run, itemsOf(*run));
        } catch (const java::lang::Throwable& failure) {
            // A node that went while it was read: the next tick reads the running order again.
            Journal::record("playout", "running order changed while read: " + failure.toString().toUtf8());
            run->cued = pl::IItem();
        }
        if (!playing) {
            run->playing = pl::IItem();
        } else {
            if (run->elapsedMs == run->tickMs && run->cued != xmog_null)
                setTransport(run->cued, Cued);
            PlayoutTick t;
            t.source = run->channel;
            t.channelName = run->order.channelName ? run->order.channelName(run->channel) : run->channel;
            t.started = run->elapsedMs == 0;
            t.elapsedInClipMs = run->elapsedMs;
            t.remainingInClipMs = run->durationMs - run->elapsedMs;
            t.remainingInShowMs = t.remainingInClipMs + run->showAfterMs;
            run->listener(t);
            run->elapsedMs += run->tickMs;
        }
    }
    FrameworkThreads::postAfter(std::chrono::milliseconds(run->tickMs), [run] { tick(run); });
}

void setOnAir(const pl::IPlaylist& playlist, int status)
{
    if (playlist != xmog_null)
        Playlists::updatePlaylist(playlist, [status](PlaylistValues& v) { v.onAirStatus = status; });
}

} // namespace

void Playout::start(RunningOrder order, std::function<void(const PlayoutTick&)> listener, int tickMs)
{
    stop();
    auto run = std::make_shared<Run>();
    run->order = std::move(order);
    run->listener = std::move(listener);
    run->tickMs = tickMs > 0 ? tickMs : 250;
    setOnAir(run->order.playlist, 1);
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_run = run;
    }
    if (run->order.playlist != xmog_null)
        FrameworkThreads::post([run] { tick(run); });
}

void Playout::stop()
{
    std::shared_ptr<Run> run;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        run.swap(g_run);
    }
    if (!run)
        return;
    std::lock_guard<std::mutex> lock(run->mutex);
    run->stopped = true;
    setOnAir(run->order.playlist, 3);
}

} // namespace pelk::sim
