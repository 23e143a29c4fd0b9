#include "com/pelk/workgroup/framework/logging/NativeLogger.h"
#include "detail/bodies.h"
#include "java/util/logging/Logger.h"
#include "pelk/sim/NativeLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <memory>

namespace xmog_detail {
namespace {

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

class NativeLoggerBody final : public Body
{
public:
    explicit NativeLoggerBody(std::u16string n) : name(std::move(n)) {}
    const char* javaClassName() const override { return "com.pelk.workgroup.framework.logging.NativeLogger"; }
    const std::u16string name;
};

// The native log's journal and sink. Everything under one mutex: loggers are used from any thread.
struct LogState
{
    std::mutex mutex;
    std::deque<pelk::sim::NativeLogRecord> records;
    std::size_t capacity = 10000;
    pelk::sim::NativeLog::Sink sink;
    std::shared_ptr<std::ofstream> file;
    std::map<std::u16string, std::shared_ptr<LoggerBody>> loggers;
    std::map<std::u16string, std::shared_ptr<NativeLoggerBody>> nativeLoggers;
};

LogState& logState()
{
    static LogState* state = [] {
        auto* s = new LogState; // lives until process exit: loggers may log from static destructors
        s->sink = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
        return s;
    }();
    return *state;
}

std::string timestamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buffer;
}

void emitLine(LogState& s, const std::string& line)
{
    if (s.sink)
        s.sink(line);
}

const java::util::logging::Level& levelConstant(int which)
{
    static const java::util::logging::Level levels[] = {
        java::util::logging::Level(adopt, std::make_shared<LevelBody>("INFO", 800)),
        java::util::logging::Level(adopt, std::make_shared<LevelBody>("WARNING", 900)),
        java::util::logging::Level(adopt, std::make_shared<LevelBody>("SEVERE", 1000)),
    };
    return levels[which];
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
    std::lock_guard<std::mutex> lock(s.mutex);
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
    std::lock_guard<std::mutex> lock(s.mutex);
    emitLine(s, timestamp() + " " + levelName(level) + " [" + toUtf8(bodyAs<LoggerBody>()->name) + "] "
                    + (message == xmog_null ? std::string("null") : message.toUtf8()));
}

} // namespace java::util::logging

namespace com::pelk::workgroup::framework::logging {

XMOG_PROXY_IMPL(NativeLogger, NativeLoggerBody)

NativeLogger NativeLogger::getLogger(const java::lang::String& name, xmog_localenv*, int)
{
    if (name == xmog_null)
        throwNullPointer("NativeLogger.getLogger(null)");
    auto& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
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

void NativeLogger::logNative(const java::util::logging::Level& level, const java::lang::String& englishMessage,
                             const java::lang::String& alternativeMessage, int threadId,
                             const java::lang::String& sourceClass, const java::lang::String& sourceMethod,
                             const java::lang::Throwable& cause, xmog_localenv*, int) const
{
    requireNonNull("logNative");
    ::pelk::sim::NativeLogRecord record;
    record.logger = toUtf8(bodyAs<NativeLoggerBody>()->name);
    record.level = levelName(level);
    record.englishMessage = englishMessage == xmog_null ? std::string() : englishMessage.toUtf8();
    record.alternativeMessage = alternativeMessage == xmog_null ? std::string() : alternativeMessage.toUtf8();
    record.threadId = threadId;
    record.sourceClassNull = sourceClass == xmog_null;
    record.sourceMethodNull = sourceMethod == xmog_null;
    record.cause = cause;

    std::string line = timestamp() + " " + record.level + " [" + record.logger + "] (thread "
                       + std::to_string(threadId) + ") " + record.englishMessage;
    if (cause != xmog_null)
        line += " | cause: " + toUtf8(cause.xmog_body()->toText());

    auto& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.records.push_back(std::move(record));
    while (s.records.size() > s.capacity)
        s.records.pop_front();
    emitLine(s, line);
}

} // namespace com::pelk::workgroup::framework::logging

namespace pelk::sim {

std::vector<NativeLogRecord> NativeLog::records()
{
    auto& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return {s.records.begin(), s.records.end()};
}

std::size_t NativeLog::recordCount()
{
    auto& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.records.size();
}

void NativeLog::clear()
{
    auto& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.records.clear();
}

void NativeLog::setCapacity(std::size_t capacity)
{
    auto& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.capacity = capacity;
    while (s.records.size() > s.capacity)
        s.records.pop_front();
}

void NativeLog::setSink(Sink sink)
{
    auto& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = std::move(sink);
    s.file.reset();
}

void NativeLog::setSinkToStandardError()
{
    setSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
}

bool NativeLog::setSinkToFile(const std::string& path)
{
    auto file = std::make_shared<std::ofstream>(path, std::ios::app);
    if (!*file)
        return false;
    auto& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.file = file;
    s.sink = [file](const std::string& line) {
        *file << line << '\n';
        file->flush();
    };
    return true;
}

} // namespace pelk::sim
