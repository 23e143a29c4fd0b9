#pragma once

#include "xmog/xmog.h"

#include <string>
#include <vector>

namespace pelk::sim {

// The stand-in's record of observable framework operations ("which operator setter ran", "which node
// was saved"), as one line each: "<area>: <what>". Thread-safe. A ring: the program runs on the
// stand-in for hours, so only the newest entries are kept and the ones that fell out are counted.
class PELK_PLATFORM_EXPORT Journal
{
public:
    static constexpr std::size_t DefaultCapacity = 100000;

    static void record(const std::string& area, const std::string& what);
    static std::vector<std::string> entries();
    // Entries of one area, without the area prefix.
    static std::vector<std::string> entries(const std::string& area);
    // Forgets the entries, the count of dropped ones and the call count.
    static void clear();

    // Keeps the newest entries up to this many (at least one); older ones are dropped at once.
    static void setCapacity(std::size_t capacity);
    static std::size_t capacity();
    // Entries dropped to stay within the capacity since the last clear().
    static long long droppedCount();

    // Count of framework proxy calls that read state, for checks that a view asks the framework nothing.
    static long long callCount();
    static void countCall();
};

} // namespace pelk::sim
