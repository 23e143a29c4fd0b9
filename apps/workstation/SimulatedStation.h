#pragma once

#include "ChannelStrip.h"

#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"

#include <QString>
#include <QStringList>

#include <vector>

// The host's one door to the simulated station: the only host file that includes the simulation's
// controls (pelk/sim). It starts and stops the station, fills it with demonstration content, and does
// for the windows what the real framework's services would, in the host's own terms.
namespace SimulatedStation {

// Life cycle, in the order main() calls it.
void start();
// Sends the native log's readable lines to a file; false when the file cannot be opened.
bool setLogFile(const QString& path);
// The demonstration content: the channel devices and groups, and two rundowns.
void populate();
// The channel devices on two video servers and a graphics engine, their GPO names, and the channel
// groups Studio A, Studio B and Graphics.
void populateChannels();
// The operator's greeting, raised from one of the station's own threads.
void announce();
// Playout of the first rundown's items on their channels, over and over: it reports its clocks to the
// library's clock hub and moves the channels' tally and device statuses, from the station's threads.
void startPlayout();
void stopPlayout();
void stop();

QString name();

// The station's playout channels, in the order the station lists them.
std::vector<ChannelTileSpec> playoutChannels();
// The clock hub follows this channel from now on (its clocks at zero reach the hub's receivers on the
// hub's thread after what playout reported before); an empty name: the channel that played last, as
// playout starts its clips.
void followClockOf(const QString& channel);
QString followedClock();

// The station's playlists, in the order they were created.
std::vector<com::pelk::automation::news::framework::playlist::IPlaylist> playlists();
// New empty nodes, as the framework creates them for a drop or a paste; a negative position appends.
// A null slug leaves the story's slug unset.
com::pelk::automation::news::framework::playlist::IStory
createStory(const com::pelk::automation::news::framework::playlist::IPlaylist& playlist, int position,
            const QString& slug = QString());
com::pelk::automation::news::framework::playlist::IItem
createItem(const com::pelk::automation::news::framework::playlist::IStory& story, int position);
// Takes a node (and what it holds) out of its playlist again, as the framework deletes a node.
void removeNode(const com::pelk::automation::news::framework::playlist::IPlaylistNode& node);

// The station's journal of observable operations, one line each.
QStringList journal();

// The administrator password, kept in the station's own settings file as a salted verifier only.
// station.ini in the user's configuration folder.
QString defaultStationSettingsFile();
void setStationSettingsFile(const QString& path);
QString stationSettingsFile();
bool hasAdministratorPassword();
// The one line that tells the operator no password is set and how to set one.
QString noAdministratorPasswordText();
inline constexpr int kMinimumAdministratorPasswordLength = 8;
// Empty when saved; otherwise why it was not.
QString setAdministratorPassword(const QString& password);

// The n-th channel group change from now on is refused by the station (1: the next).
void failChannelGroupChange(int n);
// Readable log lines go nowhere (benchmarks).
void discardLog();
// Lets the station's threads finish what they started and the GUI thread take what they posted.
void settle();

// The media inventory: the demonstration media of populate(), and count more of a station's usual mix.
void populateInventory(int count);
int inventorySize();
QStringList inventoryObjectIds();
void setInventoryServiceAvailable(bool available);
bool isInventoryServiceAvailable();
// The station changes media at random from its threads: perSecond changes for durationMs.
void startInventoryChanges(int perSecond, int durationMs);
bool inventoryChangesRunning();
// How often inventory models applied pending changes, and how often they found nothing left.
long long inventoryApplyCount();
long long inventoryEmptyApplyCount();
// Demonstration media of populate(): a clip protected on every device, an idle clip, another idle
// clip to rename, a clip on air (active), and a clip whose thumbnail is no picture.
QString protectedMediaId();
QString clipMediaId();
QString renameableMediaId();
QString activeMediaId();
QString brokenThumbnailMediaId();

} // namespace SimulatedStation
