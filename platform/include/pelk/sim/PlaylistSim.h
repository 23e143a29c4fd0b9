#pragma once
// Simulation controls of the playlist model: build playlists of stories, items and embedded references,
// change node values behind the views' backs, and configure the rules and settings the framework applies.

#include "com/pelk/automation/news/framework/playlist/PlaylistNodeLocalIndex.h"
#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelk::sim {

namespace fw = com::pelk::automation::news::framework;
namespace pl = com::pelk::automation::news::framework::playlist;

// Every value of an item the framework holds. An unset optional text is a null framework string.
struct ItemValues
{
    std::optional<std::string> itemChannel, overrideChannel, slug, objId, loadedObjId, style, mosExternalMetadata,
        rawItemEdStart, rawItemEdDur;
    std::string gpiOut;
    pl::Timecode edStart, edDur, objStart, objDur; // null: none
    fw::AutomationID channelGroupId;
    long long playoutFlags = 0;
    long long flags = 0; // 0x1: break
    int loopCount = 1, currentLoopCount = 0, playCount = 0, currentPlayCount = 0;
    bool loopItem = false;
    int transportStatus = 1; // -1: none
    int playability = 0;
    int format = -1;            // -1: none
    bool followOnTrigger = false;
    std::optional<std::vector<std::string>> styleData;
};

struct StoryValues
{
    std::optional<std::string> slug, storyNum, pageNotes;
    bool isBreak = false;
};

struct PlaylistValues
{
    std::optional<std::string> roId, roSlug;
    long long roEdStartMs = 0;
    bool hasRoEdStart = false;
    int onAirStatus = 3, readyStatus = 0, playlistType = 0; // -1: none
    bool locked = false, orphan = false, standalone = true, timeOfDay = false, mos = false;
};

class PELK_PLATFORM_EXPORT Playlists
{
public:
    static pl::IPlaylist createPlaylist(const PlaylistValues& values);
    // Inserts and removals are made as the framework makes them: the playlist's model listeners hear of
    // each (ModelInsertChange, ModelDeleteChange of the parent). index -1 appends.
    static pl::IStory addStory(const pl::IPlaylistNode& parent, const StoryValues& values, int index = -1);
    // parent is a story or a playlist; index -1 appends.
    static pl::IItem addItem(const pl::IPlaylistNode& parent, const ItemValues& values, int index = -1);
    static pl::IPlaylistReference addReference(const pl::IPlaylist& parent, const pl::IPlaylist& referenced);
    // Takes a node and its subtree out of its tree; indexes of that tree forget their keys.
    static void removeNode(const pl::IPlaylistNode& node);
    static std::vector<pl::IPlaylist> playlists();

    // Changes values behind the views' backs (no event is sent: tests send the matching one).
    static void updateItem(const pl::IItem& item, const std::function<void(ItemValues&)>& change);
    // Changes values as the station does by itself (playout, another workstation), from any thread:
    // the playlist's model listeners hear of it as an item (story) field change of that field number
    // (ModelItemFieldChange::..., ModelStoryFieldChange::...).
    static void changeItem(const pl::IItem& item, int field, const std::function<void(ItemValues&)>& change);
    static void changeStory(const pl::IStory& story, int field, const std::function<void(StoryValues&)>& change);
    static ItemValues itemValues(const pl::IItem& item);
    static void updateStory(const pl::IStory& story, const std::function<void(StoryValues&)>& change);
    static StoryValues storyValues(const pl::IStory& story);
    static void updatePlaylist(const pl::IPlaylist& playlist, const std::function<void(PlaylistValues&)>& change);

    // Makes the index forget keys and tells its listeners, on the calling thread.
    static void invalidateKeys(const pl::PlaylistNodeLocalIndex& index, const std::vector<int>& keys);

    // Channel groups; a graphics group makes its items CG items.
    static fw::AutomationID addChannelGroup(const std::string& name, bool graphics);
    // Items of this group fail to resolve their device category (a channel group exception).
    static void breakChannelGroup(const fw::AutomationID& id);

    static void setPlaylistControllerSettings(bool autocueEnabled, bool strongRippleEnabled);
    // The next call of the named operator setter (e.g. "setItemSlug") is rejected by the rules.
    static void rejectNextOperatorCall(const std::string& setter, const std::string& message);

    // Forgets every playlist, group, rule and setting.
    static void reset();
};

} // namespace pelk::sim
