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

    /// The framework handle, never null.
    virtual com::pelk::automation::news::framework::playlist::PlaylistInfo getJavaPlaylistInfo() const;

    /// \name The playlist's status numbers
    ///@{

    /// CppPlaylistOnAirStatus / CppPlaylistReadyStatus values; -1 when the playlist has no such status.
    int getOnAirStatusValue() const;
    int getReadyStatusValue() const;
    ///@}

    /// The playlist's identifier.
    CppAutomationID getPlaylistID() const;
    /// The framework's playlist type number; -1 when it has none.
    int getPlaylistType() const;
    /// The running order's ID in the newsroom system; a null text reads as empty.
    QString getRoID() const;
    /// The running order's slug; a null text reads as empty.
    QString getRoSlug() const;
    /// Whole seconds; invalid when the framework has no date.
    QDateTime getRoEdStart() const;
    /// \name The framework's switches of the playlist
    ///@{

    /// As the framework answers now; nothing is cached.
    bool isLocked() const;
    bool isOrphan() const;
    bool isStandalone() const;
    bool isTimeOfDay() const;
    bool isMOS() const;
    ///@}

private:
    explicit CppPlaylistInfo(const com::pelk::automation::news::framework::playlist::PlaylistInfo& info);

    struct Impl;
    boost::shared_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::playlist
