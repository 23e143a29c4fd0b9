/*
 * Keeps a count of open views per playlist and signals the change from none to one and from one to
 * none. Views report through handleViewOpened() and handleViewClosed(), which must be called in
 * pairs for the counts to hold. Bringing a view to the front does not use the counts: it is left
 * to the registered tab managers.
 */
#include "dispatch/Oxa_PlaylistViewManager.h"

#include "playlist/Oxa_PlaylistViewTabManagerRegistry.h"
#include "util/Oxa_JavaString.h"

namespace pelk::oxa::ui::dispatch {

namespace pl = com::pelk::automation::news::framework::playlist;

namespace {
// Keyed by identifier text, so different handles of the same playlist share one count.
QString keyOf(const pl::IPlaylist& playlist)
{
    return util::identifierText(playlist.getID());
}
} // namespace

Oxa_PlaylistViewManager::Oxa_PlaylistViewManager() : QObject(nullptr)
{
    // Queued connections look the argument type up by this name, which must match the one written
    // in the signals.
    qRegisterMetaType<pl::IPlaylist>("com::pelk::automation::news::framework::playlist::IPlaylist");
}

Oxa_PlaylistViewManager::~Oxa_PlaylistViewManager() = default;

Oxa_PlaylistViewManager* Oxa_PlaylistViewManager::instance()
{
    static Oxa_PlaylistViewManager* manager = new Oxa_PlaylistViewManager; // lives until process exit
    return manager;
}

void Oxa_PlaylistViewManager::handleViewOpened(const pl::IPlaylist& playlist)
{
    const QString key = keyOf(playlist);
    const auto found = m_viewCounts.find(key);
    if (found != m_viewCounts.end()) {
        ++found.value();
        return;
    }
    // Stored before the signal, so a slot that calls countViews() gets 1.
    m_viewCounts.insert(key, 1);
    Q_EMIT firstViewOpened(playlist);
}

void Oxa_PlaylistViewManager::handleViewClosed(const pl::IPlaylist& playlist)
{
    const QString key = keyOf(playlist);
    const auto found = m_viewCounts.find(key);
    if (found == m_viewCounts.end())
        return;
    if (found.value() > 1) {
        --found.value();
        return;
    }
    // Two opened views count 2; the first close leaves 1, the second removes the entry, so slots
    // of the signal already find no view.
    m_viewCounts.erase(found);
    Q_EMIT lastViewClosed(playlist);
}

int Oxa_PlaylistViewManager::countViews(const pl::IPlaylist& playlist) const
{
    return m_viewCounts.value(keyOf(playlist), 0);
}

bool Oxa_PlaylistViewManager::isViewOpen(const com::pelk::automation::news::framework::AutomationID& playlistId) const
{
    return m_viewCounts.contains(util::identifierText(playlistId));
}

bool Oxa_PlaylistViewManager::showExistingViewOfPlaylist(const com::pelk::automation::news::framework::AutomationID& playlistId)
{
    bool shown = false;
    // The call stands left of the ||, so a manager is asked even after an earlier one has shown a
    // view.
    for (const auto& manager : playlist::Oxa_PlaylistViewTabManagerRegistry::getPlaylistViewTabManagers())
        shown = manager->showExistingView(playlistId) || shown;
    return shown;
}

} // namespace pelk::oxa::ui::dispatch
