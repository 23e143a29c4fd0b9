#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "dispatch/Oxa_FrameworkMetaTypes.h"

#include <QMap>
#include <QObject>
#include <QString>

namespace pelk::oxa::ui::dispatch {

/// Counts the open views of each playlist, announcing a playlist's first view and its last. A process-wide
/// singleton of the GUI thread. It holds the playlists of open views and no view itself.
class OXA_UI_EXPORT Oxa_PlaylistViewManager : public QObject
{
    Q_OBJECT

public:
    /// The manager, made on first use and never deleted.
    static Oxa_PlaylistViewManager* instance();

    /// Counts one more view of \a playlist (by its identifier); emits firstViewOpened() for the first.
    void handleViewOpened(const com::pelk::automation::news::framework::playlist::IPlaylist& playlist);
    /// Counts one view less; emits lastViewClosed() when none is left. A playlist with no view counted is
    /// ignored.
    void handleViewClosed(const com::pelk::automation::news::framework::playlist::IPlaylist& playlist);
    /// The open views of \a playlist; 0 when none.
    int countViews(const com::pelk::automation::news::framework::playlist::IPlaylist& playlist) const;
    /// Whether any view of the playlist \a playlistId is open.
    bool isViewOpen(const com::pelk::automation::news::framework::AutomationID& playlistId) const;
    /// Asks every registered tab manager, in order; true when any brought a view to the front.
    bool showExistingViewOfPlaylist(const com::pelk::automation::news::framework::AutomationID& playlistId);

Q_SIGNALS:
    /// The first view of \a jpPlaylist opened: time to start following its changes.
    void firstViewOpened(com::pelk::automation::news::framework::playlist::IPlaylist jpPlaylist);
    /// The last view of \a jpPlaylist closed.
    void lastViewClosed(com::pelk::automation::news::framework::playlist::IPlaylist jpPlaylist);

private:
    Oxa_PlaylistViewManager();
    ~Oxa_PlaylistViewManager() override;

    QMap<QString, int> m_viewCounts;
};

} // namespace pelk::oxa::ui::dispatch
