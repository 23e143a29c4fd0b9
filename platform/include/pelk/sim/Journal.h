#pragma once

#include "xmog/xmog.h"

#include <string>
#include <vector>

namespace pelk::sim {

// The stand-in's record of observable framework operations ("which operator setter ran", "which node
// was saved"), as one line each: "<area>: <what>". Thread-safe.
class PELK_PLATFORM_EXPORT Journal
{
public:
    static void record(const std::string& area, const std::string& what);
    static std::vector<std::string> entries();
    // Entries of one area, without the area prefix.
    static std::vector<std::string> entries(const std::string& area);
    static void clear();

    // Count of framework proxy calls that read state, for checks that a view asks the framework nothing.
    static long long callCount();
    static void countCall();
};

} // namespace pelk::sim
