#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <cstdint>

namespace pelk::oxa::ui::playlist {

/// Bits of an item's playout flags word and of its state, as the framework defines them. Some share a value on
/// purpose: they belong to different words. Compile-time constants, usable on any thread.
class OXA_UI_EXPORT CppItemConstants
{
public:
    static constexpr std::int64_t get_BREAK_ITEM() { return 0x1; }
    static constexpr std::int64_t get_PLAYOUT_MEDIA_ITEM_MISMATCH_ACROSS_CHANNELS() { return 0x1; }
    static constexpr std::int64_t get_VIDEO_TAG_GRAPHIC_ITEM_MISMATCH_IN_STORY() { return 0x2; }
    static constexpr std::int64_t get_UNPLAYABLE_INVALID_CHANNEL() { return 0x4; }
    static constexpr std::int64_t get_UNPLAYABLE_INVALID_OBJ_ID() { return 0x8; }
    static constexpr std::int64_t get_UNPLAYABLE_MISMATCH_GRAPHIC_STYLE() { return 0x10; }
    static constexpr std::int64_t get_UNPLAYABLE_CHANNEL_NOT_CONNECTED() { return 0x20; }
    static constexpr std::int64_t get_UNPLAYABLE_MEDIA_NOT_FOUND() { return 0x40; }
    static constexpr std::int64_t get_UNPLAYABLE_FORMAT_INCOMPATIBLE() { return 0x80; }
    static constexpr std::int64_t get_UNPLAYABLE_CHANNEL_NOT_CONNECTED_PRIMARY() { return 0x100; }
    static constexpr std::int64_t get_UNPLAYABLE_MEDIA_NOT_FOUND_PRIMARY() { return 0x200; }
    static constexpr std::int64_t get_UNPLAYABLE_FORMAT_INCOMPATIBLE_PRIMARY() { return 0x400; }
    static constexpr std::int64_t get_UNPLAYABLE_CHANNEL_NOT_CONNECTED_BACKUP() { return 0x800; }
    static constexpr std::int64_t get_UNPLAYABLE_MEDIA_NOT_FOUND_BACKUP() { return 0x1000; }
    static constexpr std::int64_t get_UNPLAYABLE_FORMAT_INCOMPATIBLE_BACKUP() { return 0x2000; }
    static constexpr std::int64_t HAS_BEEN_PLAYED() { return 0x4000; }
    static constexpr std::int64_t CG_FULFILLMENT_UPDATED() { return 0x8000; }
    static constexpr std::int64_t get_ED_MARKS_UPDATED() { return 0x10000; }
    static constexpr std::int64_t get_UNPLAYABLE_DURATION_MISMATCH() { return 0x20000; }
    static constexpr std::int64_t get_ITEM_CHANNEL_SPECIFIC_CUE() { return 0x40000; }
    static constexpr std::int64_t get_ITEM_CUE_DUE_TO_ITEM_BECOMES_PLAYABLE() { return 0x80000; }
    static constexpr std::int64_t get_ITEM_CUE_LAST_PLAYED() { return 0x100000; }
    static constexpr std::int64_t HAS_BEEN_PRECUED() { return 0x1000000; }
    /// The loop count that means looping without end.
    static constexpr int get_INFINITE_LOOP_COUNT() { return 0x7FFFFFFF; }
};

} // namespace pelk::oxa::ui::playlist
