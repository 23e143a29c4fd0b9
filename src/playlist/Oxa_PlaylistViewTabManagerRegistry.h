#pragma once

#include "playlist/Oxa_IPlaylistViewTabManager.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace pelk::oxa::ui::playlist {

/// The modules' playlist tab managers, in order of registration. Never pruned. A process-wide registry of the
/// GUI thread; it owns none of the managers, which must outlive it or never be asked.
class OXA_UI_EXPORT Oxa_PlaylistViewTabManagerRegistry
{
public:
    /// Appends \a manager (sharing it); the same manager added twice is asked twice.
    static void addPlaylistViewTabManager(const boost::shared_ptr<Oxa_IPlaylistViewTabManager>& manager);
    /// A copy of the list, in order of registration.
    static std::vector<boost::shared_ptr<Oxa_IPlaylistViewTabManager>> getPlaylistViewTabManagers();

private:
    static std::vector<boost::shared_ptr<Oxa_IPlaylistViewTabManager>> s_managers;
};

} // namespace pelk::oxa::ui::playlist
