/*
 * Declares the framework's helpers that work on the playlist model from outside it. The first two
 * classes answer questions through static calls, about one item or one channel group id, so no
 * object is needed. The last two work as a pair: a TimeOfDayUpdater is built from the playing item
 * and then handed to traverse as the visitor, together with the node to start from.
 */
#pragma once

#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"

namespace com::pelk::automation::news::framework::playlist {

class PELK_PLATFORM_EXPORT ItemDataHelper : public java::lang::Object
{
    XMOG_PROXY(ItemDataHelper, java::lang::Object)

public:
    // Throws ChannelGroupException when the item's channel group cannot be resolved.
    static com::pelk::automation::framework::device::AutomationDeviceCategory getDeviceCategory(
        const IItem& item, xmog_localenv* env = nullptr, int flags = xmog_default_flags);
    static int getItemTriggerTypeValue(const IItem& item, xmog_localenv* env = nullptr, int flags = xmog_default_flags);
    static bool isLoopItem(const IItem& item, xmog_localenv* env = nullptr, int flags = xmog_default_flags);
    // The result is a plain int, so it cannot be null the way IItem::getTransportStatus is for an
    // item without a status.
    static int getTransportStatusValue(const IItem& item, xmog_localenv* env = nullptr, int flags = xmog_default_flags);
    static int getPlayabilityValue(const IItem& item, xmog_localenv* env = nullptr, int flags = xmog_default_flags);
    static java::lang::String getGPIOutAsString(const IItem& item, xmog_localenv* env = nullptr,
                                                int flags = xmog_default_flags);
};

class PELK_PLATFORM_EXPORT PlaylistDataHelper : public java::lang::Object
{
    XMOG_PROXY(PlaylistDataHelper, java::lang::Object)

public:
    // Takes the channel group id, not the item; for an item, pass what
    // getItemData().getChannelGroupID() returns.
    static bool isGraphicDevice(const AutomationID& channelGroupId, xmog_localenv* env = nullptr,
                                int flags = xmog_default_flags);
};

// Recomputes the times of day of a playlist's items from one item that has started playing.
class PELK_PLATFORM_EXPORT TimeOfDayUpdater : public java::lang::Object
{
    XMOG_PROXY(TimeOfDayUpdater, java::lang::Object)

public:
    explicit TimeOfDayUpdater(const IItem& playingItem);
};

class PELK_PLATFORM_EXPORT PlaylistTraverser : public java::lang::Object
{
    XMOG_PROXY(PlaylistTraverser, java::lang::Object)

public:
    static void traverse(const IPlaylistNode& root, const TimeOfDayUpdater& visitor, xmog_localenv* env = nullptr,
                         int flags = xmog_default_flags);
};

} // namespace com::pelk::automation::news::framework::playlist
