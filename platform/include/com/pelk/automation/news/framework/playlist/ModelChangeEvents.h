#pragma once

#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"
#include "xmog/xmog_java_callback.h"

namespace com::pelk::automation::news::framework::playlist {
class ModelChangeEvent;
}

// Generated callback base of IPlaylistModelListener: registered on a playlist, it hears of every change
// of that playlist's tree (IPlaylist::addPlaylistModelListener).
class PELK_PLATFORM_EXPORT com_pelk_automation_news_framework_playlist_IPlaylistModelListenerCB
    : public xmog_java_callback
{
public:
    explicit com_pelk_automation_news_framework_playlist_IPlaylistModelListenerCB(xmog_localenv* env = nullptr)
        : xmog_java_callback(env)
    {
    }
    // Called on a framework thread, one event at a time, in the order the playlist's changes happened.
    virtual void modelChanged(const com::pelk::automation::news::framework::playlist::ModelChangeEvent& event) = 0;
};

namespace com::pelk::automation::news::framework::playlist {

class PELK_PLATFORM_EXPORT ModelChangeEvent : public java::lang::Object
{
    XMOG_PROXY(ModelChangeEvent, java::lang::Object)

public:
    IPlaylistNode getNode(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

// A field of an item changed; field 0 is a custom key (transient user data) named by getKey.
class PELK_PLATFORM_EXPORT ModelItemFieldChange : public ModelChangeEvent
{
    XMOG_PROXY(ModelItemFieldChange, ModelChangeEvent)

public:
    // The framework's item field identifiers.
    static constexpr int CUSTOM_KEY = 0;
    static constexpr int OBJ_ID = 64;
    static constexpr int ITEM_SLUG = 65;
    static constexpr int ITEM_CHANNEL = 66;
    static constexpr int CHANNEL_GROUP_ID = 67;
    static constexpr int PLAYABILITY = 68;
    static constexpr int TRANSPORT_STATUS = 69;
    static constexpr int ITEM_TRIGGER = 70;
    static constexpr int ITEM_ED_START = 71;
    static constexpr int ITEM_ED_DUR = 72;
    static constexpr int OBJ_START = 73;
    static constexpr int OBJ_DUR = 74;
    static constexpr int STYLE = 75;
    static constexpr int RAW_ITEM_ED_START = 76;
    static constexpr int RAW_ITEM_ED_DUR = 77;
    static constexpr int OVERRIDE_CHANNEL = 78;
    static constexpr int PLAYOUT_FLAGS = 79;
    static constexpr int FLAGS = 80;
    static constexpr int FORMAT = 81;
    static constexpr int PLAY_COUNT = 514;
    static constexpr int LOOP_COUNT = 515;
    static constexpr int CURRENT_LOOP_COUNT = 516;
    static constexpr int LOADED_OBJ_ID = 517;
    static constexpr int STYLE_DATA = 518;
    static constexpr int MOS_EXTERNAL_METADATA = 519;
    static constexpr int GPI_OUT = 520;
    static constexpr int CURRENT_PLAY_COUNT = 521;

    ModelItemFieldChange(const IPlaylistNode& node, int fieldValue);
    ModelItemFieldChange(const IPlaylistNode& node, const java::lang::Object& customKey);
    int getItemFieldValue(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::Object getKey(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

class PELK_PLATFORM_EXPORT ModelStoryFieldChange : public ModelChangeEvent
{
    XMOG_PROXY(ModelStoryFieldChange, ModelChangeEvent)

public:
    // The framework's story field identifiers.
    static constexpr int BREAK = 64;
    static constexpr int STORY_SLUG = 96;
    static constexpr int STORY_NUM = 97;

    ModelStoryFieldChange(const IPlaylistNode& node, int fieldValue);
    int getStoryFieldValue(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

// A child was inserted into the node (the parent) at the index.
class PELK_PLATFORM_EXPORT ModelInsertChange : public ModelChangeEvent
{
    XMOG_PROXY(ModelInsertChange, ModelChangeEvent)

public:
    ModelInsertChange(const IPlaylistNode& parent, int index);
    int getIndex(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

// The child at the index was taken out of the node (the parent).
class PELK_PLATFORM_EXPORT ModelDeleteChange : public ModelChangeEvent
{
    XMOG_PROXY(ModelDeleteChange, ModelChangeEvent)

public:
    ModelDeleteChange(const IPlaylistNode& parent, int index);
    int getIndex(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::news::framework::playlist
