#pragma once

#include "xmog/xmog.h"

#include <cstddef>

namespace pelk::sim {

// The framework keeps one VideoFormat object per format number it was asked for. Numbers come from
// outside (pasted records carry any), so the stand-in keeps the most recent Capacity of them and
// counts the ones that fell out; a number asked for again after that gets a new, equal object.
class PELK_PLATFORM_EXPORT VideoFormats
{
public:
    static constexpr std::size_t Capacity = 256;

    static std::size_t cachedCount();
    static long long droppedCount();
};

} // namespace pelk::sim
