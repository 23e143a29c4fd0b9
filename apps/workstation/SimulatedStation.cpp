#include "SimulatedStation.h"

#include "pelk/sim/PlaylistSim.h"

#include <string>
#include <vector>

namespace {

namespace tc = com::pelk::workgroup::media::timecode;
using pelk::sim::Playlists;

tc::Timecode seconds(int s)
{
    return tc::Timecode(s * 25LL, false, java::lang::String::fromUtf8("25"));
}

struct ItemSpec
{
    const char* slug;
    const char* channel;
    const char* clip;
    int durationSeconds;
};

void addRundown(const char* slug, const char* roId, const com::pelk::automation::news::framework::AutomationID& group,
                const std::vector<std::pair<const char*, std::vector<ItemSpec>>>& stories)
{
    pelk::sim::PlaylistValues values;
    values.roSlug = slug;
    values.roId = roId;
    values.mos = true;
    const auto playlist = Playlists::createPlaylist(values);
    int number = 1;
    for (const auto& [storySlug, items] : stories) {
        pelk::sim::StoryValues story;
        story.slug = storySlug;
        story.storyNum = "A" + std::to_string(number++);
        const auto storyNode = Playlists::addStory(playlist, story);
        for (const auto& spec : items) {
            pelk::sim::ItemValues item;
            item.slug = spec.slug;
            item.itemChannel = spec.channel;
            item.objId = spec.clip;
            item.channelGroupId = group;
            item.edStart = seconds(0);
            item.edDur = seconds(spec.durationSeconds);
            item.rawItemEdStart = "00:00:00:00";
            item.format = 1;
            item.playability = 4;
            Playlists::addItem(storyNode, item);
        }
    }
}

} // namespace

void SimulatedStation::populate()
{
    const auto studio = Playlists::addChannelGroup("Studio A", false);
    Playlists::setPlaylistControllerSettings(true, false);
    addRundown("Evening News", "RO-1800", studio,
               {{"Headlines", {{"Opener", "VT1", "CLIP-0001", 12}, {"Headline montage", "VT2", "CLIP-0002", 45}}},
                {"Flood warning", {{"Reporter package", "VT1", "CLIP-0101", 95}, {"Live shot", "VT3", "CLIP-0102", 60}}},
                {"Weather", {{"Forecast", "VT2", "CLIP-0201", 80}}}});
    addRundown("Late News", "RO-2200", studio,
               {{"Top story", {{"Summary", "VT1", "CLIP-0301", 30}}}, {"Sports", {{"Highlights", "VT2", "CLIP-0401", 120}}}});
}
