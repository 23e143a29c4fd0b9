#pragma once
// Builds small simulated playlists for the playlist tests.

#include "pelk/sim/Journal.h"
#include "pelk/sim/PlaylistSim.h"

#include <string>
#include <vector>

namespace fixture {

namespace pl = com::pelk::automation::news::framework::playlist;
using com::pelk::workgroup::media::timecode::Timecode;
using com::pelk::workgroup::media::timecode::TimecodeStringFormat;

inline Timecode tc(const char* text, int rate = 25, bool dropFrame = false)
{
    return Timecode::fromText(rate, dropFrame, java::lang::String::fromUtf8(text));
}

// An item with every value set, so a round trip shows each one.
inline pelk::sim::ItemValues fullItem(const std::string& slug)
{
    pelk::sim::ItemValues v;
    v.slug = slug;
    v.itemChannel = "VT1";
    v.overrideChannel = "VT2";
    v.objId = "CLIP-" + slug;
    v.style = "LowerThird";
    v.styleData = std::vector<std::string>{"Anna Berg", "Reporter", "Oslo"};
    v.mosExternalMetadata = "<mos>meta</mos>";
    v.rawItemEdStart = "00:00:01:00";
    v.rawItemEdDur = "00:00:10:00";
    v.edStart = tc("00:00:01:00");
    v.edDur = tc("00:00:10:00");
    v.objStart = tc("00:00:00:05");
    v.objDur = tc("00:00:30:00");
    v.format = 7;
    v.flags = 0x1;
    v.followOnTrigger = true;
    v.playoutFlags = 0x8000;
    v.transportStatus = 4;
    return v;
}

// A playlist "Evening" with two stories of two items each.
struct Rundown
{
    pl::IPlaylist playlist;
    std::vector<pl::IStory> stories;
    std::vector<pl::IItem> items; // story 0: items 0, 1; story 1: items 2, 3

    Rundown()
    {
        pelk::sim::PlaylistValues values;
        values.roSlug = "Evening";
        values.roId = "RO-1";
        playlist = pelk::sim::Playlists::createPlaylist(values);
        for (int s = 0; s < 2; ++s) {
            pelk::sim::StoryValues story;
            story.slug = "Story " + std::to_string(s);
            story.storyNum = "A" + std::to_string(s + 1);
            stories.push_back(pelk::sim::Playlists::addStory(playlist, story));
            for (int i = 0; i < 2; ++i) {
                pelk::sim::ItemValues item;
                item.slug = "Item " + std::to_string(s) + "." + std::to_string(i);
                item.itemChannel = "VT1";
                item.objId = "OBJ" + std::to_string(s) + std::to_string(i);
                items.push_back(pelk::sim::Playlists::addItem(stories.back(), item));
            }
        }
    }
};

// The journal's entries of one area, stripped of their arguments: "setItemSlug(x)" reads "setItemSlug".
inline std::vector<std::string> calls(const std::string& area)
{
    std::vector<std::string> out;
    for (const auto& e : pelk::sim::Journal::entries(area))
        out.push_back(e.substr(0, e.find('(')));
    return out;
}

} // namespace fixture
