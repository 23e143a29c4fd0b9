// Simulation controls of the inventory manager and the thumbnail service.

#include "detail/framework.h"
#include "detail/inventory_store.h"
#include "detail/thumbnail_service.h"
#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/InventorySim.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/PlaylistSim.h"
#include "store/hooks.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <random>

namespace pelk::sim {
namespace {

namespace store = xmog_detail::inventory;

// Generates random media for the channel groups known to the inventory store, and can go on
// changing them at a set rate from the framework's threads. A run of changes is one shared Churn
// with its own generator, ID list and mutex; each tick makes the changes due and posts the next
// tick until the time is up, the run is stopped or a post is refused. Groups have to be registered
// before media are generated for them, except that populate makes one if there are none. Most
// other controls hand straight over to the store or the thumbnail service.
const char* const kTopics[] = {"FIRE",   "COUNCIL", "WEATHER", "SPORTS", "ELECTION", "TRAFFIC", "HARBOUR",
                               "MARKET", "FLOOD",   "SCHOOL",  "BRIDGE", "HOSPITAL", "FESTIVAL", "STRIKE",
                               "AIRPORT", "COURT",  "MUSEUM",  "STORM",  "DERBY",    "BUDGET"};
const char* const kKinds[] = {"VO", "SOT", "PKG", "BITE", "WRAP", "LIVE", "NATS", "TEASE"};
const char* const kGraphics[] = {"LOWER THIRD", "FULLSCREEN", "MAP", "SCORE BUG", "TICKER", "NAME SUPER",
                                 "WEATHER MAP", "ELECTION BOARD", "QUOTE", "LOCATOR"};

// One allowed combination of format number, rate and drop-frame flag. Format 5 has two rows, so it
// turns up both with and without drop-frame.
struct FormatRate
{
    int format;
    const char* rate;
    bool dropFrame;
};
// Formats with the frame rates their timecodes count in (drop-frame only at 29.97 and 59.94).
const FormatRate kFormats[] = {{0, "29.97", true},  {1, "25", false},    {2, "50", false},   {3, "25", false},
                               {4, "59.94", true},  {5, "29.97", true},  {5, "29.97", false}, {6, "25", false},
                               {7, "50", false}};

// Timecodes count whole frames, so the fractional rates take their nominal count. They must be
// handled before stoi, which would cut "29.97" to 29; "25" simply parses to 25.
int framesPerSecond(const std::string& rate)
{
    return rate == "29.97" ? 30 : rate == "59.94" ? 60 : std::stoi(rate);
}

long long nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// All random values come from the caller's generator, so adding or removing a draw shifts
// everything generated after it. The modification time also depends on the clock and differs
// between runs with the same seed.
MediaValues randomMedia(std::mt19937& random, const store::GroupInfo& group, int serial)
{
    MediaValues v;
    v.channelGroup = group.name;
    v.kind = group.graphics ? MediaKind::Graphics : MediaKind::VideoClip;
    char id[32];
    // The width pads but does not cut: serial 7 gives CLIP00007, and a churn serial gives six
    // digits, as in CLIP900001.
    std::snprintf(id, sizeof id, "%s%05d", group.graphics ? "CG" : "CLIP", serial);
    v.objectId = id;
    if (group.graphics) {
        v.slug = std::string(kGraphics[random() % std::size(kGraphics)]) + " " + std::to_string(serial % 100);
    } else {
        v.slug = std::string(kTopics[random() % std::size(kTopics)]) + " " + kKinds[random() % std::size(kKinds)] + " "
                 + std::to_string(serial % 1000);
        const FormatRate& f = kFormats[random() % std::size(kFormats)];
        v.format = f.format;
        v.frameRate = f.rate;
        v.dropFrame = f.dropFrame;
        const int fps = framesPerSecond(f.rate);
        // The start lies on a full second within the first hour.
        v.startFrames = static_cast<long long>(random() % 3600) * fps;
        // The length is 5 to 244 seconds plus a part of a second. At 25 frames, draws of 10 and 7
        // give 15 * 25 + 7 = 382 frames.
        v.durationFrames = static_cast<long long>(5 + random() % 240) * fps + random() % fps;
    }
    // A time within the last 30 days. The product can reach about 2.6 billion milliseconds, too
    // much for a 32-bit int, hence the long long.
    v.lastModifiedMs = nowMs() - static_cast<long long>(random() % (30LL * 24 * 3600)) * 1000;
    const int devices = std::max(1, group.deviceCount);
    const unsigned roll = random() % 100;
    // -1 stands for all devices of the group. About 12 in 100 media are held by only some, from
    // one to all but one; the test for more than one device also keeps the modulo from dividing by
    // zero.
    v.devicesHolding = roll < 12 && devices > 1 ? static_cast<int>(1 + random() % (devices - 1)) : -1;
    const int holding = v.devicesHolding < 0 ? devices : v.devicesHolding;
    const unsigned protection = random() % 100;
    // Protected on every holding device in 20 of 100 cases, on half of them but at least one in 8
    // more, otherwise on none. With 3 holding devices, half means 1.
    v.devicesProtected = protection < 20 ? holding : protection < 28 ? std::max(1, holding / 2) : 0;
    v.transferring = random() % 100 < 4;
    // Only partly held media can have a mismatch, and the third draw in this expression is made
    // for those alone.
    v.mismatch = v.devicesHolding >= 0 && random() % 3 == 0;
    const unsigned state = random() % 100;
    v.state = state < 2 ? MediaState::Playing : state < 4 ? MediaState::Cued : state < 5 ? MediaState::Done
                                                                                         : MediaState::Idle;
    if (random() % 40 == 0)
        v.rippleGroups = {"RIPPLE A"};
    else if (random() % 80 == 0)
        v.rippleGroups = {"RIPPLE A", "RIPPLE B"};
    v.brokenThumbnail = random() % 25 == 0;
    return v;
}

// Changes made at random from the framework's threads, in ticks of 10 ms.
struct Churn
{
    // Held while a tick makes its changes, so it covers the generator, the ID list and the changes
    // owed.
    std::mutex mutex;
    std::mt19937 random;
    std::vector<std::string> ids;
    std::vector<std::shared_ptr<const store::GroupInfo>> groups;
    double perTick = 0;
    // Carries the fraction of a change over to the next tick. At 30 changes a second a tick adds
    // 0.3, so the fourth tick reaches 1.2, makes one change and keeps 0.2.
    double owed = 0;
    std::chrono::steady_clock::time_point end;
    // Atomic because changesRunning and the paths for a refused post use it without holding the
    // run's mutex.
    std::atomic<bool> stopped{false};
    int serial = 900000; // above what populate numbers
};

// Serial numbers of generated media, so that every populate adds media of their own object IDs.
std::atomic<int> g_serial{0};
// Guards only the pointer to the current run, not what the run contains.
std::mutex g_churnMutex;
std::shared_ptr<Churn> g_churn;

// The caller holds the run's mutex. Rolls 0 to 9 add media, 10 to 19 remove and the rest update.
// With no IDs left it adds whatever the roll; with no groups, the low rolls remove instead, and
// with neither nothing happens.
void changeOnce(Churn& c)
{
    const unsigned roll = c.random() % 100;
    if ((roll < 10 || c.ids.empty()) && !c.groups.empty()) {
        const auto& group = *c.groups[c.random() % c.groups.size()];
        MediaValues v = randomMedia(c.random, group, ++c.serial);
        v.state = MediaState::Idle;
        c.ids.push_back(*v.objectId);
        store::addMedia(v);
        return;
    }
    if (c.ids.empty())
        return;
    const std::size_t pick = c.random() % c.ids.size();
    const std::string id = c.ids[pick];
    bool known = true;
    if (roll < 20) {
        known = false;
        store::removeMedia(id);
    } else {
        // Both the choice and the time are fixed before the store is called, so the callback does
        // not touch the generator and an unknown ID uses up the same draws as a known one.
        const unsigned what = c.random() % 5;
        const long long now = nowMs();
        known = store::updateMedia(id, [&](MediaValues& v) {
            switch (what) {
            case 0:
                v.devicesHolding = v.devicesHolding < 0 ? 1 : -1;
                break;
            case 1:
                v.devicesProtected = v.devicesProtected ? 0 : 1 << 20;
                break;
            case 2:
                v.transferring = !v.transferring;
                break;
            case 3:
                v.mismatch = !v.mismatch;
                break;
            default:
                v.lastModifiedMs = now;
                break;
            }
        });
    }
    // The ID was removed just now or is gone from the store. Overwriting it with the last one
    // avoids shifting the list, whose order does not matter to a random pick.
    if (!known) {
        c.ids[pick] = c.ids.back();
        c.ids.pop_back();
    }
}

// The posted callback holds a shared pointer, so the run outlives its removal from g_churn. A tick
// still queued when the run is stopped finds the flag and ends without posting another.
void churnTick(const std::shared_ptr<Churn>& churn)
{
    {
        std::lock_guard<std::mutex> lock(churn->mutex);
        if (churn->stopped)
            return;
        if (std::chrono::steady_clock::now() >= churn->end) {
            churn->stopped = true;
            Journal::record("inventory", "changes finished");
            return;
        }
        churn->owed += churn->perTick;
        // At 250 changes a second 2.5 are added per tick, so ticks make 2 and 3 changes in turn.
        for (; churn->owed >= 1; churn->owed -= 1)
            changeOnce(*churn);
    }
    // Posted after the mutex is released. If the post is refused no tick will follow, so the run
    // has to be marked as ended here.
    if (!FrameworkThreads::postAfter(std::chrono::milliseconds(10), [churn] { churnTick(churn); }))
        churn->stopped = true;
}

} // namespace

// Registers the group under one ID both in the playlist model and in the inventory store. The
// device type is set after the group exists, so the group change is announced a second time. The
// vds flag outranks graphics in choosing that type.
Inventory::AutomationID Inventory::addChannelGroup(const std::string& name, int deviceCount, bool graphics, bool vds,
                                                   const InventoryGroupCapabilities& capabilities)
{
    const AutomationID id = Playlists::addChannelGroup(name, graphics);
    if (const auto body = xmog_detail::findGroup(id)) {
        auto& m = xmog_detail::model();
        std::lock_guard<std::recursive_mutex> lock(m.mutex);
        body->deviceType = xmog_detail::deviceTypeConstant(vds ? 0 : graphics ? 2 : 1);
        xmog_detail::station_store::groupsChanged();
    }
    store::GroupInfo group;
    group.id = id;
    group.name = name;
    group.deviceCount = std::max(1, deviceCount);
    group.graphics = graphics;
    group.vds = vds;
    group.capabilities = capabilities;
    store::addGroup(std::move(group));
    return id;
}

// Registers a group that is already in the playlist model, found by name, and returns false if
// there is none. The device count comes from the channels' primary devices, not their mirrors or
// previews, and is at least 1 even without channels.
bool Inventory::holdMediaOn(const std::string& channelGroupName, bool vds, const InventoryGroupCapabilities& capabilities)
{
    store::GroupInfo group;
    {
        // This lock ends with the block, so the store is entered without it.
        auto& m = xmog_detail::model();
        std::lock_guard<std::recursive_mutex> lock(m.mutex);
        const auto it = std::find_if(m.groups.begin(), m.groups.end(),
                                     [&](const auto& g) { return g->name == channelGroupName; });
        if (it == m.groups.end())
            return false;
        const auto& body = *it;
        body->deviceType = xmog_detail::deviceTypeConstant(vds ? 0 : body->graphics ? 2 : 1);
        xmog_detail::station_store::groupsChanged();
        group.id = body->id;
        group.graphics = body->graphics;
        for (const auto& channel : body->state.channels)
            group.deviceNames.push_back(channel->device.getName().toUtf8());
    }
    group.name = channelGroupName;
    group.deviceCount = std::max(1, static_cast<int>(group.deviceNames.size()));
    group.vds = vds;
    group.capabilities = capabilities;
    store::addGroup(std::move(group));
    return true;
}

void Inventory::addMedia(const MediaValues& values)
{
    store::addMedia(values);
}

bool Inventory::updateMedia(const std::string& objectId, const std::function<void(MediaValues&)>& change)
{
    return store::updateMedia(objectId, change);
}

bool Inventory::removeMedia(const std::string& objectId)
{
    return store::removeMedia(objectId);
}

std::optional<MediaValues> Inventory::media(const std::string& objectId)
{
    return store::media(objectId);
}

int Inventory::mediaCount()
{
    return store::mediaCount();
}

std::vector<std::string> Inventory::objectIds()
{
    return store::objectIds();
}

// Deals the media out to the groups in turn: 7 media over 3 groups give 3, 2 and 2. Object IDs
// come from the running serial, not the seed, so repeating a seed still adds new media.
void Inventory::populate(int count, std::uint32_t seed)
{
    auto groups = store::groups();
    if (groups.empty()) {
        addChannelGroup("VIDEO", 2, false, true);
        groups = store::groups();
    }
    std::mt19937 random(seed);
    for (int i = 0; i < count; ++i) {
        const auto& group = *groups[static_cast<std::size_t>(i) % groups.size()];
        store::addMedia(randomMedia(random, group, ++g_serial));
    }
    Journal::record("inventory", "populated " + std::to_string(count));
}

void Inventory::setServiceAvailable(bool available)
{
    store::setServiceAvailable(available);
}

bool Inventory::isServiceAvailable()
{
    return store::isServiceAvailable();
}

void Inventory::forwardNotification(const java::lang::Object& notification)
{
    store::forwardNotification(notification);
}

void Inventory::announceChangesAgain()
{
    store::announceChangesAgain();
}

// Ends the previous run before starting the next. The IDs are a snapshot, so media added later by
// other callers are not changed by this run.
void Inventory::startChanges(int perSecond, int durationMs, std::uint32_t seed)
{
    stopChanges();
    auto churn = std::make_shared<Churn>();
    churn->random.seed(seed);
    churn->ids = store::objectIds();
    std::sort(churn->ids.begin(), churn->ids.end()); // the seed alone decides the changes
    churn->groups = store::groups();
    // A second has 100 ticks of 10 ms. A negative rate counts as 0: the run then lasts its time
    // without changing anything.
    churn->perTick = std::max(0, perSecond) / 100.0;
    churn->end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, durationMs));
    {
        std::lock_guard<std::mutex> lock(g_churnMutex);
        g_churn = churn;
    }
    Journal::record("inventory", "changes at " + std::to_string(perSecond) + "/s for " + std::to_string(durationMs)
                                     + " ms");
    if (!FrameworkThreads::post([churn] { churnTick(churn); }))
        churn->stopped = true;
}

// The pointer is taken out first and g_churnMutex released, so changesRunning need not wait for a
// tick. Calling this from inside a change would deadlock, since the tick already holds the run's
// mutex.
void Inventory::stopChanges()
{
    std::shared_ptr<Churn> churn;
    {
        std::lock_guard<std::mutex> lock(g_churnMutex);
        churn.swap(g_churn);
    }
    if (!churn)
        return;
    std::lock_guard<std::mutex> lock(churn->mutex); // waits for a tick under way
    churn->stopped = true;
}

bool Inventory::changesRunning()
{
    std::lock_guard<std::mutex> lock(g_churnMutex);
    // A run that ended by itself stays in g_churn until the next stop, so the pointer alone does
    // not tell.
    return g_churn && !g_churn->stopped;
}

long long Inventory::applyCount()
{
    return store::applyCount();
}

long long Inventory::emptyApplyCount()
{
    return store::emptyApplyCount();
}

// The changes stop first, or a tick could put media into the store after it was emptied.
void Inventory::reset()
{
    stopChanges();
    store::reset();
    g_serial = 0;
}

void Thumbnails::setServiceAvailable(bool available)
{
    xmog_detail::thumbnails::setServiceAvailable(available);
}

void Thumbnails::setLatency(int milliseconds)
{
    xmog_detail::thumbnails::setLatency(milliseconds);
}

long long Thumbnails::answerCount()
{
    return xmog_detail::thumbnails::answerCount();
}

} // namespace pelk::sim
