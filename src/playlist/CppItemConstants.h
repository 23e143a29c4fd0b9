#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <cstdint>

namespace pelk::oxa::ui::playlist {

/// Bits of an item's playout flags word and of its state, as the framework defines them. Some share a value on
/// purpose: they belong to different words. Compile-time constants, usable on any thread.
class OXA_UI_EXPORT CppItemConstants
{
public:
    /// The item is a break (flags word).
    static constexpr std::int64_t get_BREAK_ITEM() { return 0x1; }

    /// \name Bits of the item's state
    /// Why an item cannot play or needs a look; "PRIMARY" and "BACKUP" name the device of the channel
    /// concerned, the plain names any of them.
    ///@{

    /// The media differs between the item's channels.
    static constexpr std::int64_t get_PLAYOUT_MEDIA_ITEM_MISMATCH_ACROSS_CHANNELS() { return 0x1; }
    /// A video's tag and the story's graphic item disagree.
    static constexpr std::int64_t get_VIDEO_TAG_GRAPHIC_ITEM_MISMATCH_IN_STORY() { return 0x2; }
    /// The item's channel is unknown.
    static constexpr std::int64_t get_UNPLAYABLE_INVALID_CHANNEL() { return 0x4; }
    /// The item names no valid media ID.
    static constexpr std::int64_t get_UNPLAYABLE_INVALID_OBJ_ID() { return 0x8; }
    /// The graphic's style does not suit the channel.
    static constexpr std::int64_t get_UNPLAYABLE_MISMATCH_GRAPHIC_STYLE() { return 0x10; }
    /// Unplayable: a device of the channel is not connected.
    static constexpr std::int64_t get_UNPLAYABLE_CHANNEL_NOT_CONNECTED() { return 0x20; }
    /// Unplayable: the media is missing on a device.
    static constexpr std::int64_t get_UNPLAYABLE_MEDIA_NOT_FOUND() { return 0x40; }
    /// Unplayable: a device cannot play the media's format.
    static constexpr std::int64_t get_UNPLAYABLE_FORMAT_INCOMPATIBLE() { return 0x80; }
    /// Unplayable: the primary device of the channel is not connected.
    static constexpr std::int64_t get_UNPLAYABLE_CHANNEL_NOT_CONNECTED_PRIMARY() { return 0x100; }
    /// Unplayable: the media is missing on the primary device.
    static constexpr std::int64_t get_UNPLAYABLE_MEDIA_NOT_FOUND_PRIMARY() { return 0x200; }
    /// Unplayable: the primary device cannot play the media's format.
    static constexpr std::int64_t get_UNPLAYABLE_FORMAT_INCOMPATIBLE_PRIMARY() { return 0x400; }
    /// Unplayable: the backup device of the channel is not connected.
    static constexpr std::int64_t get_UNPLAYABLE_CHANNEL_NOT_CONNECTED_BACKUP() { return 0x800; }
    /// Unplayable: the media is missing on the backup device.
    static constexpr std::int64_t get_UNPLAYABLE_MEDIA_NOT_FOUND_BACKUP() { return 0x1000; }
    /// Unplayable: the backup device cannot play the media's format.
    static constexpr std::int64_t get_UNPLAYABLE_FORMAT_INCOMPATIBLE_BACKUP() { return 0x2000; }
    /// The item has played.
    static constexpr std::int64_t HAS_BEEN_PLAYED() { return 0x4000; }
    /// The graphic's fill-in data changed.
    static constexpr std::int64_t CG_FULFILLMENT_UPDATED() { return 0x8000; }
    /// The item's edit marks changed.
    static constexpr std::int64_t get_ED_MARKS_UPDATED() { return 0x10000; }
    /// Unplayable: the media is shorter than the item's marks ask.
    static constexpr std::int64_t get_UNPLAYABLE_DURATION_MISMATCH() { return 0x20000; }
    /// The cue was asked for one channel only.
    static constexpr std::int64_t get_ITEM_CHANNEL_SPECIFIC_CUE() { return 0x40000; }
    /// The item is cued because it just became playable.
    static constexpr std::int64_t get_ITEM_CUE_DUE_TO_ITEM_BECOMES_PLAYABLE() { return 0x80000; }
    /// The last played item is cued again.
    static constexpr std::int64_t get_ITEM_CUE_LAST_PLAYED() { return 0x100000; }
    /// The item was cued ahead of its turn.
    static constexpr std::int64_t HAS_BEEN_PRECUED() { return 0x1000000; }
    ///@}

    /// The loop count that means looping without end.
    static constexpr int get_INFINITE_LOOP_COUNT() { return 0x7FFFFFFF; }
};

} // namespace pelk::oxa::ui::playlist
