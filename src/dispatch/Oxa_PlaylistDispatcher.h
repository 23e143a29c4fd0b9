#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "dispatch/Oxa_FrameworkMetaTypes.h"

#include <QObject>

namespace pelk::oxa::ui::dispatch {

/// The hub through which modules ask for playlists to be opened or announce them deleted. A process-wide
/// singleton of the GUI thread; signals are emitted on the calling thread.
class OXA_UI_EXPORT Oxa_PlaylistDispatcher : public QObject
{
    Q_OBJECT

public:
    /// The hub, made on first use and never deleted.
    static Oxa_PlaylistDispatcher* getInstance();

    /// Emits openPlaylist() with the handle and the flags unchanged.
    void emitOpenPlaylist(com::pelk::automation::news::framework::playlist::IPlaylist jpPlaylist, long flags);
    /// Emits deletePlaylist() with the identifier unchanged.
    void emitDeletePlaylist(com::pelk::automation::news::framework::AutomationID jpPlaylistID);

Q_SIGNALS:
    /// Open a view of \a jpPlaylist; what \a flags mean is agreed between the modules and the host.
    void openPlaylist(com::pelk::automation::news::framework::playlist::IPlaylist jpPlaylist, long flags);
    /// The playlist \a jpPlaylistID was deleted: close its views.
    void deletePlaylist(com::pelk::automation::news::framework::AutomationID jpPlaylistID);

private:
    Oxa_PlaylistDispatcher();
    ~Oxa_PlaylistDispatcher() override;
};

} // namespace pelk::oxa::ui::dispatch
