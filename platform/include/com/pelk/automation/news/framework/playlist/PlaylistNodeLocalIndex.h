#pragma once

#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"
#include "java/lang/Integer.h"
#include "xmog/xmog_java_callback.h"

// Generated callback base of IPlaylistNodeLocalIndexListener.
class PELK_PLATFORM_EXPORT com_pelk_automation_news_framework_playlist_IPlaylistNodeLocalIndexListenerCB
    : public xmog_java_callback
{
public:
    explicit com_pelk_automation_news_framework_playlist_IPlaylistNodeLocalIndexListenerCB(xmog_localenv* env = nullptr)
        : xmog_java_callback(env)
    {
    }
    // The framework no longer maps these keys (the first count of the array) to the nodes it did.
    virtual void keysInvalidated(const int* keys, int count) = 0;
};

namespace com::pelk::automation::news::framework::playlist {

// Gives every node of one playlist tree an integer key for the views.
class PELK_PLATFORM_EXPORT PlaylistNodeLocalIndex : public java::lang::Object
{
    XMOG_PROXY(PlaylistNodeLocalIndex, java::lang::Object)

public:
    static constexpr int NULL_KEY = -1;

    explicit PlaylistNodeLocalIndex(const IPlaylist& playlist);

    // NULL_KEY for a node outside the playlist; null for a null node.
    java::lang::Integer getKey(const IPlaylistNode& node, xmog_localenv* env = nullptr,
                               int flags = xmog_default_flags) const;
    // Null when no node has the key.
    IPlaylistNode getNode(int key, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    IPlaylist getPlaylist(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;

    void addPlaylistNodeLocalIndexListener(
        com_pelk_automation_news_framework_playlist_IPlaylistNodeLocalIndexListenerCB* listener,
        xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void removePlaylistNodeLocalIndexListener(
        com_pelk_automation_news_framework_playlist_IPlaylistNodeLocalIndexListenerCB* listener,
        xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::news::framework::playlist
