#pragma once

#include "ChannelStrip.h"

#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"

#include <QString>
#include <QStringList>

#include <vector>

// The station as the workstation's windows and models use it: the services that the real framework
// would offer them, in the host's own terms. main() creates one and hands it to the window, which hands
// it on; a test hands in a station of its own. Used on the GUI thread only.
class Station
{
public:
    virtual ~Station();

    virtual QString name() const = 0;

    // The station's playlists, in the order they were created.
    virtual std::vector<com::pelk::automation::news::framework::playlist::IPlaylist> playlists() const = 0;
    // New empty nodes, as the framework creates them for a drop or a paste; a negative position appends.
    // A null slug leaves the story's slug unset.
    virtual com::pelk::automation::news::framework::playlist::IStory
    createStory(const com::pelk::automation::news::framework::playlist::IPlaylist& playlist, int position,
                const QString& slug = QString()) = 0;
    virtual com::pelk::automation::news::framework::playlist::IItem
    createItem(const com::pelk::automation::news::framework::playlist::IStory& story, int position) = 0;
    // Takes a node (and what it holds) out of its playlist again, as the framework deletes a node.
    virtual void removeNode(const com::pelk::automation::news::framework::playlist::IPlaylistNode& node) = 0;
    // Deletes the playlist from the station, as the newsroom system does when it unloads a running
    // order; the windows hear of it through the playlist hub (deletePlaylist).
    virtual void deletePlaylist(const com::pelk::automation::news::framework::playlist::IPlaylist& playlist) = 0;
    // Changes made between these two (they nest) are kept together: the station saves them as one, so
    // a paste step is never stored half made. A station that saves nothing ignores them.
    virtual void beginChanges() {}
    virtual void endChanges() {}

    // The station's playout channels, in the order the station lists them.
    virtual std::vector<ChannelTileSpec> playoutChannels() const = 0;
    // The clock hub follows this channel from now on; an empty name: the channel that played last.
    virtual void followClockOf(const QString& channel) = 0;
    virtual QString followedClock() const = 0;

    // The administrator password, kept in the station's settings file as a salted verifier only.
    virtual bool hasAdministratorPassword() const = 0;
    // Empty when saved; otherwise why it was not.
    virtual QString setAdministratorPassword(const QString& password) = 0;
    virtual QString stationSettingsFile() const = 0;
    // The one line that tells the operator no password is set and how to set one.
    static QString noAdministratorPasswordText();
    static constexpr int kMinimumAdministratorPasswordLength = 8;

    // What the operator's diagnostics menus show of the station and do to it.
    virtual QStringList journal() const = 0;
    virtual bool isInventoryServiceAvailable() const = 0;
    virtual void setInventoryServiceAvailable(bool available) = 0;
    // The station changes media at random from its threads: perSecond changes for durationMs.
    virtual void startInventoryChanges(int perSecond, int durationMs) = 0;
};
