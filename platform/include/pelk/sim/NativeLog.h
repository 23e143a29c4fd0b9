#pragma once

#include "java/lang/Throwable.h"

#include <functional>
#include <string>
#include <vector>

namespace pelk::sim {

// What reached the native log, for tests to read, and where its readable lines go.
struct NativeLogRecord
{
    std::string logger;
    std::string level;
    std::string englishMessage;
    std::string alternativeMessage;
    int threadId = 0;
    bool sourceClassNull = true;
    bool sourceMethodNull = true;
    java::lang::Throwable cause;
};

class PELK_PLATFORM_EXPORT NativeLog
{
public:
    using Sink = std::function<void(const std::string& line)>;

    static std::vector<NativeLogRecord> records();
    static std::size_t recordCount();
    static void clear();
    // The journal keeps the newest records up to this many (10,000 at start).
    static void setCapacity(std::size_t capacity);

    // Where readable lines go: standard error at start. An empty sink discards them.
    static void setSink(Sink sink);
    static void setSinkToStandardError();
    // Appends lines to a file; returns false when it cannot be opened.
    static bool setSinkToFile(const std::string& path);
    // Appends lines to a file opened (and checked) by the caller; the log owns and closes fd.
    static void setSinkToDescriptor(int fd);
};

} // namespace pelk::sim
