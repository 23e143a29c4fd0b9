#pragma once

#include "xmog/xmog.h"

#include <chrono>
#include <functional>
#include <string>

namespace pelk::sim {

// The station's records in an SQLite database: running orders with their stories and items, channel
// groups with their channels, the channel devices and GPO names, the media inventory and the playlist
// controller settings. The objects in memory stay the live authority; every change made to them is
// written through on the store's own thread, one transaction per framework operation (or per change
// group, see ChangeGroup), so no caller waits for the disk. Playout state (on-air status, transport
// status, play counts) and the channel statuses are not records and stay in memory.
//
// Two processes may share one file: each polls the file a few times a second and turns what the
// other committed into the framework's own change events. The last commit of a record wins.
class PELK_PLATFORM_EXPORT StationStore
{
public:
    // The schema this program writes; older files are migrated, newer ones refused.
    static constexpr int SchemaVersion = 2;
    static constexpr const char* InMemory = ":memory:";

    // How the file is reached: the host's careful file access. check says whether path may be used as
    // the station file (a regular file, or a missing one, that is the user's own; no link to a file of
    // someone else's, no folder, device or FIFO) and gives the file to open (where an allowed link
    // leads); false, with why, when not. Without one, only the path itself is used and links are refused.
    struct Storage
    {
        std::function<bool(const std::string& path, std::string* file, std::string* why)> check;
        // Told on the store's thread when changes could not be saved, and why (once, until a save
        // succeeds again); the objects in memory keep them.
        std::function<void(const std::string& why)> failed;
        // Told on the store's thread when another process's channel groups, channel devices or GPO names
        // were taken in: the framework has no event for them, so what shows them reads them again.
        std::function<void()> channelsChangedElsewhere;
    };
    static void setStorage(Storage storage);

    enum class Outcome
    {
        Opened,   // an existing station, loaded
        Created,  // a new, empty file (or :memory:): the caller seeds it
        Migrated, // an older file, migrated after a copy was kept beside it (backup)
        Replaced, // a damaged file, renamed aside (setAside); the new file is empty: the caller seeds it
        Refused   // nothing opened, nothing changed (message says why)
    };
    struct Result
    {
        Outcome outcome = Outcome::Refused;
        std::string file;     // the file opened
        std::string message;  // why it was refused, or what was wrong with the damaged file
        std::string setAside; // where the damaged file went
        std::string backup;   // where the copy of the older file went
        int fromVersion = 0;
        bool needsSeed() const { return outcome == Outcome::Created || outcome == Outcome::Replaced; }
    };
    // Opens (creating 0600 when missing) and loads the station from the file into the framework's
    // objects, which must be empty. One store per process; a second open first closes the first.
    static Result open(const std::string& path);
    // Commits what is pending, stops the store's thread and closes the file. Idempotent.
    static void close();
    static bool isOpen();
    static std::string file();

    // Blocks until every change made so far is committed (or the store gave up on it).
    static void flush();

    // Changes made (on any thread) while a group is open are committed together, in one transaction,
    // after the last group closes: a paste step keeps its records whole. Groups nest.
    class PELK_PLATFORM_EXPORT ChangeGroup
    {
    public:
        ChangeGroup();
        ~ChangeGroup();
        ChangeGroup(const ChangeGroup&) = delete;
        ChangeGroup& operator=(const ChangeGroup&) = delete;
    };
    static void beginChanges();
    static void endChanges();

    // How often the file is looked at for another process's commits (250 ms at start).
    static void setPollInterval(std::chrono::milliseconds interval);

    // What the store did: committed transactions, and the records the last one wrote.
    struct Counters
    {
        long long commits = 0;
        long long recordsWritten = 0;
        long long remoteChangesApplied = 0;
        long long failures = 0;
        long long longestModelLockMicros = 0; // the longest the store held the framework model's lock
        std::string lastError;
    };
    static Counters counters();
};

} // namespace pelk::sim
