/*
 * Runs two kinds of logger, Logger and NativeLogger, and the NativeLog functions that read and
 * steer their output. Logger::log writes a line to the sink and nothing else, while logNative
 * first puts an entry into a journal, with or without a sink, and then writes its line.
 * NativeLog::records later merges the journal's shards, sorts them and turns the entries into
 * text. All state sits in one LogState with separate locks for each shard, the sink and the logger
 * tables, and no function here takes two of them at once.
 */
#include "com/pelk/workgroup/framework/logging/NativeLogger.h"
#include "detail/bodies.h"
#include "java/util/logging/Logger.h"
#include "pelk/sim/NativeLog.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace xmog_detail {
namespace {

// The name is a bare pointer that journal entries copy, so it must point to text that lasts until
// process exit, such as a string literal.
class LevelBody final : public Body
{
public:
    LevelBody(const char* n, int v) : name(n), value(v) {}
    const char* javaClassName() const override { return "java.util.logging.Level"; }
    std::u16string toText() const override { return fromUtf8(name); }
    const char* const name;
    const int value;
};

class LoggerBody final : public Body
{
public:
    explicit LoggerBody(std::u16string n) : name(std::move(n)) {}
    const char* javaClassName() const override { return "java.util.logging.Logger"; }
    const std::u16string name;
};

// Owns the descriptor and closes it once. Copying is ruled out because a second owner would close
// the same number again, perhaps after it was given to another file.
struct FileDescriptor
{
    explicit FileDescriptor(int f) : fd(f) {}
    ~FileDescriptor() { ::close(fd); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    const int fd;
};

class NativeLoggerBody final : public Body
{
public:
    explicit NativeLoggerBody(std::u16string n) : name(std::move(n)) {}
    const char* javaClassName() const override { return "com.pelk.workgroup.framework.logging.NativeLogger"; }
    const std::u16string name;
};

// The native log's journal, in shards so that threads logging at once do not queue up on one lock;
// every record carries a process-wide sequence number that puts the shards back in order.
constexpr std::size_t kShardCount = 16;

// What logNative was given, kept as handles: the texts are turned into the record's UTF-8 only when a
// test reads the journal, not on the logging thread.
struct JournalEntry
{
    // Set by journal while it holds the shard's lock, not by logNative.
    std::uint64_t sequence = 0;
    const NativeLoggerBody* logger = nullptr; // loggers live until process exit
    const char* level = "null";
    java::lang::String englishMessage;
    java::lang::String alternativeMessage;
    int threadId = 0;
    // Of the source class and method only their being null is kept, not their text.
    bool sourceClassNull = true;
    bool sourceMethodNull = true;
    java::lang::Throwable cause;
};

// Within a shard the entries stand in order of their sequence numbers, so the front is the oldest
// and the first to be dropped.
struct JournalShard
{
    // The alignment keeps the mutexes of two shards off the same 64-byte cache line, so threads on
    // different shards do not slow each other down.
    alignas(64) std::mutex mutex;
    std::deque<JournalEntry> entries;
};

struct LogState
{
    std::array<JournalShard, kShardCount> shards;
    std::atomic<std::uint64_t> sequence{0};
    // Applied twice: journal limits each shard to it, and records limits the merged result to it.
    std::atomic<std::size_t> capacity{10000};
    std::atomic<unsigned> nextShard{0};

    // The readable sink: lines go out one at a time, in the order they were written.
    std::mutex sinkMutex;
    // Mirrors whether sink is set, so a logging thread can skip building a line without taking
    // sinkMutex. It is a hint; emitLine tests the sink itself again under the lock.
    std::atomic<bool> hasSink{false};
    pelk::sim::NativeLog::Sink sink;
    std::shared_ptr<FileDescriptor> file;

    std::mutex loggersMutex;
    std::map<std::u16string, std::shared_ptr<LoggerBody>> loggers;
    // Entries must never be removed from this map, because journal entries point at the bodies
    // without owning them.
    std::map<std::u16string, std::shared_ptr<NativeLoggerBody>> nativeLoggers;
};

LogState& logState()
{
    // Initialisation of a function's static runs once even if several threads arrive together, so
    // the default sink is in place before any caller gets the state.
    static LogState* state = [] {
        auto* s = new LogState; // lives until process exit: loggers may log from static destructors
        s->sink = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
        s->hasSink = true;
        return s;
    }();
    return *state;
}

JournalShard& shardOfThisThread(LogState& s)
{
    // A thread is given its shard on its first call and keeps it. Shards are dealt out in turn, so
    // the 17th thread shares one with the first.
    thread_local JournalShard* shard = &s.shards[s.nextShard.fetch_add(1, std::memory_order_relaxed) % kShardCount];
    return *shard;
}

void journal(LogState& s, JournalEntry entry)
{
    JournalShard& shard = shardOfThisThread(s);
    const std::size_t capacity = s.capacity.load(std::memory_order_relaxed);
    // Has to stand before the guard: locals are destroyed in reverse order, so the mutex is
    // released first and the old entry's handles are let go afterwards.
    std::optional<JournalEntry> evicted; // freed outside the lock
    std::lock_guard<std::mutex> lock(shard.mutex);
    // Taken under the shard's lock, so that two threads sharing a shard cannot append their
    // numbers out of order.
    entry.sequence = s.sequence.fetch_add(1, std::memory_order_relaxed);
    shard.entries.push_back(std::move(entry));
    // One push can exceed the limit by one at most, as setCapacity trims the shards when the limit
    // drops. With capacity 0 the entry just added is the one evicted.
    if (shard.entries.size() > capacity) {
        evicted.emplace(std::move(shard.entries.front()));
        shard.entries.pop_front();
    }
}

// Local time to the millisecond. The calendar part is worked out once a second per thread: the time
// zone lookup behind it is what made a busy log slow.
std::string timestamp()
{
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    thread_local std::time_t cachedSecond = -1;
    thread_local char cachedPrefix[80];
    // The prefix is rebuilt when the second changes, and the milliseconds are added each time:
    // 5042 ms belongs to second 5 and ends in ".042". Both cached values are per thread and need
    // no lock.
    if (seconds != cachedSecond) {
        std::tm tm{};
        localtime_r(&seconds, &tm);
        std::snprintf(cachedPrefix, sizeof cachedPrefix, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900,
                      tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
        cachedSecond = seconds;
    }
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s.%03d", cachedPrefix, static_cast<int>(ms % 1000));
    return buffer;
}

// The sink runs with sinkMutex held, which keeps lines whole and in order. A sink must therefore
// not log a line or set another sink itself, as that would lock the mutex again.
void emitLine(LogState& s, const std::string& line)
{
    std::lock_guard<std::mutex> lock(s.sinkMutex);
    if (s.sink)
        s.sink(line);
}

// The index must be 0, 1 or 2 for INFO, WARNING and SEVERE; it is not checked.
const java::util::logging::Level& levelConstant(int which)
{
    static const java::util::logging::Level levels[] = {
        java::util::logging::Level(adopt, std::make_shared<LevelBody>("INFO", 800)),
        java::util::logging::Level(adopt, std::make_shared<LevelBody>("WARNING", 900)),
        java::util::logging::Level(adopt, std::make_shared<LevelBody>("SEVERE", 1000)),
    };
    return levels[which];
}

// One record is one line of the readable sink: line breaks and other control characters in a logged
// text are written as escapes (a backslash as two), so a text cannot pass itself off as a line of its own.
std::string escapedForLine(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '\\':
            // Doubling keeps the escapes unambiguous: a typed backslash followed by "n" comes out
            // with two backslashes, a real line break with one.
            out += "\\\\";
            // Inside the switch, continue goes on with the loop's next byte and so passes over the
            // tests below.
            continue;
        case '\n':
            out += "\\n";
            continue;
        case '\r':
            out += "\\r";
            continue;
        case '\t':
            out += "\\t";
            continue;
        default:
            break;
        }
        // The other control characters become a hex escape, so byte 0x1b is written as \x1b. Four
        // characters and the terminator fit the buffer.
        if (c < 0x20 || c == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
        } else if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) {
            // This character is the two bytes C2 85 in UTF-8, so the second one is skipped as
            // well.
            out += "\\u0085"; // NEL
            ++i;
        } else if (c == 0xe2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80
                   && (static_cast<unsigned char>(text[i + 2]) == 0xa8 || static_cast<unsigned char>(text[i + 2]) == 0xa9)) {
            out += static_cast<unsigned char>(text[i + 2]) == 0xa8 ? "\\u2028" : "\\u2029"; // line, paragraph separator
            i += 2;
        } else {
            // Other bytes from 0x80 up pass unchanged, which leaves ordinary non-English text
            // readable.
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The level's name without a string made for it: the three levels are constants with static names.
const char* levelConstantName(const java::util::logging::Level& level)
{
    if (level == xmog_null)
        return "null";
    // The returned pointer is the body's own name, so it can be stored in an entry without a copy.
    if (const auto* body = dynamic_cast<const LevelBody*>(level.xmog_body().get()))
        return body->name;
    return "null";
}

std::string levelName(const java::util::logging::Level& level)
{
    return level == xmog_null ? std::string("null") : level.getName().toUtf8();
}

} // namespace
} // namespace xmog_detail

using namespace xmog_detail;

namespace java::util::logging {

XMOG_PROXY_IMPL(Level, LevelBody)

Level Level::INFO()
{
    return levelConstant(0);
}

Level Level::WARNING()
{
    return levelConstant(1);
}

Level Level::SEVERE()
{
    return levelConstant(2);
}

lang::String Level::getName(xmog_localenv*, int) const
{
    requireNonNull("getName");
    return lang::String::fromUtf8(bodyAs<LevelBody>()->name);
}

int Level::intValue(xmog_localenv*, int) const
{
    requireNonNull("intValue");
    return bodyAs<LevelBody>()->value;
}

XMOG_PROXY_IMPL(Logger, LoggerBody)

Logger Logger::getLogger(const lang::String& name, xmog_localenv*, int)
{
    if (name == xmog_null)
        throwNullPointer("Logger.getLogger(null)");
    auto& s = logState();
    std::lock_guard<std::mutex> lock(s.loggersMutex);
    // The first use of a name inserts an empty pointer, which is filled before the lock is
    // released. Later calls with that name get the same body, so their handles are equal.
    auto& body = s.loggers[name.toU16()];
    if (!body)
        body = std::make_shared<LoggerBody>(name.toU16());
    return Logger(adopt, body);
}

lang::String Logger::getName(xmog_localenv*, int) const
{
    requireNonNull("getName");
    return lang::String(bodyAs<LoggerBody>()->name);
}

void Logger::log(const Level& level, const lang::String& message, xmog_localenv*, int) const
{
    requireNonNull("log");
    auto& s = logState();
    // Without a sink nothing is left to do, as this logger keeps no journal; the time and the
    // texts are then never worked out.
    if (!s.hasSink.load(std::memory_order_relaxed))
        return;
    emitLine(s, timestamp() + " " + levelName(level) + " [" + escapedForLine(toUtf8(bodyAs<LoggerBody>()->name)) + "] "
                    + (message == xmog_null ? std::string("null") : escapedForLine(message.toUtf8())));
}

} // namespace java::util::logging

namespace com::pelk::workgroup::framework::logging {

XMOG_PROXY_IMPL(NativeLogger, NativeLoggerBody)

NativeLogger NativeLogger::getLogger(const java::lang::String& name, xmog_localenv*, int)
{
    if (name == xmog_null)
        throwNullPointer("NativeLogger.getLogger(null)");
    auto& s = logState();
    std::lock_guard<std::mutex> lock(s.loggersMutex);
    auto& body = s.nativeLoggers[name.toU16()];
    if (!body)
        body = std::make_shared<NativeLoggerBody>(name.toU16());
    return NativeLogger(adopt, body);
}

java::lang::String NativeLogger::getName(xmog_localenv*, int) const
{
    requireNonNull("getName");
    return java::lang::String(bodyAs<NativeLoggerBody>()->name);
}

// The entry is filled first, then the line is built if there is a sink, then the entry is
// journalled and the line sent. The record is thus in the journal by the time its line reaches the
// sink.
void NativeLogger::logNative(const java::util::logging::Level& level, const java::lang::String& englishMessage,
                             const java::lang::String& alternativeMessage, int threadId,
                             const java::lang::String& sourceClass, const java::lang::String& sourceMethod,
                             const java::lang::Throwable& cause, xmog_localenv*, int) const
{
    requireNonNull("logNative");
    JournalEntry entry;
    entry.logger = bodyAs<NativeLoggerBody>();
    entry.level = levelConstantName(level);
    entry.englishMessage = englishMessage;
    entry.alternativeMessage = alternativeMessage;
    entry.threadId = threadId;
    entry.sourceClassNull = sourceClass == xmog_null;
    entry.sourceMethodNull = sourceMethod == xmog_null;
    entry.cause = cause;

    auto& s = logState();
    std::string line;
    if (s.hasSink.load(std::memory_order_relaxed)) {
        // A null message is written as empty text here, unlike in Logger::log, which writes
        // "null".
        line = timestamp() + " " + entry.level + " [" + escapedForLine(toUtf8(entry.logger->name)) + "] (thread "
               + std::to_string(threadId) + ") "
               + escapedForLine(englishMessage == xmog_null ? std::string() : englishMessage.toUtf8());
        // The cause is turned into text on the logging thread, but just when a sink is set; the
        // journal keeps the handle.
        if (cause != xmog_null)
            line += " | cause: " + escapedForLine(toUtf8(cause.xmog_body()->toText()));
    }
    journal(s, std::move(entry));
    // A built line starts with the time and is never empty, so an empty one means there was no
    // sink at the check above.
    if (!line.empty())
        emitLine(s, line);
}

} // namespace com::pelk::workgroup::framework::logging

namespace pelk::sim {

std::vector<NativeLogRecord> NativeLog::records()
{
    auto& s = logState();
    std::vector<JournalEntry> entries;
    for (JournalShard& shard : s.shards) {
        // Each shard is locked just for the copy, and the conversion to UTF-8 happens later
        // without a lock. Threads may log between two shards, so the result is not the state of
        // one single moment.
        std::lock_guard<std::mutex> lock(shard.mutex);
        entries.insert(entries.end(), shard.entries.begin(), shard.entries.end());
    }
    std::sort(entries.begin(), entries.end(),
              [](const JournalEntry& a, const JournalEntry& b) { return a.sequence < b.sequence; });
    // Each shard keeps up to the capacity; the journal is the newest that many of all of them.
    const std::size_t capacity = s.capacity.load();
    // With capacity 100 and two shards of 80 entries, 160 are merged, the oldest 60 are skipped
    // and the newest 100 remain.
    const std::size_t skip = entries.size() > capacity ? entries.size() - capacity : 0;
    std::vector<NativeLogRecord> out;
    out.reserve(entries.size() - skip);
    for (std::size_t i = skip; i < entries.size(); ++i)
    {
        JournalEntry& e = entries[i];
        NativeLogRecord r;
        r.logger = toUtf8(e.logger->name);
        r.level = e.level;
        r.englishMessage = e.englishMessage == xmog_null ? std::string() : e.englishMessage.toUtf8();
        r.alternativeMessage = e.alternativeMessage == xmog_null ? std::string() : e.alternativeMessage.toUtf8();
        r.threadId = e.threadId;
        r.sourceClassNull = e.sourceClassNull;
        r.sourceMethodNull = e.sourceMethodNull;
        // The entries are this function's own copies, so moving the handle out leaves the journal
        // untouched.
        r.cause = std::move(e.cause);
        out.push_back(std::move(r));
    }
    return out;
}

std::size_t NativeLog::recordCount()
{
    auto& s = logState();
    std::size_t count = 0;
    for (JournalShard& shard : s.shards) {
        std::lock_guard<std::mutex> lock(shard.mutex);
        count += shard.entries.size();
    }
    // The shards together may hold more than the capacity; the limit makes the count agree with
    // what records returns.
    return std::min(count, s.capacity.load());
}

// The sequence counter runs on, so later entries still get higher numbers than earlier ones.
void NativeLog::clear()
{
    auto& s = logState();
    for (JournalShard& shard : s.shards) {
        std::lock_guard<std::mutex> lock(shard.mutex);
        shard.entries.clear();
    }
}

void NativeLog::setCapacity(std::size_t capacity)
{
    auto& s = logState();
    s.capacity = capacity;
    for (JournalShard& shard : s.shards) {
        std::lock_guard<std::mutex> lock(shard.mutex);
        // Needed when the capacity is lowered: journal drops one entry per push, so a shard that
        // is too long would otherwise never shrink.
        while (shard.entries.size() > capacity)
            shard.entries.pop_front();
    }
}

void NativeLog::setSink(Sink sink)
{
    auto& s = logState();
    std::lock_guard<std::mutex> lock(s.sinkMutex);
    s.sink = std::move(sink);
    // An empty sink is allowed and turns the line output off; the journal goes on filling.
    s.hasSink = static_cast<bool>(s.sink);
    // The old sink, which also held the file, was replaced above, so this can close the
    // descriptor. The lock ensures that no line is being written to it.
    s.file.reset();
}

void NativeLog::setSinkToStandardError()
{
    setSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
}

bool NativeLog::setSinkToFile(const std::string& path)
{
    // The log names operators' work and failures: a new file is readable by its owner only.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    // On failure the present sink stays in use, and the caller learns of it from the result.
    if (fd < 0)
        return false;
    setSinkToDescriptor(fd);
    return true;
}

// Takes ownership of the descriptor: it is closed when another sink replaces this one, so the
// caller must not close it.
void NativeLog::setSinkToDescriptor(int fd)
{
    auto file = std::make_shared<FileDescriptor>(fd);
    auto& s = logState();
    std::lock_guard<std::mutex> lock(s.sinkMutex);
    // The sink holds a share in the file, so the descriptor stays open as long as the sink exists.
    s.sink = [file](const std::string& line) {
        // One write per line: appends stay whole lines even when another process writes the file too.
        const std::string out = line + '\n';
        std::size_t written = 0;
        while (written < out.size()) {
            // A write may take just part of the line: if 60 of 100 bytes go out, the next turn
            // sends the remaining 40. An interrupted call is repeated with the same bytes.
            const ssize_t n = ::write(file->fd, out.data() + written, out.size() - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return; // a full disk loses log lines, never the program
            written += static_cast<std::size_t>(n);
        }
    };
    s.hasSink = true;
    // Replaces the share in an earlier file; its sink is already gone, so that descriptor can
    // close here.
    s.file = file;
}

} // namespace pelk::sim
