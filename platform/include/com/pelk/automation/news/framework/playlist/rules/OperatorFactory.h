/*
 * Gives callers the objects through which items and stories are changed under the playlist rules.
 * A caller fetches an operator from OperatorFactory's static getters and names the node to change
 * in each call, so the same operator can serve many nodes. The new values are then read back
 * through IItemData or IStoryData, and model listeners on the playlist hear of the change. Each
 * setter carries one value and a rejected item change throws, so an edit of several fields can
 * stop partway with the earlier ones already made.
 */
#pragma once

#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"

namespace com::pelk::automation::news::framework::playlist::rules {

// Item changes that pass the playlist rules; a rejected change throws.
class PELK_PLATFORM_EXPORT IItemOperator : public java::lang::Object
{
    XMOG_PROXY(IItemOperator, java::lang::Object)

public:
    void setChannelGroupID(const IItem& item, const AutomationID& id, xmog_localenv* env = nullptr,
                           int flags = xmog_default_flags) const;
    void setObjID(const IItem& item, const java::lang::String& value, xmog_localenv* env = nullptr,
                  int flags = xmog_default_flags) const;
    void setItemChannel(const IItem& item, const java::lang::String& value, xmog_localenv* env = nullptr,
                        int flags = xmog_default_flags) const;
    // Separate from setItemChannel, which writes the item's own channel.
    // IShotboxOperator::getEffectiveChannel gives the single channel that results from the two.
    void setOverrideChannel(const IItem& item, const java::lang::String& value, xmog_localenv* env = nullptr,
                            int flags = xmog_default_flags) const;
    void setItemSlug(const IItem& item, const java::lang::String& value, xmog_localenv* env = nullptr,
                     int flags = xmog_default_flags) const;
    void setStyle(const IItem& item, const java::lang::String& value, xmog_localenv* env = nullptr,
                  int flags = xmog_default_flags) const;
    // The style's name and its data are set by separate calls; setStyle takes no fields. When read
    // back, the list is null for an item without style data.
    void setStyleData(const IItem& item, const java::util::List& fields, xmog_localenv* env = nullptr,
                      int flags = xmog_default_flags) const;
    // Sets the given bits of the playout flags word.
    void setPlayoutFlags(const IItem& item, long long bits, xmog_localenv* env = nullptr,
                         int flags = xmog_default_flags) const;
    void setMosExternalMetadata(const IItem& item, const java::lang::String& value, xmog_localenv* env = nullptr,
                                int flags = xmog_default_flags) const;
    // Sets the given bits of the item's flags word (0x1: break).
    void setFlags(const IItem& item, long long bits, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // The parameter is a plain Object, so the compiler accepts values that are not triggers;
    // FollowOnTrigger is one type made for it. On the reading side, a null trigger means a manual
    // item.
    void setItemTrigger(const IItem& item, const java::lang::Object& trigger, xmog_localenv* env = nullptr,
                        int flags = xmog_default_flags) const;
    void setObjStart(const IItem& item, const Timecode& tc, xmog_localenv* env = nullptr,
                     int flags = xmog_default_flags) const;
    void setObjDur(const IItem& item, const Timecode& tc, xmog_localenv* env = nullptr,
                   int flags = xmog_default_flags) const;
    // Writes a different value from setObjStart: IItemData has separate getters for the ItemEd
    // pair and the Obj pair, and each start and duration is set on its own.
    void setItemEdStart(const IItem& item, const Timecode& tc, xmog_localenv* env = nullptr,
                        int flags = xmog_default_flags) const;
    void setItemEdDur(const IItem& item, const Timecode& tc, xmog_localenv* env = nullptr,
                      int flags = xmog_default_flags) const;
    // Takes text where setItemEdStart takes a Timecode, and is read back through
    // getRawItemEdStart.
    void setRawItemEdStart(const IItem& item, const java::lang::String& value, xmog_localenv* env = nullptr,
                           int flags = xmog_default_flags) const;
    void setRawItemEdDur(const IItem& item, const java::lang::String& value, xmog_localenv* env = nullptr,
                         int flags = xmog_default_flags) const;
    void setFormat(const IItem& item, const com::pelk::automation::framework::device::VideoFormat& format,
                   xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

class PELK_PLATFORM_EXPORT IStoryOperator : public java::lang::Object
{
    XMOG_PROXY(IStoryOperator, java::lang::Object)

public:
    void setStorySlug(const IStory& story, const java::lang::String& value, xmog_localenv* env = nullptr,
                      int flags = xmog_default_flags) const;
    void setStoryNum(const IStory& story, const java::lang::String& value, xmog_localenv* env = nullptr,
                     int flags = xmog_default_flags) const;
    // The bool lets one call both set and clear a story's break. Items have no such setter: their
    // break is bit 0x1 of the word that IItemOperator::setFlags works on.
    void setBreak(const IStory& story, bool value, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

// Unlike the other two operators it declares no setters, only questions about an item's channel.
// The override itself is written with IItemOperator::setOverrideChannel.
class PELK_PLATFORM_EXPORT IShotboxOperator : public java::lang::Object
{
    XMOG_PROXY(IShotboxOperator, java::lang::Object)

public:
    bool hasOverrideChannel(const IItem& item, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getEffectiveChannel(const IItem& item, xmog_localenv* env = nullptr,
                                           int flags = xmog_default_flags) const;
};

class PELK_PLATFORM_EXPORT OperatorFactory : public java::lang::Object
{
    XMOG_PROXY(OperatorFactory, java::lang::Object)

public:
    // Static like the other getters here, so no OperatorFactory object is needed.
    static IItemOperator getItemOperator(xmog_localenv* env = nullptr, int flags = xmog_default_flags);
    static IStoryOperator getStoryOperator(xmog_localenv* env = nullptr, int flags = xmog_default_flags);
    static IShotboxOperator getShotboxOperator(xmog_localenv* env = nullptr, int flags = xmog_default_flags);
};

} // namespace com::pelk::automation::news::framework::playlist::rules
