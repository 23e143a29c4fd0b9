/*
 * Keeps one static list of tab managers, filled by adding and handed out as a copy.
 */
#include "playlist/Oxa_PlaylistViewTabManagerRegistry.h"

namespace pelk::oxa::ui::playlist {

std::vector<boost::shared_ptr<Oxa_IPlaylistViewTabManager>> Oxa_PlaylistViewTabManagerRegistry::s_managers;

void Oxa_PlaylistViewTabManagerRegistry::addPlaylistViewTabManager(
    const boost::shared_ptr<Oxa_IPlaylistViewTabManager>& manager)
{
    // No duplicate check: a manager added twice is listed twice.
    s_managers.push_back(manager);
}

std::vector<boost::shared_ptr<Oxa_IPlaylistViewTabManager>> Oxa_PlaylistViewTabManagerRegistry::getPlaylistViewTabManagers()
{
    // Being a copy, it stays valid for iteration while managers are added.
    return s_managers;
}

} // namespace pelk::oxa::ui::playlist
