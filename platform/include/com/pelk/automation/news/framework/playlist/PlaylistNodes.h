/*
 * Declares the tree that a playlist is made of and the read side of its data. Callers walk it
 * through IPlaylistNode, using the type value to tell which kind of node they hold, and then read
 * the details from a separate data object: IItemData, IStoryData or PlaylistInfo. Those data
 * objects have getters only; edits to items and stories go through the operators in
 * rules/OperatorFactory.h, which take the node itself. Changes come back to the views through the
 * listener registered on IPlaylist, on a framework thread, so a listener must expect to run beside
 * the code that walks the tree.
 */
#pragma once
// The playlist model: nodes (items, stories, embedded playlist references, playlists), their data and
// the playlist summary.

#include "com/pelk/automation/framework/device/Device.h"
#include "com/pelk/automation/news/framework/AutomationID.h"
#include "com/pelk/workgroup/media/timecode/Timecode.h"
#include "java/util/Date.h"
#include "java/util/List.h"

// Declared at global scope because the callback bases live outside the namespaces. Only pointers
// to it are used here, so the declaration is enough; code that derives a listener needs the full
// definition.
class com_pelk_automation_news_framework_playlist_IPlaylistModelListenerCB;

namespace com::pelk::automation::news::framework::playlist {

using com::pelk::workgroup::media::timecode::Timecode;

// IPlaylistReference returns an IPlaylist by value before that class is defined. A declaration may
// do so with an incomplete type, but the definition must be visible wherever the function is
// called. The same holds for PlaylistInfo below.
class IPlaylist;
class PlaylistInfo;

class PELK_PLATFORM_EXPORT IPlaylistNode : public IAutomationIdentifiable
{
    XMOG_PROXY(IPlaylistNode, IAutomationIdentifiable)

public:
    // 0 item, 1 story, 2 playlist reference, 3 playlist.
    int getPlaylistNodeTypeValue(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // Null for the root.
    IPlaylistNode getParent(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    int getChildCount(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // Children are reached by position, and the station can change the tree as well as the
    // operators. An index stands for the same child only as long as no insert or delete comes in
    // between.
    IPlaylistNode getChild(int index, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;

    // Values the playout side attaches to a node for the views; keys compare by equals.
    bool containsTransientUserDataKey(const java::lang::Object& key, xmog_localenv* env = nullptr,
                                      int flags = xmog_default_flags) const;
    java::lang::Object getTransientUserData(const java::lang::Object& key, xmog_localenv* env = nullptr,
                                            int flags = xmog_default_flags) const;
    // Counts as a change of the tree, so the playlist's model listeners are told of it. A listener
    // that sets data in response to an event will hear of its own write too and needs a condition
    // that ends the cycle.
    void setTransientUserData(const java::lang::Object& key, const java::lang::Object& value,
                              xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

// Anything the rules layer can persist.
class PELK_PLATFORM_EXPORT IDurable : public java::lang::Object
{
    XMOG_PROXY(IDurable, java::lang::Object)

public:
    void save(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

// IItem::getTransportStatus gives null for an item without a status, so check for that before
// calling getValue.
class PELK_PLATFORM_EXPORT ItemTransportStatus : public java::lang::Object
{
    XMOG_PROXY(ItemTransportStatus, java::lang::Object)

public:
    int getValue(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

// Can be passed to IItemOperator::setItemTrigger, which accepts a plain Object.
// IItemData::getItemTrigger returns a plain Object too, so getValue is reachable only after a cast
// to this type.
class PELK_PLATFORM_EXPORT FollowOnTrigger : public java::lang::Object
{
    XMOG_PROXY(FollowOnTrigger, java::lang::Object)

public:
    // Explicit, so that a bare int is not silently turned into a trigger where one is expected.
    explicit FollowOnTrigger(int value);
    int getValue(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

// The data of an item, as its getters read it.
class PELK_PLATFORM_EXPORT IItemData : public java::lang::Object
{
    XMOG_PROXY(IItemData, java::lang::Object)

public:
    java::lang::String getItemChannel(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // Kept apart from getItemChannel, with a setter of its own. IShotboxOperator tells whether an
    // override is present and which channel is in effect.
    java::lang::String getOverrideChannel(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    Timecode getItemEdDur(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    Timecode getItemEdStart(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    Timecode getObjStart(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    Timecode getObjDur(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // The text counterpart of getItemEdStart. It has its own setter in IItemOperator, as does
    // getRawItemEdDur below, so text and timecode are written by separate calls.
    java::lang::String getRawItemEdStart(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getRawItemEdDur(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getItemSlug(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getObjID(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // IItemOperator has a setter for getObjID but none for this value.
    java::lang::String getLoadedObjID(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    AutomationID getChannelGroupID(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    com::pelk::automation::framework::device::VideoFormat getFormat(xmog_localenv* env = nullptr,
                                                                    int flags = xmog_default_flags) const;
    long long getPlayoutFlags(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // A word of bits, so test one with a mask and not by equality. With bit 0x1 for a break, a
    // word of 0x5 gives 0x5 & 0x1 = 1, a break, although 0x5 does not equal 0x1.
    long long getFlags(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // IItemOperator has no setter for this or for the three counts that follow.
    int getLoopCount(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    int getCurrentLoopCount(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    int getPlayCount(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    int getCurrentPlayCount(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getStyle(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // Null when the item has no style data.
    java::util::List getStyleData(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getMosExternalMetadata(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // Null for a manual item.
    java::lang::Object getItemTrigger(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

class PELK_PLATFORM_EXPORT IItem : public IPlaylistNode
{
    XMOG_PROXY(IItem, IPlaylistNode)

public:
    IItemData getItemData(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    bool isBreak(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // Null when the item has none.
    ItemTransportStatus getTransportStatus(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // IItem does not derive from IDurable, so this is the way to reach save() for an item.
    IDurable asDurable() const;
    void savePlayoutData(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

class PELK_PLATFORM_EXPORT IStoryData : public java::lang::Object
{
    XMOG_PROXY(IStoryData, java::lang::Object)

public:
    java::lang::String getStorySlug(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getStoryNum(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // The story's slug and number can be changed through IStoryOperator, which has no setter for
    // the page notes.
    java::lang::String getStoryPageNotes(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

class PELK_PLATFORM_EXPORT IStory : public IPlaylistNode
{
    XMOG_PROXY(IStory, IPlaylistNode)

public:
    IStoryData getStoryData(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    bool isBreak(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    IDurable asDurable() const;
};

// Links two playlists, and the two getters lead in opposite directions. A walk that descends into
// embedded playlists must follow getReferencedPlaylist; following getPlaylist would return to the
// holder, meet this reference again and never end.
class PELK_PLATFORM_EXPORT IPlaylistReference : public IPlaylistNode
{
    XMOG_PROXY(IPlaylistReference, IPlaylistNode)

public:
    // The playlist that holds this reference.
    IPlaylist getPlaylist(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // The embedded playlist.
    IPlaylist getReferencedPlaylist(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

class PELK_PLATFORM_EXPORT IPlaylist : public IPlaylistNode
{
    XMOG_PROXY(IPlaylist, IPlaylistNode)

public:
    PlaylistInfo getPlaylistInfo(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // Every change of this playlist's tree made through the framework (operators, inserts, deletes,
    // transient user data, the station's own changes) reaches the listener as a model change event
    // (ModelChangeEvents.h), on a framework thread, in the order the changes happened. A null listener
    // is refused (NullPointerException). Teardown as for every listener: xmog_disable(), then remove.
    void addPlaylistModelListener(com_pelk_automation_news_framework_playlist_IPlaylistModelListenerCB* listener,
                                  xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void removePlaylistModelListener(com_pelk_automation_news_framework_playlist_IPlaylistModelListenerCB* listener,
                                     xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

// A status with a number (on-air, ready, playlist type).
class PELK_PLATFORM_EXPORT PlaylistStatus : public java::lang::Object
{
    XMOG_PROXY(PlaylistStatus, java::lang::Object)

public:
    int getValue(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

class PELK_PLATFORM_EXPORT PlaylistInfo : public java::lang::Object
{
    XMOG_PROXY(PlaylistInfo, java::lang::Object)

public:
    // On-air status, ready status and playlist type share one class, so the compiler does not
    // notice when a number from one is compared with a constant meant for another.
    PlaylistStatus getOnAirStatus(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    PlaylistStatus getReadyStatus(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    PlaylistStatus getPlaylistType(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // Has the same type as the id that playlistDeleted reports in PlaylistProvider.h. The getRoID
    // text below is a separate identifier.
    AutomationID getPlaylistID(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getRoID(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getRoSlug(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::util::Date getRoEdStart(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    bool isLocked(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    bool isOrphan(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    bool isStandalone(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    bool isTimeOfDay(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    bool isMOS(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::news::framework::playlist
