#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "playlist/CppAutomationID.h"

#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"

#include <QDateTime>
#include <QString>

#include <boost/shared_ptr.hpp>

namespace pelk::oxa::ui::playlist {

/// A playlist summary. Unlike the node wrappers it caches nothing: every getter asks the framework. Copies
/// share one implementation. Use it on the thread that reads the framework's playlists (the GUI thread in the
/// workstation).
class OXA_UI_EXPORT CppPlaylistInfo
{
public:
    /// Throws java::lang::NullPointerException for a null handle.
    static boost::shared_ptr<CppPlaylistInfo> makePlaylistInfo(
        const com::pelk::automation::news::framework::playlist::PlaylistInfo& info);
    virtual ~CppPlaylistInfo();

    virtual com::pelk::automation::news::framework::playlist::PlaylistInfo getJavaPlaylistInfo() const;

    /// -1 when the playlist has no such status.
    int getOnAirStatusValue() const;
    int getReadyStatusValue() const;
    CppAutomationID getPlaylistID() const;
    int getPlaylistType() const;
    QString getRoID() const;
    QString getRoSlug() const;
    /// Whole seconds; invalid when the framework has no date.
    QDateTime getRoEdStart() const;
    bool isLocked() const;
    bool isOrphan() const;
    bool isStandalone() const;
    bool isTimeOfDay() const;
    bool isMOS() const;

private:
    explicit CppPlaylistInfo(const com::pelk::automation::news::framework::playlist::PlaylistInfo& info);

    struct Impl;
    boost::shared_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::playlist
