#pragma once

#include "com/pelk/automation/news/framework/AutomationID.h"
#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"
#include "xmog/xmog_java_callback.h"

// Generated callback base of IPlaylistProviderListener: hears that the station deleted a playlist.
class PELK_PLATFORM_EXPORT com_pelk_automation_news_framework_playlist_IPlaylistProviderListenerCB
    : public xmog_java_callback
{
public:
    explicit com_pelk_automation_news_framework_playlist_IPlaylistProviderListenerCB(xmog_localenv* env = nullptr)
        : xmog_java_callback(env)
    {
    }
    // Called on a framework thread once the playlist is gone from the station's list.
    virtual void playlistDeleted(const com::pelk::automation::news::framework::AutomationID& playlistID) = 0;
};

namespace com::pelk::automation::news::framework::playlist {

// The station's playlists as a service: deleting one, and who hears of it.
class PELK_PLATFORM_EXPORT PlaylistProvider : public java::lang::Object
{
    XMOG_PROXY(PlaylistProvider, java::lang::Object)

public:
    static PlaylistProvider getInstance(xmog_localenv* env = nullptr, int flags = xmog_default_flags);

    // Takes the playlist out of the station's list; its listeners hear of it on a framework thread.
    // Deleting a playlist the station no longer lists changes nothing and tells no one; a null
    // playlist is refused (NullPointerException).
    void deletePlaylist(const IPlaylist& playlist, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;

    // A null listener is refused (NullPointerException). Teardown as for every listener:
    // xmog_disable(), then remove.
    void addPlaylistProviderListener(com_pelk_automation_news_framework_playlist_IPlaylistProviderListenerCB* listener,
                                     xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void removePlaylistProviderListener(com_pelk_automation_news_framework_playlist_IPlaylistProviderListenerCB* listener,
                                        xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::news::framework::playlist
