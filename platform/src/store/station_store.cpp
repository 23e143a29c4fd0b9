// The station store: the station's records in SQLite, written through from the framework's objects on
// the store's own thread, loaded from the file at start, and kept in step with other processes that
// share the file.

#include "pelk/sim/StationStore.h"

#include "com/pelk/automation/news/framework/channel/ChannelType.h"
#include "com/pelk/automation/news/framework/playlist/PlaylistProvider.h"
#include "detail/channel.h"
#include "detail/framework.h"
#include "detail/inventory_store.h"
#include "pelk/sim/ChannelSim.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/PlaylistSim.h"
#include "store/hooks.h"
#include "store/record_codec.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace xmog_detail::station_store {

// Set by StationStore::open() once loading is over and cleared by close(). The hooks test it
// before anything else, so they cost one atomic load while no store is open.
std::atomic<bool> g_recording{false};

namespace {

// A count rather than a flag, so that nested Quiet scopes on one thread end only with the
// outermost.
thread_local int t_quiet = 0;

// Changes this thread makes are not the store's to write: it is loading them from the file, or
// applying what another process committed.
struct Quiet
{
    Quiet() { ++t_quiet; }
    ~Quiet() { --t_quiet; }
};

using pelk::sim::StationStore;
namespace ch = com::pelk::automation::news::framework::channel;

// How long another process's commits stay readable in the change log.
constexpr long long kChangeLogKeepMs = 10 * 60 * 1000;

// Wall-clock time, because the change log's times are compared between processes; a steady clock
// promises no common starting point for that.
long long nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A null identifier becomes an empty string. The text form is the key of the nodes table, of
// State::byId and of the node entries in the change log.
std::string idText(const fw::AutomationID& id)
{
    return id == xmog_null ? std::string() : id.toString().toUtf8();
}

// createSchema() runs these from the file's version upward, so script i leads from version i to i
// + 1, and a script that files already carry must stay as it is. The foreign key in nodes is
// deferred, so within one transaction a child may be written before its parent, and ON DELETE
// CASCADE takes a deleted node's descendants along.
const char* const kSchema[] = {
    // Version 1: the records.
    "CREATE TABLE nodes(id TEXT PRIMARY KEY, parent TEXT REFERENCES nodes(id) ON DELETE CASCADE DEFERRABLE "
    "INITIALLY DEFERRED, ord REAL NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL);"
    "CREATE INDEX nodes_by_parent ON nodes(parent, ord);"
    "CREATE TABLE channel_groups(position INTEGER PRIMARY KEY, data BLOB NOT NULL);"
    "CREATE TABLE devices(position INTEGER PRIMARY KEY, name TEXT NOT NULL, device_name TEXT NOT NULL, "
    "channel_index INTEGER NOT NULL, category INTEGER NOT NULL);"
    "CREATE TABLE gpo_names(list INTEGER NOT NULL, position INTEGER NOT NULL, name TEXT, PRIMARY KEY(list, position));"
    "CREATE TABLE inventory_groups(position INTEGER PRIMARY KEY, data BLOB NOT NULL);"
    "CREATE TABLE media(rowid INTEGER PRIMARY KEY, object_id TEXT UNIQUE NOT NULL, data BLOB NOT NULL);"
    "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL);",
    // Version 2: the log of commits through which processes that share the file hear of each other.
    "CREATE TABLE changes(seq INTEGER PRIMARY KEY AUTOINCREMENT, origin TEXT NOT NULL, at INTEGER NOT NULL, "
    "entries BLOB NOT NULL);"
    "CREATE INDEX changes_by_time ON changes(at);",
};
static_assert(std::size(kSchema) == StationStore::SchemaVersion, "one script per schema version");

// A prepared statement, finalized when it goes.
class Statement
{
public:
    // A statement that does not compile leaves m_stmt null and keeps SQLite's message. The reading
    // loops test this through operator bool before they step.
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
            m_error = sqlite3_errmsg(db);
            m_stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return m_stmt != nullptr; }
    const std::string& error() const { return m_error; }
    sqlite3_stmt* get() const { return m_stmt; }

    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so callers may bind temporaries.
    void bind(int i, const std::string& text) { sqlite3_bind_text(m_stmt, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT); }
    // An empty std::string still has a non-null data(), so it is stored as a zero-length blob and
    // not as NULL, which the NOT NULL data columns would refuse.
    void bindBlob(int i, const std::string& bytes) { sqlite3_bind_blob(m_stmt, i, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT); }
    // With the overload for double beside it an int argument would be ambiguous, which is why
    // callers cast to long long.
    void bind(int i, long long v) { sqlite3_bind_int64(m_stmt, i, v); }
    void bind(int i, double v) { sqlite3_bind_double(m_stmt, i, v); }
    void bindNull(int i) { sqlite3_bind_null(m_stmt, i); }
    int step() { return sqlite3_step(m_stmt); }
    // Both calls are needed between rows: the reset makes the statement ready to run again, and
    // clearing the bindings keeps one row's values out of the next.
    void reset()
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    // The length comes from SQLite and not from a terminator, so zero bytes inside survive; node
    // data, which is a blob, is read this way too. NULL gives an empty string, so isNull() has to
    // be asked where the two differ.
    std::string text(int column) const
    {
        const auto* p = sqlite3_column_text(m_stmt, column);
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)))
                 : std::string();
    }
    bool isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    long long integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    double real(int column) const { return sqlite3_column_double(m_stmt, column); }
    // The reader points into SQLite's own memory, which lasts only until the next step or reset,
    // or until the column is converted to another type. Decode before any of these.
    RowReader blob(int column) const
    {
        return RowReader(sqlite3_column_blob(m_stmt, column), static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)));
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    std::string m_error;
};

// Runs one or more statements separated by semicolons and stops at the first that fails. why may
// be null where the reason does not matter, as for ROLLBACK.
bool exec(sqlite3* db, const char* sql, std::string* why)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    if (why)
        *why = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

long long pragmaNumber(sqlite3* db, const char* sql, bool* ok)
{
    Statement s(db, sql);
    if (!s || s.step() != SQLITE_ROW) {
        *ok = false;
        return 0;
    }
    *ok = true;
    return s.integer(0);
}

// One row the store writes for a node or playlist.
struct NodeRow
{
    std::string id;
    std::optional<std::string> parent; // null: a playlist
    double ord = 0;
    int type = 0;
    std::string data;
};

// The station's configuration as one unit: writeBatch() empties and refills its four tables
// together, so a snapshot must hold everything they keep.
struct ConfigSnapshot
{
    struct Device
    {
        std::string name, deviceName;
        int channelIndex = 1;
        int category = 0;
    };
    std::vector<Device> devices;
    // One list for each GpoList value, indexed by its number. A position without a name is kept as
    // null, so the names after it do not move up.
    std::array<std::vector<std::optional<std::string>>, 3> gpoNames;
    std::vector<std::string> inventoryGroups;
    bool autocue = false, strongRipple = false;
};

// A node's values as the change that marked it left them. The alternative's index is the node's
// type (item, story, reference, playlist).
using NodeValues = std::variant<pelk::sim::ItemValues, pelk::sim::StoryValues, fw::AutomationID, pelk::sim::PlaylistValues>;

// What the store knows of a changed node: taken when the change marks it, on the changing thread and
// under the ModelLock that change already holds, and replaced by each later mark. So the marks that
// are pending when the store takes them describe the model at that moment, and taking them costs the
// model's users nothing per node.
// A node's ancestors, parent first, up to its playlist. A running order is a few levels deep, so
// they are kept in place: marking a node allocates nothing for them.
class Ancestors
{
public:
    void push(const NodeBody* node)
    {
        if (m_count < m_near.size())
            m_near[m_count++] = node;
        else
            m_far.push_back(node);
    }
    std::size_t size() const { return m_count + m_far.size(); }
    template <class Test>
    bool any(Test test) const
    {
        return std::any_of(m_near.begin(), m_near.begin() + m_count, test) || std::any_of(m_far.begin(), m_far.end(), test);
    }

private:
    // Raw pointers are enough here, because they are only compared with the keys of the pending
    // marks and never dereferenced.
    std::array<const NodeBody*, 4> m_near{};
    std::size_t m_count = 0;
    std::vector<const NodeBody*> m_far;
};

struct PendingNode
{
    // Keeps the node alive until the store has dealt with the mark, even when the model has
    // dropped it: a delete still needs its identifier.
    std::shared_ptr<NodeBody> node;
    std::shared_ptr<NodeBody> parent; // null: a playlist, or out of the model
    Ancestors ancestors;
    bool inModel = false;                   // its playlist listed, it in its playlist's tree
    double ord = 0;
    std::optional<NodeValues> values;       // absent: only its order changed, or it left the model
};

// What one commit writes.
struct Batch
{
    std::vector<NodeRow> upserts;
    std::vector<std::pair<std::string, double>> reorders; // stored nodes numbered anew among their siblings
    std::vector<std::string> deletes;
    std::optional<std::vector<std::string>> groups; // every group, in order
    std::optional<ConfigSnapshot> config;
    std::vector<std::pair<std::string, std::optional<std::string>>> media; // object ID, data (null: removed)
    std::vector<std::string> entries;                                      // for the change log
    // The value of State::requested when the batch was taken; commitPending() moves State::done up
    // to it.
    long long generation = 0;
    bool empty() const
    {
        return upserts.empty() && reorders.empty() && deletes.empty() && !groups && !config && media.empty();
    }
};

// Shared by the framework's threads, the store's own thread and the callers of StationStore. Where
// several locks are held, they are taken in the order ModelLock, byIdMutex, mutex. db, lastSeq and
// dataVersion are used by open() before the thread starts and by the thread from then on, until
// close() has joined it.
struct State
{
    std::mutex mutex;
    std::condition_variable wake;      // work for the store's thread
    std::condition_variable committed; // flush() waiters, group ends
    sqlite3* db = nullptr;
    int fd = -1; // the checked file, held open while SQLite uses it (closing it would drop SQLite's locks)
    std::string file;
    bool memory = false;
    bool stopping = false;
    std::thread thread;
    StationStore::Storage storage;
    std::chrono::milliseconds pollInterval{250};
    bool failing = false; // the last save failed, and that was told

    // Pending, under mutex.
    using Marks = std::unordered_map<const NodeBody*, PendingNode>;
    Marks nodes;
    // Marks the store is done with, kept for the next ones: a mark then costs no allocation, and its
    // copy reuses what the last one in its place allocated.
    std::vector<Marks::node_type> spareMarks;
    bool groups = false;
    bool config = false;
    std::map<std::string, std::optional<pelk::sim::MediaValues>> media;
    int openGroups = 0;
    // Each call of request() adds one to requested, and a finished round raises done to the value
    // its batch saw. They differ while something is left to save. Example: a batch is taken at 7
    // and two changes follow; done becomes 7 while requested is 9, so another round runs.
    long long requested = 0;
    long long done = 0;

    // The stored nodes by identifier, for what another process changed; taken inside the ModelLock
    // where both are held.
    std::mutex byIdMutex;
    // Weak, so the index does not keep nodes alive that the model has let go. A lookup has to call
    // lock() and may get null.
    std::unordered_map<std::string, std::weak_ptr<NodeBody>> byId;

    std::string origin; // this process's name in the change log
    long long lastSeq = 0;
    long long dataVersion = 0;
    StationStore::Counters counters; // under mutex
};

State& state()
{
    static State* s = new State; // reached from the framework's threads up to process exit
    return *s;
}

// The callback fires once per run of failures: later ones are still counted and journaled, and the
// next commit that writes something clears failing. The callback is copied under the mutex but
// called after it is released, so that it may take the mutex itself, for example through
// counters().
void noteFailure(State& s, const std::string& what)
{
    std::function<void(const std::string&)> tell;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        ++s.counters.failures;
        s.counters.lastError = what;
        if (!s.failing)
            tell = s.storage.failed;
        s.failing = true;
    }
    pelk::sim::Journal::record("station-store", what);
    if (tell)
        tell(what);
}

// ---------------------------------------------------------------------------------------------
// Orders: siblings keep the order of the model through a number each; a new node gets one between
// its neighbours, and when no number is left between them the parent's children are numbered anew.

template <class Sibling>
void assignOrders(const std::vector<std::shared_ptr<Sibling>>& siblings, std::vector<std::shared_ptr<NodeBody>>* renumbered)
{
    // Walks the runs of siblings that have no order yet and fits each run between its stored
    // neighbours. Between 1 and 4 two new nodes get 2 and 3; after 5 they get 6 and 7; before 1
    // they get -1 and 0; with no stored sibling they get 1 and 2.
    const std::size_t n = siblings.size();
    std::size_t i = 0;
    bool clash = false;
    // Orders are collected here and applied only when no run clashes, so a clash in a later run
    // does not leave an earlier one half done.
    std::vector<std::pair<std::size_t, double>> assigned;
    while (i < n) {
        if (siblings[i]->stored) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < n && !siblings[end]->stored)
            ++end;
        const bool hasLeft = i > 0;
        const bool hasRight = end < n;
        const double left = hasLeft ? siblings[i - 1]->storeOrder : 0;
        const double right = hasRight ? siblings[end]->storeOrder : 0;
        const std::size_t count = end - i;
        double first = 0, step = 1;
        if (hasLeft && hasRight) {
            step = (right - left) / static_cast<double>(count + 1);
            first = left + step;
            // Too small a step would let neighbouring doubles run together, so it must exceed a
            // trillionth of the left order. The tests are written as negations so that a NaN among
            // the orders also counts as a clash.
            if (!(step > std::abs(left) * 1e-12 + 1e-300) || !(right > left))
                clash = true;
        } else if (hasLeft) {
            first = left + 1;
        } else if (hasRight) {
            first = right - static_cast<double>(count);
        } else {
            first = 1;
        }
        for (std::size_t k = 0; k < count; ++k)
            assigned.emplace_back(i + k, first + step * static_cast<double>(k));
        i = end;
    }
    // On a clash the whole list is numbered 1 to n. Only siblings that had an order before go into
    // renumbered, and keepOrders() turns those into marks so that their rows take the new number.
    if (clash) {
        for (std::size_t k = 0; k < n; ++k) {
            if (siblings[k]->stored && renumbered)
                renumbered->push_back(siblings[k]);
            siblings[k]->storeOrder = static_cast<double>(k + 1);
            siblings[k]->stored = true;
        }
        return;
    }
    for (const auto& [index, order] : assigned) {
        siblings[index]->storeOrder = order;
        siblings[index]->stored = true;
    }
}

// Gives the node just inserted at index its order between its neighbours; false when its siblings
// must be numbered anew (assignOrders) because none is left between them, or a neighbour has none yet.
template <class Sibling>
bool placeAt(const std::vector<std::shared_ptr<Sibling>>& siblings, std::size_t index)
{
    // Between 1 and 2 the node gets 1.5, and the next one put right after the 1 gets 1.25.
    // Repeating that works 39 times; the 40th step would be about 9e-13, which is under the limit,
    // and the false returned sends place() to assignOrders().
    const bool hasLeft = index > 0;
    const bool hasRight = index + 1 < siblings.size();
    if ((hasLeft && !siblings[index - 1]->stored) || (hasRight && !siblings[index + 1]->stored))
        return false;
    const double left = hasLeft ? siblings[index - 1]->storeOrder : 0;
    const double right = hasRight ? siblings[index + 1]->storeOrder : 0;
    double order = 1;
    if (hasLeft && hasRight) {
        const double step = (right - left) / 2;
        if (!(step > std::abs(left) * 1e-12 + 1e-300) || !(right > left))
            return false;
        order = left + step;
    } else if (hasLeft) {
        // Whole steps at either end, so appending and prepending do not use up the room between
        // neighbours as halving does. A node without siblings keeps the 1 set above.
        order = left + 1;
    } else if (hasRight) {
        order = right - 1;
    }
    siblings[index]->storeOrder = order;
    siblings[index]->stored = true;
    return true;
}

// Copies what the node's row needs; called under the ModelLock, so only copies, no encoding. A node
// marked again is copied over its last copy, which reuses what that one allocated.
template <std::size_t Type, class Values>
void copyInto(std::optional<NodeValues>& out, const Values& values)
{
    // Assigning to the alternative already in place lets its strings and vectors reuse their
    // memory, where emplace would build them anew. A mark taken from the spares may hold another
    // type's values and then goes the second way.
    if (out && out->index() == Type)
        std::get<Type>(*out) = values;
    else
        out.emplace(std::in_place_index<Type>, values);
}

void copyValues(const NodeBody& node, std::optional<NodeValues>& out)
{
    // The case numbers are the alternatives of NodeValues, and default stands for a playlist, type
    // 3. For a reference only the identifier of the playlist it names is kept.
    switch (node.type) {
    case 0:
        copyInto<0>(out, static_cast<const ItemBody&>(node).values);
        break;
    case 1:
        copyInto<1>(out, static_cast<const StoryBody&>(node).values);
        break;
    case 2:
        copyInto<2>(out, static_cast<const ReferenceBody&>(node).referenced->id);
        break;
    default:
        copyInto<3>(out, static_cast<const PlaylistBody&>(node).values);
        break;
    }
}

// Runs after the model's lock is released: it reads the values copied into the mark, and of the
// nodes themselves only identifiers and type. mark.values must be present, which takeBatch()
// ensures by sending marks without values to the reorders.
NodeRow rowOf(const PendingNode& mark)
{
    NodeRow row;
    row.id = idText(mark.node->id);
    if (mark.parent)
        row.parent = idText(mark.parent->id);
    row.ord = mark.ord;
    row.type = mark.node->type;
    const NodeValues& values = *mark.values;
    switch (values.index()) {
    case 0:
        row.data = encodeItem(std::get<0>(values));
        break;
    case 1:
        row.data = encodeStory(std::get<1>(values));
        break;
    case 2:
        // Plain identifier text, not a tagged codec row; decodeValues() and makeNode() treat type
        // 2 accordingly.
        row.data = idText(std::get<2>(values));
        break;
    default:
        row.data = encodePlaylist(std::get<3>(values));
        break;
    }
    return row;
}

// Devices go in by name, since a row cannot hold a handle, and restoreGroup() looks the names up
// again. A channel without a device gets an empty name, whereas a null mirror or preview stays
// null.
StoredGroup storedGroup(const ChannelGroupBody& g)
{
    StoredGroup out;
    out.id = g.id;
    out.name = g.name;
    out.graphics = g.graphics;
    out.note = g.state.note;
    out.autocueDisabled = g.state.autocueDisabled;
    out.playGpo = g.state.playGpo;
    out.ejectGpo = g.state.ejectGpo;
    out.ejectGpoDelay = g.state.ejectGpoDelay;
    out.lockRestricted = g.state.lockRestricted;
    out.lockWorkstations = g.state.lockWorkstations;
    const auto name = [](const ch::IChannelDeviceInfo& d) -> std::optional<std::string> {
        if (d == xmog_null)
            return std::nullopt;
        return bodyOf<DeviceInfoBody>(d)->name;
    };
    for (const auto& c : g.state.channels) {
        StoredChannel sc;
        sc.id = c->id;
        sc.type = c->type == xmog_null ? 0 : bodyOf<ChannelTypeBody>(c->type)->value;
        sc.device = name(c->device).value_or(std::string());
        sc.mirror = name(c->mirror);
        sc.preview = name(c->preview);
        sc.rippleGroup = c->rippleGroup;
        sc.gpoCued = c->gpoCued;
        sc.gpoPlaying = c->gpoPlaying;
        sc.gpoRemote = c->gpoRemote;
        out.channels.push_back(std::move(sc));
    }
    if (g.deviceType != xmog_null)
        out.deviceType = g.deviceType.toString().toUtf8();
    return out;
}

// takeBatch() calls this under the model's lock. Everything is copied or encoded here, so writing
// the snapshot later does not reach back into the station.
ConfigSnapshot configSnapshot()
{
    ConfigSnapshot c;
    auto& station = channelStation();
    for (const auto& d : station.devices) {
        const auto* body = bodyOf<DeviceInfoBody>(d);
        ConfigSnapshot::Device device;
        device.name = body->name;
        device.channelIndex = body->channelIndex;
        const auto* args = bodyOf<LookupArgsBody>(body->args);
        device.deviceName = args ? args->deviceName.toString().toUtf8() : std::string();
        const std::string category = args ? args->category.toString().toUtf8() : std::string("VIDEO");
        // readDevices() maps these numbers back: 1 is CG, 2 is SS, 3 is GPI and 0 is everything
        // else. A device without lookup arguments counts as VIDEO and so becomes 0.
        device.category = category == "CG" ? 1 : category == "SS" ? 2 : category == "GPI" ? 3 : 0;
        c.devices.push_back(std::move(device));
    }
    c.gpoNames = station.gpoNames;
    for (const auto& g : inventory::groups())
        c.inventoryGroups.push_back(encodeInventoryGroup(*g));
    c.autocue = model().autocue;
    c.strongRipple = model().strongRipple;
    return c;
}

// How long the store holds the model's lock, which the GUI thread needs to read the model.
void noteModelLockHeld(State& s, std::chrono::steady_clock::time_point since)
{
    // Keeps the longest hold since open() reset the counters. The function takes State::mutex
    // itself, so the caller must not hold it.
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - since).count();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.counters.longestModelLockMicros = std::max<long long>(s.counters.longestModelLockMicros, micros);
}

// Takes what is pending when no change group is open: one consistent state at the end of a framework
// operation. False when a group is still open (then nothing is taken).
// Gives the marks of a batch back to be used again, without the nodes they held.
void recycle(State& s, State::Marks& marks)
{
    // At most 65536 marks are kept, in the local list as well as in State::spareMarks; what a
    // larger batch leaves over is freed.
    constexpr std::size_t kSpareMarks = 1 << 16;
    std::vector<State::Marks::node_type> spare;
    spare.reserve(std::min(marks.size(), kSpareMarks));
    while (!marks.empty() && spare.size() < kSpareMarks) {
        auto handle = marks.extract(marks.begin());
        // A spare keeps its copied values for the sake of their memory, but it must let go of the
        // node and the parent, or it would keep them alive while it waits for its next use.
        handle.mapped().node.reset();
        handle.mapped().parent.reset();
        spare.push_back(std::move(handle));
    }
    marks.clear();
    // The nodes were let go and the surplus marks freed above, without this mutex, so their
    // destructors do not hold up threads that want to mark a change.
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.spareMarks.empty())
        s.spareMarks.swap(spare);
    while (!spare.empty() && s.spareMarks.size() < kSpareMarks) {
        s.spareMarks.push_back(std::move(spare.back()));
        spare.pop_back();
    }
}

// Works in two phases: under the model's lock the pending marks are swapped out and groups and
// configuration copied, then the nodes are sorted and encoded without it. With force, given while
// the store is stopping, an open change group no longer holds the batch back.
bool takeBatch(State& s, Batch* batch, bool force)
{
    State::Marks nodes;
    std::map<std::string, std::optional<pelk::sim::MediaValues>> media;
    {
        // The marks are taken at a moment when no framework operation is half done: each makes its
        // changes and their marks under one hold of the model's lock. Nothing per node is done here.
        std::unique_lock<std::recursive_mutex> modelLock(model().mutex);
        const auto locked = std::chrono::steady_clock::now();
        bool groups = false, config = false;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (s.openGroups > 0 && !force)
                return false;
            nodes.swap(s.nodes);
            s.nodes.reserve(nodes.size()); // the next batch is likely as big: no rehash under the lock
            std::swap(groups, s.groups);
            std::swap(config, s.config);
            media.swap(s.media);
            // Read under the same mutex as the swaps, so the number covers exactly the changes
            // that were taken. A mark made a moment later raises requested above it and is left
            // for the next round.
            batch->generation = s.requested;
        }
        // The flag only says that something in the groups changed. Their content is read here,
        // while the model cannot move, and is saved as a whole list.
        if (groups) {
            std::vector<std::string> rows;
            for (const auto& g : model().groups)
                rows.push_back(encodeGroup(storedGroup(*g)));
            batch->groups = std::move(rows);
            batch->entries.push_back("g");
        }
        if (config) {
            batch->config = configSnapshot();
            batch->entries.push_back("c");
        }
        modelLock.unlock();
        noteModelLockHeld(s, locked);
    }

    // A node marked in the model is gone with an ancestor that left it later (its own mark would
    // say so had it been marked since): the ancestor's delete takes it along.
    const auto gone = [&nodes](const PendingNode& mark) {
        if (!mark.inModel)
            return true;
        // Example: a story is marked and then its playlist is deleted. The story's mark still says
        // inModel, but the playlist is among its ancestors and marked as out, so the story is
        // deleted too instead of being written under a parent that has no row.
        return mark.ancestors.any([&nodes](const NodeBody* ancestor) {
            const auto it = nodes.find(ancestor);
            return it != nodes.end() && !it->second.inModel;
        });
    };
    std::vector<PendingNode*> written;
    written.reserve(nodes.size());
    // A mark goes one of three ways: deleted when the node left the model, written in full when
    // values were copied, or only given its new order when keepOrders() made the mark and nothing
    // else changed.
    for (auto& [raw, mark] : nodes) {
        if (gone(mark))
            batch->deletes.push_back(idText(mark.node->id));
        else if (mark.values)
            written.push_back(&mark);
        else
            batch->reorders.emplace_back(idText(mark.node->id), mark.ord);
    }
    // Parents before their children, so that a process reading the log meets them in that order.
    std::stable_sort(written.begin(), written.end(),
                     [](const PendingNode* a, const PendingNode* b) { return a->ancestors.size() < b->ancestors.size(); });
    // A log entry is one letter and a key: n for a node, m for a media object, and g or c alone
    // for the groups or the configuration. It says only that something changed;
    // pollOtherProcesses() reads the present row to learn what.
    for (const auto& id : batch->deletes)
        batch->entries.push_back("n" + id);
    batch->upserts.reserve(written.size());
    for (const PendingNode* mark : written) {
        batch->upserts.push_back(rowOf(*mark));
        batch->entries.push_back("n" + batch->upserts.back().id);
    }
    for (const auto& [id, ord] : batch->reorders)
        batch->entries.push_back("n" + id);
    {
        std::lock_guard<std::mutex> lock(s.byIdMutex);
        for (const auto& id : batch->deletes)
            s.byId.erase(id);
        // written and batch->upserts were filled in step, so the same index means the same node.
        for (std::size_t i = 0; i < written.size(); ++i)
            s.byId[batch->upserts[i].id] = written[i]->node;
    }
    for (auto& [objectId, values] : media) {
        batch->media.emplace_back(objectId, values ? std::optional<std::string>(encodeMedia(*values)) : std::nullopt);
        batch->entries.push_back("m" + objectId);
    }
    // Comes last, because written points into these marks and recycle() takes them apart.
    recycle(s, nodes);
    return true;
}

// Writes the batch in one transaction, so other processes see all of it or nothing. After a
// failure some later steps may still run, but nothing is committed.
bool writeBatch(State& s, const Batch& batch, std::string* why)
{
    sqlite3* db = s.db;
    // IMMEDIATE takes the write lock now, so any waiting for another process, up to the busy
    // timeout set in openDatabase(), happens before the first row is written rather than halfway
    // through.
    if (!exec(db, "BEGIN IMMEDIATE", why))
        return false;
    bool ok = true;
    // Has to be called right after the step that failed, before another call on the connection
    // replaces SQLite's message. Only the first failure is kept, since later ones tend to follow
    // from it.
    const auto fail = [&](const std::string& what) {
        if (ok)
            *why = what + ": " + sqlite3_errmsg(db);
        ok = false;
    };
    {
        // Deleting a row that is already gone, for instance through the cascade from its parent,
        // is no error, so the order of the deletes does not matter.
        Statement del(db, "DELETE FROM nodes WHERE id = ?");
        for (const auto& id : batch.deletes) {
            del.bind(1, id);
            if (del.step() != SQLITE_DONE)
                fail("deleting a node");
            del.reset();
        }
        Statement up(db, "INSERT INTO nodes(id, parent, ord, type, data) VALUES(?, ?, ?, ?, ?) "
                         "ON CONFLICT(id) DO UPDATE SET ord = excluded.ord, data = excluded.data");
        for (const auto& row : batch.upserts) {
            up.bind(1, row.id);
            if (row.parent)
                up.bind(2, *row.parent);
            else
                up.bindNull(2);
            up.bind(3, row.ord);
            up.bind(4, static_cast<long long>(row.type));
            up.bindBlob(5, row.data);
            if (up.step() != SQLITE_DONE)
                fail("writing a node");
            up.reset();
        }
        // These nodes get a new order only; their stored data stays as it is.
        Statement order(db, "UPDATE nodes SET ord = ? WHERE id = ?");
        for (const auto& [id, ord] : batch.reorders) {
            order.bind(1, ord);
            order.bind(2, id);
            if (order.step() != SQLITE_DONE)
                fail("renumbering a node");
            order.reset();
        }
    }
    // The list is replaced as a whole. position counts from 0 in the model's order, and
    // readGroups() sorts by it.
    if (batch.groups && ok) {
        if (!exec(db, "DELETE FROM channel_groups", why))
            ok = false;
        Statement ins(db, "INSERT INTO channel_groups(position, data) VALUES(?, ?)");
        long long position = 0;
        for (const auto& data : *batch.groups) {
            ins.bind(1, position++);
            ins.bindBlob(2, data);
            if (ins.step() != SQLITE_DONE)
                fail("writing a channel group");
            ins.reset();
        }
    }
    if (batch.config && ok) {
        const ConfigSnapshot& c = *batch.config;
        // One flag in State stands for the whole configuration, so it is not known which part
        // changed, and all four tables are emptied and filled again.
        ok = exec(db, "DELETE FROM devices; DELETE FROM gpo_names; DELETE FROM inventory_groups; DELETE FROM settings", why);
        Statement dev(db, "INSERT INTO devices(position, name, device_name, channel_index, category) VALUES(?, ?, ?, ?, ?)");
        long long position = 0;
        for (const auto& d : c.devices) {
            dev.bind(1, position++);
            dev.bind(2, d.name);
            dev.bind(3, d.deviceName);
            dev.bind(4, static_cast<long long>(d.channelIndex));
            dev.bind(5, static_cast<long long>(d.category));
            if (dev.step() != SQLITE_DONE)
                fail("writing a channel device");
            dev.reset();
        }
        Statement gpo(db, "INSERT INTO gpo_names(list, position, name) VALUES(?, ?, ?)");
        for (std::size_t list = 0; list < c.gpoNames.size(); ++list) {
            for (std::size_t i = 0; i < c.gpoNames[list].size(); ++i) {
                gpo.bind(1, static_cast<long long>(list));
                gpo.bind(2, static_cast<long long>(i));
                if (c.gpoNames[list][i])
                    gpo.bind(3, *c.gpoNames[list][i]);
                else
                    gpo.bindNull(3);
                if (gpo.step() != SQLITE_DONE)
                    fail("writing a GPO name");
                gpo.reset();
            }
        }
        Statement inv(db, "INSERT INTO inventory_groups(position, data) VALUES(?, ?)");
        position = 0;
        for (const auto& data : c.inventoryGroups) {
            inv.bind(1, position++);
            inv.bindBlob(2, data);
            if (inv.step() != SQLITE_DONE)
                fail("writing an inventory group");
            inv.reset();
        }
        Statement set(db, "INSERT INTO settings(key, value) VALUES(?, ?)");
        // loadStation() and pollOtherProcesses() look for exactly these two keys and take a
        // missing one as false.
        for (const auto& [key, value] : {std::pair<const char*, bool>{"autocue", c.autocue}, {"strongRipple", c.strongRipple}}) {
            set.bind(1, std::string(key));
            set.bind(2, static_cast<long long>(value));
            if (set.step() != SQLITE_DONE)
                fail("writing a setting");
            set.reset();
        }
    }
    if (!batch.media.empty() && ok) {
        Statement del(db, "DELETE FROM media WHERE object_id = ?");
        Statement up(db, "INSERT INTO media(object_id, data) VALUES(?, ?) ON CONFLICT(object_id) DO UPDATE SET data = excluded.data");
        for (const auto& [objectId, data] : batch.media) {
            // Data present means insert or overwrite, absent means the object was removed. An
            // overwritten row keeps its rowid, and with it its place in the order in which
            // loadStation() reads the media.
            Statement& st = data ? up : del;
            st.bind(1, objectId);
            if (data)
                st.bindBlob(2, *data);
            if (st.step() != SQLITE_DONE)
                fail("writing a media object");
            st.reset();
        }
    }
    // The log serves other processes on the same file, so a station in memory keeps none. It is
    // part of the same transaction as the rows, so an entry does not become visible without its
    // change.
    if (ok && !s.memory) {
        RowWriter entries;
        entries.texts(batch.entries);
        Statement log(db, "INSERT INTO changes(origin, at, entries) VALUES(?, ?, ?)");
        log.bind(1, s.origin);
        log.bind(2, nowMs());
        log.bindBlob(3, entries.bytes());
        if (log.step() != SQLITE_DONE)
            fail("writing the change log");
        else
            s.lastSeq = sqlite3_last_insert_rowid(db);
        // Each commit also clears out old entries, so the log needs no upkeep of its own. Times
        // are in milliseconds, and the limit is 600000 of them.
        Statement trim(db, "DELETE FROM changes WHERE at < ?");
        trim.bind(1, nowMs() - kChangeLogKeepMs);
        if (trim.step() != SQLITE_DONE)
            fail("trimming the change log");
    }
    // Deferred foreign keys are checked at this point, so COMMIT itself can fail. The rollback
    // then drops the whole batch and leaves the connection free for the next transaction.
    if (ok && exec(db, "COMMIT", why))
        return true;
    exec(db, "ROLLBACK", nullptr);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Another process's commits, turned into the framework's own changes and events.

struct RemoteNode
{
    std::string id;
    // False when the node has no row any more. That is how a deletion is recognised, since the log
    // entry looks the same for a change and a delete.
    bool present = false;
    std::optional<std::string> parent;
    double ord = 0;
    int type = 0;
    std::string data;
    std::optional<NodeValues> values; // decoded before the model's lock is taken; not for a reference
};

// An item's, story's or playlist's values from its row; a reference keeps only the playlist it names
// (raw), which is looked up in the model.
std::optional<NodeValues> decodeValues(int type, const std::string& raw)
{
    // For type 2 raw is an identifier and not a codec row, so nothing is decoded and makeNode()
    // uses raw itself. Any number other than 0, 1 or 2 is read as a playlist.
    RowReader data(raw.data(), raw.size());
    switch (type) {
    case 0:
        return NodeValues(std::in_place_index<0>, decodeItem(data));
    case 1:
        return NodeValues(std::in_place_index<1>, decodeStory(data));
    case 2:
        return std::nullopt;
    default: {
        auto values = decodePlaylist(data);
        // A row holds no on-air status, so 3 is filled in here. For a playlist this process
        // already has, applyRemoteNodes() puts the live status back.
        values.onAirStatus = 3;
        return NodeValues(std::in_place_index<3>, std::move(values));
    }
    }
}

// Two nulls are the same and a single null is a difference; equals() is called only when both
// handles are set.
bool sameHandle(const Object& a, const Object& b)
{
    if (a == xmog_null || b == xmog_null)
        return (a == xmog_null) == (b == xmog_null);
    return a.equals(b);
}

// The string format is compared separately, so two timecodes that equals() takes for the same
// still differ when only one of them is LITERAL.
bool sameTimecode(const pl::Timecode& a, const pl::Timecode& b)
{
    if (!sameHandle(a, b))
        return false;
    return a == xmog_null
           || a.getStringFormat().isSameObject(tc::TimecodeStringFormat::LITERAL())
                  == b.getStringFormat().isSameObject(tc::TimecodeStringFormat::LITERAL());
}

// The item fields that differ, by the number their change event carries. Playout's fields are left as
// this process's playout has them.
std::vector<int> itemFieldsChanged(const pelk::sim::ItemValues& a, const pelk::sim::ItemValues& b)
{
    using F = pl::ModelItemFieldChange;
    // a holds the present values and b the new ones. The caller reports the events in the order of
    // this list.
    std::vector<int> out;
    const auto check = [&](bool differs, int field) {
        if (differs)
            out.push_back(field);
    };
    check(a.objId != b.objId, F::OBJ_ID);
    check(a.slug != b.slug, F::ITEM_SLUG);
    check(a.itemChannel != b.itemChannel, F::ITEM_CHANNEL);
    check(!sameHandle(a.channelGroupId, b.channelGroupId), F::CHANNEL_GROUP_ID);
    check(a.followOnTrigger != b.followOnTrigger, F::ITEM_TRIGGER);
    check(!sameTimecode(a.edStart, b.edStart), F::ITEM_ED_START);
    check(!sameTimecode(a.edDur, b.edDur), F::ITEM_ED_DUR);
    check(!sameTimecode(a.objStart, b.objStart), F::OBJ_START);
    check(!sameTimecode(a.objDur, b.objDur), F::OBJ_DUR);
    check(a.style != b.style, F::STYLE);
    check(a.rawItemEdStart != b.rawItemEdStart, F::RAW_ITEM_ED_START);
    check(a.rawItemEdDur != b.rawItemEdDur, F::RAW_ITEM_ED_DUR);
    check(a.overrideChannel != b.overrideChannel, F::OVERRIDE_CHANNEL);
    check(a.playoutFlags != b.playoutFlags, F::PLAYOUT_FLAGS);
    check(a.flags != b.flags, F::FLAGS);
    check(a.format != b.format, F::FORMAT);
    check(a.loopCount != b.loopCount, F::LOOP_COUNT);
    check(a.loadedObjId != b.loadedObjId, F::LOADED_OBJ_ID);
    check(a.styleData != b.styleData, F::STYLE_DATA);
    check(a.mosExternalMetadata != b.mosExternalMetadata, F::MOS_EXTERNAL_METADATA);
    check(a.gpiOut != b.gpiOut, F::GPI_OUT);
    return out;
}

// Under the ModelLock: a reference finds the playlist it names there.
std::shared_ptr<NodeBody> makeNode(const fw::AutomationID& id, int type, std::optional<NodeValues> values, const std::string& raw)
{
    // A reference arrives without values, and raw is the identifier of its playlist. That playlist
    // has to be in the model by now, which is why loadStation() adds the playlists before the
    // other nodes. Callers skip a null result.
    if (type == 2 || !values) {
        for (const auto& p : model().playlists) {
            if (idText(p->id) == raw)
                return std::make_shared<ReferenceBody>(id, p);
        }
        return nullptr; // the playlist it named is gone
    }
    switch (values->index()) {
    case 0:
        return std::make_shared<ItemBody>(id, std::get<0>(std::move(*values)));
    case 1:
        return std::make_shared<StoryBody>(id, std::get<1>(std::move(*values)));
    default:
        return std::make_shared<PlaylistBody>(id, std::get<3>(std::move(*values)));
    }
}

// Puts a node the file holds among its siblings by its order, as a framework insert.
void insertRemote(State& s, const std::shared_ptr<NodeBody>& parent, const std::shared_ptr<NodeBody>& node, double ord)
{
    node->storeOrder = ord;
    node->stored = true;
    node->parent = parent;
    auto& children = parent->children;
    // The node goes before the first stored sibling with a larger order: among 1, 2 and 3 an order
    // of 2.5 gives index 2. An equal order goes after, and siblings that have no order yet are
    // passed over.
    std::size_t index = 0;
    while (index < children.size() && !(children[index]->stored && children[index]->storeOrder > ord))
        ++index;
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), node);
    s.byId[idText(node->id)] = node;
    reportChange(parent, pl::ModelInsertChange(pl::IPlaylistNode(adopt, parent), static_cast<int>(index)));
}

// Notes, when it goes, how long the store held the model's lock since `since`.
struct HoldNote
{
    explicit HoldNote(State& state) : s(state) {}
    ~HoldNote() { noteModelLockHeld(s, since); }
    State& s;
    std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now();
};

// Applies another process's rows a slice at a time under the model's lock, giving it to those who
// wait (the GUI thread among them) between slices: the rows were decoded before, so a slice holds the
// lock for the framework's changes and events only.
void applyRemoteNodes(State& s, std::vector<RemoteNode> rows)
{
    constexpr std::size_t kSlice = 256;
    for (auto& row : rows) {
        if (row.present)
            row.values = decodeValues(row.type, row.data);
    }
    auto& m = model();
    long long applied = 0;
    // A parent may come later in the log than its child only across commits; a few rounds settle it.
    for (int round = 0; round < 3 && !rows.empty(); ++round) {
        std::vector<RemoteNode> later;
        for (std::size_t from = 0; from < rows.size(); from += kSlice) {
        if (from > 0)
            ModelLock::giveWay();
        HoldNote held(s); // told after the lock below is let go
        const ModelLock lock;
        // Started again once the lock is held, so that waiting for it is not counted as holding
        // it.
        held.since = std::chrono::steady_clock::now();
        std::lock_guard<std::mutex> ids(s.byIdMutex);
        for (std::size_t at = from; at < std::min(rows.size(), from + kSlice); ++at) {
            auto& row = rows[at];
            const auto known = s.byId.find(row.id);
            std::shared_ptr<NodeBody> node = known == s.byId.end() ? nullptr : known->second.lock();
            bool ownLater = false;
            if (node) {
                std::lock_guard<std::mutex> guard(s.mutex);
                ownLater = s.nodes.count(node.get()) > 0;
            }
            if (ownLater)
                continue; // this process's own later save of the node wins
            if (!row.present) {
                // Nothing to do when the node is unknown here or already freed, for example
                // because it went with its parent earlier in the list.
                if (!node)
                    continue;
                s.byId.erase(row.id);
                if (node->type == 3) {
                    pl::PlaylistProvider::getInstance().deletePlaylist(pl::IPlaylist(adopt, node));
                } else {
                    pelk::sim::Playlists::removeNode(pl::IPlaylistNode(adopt, node));
                }
                ++applied;
                continue;
            }
            if (node) {
                // The row's type is checked along with the node's, so values are not taken from
                // the wrong alternative. With a mismatch only the order below is updated.
                if (node->type == 0 && row.type == 0 && row.values && row.values->index() == 0) {
                    auto& item = static_cast<ItemBody&>(*node);
                    auto values = std::get<0>(std::move(*row.values));
                    // Playout's state stays this process's own.
                    values.transportStatus = item.values.transportStatus;
                    values.playability = item.values.playability;
                    values.playCount = item.values.playCount;
                    values.currentPlayCount = item.values.currentPlayCount;
                    values.currentLoopCount = item.values.currentLoopCount;
                    // Compared before the new values move in, or nothing would differ. The events
                    // go out after the move, so a listener that reads the item finds its new
                    // state.
                    const auto fields = itemFieldsChanged(item.values, values);
                    item.values = std::move(values);
                    for (int field : fields)
                        reportItemField(node, field);
                } else if (node->type == 1 && row.type == 1 && row.values && row.values->index() == 1) {
                    auto& story = static_cast<StoryBody&>(*node);
                    const auto values = std::get<1>(std::move(*row.values));
                    const auto old = story.values;
                    story.values = values;
                    using F = pl::ModelStoryFieldChange;
                    if (old.slug != values.slug)
                        reportStoryField(node, F::STORY_SLUG);
                    if (old.storyNum != values.storyNum)
                        reportStoryField(node, F::STORY_NUM);
                    if (old.isBreak != values.isBreak)
                        reportStoryField(node, F::BREAK);
                    if (old.pageNotes != values.pageNotes)
                        reportStoryField(node, F::STORY_NUM);
                } else if (node->type == 3 && row.type == 3 && row.values && row.values->index() == 3) {
                    auto& playlist = static_cast<PlaylistBody&>(*node);
                    auto values = std::get<3>(std::move(*row.values));
                    values.onAirStatus = playlist.values.onAirStatus;
                    playlist.values = values;
                }
                node->storeOrder = row.ord;
                ++applied;
                continue;
            }
            std::shared_ptr<NodeBody> parent;
            if (row.parent) {
                const auto parentIt = s.byId.find(*row.parent);
                parent = parentIt == s.byId.end() ? nullptr : parentIt->second.lock();
                if (!parent) {
                    // The parent is not known yet, so the row waits for the next round, by which
                    // time a parent made in this one is in byId. A row still waiting after the
                    // third round is not applied.
                    later.push_back(std::move(row));
                    continue;
                }
            }
            const fw::AutomationID id(String::fromUtf8(row.id));
            auto made = makeNode(id, row.type, std::move(row.values), row.data);
            if (!made)
                continue;
            if (!parent) {
                made->storeOrder = row.ord;
                made->stored = true;
                m.playlists.push_back(std::static_pointer_cast<PlaylistBody>(made));
                s.byId[row.id] = made;
                ++applied;
                continue;
            }
            insertRemote(s, parent, made, row.ord);
            ++applied;
        }
        }
        // rows now holds only those that were put off. When there are none the loop ends early.
        rows.swap(later);
    }
    std::lock_guard<std::mutex> guard(s.mutex);
    s.counters.remoteChangesApplied += applied;
}

ch::IChannelDeviceInfo deviceNamed(const std::optional<std::string>& name)
{
    // No name gives a null handle. A name that no device has gives null too, and
    // applyChannelSettings() relies on that to find the devices it must add.
    return name ? pelk::sim::Channels::device(*name) : ch::IChannelDeviceInfo();
}

// The group's state as the file has it; the channels keep their objects where their identifiers stay.
void restoreGroup(ChannelGroupBody& g, const StoredGroup& stored)
{
    g.name = stored.name;
    auto& st = g.state;
    st.note = stored.note;
    st.autocueDisabled = stored.autocueDisabled;
    st.playGpo = stored.playGpo;
    st.ejectGpo = stored.ejectGpo;
    st.ejectGpoDelay = stored.ejectGpoDelay;
    st.lockRestricted = stored.lockRestricted;
    st.lockWorkstations = stored.lockWorkstations;
    // Built as a new list in the stored order. Channels are matched to the old ones by identifier,
    // and those that are no longer stored fall away with the old list.
    std::vector<std::shared_ptr<ChannelBody>> channels;
    for (const auto& sc : stored.channels) {
        std::shared_ptr<ChannelBody> channel;
        for (const auto& c : st.channels) {
            if (c->id.equals(sc.id))
                channel = c;
        }
        if (!channel) {
            channel = std::make_shared<ChannelBody>();
            channel->id = sc.id;
        }
        // A stored type outside 0 to 2 is taken as 0.
        channel->type = channelTypeConstant(sc.type >= 0 && sc.type <= 2 ? sc.type : 0);
        channel->device = deviceNamed(sc.device);
        channel->mirror = deviceNamed(sc.mirror);
        channel->preview = deviceNamed(sc.preview);
        channel->rippleGroup = sc.rippleGroup;
        channel->gpoCued = sc.gpoCued;
        channel->gpoPlaying = sc.gpoPlaying;
        channel->gpoRemote = sc.gpoRemote;
        // A channel whose device this process does not know is left out. That is why both loading
        // and polling add the devices before they restore the groups.
        if (channel->device != xmog_null)
            channels.push_back(std::move(channel));
    }
    st.channels = std::move(channels);
    // Cleared first, so a stored name that matches none of the four constants leaves the type
    // null, just as a missing name does.
    g.deviceType = dev::AutomationDeviceType();
    if (stored.deviceType) {
        for (int i = 0; i < 4; ++i) {
            if (deviceTypeConstant(i).toString().toUtf8() == *stored.deviceType)
                g.deviceType = deviceTypeConstant(i);
        }
    }
}

std::vector<StoredGroup> readGroups(sqlite3* db)
{
    std::vector<StoredGroup> out;
    Statement q(db, "SELECT data FROM channel_groups ORDER BY position");
    while (q && q.step() == SQLITE_ROW) {
        RowReader r = q.blob(0);
        StoredGroup g = decodeGroup(r);
        // Groups are matched by identifier, so a row that gives none could not be told from
        // another and is skipped.
        if (g.id != xmog_null)
            out.push_back(std::move(g));
    }
    return out;
}

// Makes the model's list equal to the stored one, in its order, reusing the body of each group
// whose identifier is already there so that existing handles stay good. Returns true when the list
// was applied, whether or not it differed.
bool applyGroups(State& s, const std::vector<StoredGroup>& stored)
{
    const ModelLock lock;
    {
        std::lock_guard<std::mutex> guard(s.mutex);
        if (s.groups)
            return false; // this process's own later save wins
    }
    auto& groups = model().groups;
    std::vector<std::shared_ptr<ChannelGroupBody>> next;
    for (const auto& sg : stored) {
        std::shared_ptr<ChannelGroupBody> body;
        for (const auto& g : groups) {
            if (g->id.equals(sg.id))
                body = g;
        }
        if (!body)
            body = std::make_shared<ChannelGroupBody>(sg.id, sg.name, sg.graphics);
        restoreGroup(*body, sg);
        next.push_back(std::move(body));
    }
    // Groups that are no longer stored are flagged before the list is replaced, while they can
    // still be reached from it.
    for (const auto& g : groups) {
        if (std::find(next.begin(), next.end(), g) == next.end())
            g->deleted = true;
    }
    groups = std::move(next);
    std::lock_guard<std::mutex> guard(s.mutex);
    ++s.counters.remoteChangesApplied;
    return true;
}

std::vector<pelk::sim::DeviceSpec> readDevices(sqlite3* db)
{
    std::vector<pelk::sim::DeviceSpec> out;
    Statement q(db, "SELECT name, device_name, channel_index, category FROM devices ORDER BY position");
    while (q && q.step() == SQLITE_ROW) {
        pelk::sim::DeviceSpec spec;
        spec.name = q.text(0);
        spec.deviceName = q.text(1);
        spec.channelIndex = static_cast<int>(q.integer(2));
        const long long c = q.integer(3);
        spec.category = c == 1   ? pelk::sim::DeviceCategory::CG
                        : c == 2 ? pelk::sim::DeviceCategory::SS
                        : c == 3 ? pelk::sim::DeviceCategory::GPI
                                 : pelk::sim::DeviceCategory::Video;
        out.push_back(std::move(spec));
    }
    return out;
}

using GpoNames = std::array<std::vector<std::optional<std::string>>, 3>;

GpoNames readGpoNames(sqlite3* db)
{
    GpoNames names;
    Statement q(db, "SELECT list, name FROM gpo_names ORDER BY list, position");
    while (q && q.step() == SQLITE_ROW) {
        // Rows arrive in position order, so pushing them rebuilds each list together with its null
        // places. A list number outside 0 to 2 is ignored.
        const long long list = q.integer(0);
        if (list >= 0 && list < 3)
            names[static_cast<std::size_t>(list)].push_back(q.isNull(1) ? std::nullopt : std::optional<std::string>(q.text(1)));
    }
    return names;
}

// The channel devices and GPO names as another process saved them. Devices are never taken away (a
// channel may still name one); those this process does not know are added. True when anything changed.
bool applyChannelSettings(State& s, const std::vector<pelk::sim::DeviceSpec>& devices, const GpoNames& gpoNames)
{
    {
        std::lock_guard<std::mutex> guard(s.mutex);
        if (s.config)
            return false; // this process's own later save wins
    }
    bool changed = false;
    for (const auto& spec : devices) {
        if (pelk::sim::Channels::device(spec.name) == xmog_null) {
            pelk::sim::Channels::addDevice(spec);
            changed = true;
        }
    }
    for (std::size_t list = 0; list < gpoNames.size(); ++list) {
        bool same = false;
        {
            // Held for the comparison only. Just the lists that differ are set, so a save
            // elsewhere that left these settings alone makes the function return false and nobody
            // is told.
            const ModelLock lock;
            same = channelStation().gpoNames[list] == gpoNames[list];
        }
        if (!same) {
            pelk::sim::Channels::setGpoNames(static_cast<pelk::sim::GpoList>(list), gpoNames[list]);
            changed = true;
        }
    }
    if (changed) {
        std::lock_guard<std::mutex> guard(s.mutex);
        ++s.counters.remoteChangesApplied;
    }
    return changed;
}

// A missing row means the object was removed, and *out becomes null, the same meaning that null
// has in mediaChanged().
void readMediaRow(sqlite3* db, const std::string& objectId, std::optional<pelk::sim::MediaValues>* out)
{
    Statement q(db, "SELECT data FROM media WHERE object_id = ?");
    q.bind(1, objectId);
    if (q && q.step() == SQLITE_ROW) {
        RowReader r = q.blob(0);
        *out = decodeMedia(r);
    } else {
        out->reset();
    }
}

// Works in three steps: notice that another connection has committed, copy the log entries and the
// rows they name inside one read transaction, then apply the copies after it has ended. Applying
// has to wait for the model's lock, and no transaction is kept open during that wait.
void pollOtherProcesses(State& s)
{
    if (s.memory)
        return;
    bool ok = false;
    // SQLite changes data_version when another connection commits, not for commits made on this
    // one, so a poll with nothing new costs one small query.
    const long long version = pragmaNumber(s.db, "PRAGMA data_version", &ok);
    if (!ok || version == s.dataVersion)
        return;
    s.dataVersion = version;

    std::vector<RemoteNode> nodes;
    std::set<std::string> nodeIds;
    bool groups = false, config = false;
    std::vector<std::pair<std::string, std::optional<pelk::sim::MediaValues>>> media;
    std::vector<StoredGroup> storedGroups;
    std::vector<pelk::sim::DeviceSpec> devices;
    GpoNames gpoNames;
    bool autocue = false, strongRipple = false;
    // One transaction around all the reads, so the log entries and the rows they name come from
    // the same state of the file.
    if (!exec(s.db, "BEGIN", nullptr))
        return;
    {
        Statement q(s.db, "SELECT seq, origin, entries FROM changes WHERE seq > ? ORDER BY seq");
        q.bind(1, s.lastSeq);
        std::vector<std::string> order;
        while (q && q.step() == SQLITE_ROW) {
            s.lastSeq = q.integer(0);
            // This process's commits are in the log as well; its model has those changes already.
            if (q.text(1) == s.origin)
                continue;
            RowReader r = q.blob(2);
            for (const auto& entry : r.texts().value_or(std::vector<std::string>())) {
                if (entry.empty())
                    continue;
                const std::string key = entry.substr(1);
                // A node named by several commits is read once, as it is now: insert().second is
                // true only the first time. order keeps the sequence of the log, in which a commit
                // lists parents before their children.
                if (entry[0] == 'n' && nodeIds.insert(key).second)
                    order.push_back(key);
                else if (entry[0] == 'g')
                    groups = true;
                else if (entry[0] == 'c')
                    config = true;
                else if (entry[0] == 'm')
                    media.emplace_back(key, std::nullopt);
            }
        }
        Statement row(s.db, "SELECT parent, ord, type, data FROM nodes WHERE id = ?");
        for (const auto& id : order) {
            RemoteNode n;
            n.id = id;
            row.bind(1, id);
            if (row.step() == SQLITE_ROW) {
                n.present = true;
                if (!row.isNull(0))
                    n.parent = row.text(0);
                n.ord = row.real(1);
                n.type = static_cast<int>(row.integer(2));
                n.data = row.text(3);
            }
            row.reset();
            nodes.push_back(std::move(n));
        }
        for (auto& [objectId, values] : media)
            readMediaRow(s.db, objectId, &values);
        if (groups)
            storedGroups = readGroups(s.db);
        if (config) {
            devices = readDevices(s.db);
            gpoNames = readGpoNames(s.db);
            Statement set(s.db, "SELECT key, value FROM settings");
            while (set && set.step() == SQLITE_ROW) {
                if (set.text(0) == "autocue")
                    autocue = set.integer(1) != 0;
                else if (set.text(0) == "strongRipple")
                    strongRipple = set.integer(1) != 0;
            }
        }
    }
    exec(s.db, "COMMIT", nullptr);

    // From here on the model is changed through the framework, whose hooks would otherwise queue
    // the changes for saving again, and two processes would keep sending them to each other.
    const Quiet quiet;
    if (!nodes.empty())
        applyRemoteNodes(s, std::move(nodes));
    // Devices first: the groups' channels name them.
    bool channels = false;
    if (config) {
        pelk::sim::Playlists::setPlaylistControllerSettings(autocue, strongRipple);
        channels = applyChannelSettings(s, devices, gpoNames);
    }
    // applyGroups() stands first in the expression so that it runs even when channels is true
    // already.
    if (groups)
        channels = applyGroups(s, storedGroups) || channels;
    if (channels) {
        // Copied under the mutex and called without it, as in noteFailure(). One call covers
        // devices, GPO names and groups together.
        std::function<void()> tell;
        {
            std::lock_guard<std::mutex> guard(s.mutex);
            tell = s.storage.channelsChangedElsewhere;
        }
        if (tell)
            tell();
    }
    for (const auto& [objectId, values] : media) {
        {
            std::lock_guard<std::mutex> guard(s.mutex);
            // An object that this process has changed in the meantime keeps its own pending value,
            // which the next commit writes.
            if (s.media.count(objectId))
                continue;
            ++s.counters.remoteChangesApplied;
        }
        if (values)
            inventory::addMedia(*values);
        else
            inventory::removeMedia(objectId);
    }
}

// ---------------------------------------------------------------------------------------------
// The store's thread.

void commitPending(State& s, bool force)
{
    Batch batch;
    if (!takeBatch(s, &batch, force))
        return;
    std::string why;
    const std::size_t records = batch.upserts.size() + batch.reorders.size() + batch.deletes.size() + batch.media.size()
                                + (batch.groups ? batch.groups->size() : 0);
    // A batch can be empty although something was requested, for instance when an earlier round
    // already took it. It then counts as written, and no transaction is opened.
    const bool written = batch.empty() || writeBatch(s, batch, &why);
    // noteFailure() takes the mutex itself, so it has to come before the lock below.
    if (!written)
        noteFailure(s, why);
    std::lock_guard<std::mutex> lock(s.mutex);
    if (written && !batch.empty()) {
        s.failing = false;
        ++s.counters.commits;
        s.counters.recordsWritten += static_cast<long long>(records);
    }
    // Moves on after a failed save as well, so that flush() and close() are not left waiting.
    // max() keeps the number from going back.
    s.done = std::max(s.done, batch.generation);
    s.committed.notify_all();
}

bool hasPending(const State& s)
{
    return s.requested != s.done;
}

void run(State& s)
{
    // Sleeps until request() wakes it or the poll interval passes, then saves and polls. The mutex
    // is given up around both, because they take it themselves and can last as long as the disk or
    // the model's lock makes them.
    auto lastPoll = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
        // Waits without a predicate: a stray wake costs one more turn of the loop, since
        // everything is read again below. The time limit is what makes polling happen when nothing
        // changes here.
        if (!hasPending(s) && !s.stopping)
            s.wake.wait_for(lock, s.pollInterval);
        const auto pollInterval = s.pollInterval;
        const bool stopping = s.stopping;
        const bool pending = hasPending(s);
        const bool grouped = s.openGroups > 0;
        lock.unlock();
        // An open change group holds saving back so that its changes land in one commit. Stopping
        // overrides this, so that close() does not depend on a group that may not end.
        if (pending && (!grouped || stopping))
            commitPending(s, stopping);
        const auto now = std::chrono::steady_clock::now();
        if (now - lastPoll >= pollInterval && !stopping) {
            lastPoll = now;
            pollOtherProcesses(s);
        }
        lock.lock();
        // The thread leaves only when nothing is pending, so marks made before close() still get
        // their round.
        if (s.stopping && !hasPending(s))
            return;
        // While work is pending the wait at the top is skipped, so without this one the loop would
        // spin until the group ends. endChanges() and close() cut it short.
        if (hasPending(s) && s.openGroups > 0 && !s.stopping)
            s.committed.wait_for(lock, std::chrono::milliseconds(50), [&] { return s.openGroups == 0 || s.stopping; });
    }
}

// The caller holds State::mutex. Inside a change group the thread is not woken, because it could
// not save yet; endChanges() wakes it when the last group ends.
void request(State& s)
{
    ++s.requested;
    if (s.openGroups == 0)
        s.wake.notify_one();
}

// ---------------------------------------------------------------------------------------------
// Opening.

bool isOwnRegularFile(const struct stat& st, std::string* why, const std::string& path)
{
    if (!S_ISREG(st.st_mode)) {
        *why = path + " is not a regular file";
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        *why = path + " belongs to another user";
        return false;
    }
    // Any write bit for the group or for others is refused: mode 0644 passes and 0664 does not.
    // Read permission alone is not looked at.
    if (st.st_mode & (S_IWGRP | S_IWOTH)) {
        *why = path + " may be written by others";
        return false;
    }
    return true;
}

// What SQLite keeps beside the database must be what it would make itself, or missing.
bool sideFilesAllowed(const std::string& file, std::string* why)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string side = file + suffix;
        struct stat st{};
        // lstat looks at a link itself and not at its target, so a link in one of these places
        // fails the test for a regular file. A side file that is not there is skipped.
        if (::lstat(side.c_str(), &st) != 0)
            continue;
        if (!isOwnRegularFile(st, why, side))
            return false;
    }
    return true;
}

std::string timestamp()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills the caller's own struct, so another thread's call cannot overwrite it. The
    // text has 15 characters and fits the buffer with room to spare.
    localtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
    return buffer;
}

// A name beside the file that nothing has yet.
std::string freeNameBeside(const std::string& file, const std::string& tag)
{
    // Two calls within a second get the same time, so later tries add -1, -2 and so on up to -999.
    // Only ENOENT counts as free, since another lstat error does not prove that the name is
    // unused. The result is empty when no name was found.
    for (int n = 0; n < 1000; ++n) {
        std::string candidate = file + "." + tag + "-" + timestamp() + (n ? "-" + std::to_string(n) : std::string());
        struct stat st{};
        if (::lstat(candidate.c_str(), &st) != 0 && errno == ENOENT)
            return candidate;
    }
    return std::string();
}

void closeDatabase(State& s)
{
    // The connection goes before the descriptor, for the reason given at State::fd. Does nothing
    // when both are closed already, so error paths may call it at any point.
    if (s.db) {
        sqlite3_close_v2(s.db);
        s.db = nullptr;
    }
    if (s.fd >= 0) {
        ::close(s.fd);
        s.fd = -1;
    }
}

// Renames the damaged file (and what SQLite kept beside it) aside; never deletes.
bool setAside(State& s, const std::string& file, std::string* aside, std::string* why)
{
    // Closed before the rename, so that SQLite is no longer working on files whose names change
    // under it.
    closeDatabase(s);
    *aside = freeNameBeside(file, "damaged");
    if (aside->empty() || ::rename(file.c_str(), aside->c_str()) != 0) {
        *why = "cannot rename " + file + " aside: " + std::strerror(errno);
        return false;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        // The side files keep their suffix behind the new name. SQLite then finds them if the
        // set-aside database is opened again, and the new database does not meet the old one's
        // files.
        const std::string side = file + suffix;
        struct stat st{};
        if (::lstat(side.c_str(), &st) == 0)
            ::rename(side.c_str(), (*aside + suffix).c_str());
    }
    return true;
}

// Opens the checked file once, and SQLite on it; *created when this call made it.
bool openDatabase(State& s, const std::string& file, bool* created, std::string* why)
{
    // O_EXCL comes first, because success then proves that this call made the file. The second
    // open leaves out O_CREAT, so it takes only a file that exists. O_NOFOLLOW refuses a link with
    // ELOOP, and O_NONBLOCK avoids waiting on a special file, which isOwnRegularFile() then turns
    // away.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    *created = fd >= 0;
    if (fd < 0 && errno == EEXIST)
        fd = ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *why = errno == ELOOP ? file + " is a symbolic link" : "cannot open " + file + ": " + std::strerror(errno);
        return false;
    }
    struct stat st{};
    // fstat asks the open descriptor, so the answer is about the file that is held and not about
    // whatever the name may point to later.
    if (::fstat(fd, &st) != 0 || !isOwnRegularFile(st, why, file) || !sideFilesAllowed(file, why)) {
        ::close(fd);
        // Only a file made by this call is removed again; one that was there before stays.
        if (*created)
            ::unlink(file.c_str());
        return false;
    }
    s.fd = fd;
    // SQLITE_OPEN_CREATE is left out because the file exists by now, and SQLite takes an empty
    // file for a new database.
    if (sqlite3_open_v2(file.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_FULLMUTEX, nullptr)
        != SQLITE_OK) {
        *why = "cannot open " + file + ": " + (s.db ? sqlite3_errmsg(s.db) : "out of memory");
        closeDatabase(s);
        return false;
    }
    // What SQLite opened is the file that was checked, not one swapped in since.
    struct stat now{};
    if (::stat(file.c_str(), &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino) {
        *why = file + " changed while it was opened";
        closeDatabase(s);
        return false;
    }
    // When another process holds the lock, a statement waits up to 5000 ms for it before it fails
    // as busy.
    sqlite3_busy_timeout(s.db, 5000);
    return true;
}

// A new file starts at 0 and runs kSchema[0] and kSchema[1]; a file at version 1 runs only
// kSchema[1]. The version number is set in the same transaction, so a failure leaves both the
// tables and the number as they were.
bool createSchema(sqlite3* db, int fromVersion, std::string* why)
{
    if (!exec(db, "BEGIN IMMEDIATE", why))
        return false;
    for (int v = fromVersion; v < StationStore::SchemaVersion; ++v) {
        if (!exec(db, kSchema[v], why)) {
            exec(db, "ROLLBACK", nullptr);
            return false;
        }
    }
    const std::string version = "PRAGMA user_version = " + std::to_string(StationStore::SchemaVersion);
    if (!exec(db, version.c_str(), why) || !exec(db, "COMMIT", why)) {
        exec(db, "ROLLBACK", nullptr);
        return false;
    }
    return true;
}

// A copy of the whole database beside it, made new and readable by its owner only.
bool backUp(sqlite3* db, const std::string& file, int version, std::string* backup, std::string* why)
{
    *backup = freeNameBeside(file, "schema-" + std::to_string(version));
    const int fd = backup->empty() ? -1 : ::open(backup->c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        *why = "cannot make a copy of " + file + " before migrating it";
        return false;
    }
    sqlite3* copy = nullptr;
    bool ok = sqlite3_open_v2(backup->c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* b = sqlite3_backup_init(copy, "main", db, "main");
        // -1 copies all remaining pages in one step, and SQLITE_DONE says that the copy is
        // complete.
        ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
        // The finish call stands first in the expression, because it must run whatever the step
        // gave: it frees the backup object. SQLite accepts a null one here.
        ok = sqlite3_backup_finish(b) == SQLITE_OK && ok;
    }
    if (!ok)
        *why = "cannot copy " + file + " before migrating it: " + (copy ? sqlite3_errmsg(copy) : "out of memory");
    // The connection is closed before the descriptor here too, as in closeDatabase().
    sqlite3_close_v2(copy);
    ::close(fd);
    return ok;
}

bool hasTables(sqlite3* db, bool* ok)
{
    return pragmaNumber(db, "SELECT count(*) FROM sqlite_schema", ok) > 0;
}

// ---------------------------------------------------------------------------------------------
// Loading.

void loadStation(State& s)
{
    // The order of the parts matters: devices come before the channel groups that name them, and
    // playlists before the references that do. open() calls this before it starts the store's
    // thread, so nothing else uses the connection meanwhile.
    sqlite3* db = s.db;
    const Quiet quiet;
    for (const auto& spec : readDevices(db))
        pelk::sim::Channels::addDevice(spec);
    {
        const GpoNames names = readGpoNames(db);
        for (std::size_t list = 0; list < names.size(); ++list)
            pelk::sim::Channels::setGpoNames(static_cast<pelk::sim::GpoList>(list), names[list]);
    }
    {
        bool autocue = false, strongRipple = false;
        Statement q(db, "SELECT key, value FROM settings");
        while (q && q.step() == SQLITE_ROW) {
            if (q.text(0) == "autocue")
                autocue = q.integer(1) != 0;
            else if (q.text(0) == "strongRipple")
                strongRipple = q.integer(1) != 0;
        }
        pelk::sim::Playlists::setPlaylistControllerSettings(autocue, strongRipple);
    }
    {
        const ModelLock lock;
        for (const auto& sg : readGroups(db)) {
            auto body = std::make_shared<ChannelGroupBody>(sg.id, sg.name, sg.graphics);
            restoreGroup(*body, sg);
            model().groups.push_back(std::move(body));
        }
    }
    {
        Statement q(db, "SELECT data FROM inventory_groups ORDER BY position");
        while (q && q.step() == SQLITE_ROW) {
            RowReader r = q.blob(0);
            inventory::GroupInfo g = decodeInventoryGroup(r);
            if (!g.name.empty())
                inventory::addGroup(std::move(g));
        }
    }
    {
        Statement q(db, "SELECT data FROM media ORDER BY rowid");
        while (q && q.step() == SQLITE_ROW) {
            RowReader r = q.blob(0);
            const auto values = decodeMedia(r);
            if (values.objectId)
                inventory::addMedia(values);
        }
    }
    // Playlists first (references name them), then every node under its parent in order.
    const ModelLock lock;
    // Taken after the ModelLock, the order used wherever both are held. Both stay until the tree
    // is complete, so no other thread meets nodes without their parents.
    std::lock_guard<std::mutex> ids(s.byIdMutex);
    auto& m = model();
    {
        Statement q(db, "SELECT id, ord, data FROM nodes WHERE parent IS NULL ORDER BY ord");
        while (q && q.step() == SQLITE_ROW) {
            RowReader r = q.blob(2);
            auto values = decodePlaylist(r);
            values.onAirStatus = 3;
            auto body = std::make_shared<PlaylistBody>(fw::AutomationID(String::fromUtf8(q.text(0))), values);
            body->storeOrder = q.real(1);
            body->stored = true;
            s.byId[q.text(0)] = body;
            m.playlists.push_back(std::move(body));
        }
    }
    // Sorted by parent and then by order, so appending in row sequence below leaves each parent's
    // children in their right order.
    Statement q(db, "SELECT id, parent, ord, type, data FROM nodes WHERE parent IS NOT NULL ORDER BY parent, ord");
    std::vector<std::pair<std::string, std::shared_ptr<NodeBody>>> rows;
    std::unordered_map<std::string, std::shared_ptr<NodeBody>> made;
    made.reserve(s.byId.size());
    while (q && q.step() == SQLITE_ROW) {
        const std::string id = q.text(0);
        const std::string raw = q.text(4); // one read of the column: a second may move the first's bytes
        const int type = static_cast<int>(q.integer(3));
        auto node = makeNode(fw::AutomationID(String::fromUtf8(id)), type, decodeValues(type, raw), raw);
        if (!node)
            continue;
        if (node->type == 0)
            static_cast<ItemBody&>(*node).values.transportStatus = 1; // nothing is playing after a start
        node->storeOrder = q.real(2);
        node->stored = true;
        made.emplace(id, node);
        rows.emplace_back(q.text(1), std::move(node));
    }
    // A second pass is needed because a row may come before its parent's row. Parents are looked
    // up among the nodes just made and then in byId, which at this point holds only the playlists.
    for (auto& [parentId, node] : rows) {
        std::shared_ptr<NodeBody> parent;
        if (const auto it = made.find(parentId); it != made.end())
            parent = it->second;
        else if (const auto p = s.byId.find(parentId); p != s.byId.end())
            parent = p->second.lock();
        if (!parent)
            continue; // held by nothing the file has
        node->parent = parent;
        parent->children.push_back(node);
    }
    // Nodes that found no parent are entered as well. Only made and rows hold them, so their weak
    // entries give null once this function has returned.
    for (auto& [id, node] : made)
        s.byId[id] = node;
}

} // namespace

bool quietOnThisThread()
{
    return t_quiet > 0;
}

namespace {

// Where the node is now: its ancestors up to its playlist, and whether that playlist is listed.
void locate(const std::shared_ptr<NodeBody>& node, PendingNode* mark)
{
    // Follows the weak parent links upward. For an item in a story in a playlist the ancestors are
    // the story and then the playlist. A node cut out of the tree ends at a root that is no listed
    // playlist, or has none, and so inModel is false.
    const auto& playlists = model().playlists;
    const auto listed = [&playlists](const NodeBody* p) {
        return std::any_of(playlists.begin(), playlists.end(), [p](const auto& q) { return q.get() == p; });
    };
    if (node->type == 3) {
        mark->inModel = listed(node.get());
        return;
    }
    mark->parent = node->parent.lock();
    const NodeBody* root = nullptr;
    for (auto p = mark->parent; p; p = p->parent.lock()) {
        mark->ancestors.push(p.get());
        root = p.get();
    }
    mark->inModel = root && root->type == 3 && listed(root);
    if (!mark->inModel)
        mark->parent.reset();
}

// The stored siblings numbered anew keep their values; their marks take the new orders.
void keepOrders(State& s, const std::vector<std::shared_ptr<NodeBody>>& renumbered, const PendingNode& like)
{
    std::lock_guard<std::mutex> lock(s.mutex);
    for (const auto& node : renumbered) {
        // like is the mark of a sibling, so its parent and ancestors hold for these nodes too. A
        // mark added here has no values and becomes a reorder; one that was pending already keeps
        // its values and only takes the new order.
        const auto [it, added] = s.nodes.try_emplace(node.get());
        if (added) {
            it->second.node = node;
            it->second.parent = like.parent;
            it->second.ancestors = like.ancestors;
            it->second.inModel = true;
        }
        it->second.ord = node->storeOrder;
    }
    if (!renumbered.empty())
        request(s);
}

// A node in the model that has no order yet gets one at index among its siblings.
void place(State& s, const std::shared_ptr<NodeBody>& node, std::size_t index, const PendingNode& mark)
{
    std::vector<std::shared_ptr<NodeBody>> renumbered;
    if (node->type == 3) {
        auto& siblings = model().playlists;
        // index is a hint. nodeChanged() passes the largest size_t for unknown, and any index may
        // be off, so the node is searched for when it does not sit at that place.
        if (index >= siblings.size() || siblings[index] != node)
            index = static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), node) - siblings.begin());
        // The cheap way comes first and touches one node. Only when no number fits are all the
        // siblings numbered again.
        if (index < siblings.size() && !placeAt(siblings, index))
            assignOrders(siblings, &renumbered);
    } else {
        auto& siblings = mark.parent->children;
        if (index >= siblings.size() || siblings[index] != node)
            index = static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), node) - siblings.begin());
        if (index < siblings.size() && !placeAt(siblings, index))
            assignOrders(siblings, &renumbered);
    }
    keepOrders(s, renumbered, mark);
}

// Runs under the ModelLock on the thread that made the change. Where the node is and, if it has
// none yet, its order are settled first, since the mark records both. place() may take
// State::mutex through keepOrders(), so it has to come before the lock taken here.
void mark(const std::shared_ptr<NodeBody>& node, std::size_t index)
{
    auto& s = state();
    PendingNode where;
    where.node = node;
    locate(node, &where);
    if (where.inModel && !node->stored)
        place(s, node, index, where);
    // Every marker holds the model's lock, so none waits here for another; the copy is made in place.
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.nodes.find(node.get());
    // A node marked before keeps its mark. Otherwise a spare is used by giving it this node as its
    // key, and only without a spare is a new one allocated.
    if (it == s.nodes.end() && !s.spareMarks.empty()) {
        auto handle = std::move(s.spareMarks.back());
        s.spareMarks.pop_back();
        handle.key() = node.get();
        it = s.nodes.insert(std::move(handle)).position;
    } else if (it == s.nodes.end()) {
        it = s.nodes.try_emplace(node.get()).first;
    }
    PendingNode& mark = it->second;
    if (mark.node != node)
        mark.node = node;
    mark.parent = std::move(where.parent);
    mark.ancestors = std::move(where.ancestors);
    mark.inModel = where.inModel;
    mark.ord = node->storeOrder;
    // A node outside the model needs no values: takeBatch() deletes it by its identifier alone.
    // Old values are cleared, since a spare may bring along another node's.
    if (mark.inModel)
        copyValues(*node, mark.values);
    else
        mark.values.reset();
    request(s);
}

} // namespace

void nodeChanged(const std::shared_ptr<NodeBody>& node)
{
    if (!node || !recording())
        return;
    const ModelLock lock; // held already by the change; taken again in case a caller did not
    mark(node, static_cast<std::size_t>(-1));
}

void nodeInserted(const std::shared_ptr<NodeBody>& node, int index)
{
    if (!node || !recording())
        return;
    const ModelLock lock;
    mark(node, index < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(index));
}

void groupsChanged()
{
    if (!recording())
        return;
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Only a flag is set; the groups are read when the batch is taken, so many changes before that
    // cost one save.
    s.groups = true;
    request(s);
}

void configChanged()
{
    if (!recording())
        return;
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.config = true;
    request(s);
}

void mediaChanged(const std::string& objectId, const pelk::sim::MediaValues* values)
{
    if (!recording())
        return;
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The last change to an object wins. The values are copied, so the pointer need not outlive
    // the call, and a null is kept as an entry of its own because it stands for a delete.
    s.media[objectId] = values ? std::optional<pelk::sim::MediaValues>(*values) : std::nullopt;
    request(s);
}

} // namespace xmog_detail::station_store

namespace pelk::sim {

using namespace xmog_detail::station_store;

void StationStore::setStorage(Storage storage)
{
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // check is used by open() alone, so it has to be set before. failed and
    // channelsChangedElsewhere are read each time they are needed, so a new one counts from the
    // next use.
    s.storage = std::move(storage);
}

// Closes any open station, then opens or makes the file, brings its schema up to date, loads it
// and starts the store's thread. Where a step fails it returns early with the reason in
// result.message, and without a thread isOpen() stays false.
StationStore::Result StationStore::open(const std::string& path)
{
    close();
    auto& s = state();
    Result result;
    Storage storage;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        storage = s.storage;
            s.counters = Counters();
        s.failing = false;
    }
    s.memory = path == InMemory;
    std::string file = path;
    std::string why;
    // The check gets file to fill in, and that path, not the one passed in, is used and reported
    // from here on.
    if (!s.memory && storage.check && !storage.check(path, &file, &why)) {
        result.message = why;
        return result;
    }
    result.file = file;
    bool created = false;
    if (s.memory) {
        if (sqlite3_open_v2(":memory:", &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
            result.message = "cannot open a station in memory";
            closeDatabase(s);
            return result;
        }
        created = true;
    } else if (!openDatabase(s, file, &created, &why)) {
        result.message = why;
        return result;
    }

    // A file that is no database, or fails its check, is kept aside and a new station made in its place.
    const auto damaged = [&](const std::string& what) {
        std::string aside;
        if (!setAside(s, file, &aside, &why)) {
            result.message = what + "; " + why;
            return false;
        }
        // Message and path are set although the open goes on, so that the caller can say what
        // happened to the old file.
        result.setAside = aside;
        result.message = what;
        if (!openDatabase(s, file, &created, &why)) {
            result.message = what + "; " + why;
            return false;
        }
        result.outcome = Outcome::Replaced;
        return true;
    };

    bool ok = false;
    std::string check;
    {
        // quick_check gives the single row ok for a sound database; otherwise its first row names
        // a problem. A file that is no database fails at the step, and SQLite's message is used
        // instead.
        Statement q(s.db, "PRAGMA quick_check");
        if (q && q.step() == SQLITE_ROW) {
            check = q.text(0);
            ok = check == "ok";
        } else {
            check = sqlite3_errmsg(s.db);
        }
    }
    if (!ok && !damaged(check)) {
        closeDatabase(s);
        return result;
    }
    bool fine = false;
    int version = static_cast<int>(pragmaNumber(s.db, "PRAGMA user_version", &fine));
    const bool tables = hasTables(s.db, &fine);
    // user_version is 0 in a new file and can be 0 in another program's database too. Only the
    // presence of tables tells the two apart.
    if (fine && version == 0 && tables && !damaged("it holds another program's tables, not a station")) {
        closeDatabase(s);
        return result;
    }
    // Read again, because damaged() may have put a new file in place, whose version is 0.
    version = static_cast<int>(pragmaNumber(s.db, "PRAGMA user_version", &fine));
    // This test stands before the first statement that writes to the file, the change of journal
    // mode, so a file with a newer schema is not altered.
    if (version > SchemaVersion) {
        result.message = file + " was written by a newer version of the station (schema " + std::to_string(version)
                         + "; this one reads up to " + std::to_string(SchemaVersion) + "); it was left as it is";
        closeDatabase(s);
        return result;
    }
    if (!s.memory && !exec(s.db, "PRAGMA journal_mode = WAL", &why)) {
        result.message = "cannot use " + file + ": " + why;
        closeDatabase(s);
        return result;
    }
    // SQLite leaves foreign keys off unless each connection turns them on, and deleting a node's
    // descendants through the cascade depends on them. FULL makes SQLite sync to disk at each
    // commit.
    exec(s.db, "PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON", nullptr);
    if (version > 0 && version < SchemaVersion) {
        // The copy is made before any script runs, so the station as it was still exists whatever
        // the migration does. Without a copy there is no migration.
        if (!backUp(s.db, file, version, &result.backup, &why) || !createSchema(s.db, version, &why)) {
            result.message = "cannot migrate " + file + ": " + why;
            closeDatabase(s);
            return result;
        }
        result.fromVersion = version;
        result.outcome = Outcome::Migrated;
    } else if (version == 0) {
        if (!createSchema(s.db, 0, &why)) {
            result.message = "cannot make the station in " + file + ": " + why;
            closeDatabase(s);
            return result;
        }
        // A file made in place of a damaged one passes here too and must go on saying Replaced.
        if (result.outcome != Outcome::Replaced)
            result.outcome = Outcome::Created;
    } else {
        result.outcome = Outcome::Opened;
    }

    {
        std::random_device random;
        // A process number can come back after a restart, so random digits are added. Otherwise
        // the poll could take an entry left by an earlier process for its own and skip it.
        s.origin = std::to_string(::getpid()) + "-" + std::to_string(random()) + std::to_string(random());
        // Identifiers outlive the process now and are shared with others on the file: each process
        // draws its own, not the fixed sequence a throwaway station may use.
        const xmog_detail::ModelLock lock;
        std::seed_seq seed{random(), random(), random(), random(), random(), random(), random(), random()};
        xmog_detail::model().random.seed(seed);
        bool any = false;
        // Both are read before the load. A commit that arrives in between is then loaded and seen
        // again by the first poll; if they were read after the load, it could be missed.
        s.lastSeq = s.memory ? 0 : pragmaNumber(s.db, "SELECT coalesce(max(seq), 0) FROM changes", &any);
        s.dataVersion = s.memory ? 0 : pragmaNumber(s.db, "PRAGMA data_version", &any);
    }
    loadStation(s);
    s.file = file;
    s.stopping = false;
    s.requested = s.done = 0;
    // Switched on only after the load, with requested and done both at 0, so loading leaves
    // nothing pending and the first mark is the first change made after it.
    g_recording = true;
    s.thread = std::thread([&s] { run(s); });
    Journal::record("station-store", "opened " + (s.memory ? std::string(InMemory) : file));
    return result;
}

void StationStore::close()
{
    auto& s = state();
    // A joinable thread is the sign of an open store, here as in isOpen() and flush(), so closing
    // twice, or closing before any open, does nothing.
    if (!s.thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.stopping = true;
    }
    // The thread may be in either of its two waits, so both conditions are notified.
    s.wake.notify_all();
    s.committed.notify_all();
    // Joined without the mutex, which the thread needs for its last round. That round also takes
    // the model's lock, so a caller holding that lock would wait for ever.
    s.thread.join();
    g_recording = false;
    {
        std::lock_guard<std::mutex> ids(s.byIdMutex);
        s.byId.clear();
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    closeDatabase(s);
    s.nodes.clear();
    s.spareMarks.clear();
    s.media.clear();
    s.groups = s.config = false;
    // Groups that are still open are forgotten. endChanges() does not count below 0, so an end
    // that comes after this changes nothing while no other group is open.
    s.openGroups = 0;
    s.file.clear();
    s.stopping = false;
}

bool StationStore::isOpen()
{
    return state().thread.joinable();
}

std::string StationStore::file()
{
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.file;
}

void StationStore::flush()
{
    auto& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    if (!s.thread.joinable())
        return;
    // Waits for what was requested up to now and not for later changes, so steady activity cannot
    // hold the caller. Saving needs the model's lock and waits for open change groups, so a caller
    // that holds either would block itself. It returns after a failed save as well; counters()
    // tells of those.
    const long long target = s.requested;
    s.wake.notify_one();
    s.committed.wait(lock, [&] { return s.done >= target || !s.thread.joinable(); });
}

StationStore::ChangeGroup::ChangeGroup()
{
    beginChanges();
}

StationStore::ChangeGroup::~ChangeGroup()
{
    endChanges();
}

void StationStore::beginChanges()
{
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Groups nest and are counted over all threads together: nothing is saved while any of them is
    // open, except when the store closes.
    ++s.openGroups;
}

void StationStore::endChanges()
{
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // An end without a matching begin is ignored. The last end notifies both conditions, since the
    // thread may be idle or waiting for this very group.
    if (s.openGroups > 0 && --s.openGroups == 0) {
        s.wake.notify_one();
        s.committed.notify_all();
    }
}

void StationStore::setPollInterval(std::chrono::milliseconds interval)
{
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The floor of 10 ms keeps the thread from polling without a pause. The thread is not woken,
    // so a new value counts once its present wait is over.
    s.pollInterval = std::max(interval, std::chrono::milliseconds(10));
}

StationStore::Counters StationStore::counters()
{
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.counters;
}

} // namespace pelk::sim
