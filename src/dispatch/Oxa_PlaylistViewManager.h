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
    static Oxa_PlaylistViewManager* instance();

    void handleViewOpened(const com::pelk::automation::news::framework::playlist::IPlaylist& playlist);
    void handleViewClosed(const com::pelk::automation::news::framework::playlist::IPlaylist& playlist);
    int countViews(const com::pelk::automation::news::framework::playlist::IPlaylist& playlist) const;
    bool isViewOpen(const com::pelk::automation::news::framework::AutomationID& playlistId) const;
    /// Asks every registered tab manager, in order; true when any brought a view to the front.
    bool showExistingViewOfPlaylist(const com::pelk::automation::news::framework::AutomationID& playlistId);

Q_SIGNALS:
    void firstViewOpened(com::pelk::automation::news::framework::playlist::IPlaylist jpPlaylist);
    void lastViewClosed(com::pelk::automation::news::framework::playlist::IPlaylist jpPlaylist);

private:
    Oxa_PlaylistViewManager();
    ~Oxa_PlaylistViewManager() override;

    QMap<QString, int> m_viewCounts;
};

} // namespace pelk::oxa::ui::dispatch
