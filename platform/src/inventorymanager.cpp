// The inventory manager family: the inventory table model over the simulated media store.

#include "com/pelk/automation/framework/device/CGInventoryItem.h"
#include "com/pelk/automation/framework/device/VideoClip.h"
#include "com/pelk/automation/framework/inventorymanager/model/QTModel.h"
#include "detail/framework.h"
#include "detail/inventory_store.h"
#include "java/util/Date.h"
#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/Journal.h"
#include "store/hooks.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

namespace im = com::pelk::automation::framework::inventorymanager;
using pelk::sim::MediaKind;
using pelk::sim::MediaState;
using pelk::sim::MediaValues;

namespace xmog_detail {
namespace {

using Listener = im::model::QTModel::Listener;
using inventory::GroupInfo;

// Sizes the cells of a record, bounds the column in getValueAt and gives the last column, 8, in
// dataChanged. A new column needs its cell filled in makeRecord as well.
constexpr int kColumnCount = 9;

// Folds ASCII letters only; others such as "É" stay as they are. Search text and searched fields
// both pass through here, so they compare alike.
std::u16string lower(std::u16string text)
{
    for (auto& c : text) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return text;
}

String optionalText(const std::optional<std::string>& text)
{
    // A missing text becomes a null String, which callers can tell from an empty one.
    return text ? String::fromUtf8(*text) : String();
}

const char* formatName(int format)
{
    static const char* const names[] = {"NTSC", "PAL", "720p50", "1080i50", "720p59.94", "1080i59.94", "1080p25",
                                        "2160p50"};
    // The format number is the index into the table: 1 gives "PAL", while -1 or 8 falls outside
    // and gives "unknown".
    return format >= 0 && format < static_cast<int>(std::size(names)) ? names[format] : "unknown";
}

const char* stateName(MediaState state)
{
    switch (state) {
    case MediaState::Idle:
        return "idle";
    case MediaState::Cued:
        return "cued";
    case MediaState::Playing:
        return "playing";
    case MediaState::Paused:
        return "paused";
    case MediaState::Done:
        return "done";
    }
    // Reached only for a value outside the enumerators, which a cast could produce.
    return "idle";
}

// One media object as the models show it: built once per change, never modified, so a model's rows
// can share it with the store and with newer versions waiting to be applied.
struct MediaRecord
{
    // Identity given by the store. It stays the same through renames and other changes, which lets
    // a model match a new version to the one it shows.
    std::uint64_t key = 0;
    MediaValues values;
    // The group as it was when the record was built. Registering a group of the same name later
    // doesn't reach this record until its media changes.
    std::shared_ptr<const GroupInfo> group;
    std::u16string sortKey;
    // Lower-case copies made once here, so filtering a long list doesn't have to convert text for
    // each row.
    std::u16string idLower;
    std::u16string slugLower;
    Object cells[kColumnCount];
    dev::IAutomationDeviceMediaItem item;
    fw::AutomationID groupId;
    String groupName, availabilityText, protectionText, infoText;
    // -1 when no device protects the media, 1 when all the group's devices do, 0 when only some
    // do.
    int compositeProtection = -1;
    bool partial = false;
    // Set for any state but idle; renameItem and deleteItems refuse such media.
    bool active = false;
};

using RecordPtr = std::shared_ptr<const MediaRecord>;

// Joins the names of devices first to last, counted from 1 and both included. An empty range, such
// as 1 to 0, gives an empty text.
std::string deviceList(const GroupInfo* group, int first, int last)
{
    std::string out;
    for (int i = first; i <= last; ++i) {
        if (!out.empty())
            out += ", ";
        // Devices beyond the given names get a made-up one. For group "VS" with the single name
        // "Main", devices 1 to 3 read "Main, VS-2, VS-3".
        if (group && static_cast<std::size_t>(i) <= group->deviceNames.size())
            out += group->deviceNames[static_cast<std::size_t>(i - 1)];
        else
            out += (group ? group->name : std::string("?")) + "-" + std::to_string(i);
    }
    return out;
}

// Computes everything the row queries will answer, so they need neither the store nor its lock.
// Callers hold the store lock, and the group may be null when the media names one that isn't
// registered.
RecordPtr makeRecord(std::uint64_t key, const MediaValues& v, std::shared_ptr<const GroupInfo> group)
{
    auto r = std::make_shared<MediaRecord>();
    r->key = key;
    r->values = v;
    r->group = group;
    const String id = optionalText(v.objectId);
    const String slug = optionalText(v.slug);
    r->idLower = v.objectId ? lower(fromUtf8(*v.objectId)) : std::u16string();
    r->slugLower = v.slug ? lower(fromUtf8(*v.slug)) : std::u16string();
    // Rows are ordered by the lower-case slug, so a change of letter case alone doesn't move a
    // row.
    r->sortKey = r->slugLower;
    const bool clip = v.kind == MediaKind::VideoClip;
    const tc::Timecode tcIn(v.startFrames, v.dropFrame, String::fromUtf8(v.frameRate));
    const tc::Timecode duration(v.durationFrames, v.dropFrame, String::fromUtf8(v.frameRate));
    if (clip) {
        // The out point is start plus duration: a clip from frame 100 lasting 50 frames ends at
        // 150.
        const tc::Timecode tcOut(v.startFrames + v.durationFrames, v.dropFrame, String::fromUtf8(v.frameRate));
        r->item = dev::VideoClip(id, slug, dev::VideoFormat::getFormat(v.format), tc::TimecodeInterval(tcIn, tcOut));
    } else {
        r->item = dev::CGInventoryItem(id, slug);
    }
    // An unknown group, or one that declares no devices, counts as one device, so the counts and
    // texts below never speak of zero devices in total.
    const int devices = group ? std::max(1, group->deviceCount) : 1;
    // A negative count means that every device holds the media, and a count above the group's size
    // is cut down to it.
    const int holding = v.devicesHolding < 0 ? devices : std::min(v.devicesHolding, devices);
    // Only devices that hold the media can protect it. With 3 devices, 2 holding and 5 reported as
    // protected, this gives 2.
    const int protectedOn = std::clamp(v.devicesProtected, 0, holding);
    r->partial = holding < devices;
    // Compared with the whole group, not with the holding devices: 2 protected of 3 gives 0, even
    // if the third has no copy.
    r->compositeProtection = protectedOn == 0 ? -1 : (protectedOn >= devices ? 1 : 0);
    r->active = v.state != MediaState::Idle;
    r->groupId = group ? group->id : fw::AutomationID();
    // For an unregistered group the name given by the media is kept, so a model that lists this
    // name as a source still finds it.
    r->groupName = String::fromUtf8(group ? group->name : v.channelGroup);

    std::string ripple;
    for (const auto& g : v.rippleGroups)
        ripple += (ripple.empty() ? "" : ", ") + g;
    r->cells[0] = String(std::u16string());
    r->cells[1] = String(std::u16string());
    r->cells[2] = id;
    r->cells[3] = slug;
    // Only clips have a duration; a graphics template gets an empty text in this column.
    r->cells[4] = clip ? Object(duration) : Object(String(std::u16string()));
    r->cells[5] = String::fromUtf8(clip ? formatName(v.format) : "CG");
    // A negative time means that none is known and leaves the cell null.
    r->cells[6] = v.lastModifiedMs < 0 ? Object() : Object(java::util::Date(v.lastModifiedMs));
    r->cells[7] = r->groupName;
    r->cells[8] = String::fromUtf8(ripple);

    // For group "VS" with 3 devices, 2 of them holding, this reads "Available on 2 of 3 devices:
    // VS-1, VS-2; missing on VS-3". The store knows counts only, so the first devices are taken as
    // the holding ones.
    std::string availability;
    if (holding == devices)
        availability = "Available on all " + std::to_string(devices) + " devices: " + deviceList(group.get(), 1, devices);
    else if (holding == 0)
        availability = "Not available on any of " + std::to_string(devices) + " devices";
    else
        availability = "Available on " + std::to_string(holding) + " of " + std::to_string(devices)
                       + " devices: " + deviceList(group.get(), 1, holding) + "; missing on "
                       + deviceList(group.get(), holding + 1, devices);
    if (v.mismatch)
        availability += " (copies differ in MobID or duration)";
    if (v.transferring)
        availability += "; transfer under way";
    r->availabilityText = String::fromUtf8(availability);
    // Names the first devices again, in line with the availability text; protectedOn never exceeds
    // the holding count, so no device is listed as protected but missing.
    r->protectionText = String::fromUtf8(
        protectedOn == 0 ? std::string("Not protected")
                         : "Protected on " + std::to_string(protectedOn) + " of " + std::to_string(devices)
                               + " devices: " + deviceList(group.get(), 1, protectedOn));
    std::string info = clip ? std::string("Video clip, ") + formatName(v.format) + ", " + v.frameRate + " fps"
                                  + (v.dropFrame ? " drop-frame" : "") + ", in "
                                  + tcIn.toString().toUtf8() + ", duration " + duration.toString().toUtf8()
                            : std::string("Graphics template");
    info += std::string(", ") + stateName(v.state);
    r->infoText = String::fromUtf8(info);
    return r;
}

// The key breaks ties between equal slugs, so no two different media compare equal. The binary
// search in rowOf depends on this to land on exactly one row.
bool rowLess(const RecordPtr& a, const RecordPtr& b)
{
    if (a->sortKey != b->sortKey)
        return a->sortKey < b->sortKey;
    return a->key < b->key;
}

// One step waiting in a model's queue. The kind decides which of the fields below count; the
// others keep their defaults.
struct Change
{
    enum Kind
    {
        Upsert,
        Remove,
        Reload,
        Refilter
    };
    explicit Change(Kind k) : kind(k) {}
    static Change upsert(RecordPtr r)
    {
        Change c(Upsert);
        c.record = std::move(r);
        return c;
    }

    Kind kind;
    // Shared, not copied, so queueing one change for several models costs each a pointer.
    RecordPtr record;                                      // Upsert
    std::uint64_t key = 0;                                 // Remove
    // The media as they stood when the reload was queued. Upserts and removals queued later apply
    // on top of it.
    std::shared_ptr<const std::vector<RecordPtr>> snapshot; // Reload
    std::u16string search;                                 // Refilter
    // 2 searches object IDs only, 3 slugs only, and any other value both; see shows.
    int field = 0;
};

// State of one model in two halves: the mutex guards what other threads may touch, while the
// applied rows belong to the thread that shows them. Changes cross over only when
// applyPendingChanges takes the pending list.
class ModelBody final : public Body
{
public:
    const char* javaClassName() const override
    {
        return "com.pelk.automation.framework.inventorymanager.model.QTModel";
    }

    // Framework side, under the mutex: what the notifications and the next apply need.
    std::mutex mutex;
    // Not owned. It's set to null by dispose, so it must be read under the mutex.
    Listener* listener = nullptr;
    // Kept in the order of the changes; applying them in another order could bring back removed
    // media.
    std::vector<Change> pending;
    // changesPending has been sent for what is pending and no apply has taken it yet: the next change
    // joins it unannounced, so every notification finds work waiting (a GUI thread posts an apply per
    // notification, and in a flood most of them would find nothing).
    bool announced = false;
    bool started = false;
    bool disposed = false;
    // Filled by the constructor and not changed afterwards.
    std::vector<std::string> sources; // empty: every group
    // Calls waiting for the listener. Separate from pending: these are told from a framework
    // thread, whereas pending changes wait until the model is asked to apply them.
    std::deque<std::function<void(Listener*)>> outbox;
    // True from the moment a delivery job is requested until it finds the outbox empty, so two
    // jobs can't overtake each other.
    bool delivering = false;

    // Applied state, touched only by applyPendingChanges and the queries (the thread that shows the rows).
    std::unordered_map<std::uint64_t, RecordPtr> known;
    // The records from known that pass the filter, sorted by rowLess. Whoever changes rows must
    // keep both properties, or rowOf gives wrong positions.
    std::vector<RecordPtr> rows;
    std::u16string search;
    int field = 0;

    // Under the mutex. True when the listener must hear of it.
    bool queue(Change change)
    {
        pending.push_back(std::move(change));
        // The exchange sets the flag and yields its former value: the first change after an apply
        // returns true, further ones false until applyPendingChanges clears it.
        return !std::exchange(announced, true);
    }

    bool listsGroup(const std::string& name) const
    {
        // Names are compared exactly, with letter case.
        return sources.empty() || std::find(sources.begin(), sources.end(), name) != sources.end();
    }
    bool shows(const MediaRecord& r) const
    {
        if (search.empty())
            return true;
        // Field 3 rules out the ID and field 2 the slug. With the search "news" and field 2, a
        // clip whose slug is "News intro" but whose ID is "A17" isn't shown.
        const bool inId = field != 3 && r.idLower.find(search) != std::u16string::npos;
        const bool inSlug = field != 2 && r.slugLower.find(search) != std::u16string::npos;
        return inId || inSlug;
    }
    std::size_t rowOf(const RecordPtr& r) const
    {
        // For a record that is shown this is its row, for another one the row where it has to be
        // inserted. The record passed must carry the sort key and key under which the row was
        // placed.
        const auto it = std::lower_bound(rows.begin(), rows.end(), r, rowLess);
        return static_cast<std::size_t>(it - rows.begin());
    }
    const MediaRecord& row(int index, const char* operation) const
    {
        // The index is tested for being negative before the cast, which would turn -1 into a huge
        // number.
        if (index < 0 || static_cast<std::size_t>(index) >= rows.size())
            throwIndexOutOfBounds(std::string(operation) + ": row " + std::to_string(index) + " of "
                                  + std::to_string(rows.size()));
        return *rows[static_cast<std::size_t>(index)];
    }
};

// Calls the model's listener through the callback gate, unless the model is disposed or the listener
// disabled. The mutex makes dispose() and the call exclusive, so a disposed listener is never entered.
template <class F>
void notify(const std::shared_ptr<ModelBody>& model, F&& call)
{
    // Declared outside the lock so that the entered gate outlives it: the callback runs unlocked
    // and may itself use the model, for instance apply its changes, without waiting for a mutex
    // its own thread holds.
    std::optional<xmog_java_callback::Invocation> invocation;
    {
        std::lock_guard<std::mutex> lock(model->mutex);
        if (model->disposed || !model->listener)
            return;
        invocation.emplace(model->listener);
    }
    // Empty when the gate refused entry; the call is then dropped, not retried.
    if (*invocation)
        call(static_cast<Listener*>(invocation->callback()));
}

// From a framework thread, as the inventory manager does, in the order sent: one delivery job at a time
// per model drains its queue. Inline only when the framework's threads are not running.
void deliverQueued(const std::shared_ptr<ModelBody>& model)
{
    for (;;) {
        std::function<void(Listener*)> call;
        {
            std::lock_guard<std::mutex> lock(model->mutex);
            if (model->outbox.empty()) {
                // Cleared under the same lock that found the outbox empty. If the lock were
                // released in between, a call could be queued that still sees a running job and
                // would then stay undelivered.
                model->delivering = false;
                return;
            }
            // Taken out before the call, so the listener runs without the lock and can cause
            // further calls, which this loop then picks up.
            call = std::move(model->outbox.front());
            model->outbox.pop_front();
        }
        notify(model, call);
    }
}

// Queues a call for the listener and makes sure a job will deliver it. Callers must hold neither
// the store lock nor the model's, since the delivery may run right here on their thread.
void notifyFromFramework(const std::shared_ptr<ModelBody>& model, std::function<void(Listener*)> call)
{
    {
        std::lock_guard<std::mutex> lock(model->mutex);
        if (model->disposed)
            return;
        model->outbox.push_back(std::move(call));
        // The running job checks the outbox again after each call, so it will reach this one too.
        if (model->delivering)
            return;
        model->delivering = true;
    }
    // The job holds the model by shared pointer, so the model lives until its outbox is drained,
    // even if its last handle goes away meanwhile.
    if (!pelk::sim::FrameworkThreads::post([model] { deliverQueued(model); }))
        deliverQueued(model);
}

// The media of the station with the models that follow them. A record in media is replaced, never
// altered, so a pointer taken under the lock stays usable after it.
struct Store
{
    // Where both locks are needed this one is taken first and a model's mutex second; the reverse
    // order could deadlock.
    std::mutex mutex;
    std::map<std::uint64_t, RecordPtr> media;
    // Index into media for those with an object ID; media without one are found only through their
    // key.
    std::unordered_map<std::string, std::uint64_t> byObjectId;
    std::map<std::string, std::shared_ptr<const GroupInfo>> groupsByName;
    // Started models only, and weakly held, so the store doesn't keep a model alive that nobody
    // uses any more.
    std::vector<std::weak_ptr<ModelBody>> models;
    // Counts up and isn't reset, so a key is not given to a second media object.
    std::uint64_t nextKey = 1;
    bool serviceAvailable = true;
    // Atomic, because applyPendingChanges counts here without taking the store lock.
    std::atomic<long long> applies{0};
    std::atomic<long long> emptyApplies{0};
};

Store& store()
{
    static Store* s = new Store; // reached from framework threads up to process exit
    return *s;
}

std::shared_ptr<const GroupInfo> groupNamed(Store& s, const std::string& name)
{
    // The caller holds the store lock. An unregistered name gives null.
    const auto it = s.groupsByName.find(name);
    return it == s.groupsByName.end() ? nullptr : it->second;
}

// Takes the store lock itself, so it must not be called while that lock is held. Null and unknown
// IDs both give null.
std::shared_ptr<const GroupInfo> groupWithId(const fw::AutomationID& id)
{
    if (id == xmog_null)
        return nullptr;
    auto& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (const auto& [name, g] : s.groupsByName) {
        if (g->id.equals(id))
            return g;
    }
    return nullptr;
}

// One of a group's capabilities, as the capability queries answer it: false for an unknown group.
bool groupCan(const fw::AutomationID& id, bool pelk::sim::InventoryGroupCapabilities::*capability)
{
    Journal::countCall();
    const auto g = groupWithId(id);
    return g && g->capabilities.*capability;
}

// Drops models that no longer exist and returns the rest as owning pointers, which keep them alive
// after the caller gives up the store lock it must hold here.
std::vector<std::shared_ptr<ModelBody>> liveModels(Store& s)
{
    std::vector<std::shared_ptr<ModelBody>> out;
    auto& models = s.models;
    models.erase(std::remove_if(models.begin(), models.end(), [](const auto& w) { return w.expired(); }), models.end());
    for (const auto& w : models) {
        if (auto m = w.lock())
            out.push_back(std::move(m));
    }
    return out;
}

// Collects the records whose group the model lists, without regard to its search text, which is
// applied later when the rows are built. The caller holds the store lock, so the picture is
// consistent.
std::vector<RecordPtr> snapshotFor(Store& s, const ModelBody& model)
{
    std::vector<RecordPtr> out;
    out.reserve(s.media.size());
    for (const auto& [key, r] : s.media) {
        if (model.listsGroup(r->groupName.toUtf8()))
            out.push_back(r);
    }
    return out;
}

// Queues the change for every started model that lists its group and tells them, outside the store lock.
// With the service unavailable the models hear nothing; they reload when it comes back.
void publish(Store& s, std::unique_lock<std::mutex>& lock, const Change& change, const std::string& groupName)
{
    // The media have already been changed at this point; only the news is held back.
    if (!s.serviceAvailable)
        return;
    std::vector<std::shared_ptr<ModelBody>> told;
    // The change is queued in each model while the store lock is still held, so every model
    // receives changes in the order the store made them.
    for (auto& m : liveModels(s)) {
        std::lock_guard<std::mutex> modelLock(m->mutex);
        if (!m->started || m->disposed || !m->listsGroup(groupName))
            continue;
        // A model that already has an announced change gets this one silently and isn't told
        // again.
        if (m->queue(change))
            told.push_back(m);
    }
    // Needed before telling anyone: delivery may run on this thread, and a listener that calls
    // back into the store would wait for a lock already held. The caller's lock is open after
    // this.
    lock.unlock();
    for (auto& m : told)
        notifyFromFramework(m, [](Listener* l) { l->changesPending(); });
}

std::string objectIdOf(const java::util::List& list, int index)
{
    // A null entry, or one that isn't a string, becomes an empty ID.
    const String s = String::dyna_cast(list.get(index));
    return s == xmog_null ? std::string() : s.toUtf8();
}

fw::AutomationID groupIdOf(const java::util::List& list, int index)
{
    // The group list may be null or shorter than the item list; entries without a partner get a
    // null ID, which namedMedia takes as no restriction.
    if (list == xmog_null || index >= list.size())
        return fw::AutomationID();
    return fw::AutomationID::dyna_cast(list.get(index));
}

std::string describeList(const java::util::List& list)
{
    std::string out;
    const int n = list == xmog_null ? 0 : list.size();
    for (int i = 0; i < n; ++i)
        out += (i ? ", " : "") + objectIdOf(list, i);
    return out;
}

// The media an item list names, with their group when given.
std::vector<RecordPtr> namedMedia(Store& s, const java::util::List& ids, const java::util::List& groupIds)
{
    // Entries are paired by position: item 0 belongs to group 0. Unknown IDs are left out, so the
    // result can be shorter than the list, and an ID named twice appears twice. The caller holds
    // the store lock.
    std::vector<RecordPtr> out;
    const int n = ids == xmog_null ? 0 : ids.size();
    for (int i = 0; i < n; ++i) {
        const auto found = s.byObjectId.find(objectIdOf(ids, i));
        if (found == s.byObjectId.end())
            continue;
        const RecordPtr& r = s.media.at(found->second);
        const fw::AutomationID group = groupIdOf(groupIds, i);
        // A given group must match that of the record; media whose group isn't registered has a
        // null group ID and so never matches.
        if (group != xmog_null && (r->groupId == xmog_null || !r->groupId.equals(group)))
            continue;
        out.push_back(r);
    }
    return out;
}

// Replaces a record by one built from changed values and publishes it.
void replace(Store& s, std::unique_lock<std::mutex>& lock, const RecordPtr& old, const MediaValues& values)
{
    // The old index entry goes first, because the ID may differ or be missing in the new values.
    // The caller must pass a locked store lock, and finds it open afterwards unless the service is
    // unavailable.
    if (old->values.objectId) {
        s.byObjectId.erase(*old->values.objectId);
        // On a rename the old ID is reported as gone before the new one is reported with its
        // values. An unchanged ID gets the second report only.
        if (old->values.objectId != values.objectId)
            xmog_detail::station_store::mediaChanged(*old->values.objectId, nullptr);
    }
    if (values.objectId)
        xmog_detail::station_store::mediaChanged(*values.objectId, &values);
    // Keeping the key is what makes this a change of the same media: models then update or move
    // its row. The group is looked up again, as the values may name another.
    auto record = makeRecord(old->key, values, groupNamed(s, values.channelGroup));
    s.media[old->key] = record;
    if (values.objectId)
        s.byObjectId[*values.objectId] = old->key;
    publish(s, lock, Change::upsert(record), record->groupName.toUtf8());
}

using ItemCommand = std::function<void(MediaValues&)>;

// Applies a command to each target and publishes the results one by one. The command runs under
// the store lock, so it must do no more than edit the values and must not call back into the
// store.
void changeEach(const std::vector<RecordPtr>& targets, const ItemCommand& command)
{
    auto& s = store();
    for (const auto& target : targets) {
        // Locked anew for each target, since replace may open the lock to tell the models.
        std::unique_lock<std::mutex> lock(s.mutex);
        // The targets were collected under an earlier lock and may be outdated. Looking them up by
        // key skips those removed since then and finds renamed ones, and the command starts from
        // the current values instead of undoing a newer change.
        const auto current = s.media.find(target->key);
        if (current == s.media.end())
            continue;
        MediaValues values = current->second->values;
        command(values);
        replace(s, lock, current->second, values);
    }
}

} // namespace

namespace inventory {

std::shared_ptr<const GroupInfo> addGroup(GroupInfo group)
{
    auto& s = store();
    auto g = std::make_shared<const GroupInfo>(std::move(group));
    std::lock_guard<std::mutex> lock(s.mutex);
    // A group with a known name replaces the registered one; records built earlier keep the group
    // they hold.
    s.groupsByName[g->name] = g;
    xmog_detail::station_store::configChanged();
    return g;
}

std::vector<std::shared_ptr<const GroupInfo>> groups()
{
    auto& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<std::shared_ptr<const GroupInfo>> out;
    for (const auto& [name, g] : s.groupsByName)
        out.push_back(g);
    return out;
}

void addMedia(const MediaValues& values)
{
    auto& s = store();
    std::unique_lock<std::mutex> lock(s.mutex);
    // One media per object ID: adding a known one replaces it.
    if (values.objectId) {
        const auto known = s.byObjectId.find(*values.objectId);
        if (known != s.byObjectId.end()) {
            // Copied as an owning pointer, because replace overwrites the entry it comes from.
            const RecordPtr old = s.media.at(known->second);
            replace(s, lock, old, values);
            return;
        }
    }
    // Media without an object ID always end up here, so adding the same values twice gives two
    // entries.
    const std::uint64_t key = s.nextKey++;
    auto record = makeRecord(key, values, groupNamed(s, values.channelGroup));
    s.media.emplace(key, record);
    if (values.objectId) {
        s.byObjectId[*values.objectId] = key;
        xmog_detail::station_store::mediaChanged(*values.objectId, &values);
    }
    publish(s, lock, Change::upsert(record), record->groupName.toUtf8());
}

bool updateMedia(const std::string& objectId, const std::function<void(MediaValues&)>& change)
{
    auto& s = store();
    std::unique_lock<std::mutex> lock(s.mutex);
    const auto found = s.byObjectId.find(objectId);
    if (found == s.byObjectId.end())
        return false;
    const RecordPtr old = s.media.at(found->second);
    MediaValues values = old->values;
    // Runs under the store lock, so the callback must not call functions of this store. It edits a
    // copy; if it throws, the stored media is unchanged.
    change(values);
    replace(s, lock, old, values);
    return true;
}

bool removeMedia(const std::string& objectId)
{
    auto& s = store();
    std::unique_lock<std::mutex> lock(s.mutex);
    const auto found = s.byObjectId.find(objectId);
    if (found == s.byObjectId.end())
        return false;
    // Keeps the record alive beyond the erase below, since its key and group name are still needed
    // for the news.
    const RecordPtr old = s.media.at(found->second);
    s.media.erase(old->key);
    s.byObjectId.erase(found);
    xmog_detail::station_store::mediaChanged(objectId, nullptr);
    // Removal is told by key, the only thing a model needs to find its own copy.
    Change change(Change::Remove);
    change.key = old->key;
    publish(s, lock, change, old->groupName.toUtf8());
    return true;
}

std::optional<MediaValues> media(const std::string& objectId)
{
    auto& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    const auto found = s.byObjectId.find(objectId);
    if (found == s.byObjectId.end())
        return std::nullopt;
    // Returns a copy, which doesn't follow later changes.
    return s.media.at(found->second)->values;
}

int mediaCount()
{
    auto& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    return static_cast<int>(s.media.size());
}

std::vector<std::string> objectIds()
{
    auto& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<std::string> out;
    out.reserve(s.byObjectId.size());
    for (const auto& [id, key] : s.byObjectId)
        out.push_back(id);
    return out;
}

void setServiceAvailable(bool available)
{
    auto& s = store();
    std::vector<std::shared_ptr<ModelBody>> models;
    std::vector<std::shared_ptr<ModelBody>> reloading;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Only the step from unavailable to available calls for a reload; reporting an available
        // service again just repeats the news.
        const bool back = available && !s.serviceAvailable;
        s.serviceAvailable = available;
        Journal::record("inventory", std::string("service ") + (available ? "available" : "unavailable"));
        for (auto& m : liveModels(s)) {
            std::lock_guard<std::mutex> modelLock(m->mutex);
            if (!m->started || m->disposed)
                continue;
            if (back) {
                Change reload(Change::Reload);
                // Taken under the same lock that marks the service available, so no change can
                // fall between snapshot and normal publishing. The reload replaces the model's
                // whole list and so makes up for what it wasn't told during the outage.
                reload.snapshot = std::make_shared<const std::vector<RecordPtr>>(snapshotFor(s, *m));
                if (m->queue(std::move(reload)))
                    reloading.push_back(m);
            }
            models.push_back(m);
        }
    }
    // Told outside the locks, and the availability comes before the pending changes, so a listener
    // knows that the service is back when it applies the reload.
    for (auto& m : models) {
        notifyFromFramework(m, [available](Listener* l) { l->serviceAvailabilityChanged(available); });
        // A model missing from this list has an announcement outstanding, and its reload will be
        // taken with that apply.
        if (std::find(reloading.begin(), reloading.end(), m) != reloading.end())
            notifyFromFramework(m, [](Listener* l) { l->changesPending(); });
    }
}

bool isServiceAvailable()
{
    auto& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.serviceAvailable;
}

void announceChangesAgain()
{
    // Sends changesPending whether or not anything is waiting, past the flag that normally holds
    // repeats back. An apply that follows may therefore find nothing and count as empty.
    auto& s = store();
    std::vector<std::shared_ptr<ModelBody>> models;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        for (auto& m : liveModels(s)) {
            std::lock_guard<std::mutex> modelLock(m->mutex);
            if (m->started && !m->disposed)
                models.push_back(m);
        }
    }
    for (auto& m : models)
        notifyFromFramework(m, [](Listener* l) { l->changesPending(); });
}

void forwardNotification(const Object& notification)
{
    auto& s = store();
    std::vector<std::shared_ptr<ModelBody>> models;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Started models only, as others aren't registered; disposed ones are skipped when the
        // call is queued.
        models = liveModels(s);
    }
    for (auto& m : models)
        notifyFromFramework(m, [notification](Listener* l) { l->forwardNotification(notification); });
}

long long applyCount()
{
    return store().applies.load();
}

long long emptyApplyCount()
{
    return store().emptyApplies.load();
}

void reset()
{
    auto& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Registered models are dropped without being told: they keep their rows and receive no
    // further changes from the store.
    s.media.clear();
    s.byObjectId.clear();
    s.groupsByName.clear();
    s.models.clear();
    s.serviceAvailable = true;
    s.applies = 0;
    s.emptyApplies = 0;
}

} // namespace inventory
} // namespace xmog_detail

using namespace xmog_detail;

namespace com::pelk::automation::framework::inventorymanager::model {

XMOG_PROXY_IMPL(QTModel, ModelBody)

QTModel::QTModel(const java::util::Collection& sources, Listener* listener, xmog_localenv*, int)
    : Object(adopt, std::make_shared<ModelBody>())
{
    // No locking here, as no other thread can know the model yet.
    auto* m = bodyAs<ModelBody>();
    m->listener = listener;
    // A "*" anywhere in the sources lifts the restriction, so {"VS1", "*"} lists every group. Null
    // or empty sources leave the list empty, which means the same.
    bool all = false;
    if (sources != xmog_null) {
        for (auto it = sources.iterator(); it.hasNext();) {
            const String source = String::dyna_cast(it.next());
            const std::string name = source == xmog_null ? std::string() : source.toUtf8();
            if (name == "*")
                all = true;
            else
                m->sources.push_back(name);
        }
    }
    if (all)
        m->sources.clear();
}

void QTModel::start(xmog_localenv*, int) const
{
    // Connects the model to the store and gives it the first full list as a reload. The rows stay
    // empty until applyPendingChanges has run. A second start, or one after dispose, does nothing.
    requireNonNull("start");
    auto model = std::static_pointer_cast<ModelBody>(m_body);
    auto& s = store();
    std::string sources;
    {
        // Both locks are held for snapshot and registration together. A change made in between
        // would otherwise be missing from the snapshot and also not be sent to the model.
        std::lock_guard<std::mutex> lock(s.mutex);
        std::lock_guard<std::mutex> modelLock(model->mutex);
        if (model->started || model->disposed)
            return;
        model->started = true;
        Change reload(Change::Reload);
        reload.snapshot = std::make_shared<const std::vector<RecordPtr>>(snapshotFor(s, *model));
        // The result can be ignored, because start announces the change itself below.
        model->queue(std::move(reload));
        s.models.push_back(model);
        for (const auto& name : model->sources)
            sources += (sources.empty() ? "" : ", ") + name;
    }
    Journal::record("inventory", "start(" + (sources.empty() ? std::string("*") : sources) + ")");
    notifyFromFramework(model, [](Listener* l) { l->changesPending(); });
}

void QTModel::applyPendingChanges(xmog_localenv*, int) const
{
    // Takes the waiting changes and applies them to the rows, calling the listener directly on
    // this thread around each step. It must run on the thread that shows the rows, since known and
    // rows are not locked.
    requireNonNull("applyPendingChanges");
    auto model = std::static_pointer_cast<ModelBody>(m_body);
    auto& s = store();
    s.applies.fetch_add(1, std::memory_order_relaxed);
    std::vector<Change> changes;
    std::optional<xmog_java_callback::Invocation> invocation;
    {
        std::lock_guard<std::mutex> lock(model->mutex);
        // The swap keeps the lock short: changes that arrive while these are applied gather in the
        // emptied list for the next call.
        changes.swap(model->pending);
        // Cleared together with the swap, so the next change queued is announced again. Clearing
        // it later could swallow that announcement.
        model->announced = false;
        if (!model->disposed && model->listener)
            invocation.emplace(model->listener);
    }
    if (changes.empty()) {
        s.emptyApplies.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // One gate entry covers the whole batch. Without a listener, or with a disabled one, the rows
    // are still brought up to date, only silently.
    Listener* l = invocation && *invocation ? static_cast<Listener*>(invocation->callback()) : nullptr;
    auto& rows = model->rows;
    // Fills the rows afresh from the known media that pass the filter. Sorting is needed because
    // the hash map has no useful order, and the listener gets one reset instead of news about
    // single rows.
    const auto rebuild = [&] {
        rows.clear();
        for (const auto& [key, r] : model->known) {
            if (model->shows(*r))
                rows.push_back(r);
        }
        std::sort(rows.begin(), rows.end(), rowLess);
        if (l)
            l->reset();
    };
    for (auto& change : changes) {
        switch (change.kind) {
        case Change::Reload:
            model->known.clear();
            for (const auto& r : *change.snapshot)
                model->known.emplace(r->key, r);
            rebuild();
            break;
        case Change::Refilter:
            // Folded to match the lower-case fields it will be compared with. An empty text shows
            // everything again.
            model->search = lower(change.search);
            model->field = change.field;
            rebuild();
            if (l)
                l->searchCompleted(java::lang::Integer(static_cast<int>(rows.size())));
            break;
        case Change::Remove:
        case Change::Upsert: {
            // Both kinds share the path below: a removal is a change with an old version and no
            // new one, an insertion one with no old version.
            const std::uint64_t key = change.kind == Change::Remove ? change.key : change.record->key;
            const auto knownIt = model->known.find(key);
            // Held by its own pointer, as the entry in known is overwritten or erased next while
            // the old version is still needed to find its row.
            const RecordPtr old = knownIt == model->known.end() ? nullptr : knownIt->second;
            const RecordPtr now = change.kind == Change::Upsert ? change.record : nullptr;
            if (now)
                model->known[key] = now;
            else if (old)
                model->known.erase(knownIt);
            // Whether the row is on display follows from the filter, since rows are rebuilt each
            // time the filter changes. With both versions tested, a change can show, hide, move or
            // update a row, or touch no row at all.
            const bool wasShown = old && model->shows(*old);
            const bool isShown = now && model->shows(*now);
            // With the same sort key, and the key never changing, the row keeps its place, so
            // replacing it suffices and a view can keep its selection.
            if (wasShown && isShown && old->sortKey == now->sortKey) {
                const int row = static_cast<int>(model->rowOf(old));
                rows[static_cast<std::size_t>(row)] = now;
                if (l)
                    l->dataChanged(java::lang::Integer(row), java::lang::Integer(0), java::lang::Integer(row),
                                   java::lang::Integer(kColumnCount - 1));
                break;
            }
            if (wasShown) {
                // Found before anything is changed. The listener must hear of the removal before
                // the row goes and again afterwards, in the way Qt item models expect it.
                const int row = static_cast<int>(model->rowOf(old));
                if (l)
                    l->beginRemoveRows(java::lang::Integer(row), java::lang::Integer(row));
                rows.erase(rows.begin() + row);
                if (l)
                    l->endRemoveRows();
            }
            if (isShown) {
                // Computed only after the old row is gone. When "beta" in alpha, beta, delta
                // becomes "zulu", row 1 is removed first and the new row then goes in at 2, not 3.
                const int row = static_cast<int>(model->rowOf(now));
                if (l)
                    l->beginInsertRows(java::lang::Integer(row), java::lang::Integer(row));
                rows.insert(rows.begin() + row, now);
                if (l)
                    l->endInsertRows();
            }
            break;
        }
        }
    }
}

void QTModel::dispose(xmog_localenv*, int) const
{
    requireNonNull("dispose");
    auto* m = bodyAs<ModelBody>();
    {
        // After this the listener is not entered by new calls. A call already taken from the
        // outbox is stopped by the check in notify, and one that has passed the gate is left to
        // the listener's own disabling.
        std::lock_guard<std::mutex> lock(m->mutex);
        if (m->disposed)
            return;
        m->disposed = true;
        m->listener = nullptr;
        m->pending.clear();
        // A running delivery job then finds the outbox empty and ends. The applied rows are left
        // alone, since they belong to the thread that shows them.
        m->outbox.clear();
    }
    Journal::record("inventory", "dispose");
}

int QTModel::getRowCount(xmog_localenv*, int) const
{
    requireNonNull("getRowCount");
    Journal::countCall();
    // Counts the rows that pass the filter as of the last apply, not the media in the store. Like
    // the other row queries it takes no lock and belongs on the applying thread.
    return static_cast<int>(bodyAs<ModelBody>()->rows.size());
}

Object QTModel::getValueAt(int row, int column, xmog_localenv*, int) const
{
    requireNonNull("getValueAt");
    Journal::countCall();
    const MediaRecord& r = bodyAs<ModelBody>()->row(row, "getValueAt");
    // The row is checked first, so with both indices wrong the row is the one reported.
    if (column < 0 || column >= kColumnCount)
        throwIndexOutOfBounds("getValueAt: column " + std::to_string(column));
    return r.cells[column];
}

bool QTModel::isPartiallyAvailable(int row, xmog_localenv*, int) const
{
    requireNonNull("isPartiallyAvailable");
    Journal::countCall();
    return bodyAs<ModelBody>()->row(row, "isPartiallyAvailable").partial;
}

bool QTModel::hasMismatch(int row, xmog_localenv*, int) const
{
    requireNonNull("hasMismatch");
    Journal::countCall();
    return bodyAs<ModelBody>()->row(row, "hasMismatch").values.mismatch;
}

bool QTModel::isTransferring(int row, xmog_localenv*, int) const
{
    requireNonNull("isTransferring");
    Journal::countCall();
    return bodyAs<ModelBody>()->row(row, "isTransferring").values.transferring;
}

int QTModel::getCompositeProtection(int row, xmog_localenv*, int) const
{
    // Gives -1, 0 or 1 for none, some or all devices, as worked out in makeRecord.
    requireNonNull("getCompositeProtection");
    Journal::countCall();
    return bodyAs<ModelBody>()->row(row, "getCompositeProtection").compositeProtection;
}

fw::AutomationID QTModel::getChannelGroupID(int row, xmog_localenv*, int) const
{
    requireNonNull("getChannelGroupID");
    Journal::countCall();
    // Null when the media's group wasn't registered at the time the record was built.
    return bodyAs<ModelBody>()->row(row, "getChannelGroupID").groupId;
}

dev::IAutomationDeviceMediaItem QTModel::getMediaItem(int row, xmog_localenv*, int) const
{
    requireNonNull("getMediaItem");
    Journal::countCall();
    return bodyAs<ModelBody>()->row(row, "getMediaItem").item;
}

String QTModel::getAvailabilityText(int row, xmog_localenv*, int) const
{
    requireNonNull("getAvailabilityText");
    Journal::countCall();
    return bodyAs<ModelBody>()->row(row, "getAvailabilityText").availabilityText;
}

String QTModel::getProtectionText(int row, xmog_localenv*, int) const
{
    requireNonNull("getProtectionText");
    Journal::countCall();
    return bodyAs<ModelBody>()->row(row, "getProtectionText").protectionText;
}

String QTModel::getInfoText(int row, xmog_localenv*, int) const
{
    requireNonNull("getInfoText");
    Journal::countCall();
    return bodyAs<ModelBody>()->row(row, "getInfoText").infoText;
}

String QTModel::getChannelGroupName(int row, xmog_localenv*, int) const
{
    requireNonNull("getChannelGroupName");
    Journal::countCall();
    return bodyAs<ModelBody>()->row(row, "getChannelGroupName").groupName;
}

int QTModel::getModelIndex(const String& objectId, const fw::AutomationID& channelGroupId, xmog_localenv*, int) const
{
    requireNonNull("getModelIndex");
    Journal::countCall();
    // Searches the displayed rows from the top, so media hidden by the filter gives -1 just like
    // an unknown ID. A row found this way is valid until the next apply.
    if (objectId == xmog_null)
        return -1;
    const std::string id = objectId.toUtf8();
    const auto& rows = bodyAs<ModelBody>()->rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MediaRecord& r = *rows[i];
        // Media without an object ID never equals a text, not even an empty one.
        if (r.values.objectId != id)
            continue;
        // A null group accepts the first row with the ID; otherwise the group must be known and
        // match.
        if (channelGroupId == xmog_null || (r.groupId != xmog_null && r.groupId.equals(channelGroupId)))
            return static_cast<int>(i);
    }
    return -1;
}

void QTModel::setSearchString(const String& text, int field, xmog_localenv*, int) const
{
    // The filter is queued like any other change, so the rows shown don't change before
    // applyPendingChanges, and it takes its place among media changes already waiting. Null clears
    // the search.
    requireNonNull("setSearchString");
    auto model = std::static_pointer_cast<ModelBody>(m_body);
    Change refilter(Change::Refilter);
    refilter.search = text == xmog_null ? std::u16string() : text.toU16();
    refilter.field = field;
    bool tell = false;
    {
        std::lock_guard<std::mutex> lock(model->mutex);
        if (model->disposed)
            return;
        // Announced only if no earlier announcement is outstanding.
        tell = model->queue(std::move(refilter));
    }
    Journal::record("inventory", "setSearchString(" + (text == xmog_null ? std::string("null") : text.toUtf8()) + ", "
                                     + std::to_string(field) + ")");
    if (tell)
        notifyFromFramework(model, [](Listener* l) { l->changesPending(); });
}

void QTModel::renameItem(const String& objectId, const String& newObjectId, const String& newSlug,
                         const fw::AutomationID& channelGroupId, xmog_localenv*, int) const
{
    requireNonNull("renameItem");
    auto model = std::static_pointer_cast<ModelBody>(m_body);
    const std::string id = objectId == xmog_null ? std::string() : objectId.toUtf8();
    const std::string newId = newObjectId == xmog_null ? std::string() : newObjectId.toUtf8();
    const std::string slug = newSlug == xmog_null ? std::string() : newSlug.toUtf8();
    Journal::record("inventory", "renameItem(" + id + ", " + newId + ", " + slug + ")");
    // Lists of one entry, so that the rename finds its media by the same matching as the other
    // commands; a null group accepts any.
    auto ids = java::util::ArrayList::create();
    ids.add(objectId);
    auto groupIds = java::util::ArrayList::create();
    groupIds.add(channelGroupId);
    std::vector<RecordPtr> targets;
    {
        auto& s = store();
        std::lock_guard<std::mutex> lock(s.mutex);
        targets = namedMedia(s, ids, groupIds);
    }
    // Unknown media ends the rename without a callback to the listener.
    if (targets.empty())
        return;
    // Media in use, such as a cued or playing clip, keeps its name; the listener that asked is
    // told which ID was refused.
    if (targets.front()->active) {
        Journal::record("inventory", "rename refused: " + id + " is " + stateName(targets.front()->values.state));
        const String name = objectId;
        notifyFromFramework(model, [name](Listener* l) { l->renameFailed(name); });
        return;
    }
    changeEach({targets.front()}, [&](MediaValues& v) {
        // An empty new ID leaves the old one. An empty slug takes the ID as it then stands: new ID
        // "B2" without a slug gives the slug "B2" as well.
        if (!newId.empty())
            v.objectId = newId;
        v.slug = slug.empty() ? *v.objectId : slug;
    });
}

void QTModel::deleteItems(java::util::ArrayList& objectIds, java::util::ArrayList& channelGroupIds, xmog_localenv*,
                          int) const
{
    requireNonNull("deleteItems");
    auto model = std::static_pointer_cast<ModelBody>(m_body);
    Journal::record("inventory", "deleteItems(" + describeList(objectIds) + ")");
    std::vector<RecordPtr> targets;
    {
        auto& s = store();
        std::lock_guard<std::mutex> lock(s.mutex);
        targets = namedMedia(s, objectIds, channelGroupIds);
    }
    // Collects the IDs of media in use. These stay, while the rest of the list is still worked
    // through.
    auto failed = java::util::ArrayList::create();
    for (const auto& r : targets) {
        if (r->active) {
            failed.add(r->values.objectId ? String::fromUtf8(*r->values.objectId) : String());
            continue;
        }
        if (r->group && !r->group->capabilities.deleteItems)
            continue;
        // Called with the store lock released, because it takes that lock itself. The ID is
        // present, since the targets were found by their object IDs.
        xmog_detail::inventory::removeMedia(*r->values.objectId);
    }
    // The outcome of every delete is told, an empty list when nothing was refused.
    if (!failed.isEmpty())
        Journal::record("inventory", "delete refused: " + describeList(failed));
    notifyFromFramework(model, [failed](Listener* l) { l->deleteFailed(failed); });
}

void QTModel::refreshMetadata(java::util::ArrayList& objectIds, java::util::ArrayList& channelGroupIds,
                              xmog_localenv*, int) const
{
    requireNonNull("refreshMetadata");
    Journal::record("inventory", "refreshMetadata(" + describeList(objectIds) + ")");
    std::vector<RecordPtr> targets;
    {
        auto& s = store();
        std::lock_guard<std::mutex> lock(s.mutex);
        targets = namedMedia(s, objectIds, channelGroupIds);
    }
    // Read once, so media refreshed together get the same time, which is in milliseconds since the
    // epoch.
    const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    // Stands in for a new reading of the copies: the modification time moves to now and a reported
    // mismatch is gone.
    changeEach(targets, [now](MediaValues& v) {
        v.lastModifiedMs = now;
        v.mismatch = false;
    });
}

void QTModel::deleteProtectItems(java::util::ArrayList& objectIds, java::util::ArrayList& channelGroupIds,
                                 bool protect, xmog_localenv*, int) const
{
    requireNonNull("deleteProtectItems");
    Journal::record("inventory", "deleteProtectItems(" + describeList(objectIds) + ", " + (protect ? "true" : "false")
                                     + ")");
    std::vector<RecordPtr> targets;
    {
        auto& s = store();
        std::lock_guard<std::mutex> lock(s.mutex);
        targets = namedMedia(s, objectIds, channelGroupIds);
    }
    // The large number stands for as many devices as there are: makeRecord cuts it to those
    // holding the media, so 3 holding devices give 3 protected. Zero lifts the protection.
    changeEach(targets, [protect](MediaValues& v) { v.devicesProtected = protect ? 1 << 20 : 0; });
}

void QTModel::setTransferStatus(java::util::ArrayList& objectIds, java::util::ArrayList& channelGroupIds,
                                bool transferring, xmog_localenv*, int) const
{
    requireNonNull("setTransferStatus");
    Journal::record("inventory", "setTransferStatus(" + describeList(objectIds) + ", "
                                     + (transferring ? "true" : "false") + ")");
    std::vector<RecordPtr> targets;
    {
        auto& s = store();
        std::lock_guard<std::mutex> lock(s.mutex);
        targets = namedMedia(s, objectIds, channelGroupIds);
    }
    // Only the mark is set, which also adds the note to the availability text; no media moves.
    changeEach(targets, [transferring](MediaValues& v) { v.transferring = transferring; });
}

bool QTModel::supportsDelete(fw::AutomationID channelGroupId, xmog_localenv*, int) const
{
    // Answered from the registered group alone, independent of the model's sources and rows. A
    // null or unknown group supports nothing.
    return groupCan(channelGroupId, &::pelk::sim::InventoryGroupCapabilities::deleteItems);
}

bool QTModel::supportsDeleteProtect(fw::AutomationID channelGroupId, xmog_localenv*, int) const
{
    return groupCan(channelGroupId, &::pelk::sim::InventoryGroupCapabilities::deleteProtect);
}

bool QTModel::supportsRename(fw::AutomationID channelGroupId, xmog_localenv*, int) const
{
    return groupCan(channelGroupId, &::pelk::sim::InventoryGroupCapabilities::rename);
}

bool QTModel::supportsRenameSlug(fw::AutomationID channelGroupId, xmog_localenv*, int) const
{
    return groupCan(channelGroupId, &::pelk::sim::InventoryGroupCapabilities::renameSlug);
}

bool QTModel::showsTransferStatus(fw::AutomationID channelGroupId, xmog_localenv*, int) const
{
    return groupCan(channelGroupId, &::pelk::sim::InventoryGroupCapabilities::transferStatus);
}

} // namespace com::pelk::automation::framework::inventorymanager::model
