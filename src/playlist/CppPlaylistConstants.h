#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <cstdint>

namespace pelk::oxa::ui::playlist {

/// The framework's follow-on flags of a playlist as named constants, usable at compile time on any thread.
class OXA_UI_EXPORT CppPlaylistConstants
{
public:
    /// The playlist follows on from the one before it.
    static constexpr std::int64_t get_FOLLOW_ON_PLAYLIST() { return 0x1; }
    /// The playlist follows on from a break.
    static constexpr std::int64_t get_FOLLOW_ON_BREAK_PLAYLIST() { return 0x2; }
};

} // namespace pelk::oxa::ui::playlist
