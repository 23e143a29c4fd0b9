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
    static Oxa_PlaylistDispatcher* getInstance();

    void emitOpenPlaylist(com::pelk::automation::news::framework::playlist::IPlaylist jpPlaylist, long flags);
    void emitDeletePlaylist(com::pelk::automation::news::framework::AutomationID jpPlaylistID);

Q_SIGNALS:
    void openPlaylist(com::pelk::automation::news::framework::playlist::IPlaylist jpPlaylist, long flags);
    void deletePlaylist(com::pelk::automation::news::framework::AutomationID jpPlaylistID);

private:
    Oxa_PlaylistDispatcher();
    ~Oxa_PlaylistDispatcher() override;
};

} // namespace pelk::oxa::ui::dispatch
