#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "com/pelk/automation/news/framework/AutomationID.h"

namespace pelk::oxa::ui::playlist {

/// A module's window of playlist view tabs, able to bring an open view of a playlist to the front. Implemented
/// by modules; the registry refers to it and does not own it. GUI thread only.
class OXA_UI_EXPORT Oxa_IPlaylistViewTabManager
{
public:
    Oxa_IPlaylistViewTabManager() = default;
    /// The interface holds no state; copying a manager copies only what the implementer adds.
    Oxa_IPlaylistViewTabManager(const Oxa_IPlaylistViewTabManager&) = default;
    /// As the copy constructor.
    Oxa_IPlaylistViewTabManager& operator=(const Oxa_IPlaylistViewTabManager&) = default;
    virtual ~Oxa_IPlaylistViewTabManager() = default;

    /// True when this manager had a view of the playlist and brought it to the front.
    virtual bool showExistingView(const com::pelk::automation::news::framework::AutomationID& playlistId) = 0;
};

} // namespace pelk::oxa::ui::playlist
