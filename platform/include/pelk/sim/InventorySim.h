#pragma once
// Simulation controls of the inventory manager and the thumbnail service: a media inventory whose
// changes reach the inventory models from the framework's threads, and pictures drawn on request.

#include "com/pelk/automation/news/framework/AutomationID.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelk::sim {

enum class MediaKind
{
    VideoClip,
    Graphics
};

// Where a media object is in playout. Anything but Idle is an active state: it can be neither deleted
// nor renamed.
enum class MediaState
{
    Idle,
    Cued,
    Playing,
    Paused,
    Done
};

// Every value of one media object. An unset optional text is a null framework string.
struct MediaValues
{
    MediaKind kind = MediaKind::VideoClip;
    std::optional<std::string> objectId, slug;
    std::string channelGroup;              // the channel group's name (see Inventory::addChannelGroup)
    std::vector<std::string> rippleGroups;
    int format = 3;                        // video format number; clips only
    std::string frameRate = "25";          // "25", "29.97", "30", "50", "59.94"
    bool dropFrame = false;
    long long startFrames = 0, durationFrames = 0;
    long long lastModifiedMs = 0;          // ms since 1970 UTC; negative: none
    int devicesHolding = -1;               // -1: every device of the group
    int devicesProtected = 0;
    bool transferring = false;
    bool mismatch = false;                 // the copies differ in MobID or duration
    MediaState state = MediaState::Idle;
    bool brokenThumbnail = false;          // the thumbnail service answers with bytes that are no picture
};

// What a channel group's devices allow the inventory to do.
struct InventoryGroupCapabilities
{
    bool deleteItems = true, deleteProtect = true, rename = true, renameSlug = true, transferStatus = true;
};

class PELK_PLATFORM_EXPORT Inventory
{
public:
    using AutomationID = com::pelk::automation::news::framework::AutomationID;

    // A channel group of the playlist model (Playlists::addChannelGroup) whose devices hold media. Its
    // devices are named "<name>-1" .. "<name>-<deviceCount>". vds: the devices are video disk servers.
    static AutomationID addChannelGroup(const std::string& name, int deviceCount, bool graphics, bool vds,
                                        const InventoryGroupCapabilities& capabilities = {});
    // A channel group the station already has (Channels::addGroup): the devices of its channels, as
    // they are now, hold media; a media's channelGroup names it. False when no group has the name.
    static bool holdMediaOn(const std::string& channelGroupName, bool vds,
                            const InventoryGroupCapabilities& capabilities = {});

    // One media per object ID: adding one whose object ID is known replaces that media.
    // The changes below reach every started model from a framework thread (changesPending), unless the
    // service is unavailable: then they wait, and the models reload when it is back. A model hears
    // changesPending once for all the changes that wait; changes made before it applies them join them.
    static void addMedia(const MediaValues& values);
    // Changes the media with that object ID; returns false when there is none.
    static bool updateMedia(const std::string& objectId, const std::function<void(MediaValues&)>& change);
    static bool removeMedia(const std::string& objectId);
    static std::optional<MediaValues> media(const std::string& objectId);
    static int mediaCount();
    // The object IDs of every media, in no particular order.
    static std::vector<std::string> objectIds();

    // count media of a station's usual mix over the groups added so far: clips of every format and frame
    // rate (drop-frame among them), graphics in graphics groups, partial availability, protection,
    // transfers, mismatches and a few active items, numbered on from the media populate made before.
    // After reset(), the same seed gives the same inventory.
    static void populate(int count, std::uint32_t seed = 1);

    // Tells every started model from a framework thread.
    static void setServiceAvailable(bool available);
    static bool isServiceAvailable();
    static void forwardNotification(const java::lang::Object& notification);
    // Tells every started model once more that changes wait, whether or not any do, as the framework
    // may: a model must cope with an apply that finds nothing.
    static void announceChangesAgain();

    // Changes media at random from the framework's threads: perSecond changes, each made on its own,
    // for durationMs, then stops. Returns at once.
    static void startChanges(int perSecond, int durationMs, std::uint32_t seed = 7);
    static void stopChanges();
    // True while changes are still being made.
    static bool changesRunning();

    // How often models applied pending changes, and how many of those found nothing to apply.
    static long long applyCount();
    static long long emptyApplyCount();

    // Forgets media, groups and models (the models stop hearing of changes).
    static void reset();
};

class PELK_PLATFORM_EXPORT Thumbnails
{
public:
    static void setServiceAvailable(bool available);
    // How long the service takes per answer (20 ms at start).
    static void setLatency(int milliseconds);
    // Answers sent so far.
    static long long answerCount();
};

} // namespace pelk::sim
