// make_record_list_seeds DIR: writes encodings of real record lists, one file each.

#include "playlist/Oxa_PlaylistMimeFactory.h"
#include "playlist/Oxa_RecordListCodec.h"

#include "pelk/sim/PlaylistSim.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>

using namespace pelk::oxa::ui::playlist;
using pelk::sim::Playlists;
namespace tc = com::pelk::workgroup::media::timecode;

// Builds a simulated playlist holding one story with three items, turns parts of it into record
// lists and writes five encodings as .bin files into the given directory. The directory must
// already exist. The exit code is 2 for a wrong argument count, 1 when a file cannot be opened or
// written, and 0 otherwise.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QDir dir(QString::fromLocal8Bit(argv[1]));

    pelk::sim::PlaylistValues playlistValues;
    playlistValues.roSlug = "Evening";
    const auto playlist = Playlists::createPlaylist(playlistValues);
    pelk::sim::StoryValues storyValues;
    storyValues.slug = "Headlines";
    storyValues.storyNum = "A1";
    const auto story = Playlists::addStory(playlist, storyValues);
    pelk::sim::ItemValues item;
    item.slug = "Opener";
    item.itemChannel = "VT1";
    item.objId = "CLIP-1";
    item.style = "LowerThird";
    item.styleData = std::vector<std::string>{"Anna Berg", "Reporter"};
    item.edStart = tc::Timecode::fromText(25, false, java::lang::String::fromUtf8("00:00:01:00"));
    item.edDur = tc::Timecode::fromText(25, false, java::lang::String::fromUtf8("00:00:20:00"));
    item.format = 3;
    const auto first = Playlists::addItem(story, item);
    // The same struct is changed and reused, so fields not touched here carry over: this item
    // keeps VT1 and CLIP-1. The two escaped bytes are one non-ASCII letter in UTF-8.
    item.slug = "Graphic \xC3\xA4";
    // Only the first item has style data; the third is also added without it.
    item.styleData.reset();
    item.followOnTrigger = true;
    Playlists::addItem(story, item);
    item.slug = "Closer";
    item.followOnTrigger = false;
    item.objId = "CLIP-2";
    Playlists::addItem(story, item);

    Oxa_PlaylistMimeFactory factory;
    auto storySelection = java::util::LinkedList::create();
    storySelection.add(story);
    const Oxa_NodeRecordList storyWithItems = factory.toMimeVector(storySelection, false);
    // Qt 6's own streaming of the same list: keys ascending, which readers of the format must take too.
    QByteArray qtOrder;
    {
        QDataStream out(&qtOrder, QIODevice::WriteOnly);
        out << storyWithItems;
    }
    // The inner braces make one-record lists, while the empty seed encodes a list of no records.
    const QList<QPair<QString, QByteArray>> seeds = {
        {QStringLiteral("empty"), Oxa_RecordListCodec::encode({})},
        {QStringLiteral("playlist"), Oxa_RecordListCodec::encode({factory.toMimeDataPart(playlist)})},
        {QStringLiteral("item"), Oxa_RecordListCodec::encode({factory.toMimeDataPartItem(first)})},
        {QStringLiteral("story_with_items"), Oxa_RecordListCodec::encode(storyWithItems)},
        {QStringLiteral("story_with_items_qt6_order"), qtOrder},
    };
    for (const auto& [name, bytes] : seeds) {
        QFile file(dir.filePath(name + QStringLiteral(".bin")));
        // Opening for writing truncates, so a rerun replaces old seeds. The first failure stops
        // the loop and leaves the files already written.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0)
            return 1;
    }
    return 0;
}
