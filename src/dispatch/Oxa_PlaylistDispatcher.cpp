/*
 * Carries playlist requests between modules as signals of one shared object. Opening passes a
 * playlist handle with flags, deletion just an identifier. Nothing is stored or interpreted here,
 * so a receiver connected later does not learn of earlier requests.
 */
#include "dispatch/Oxa_PlaylistDispatcher.h"

namespace pelk::oxa::ui::dispatch {

Oxa_PlaylistDispatcher::Oxa_PlaylistDispatcher() : QObject(nullptr) {}

Oxa_PlaylistDispatcher::~Oxa_PlaylistDispatcher() = default;

Oxa_PlaylistDispatcher* Oxa_PlaylistDispatcher::getInstance()
{
    static Oxa_PlaylistDispatcher* hub = new Oxa_PlaylistDispatcher; // lives until process exit
    return hub;
}

void Oxa_PlaylistDispatcher::emitOpenPlaylist(com::pelk::automation::news::framework::playlist::IPlaylist jpPlaylist,
                                              long flags)
{
    Q_EMIT openPlaylist(jpPlaylist, flags);
}

void Oxa_PlaylistDispatcher::emitDeletePlaylist(com::pelk::automation::news::framework::AutomationID jpPlaylistID)
{
    Q_EMIT deletePlaylist(jpPlaylistID);
}

} // namespace pelk::oxa::ui::dispatch
