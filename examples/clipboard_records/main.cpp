// Playlist records on the clipboard: a selection of stories and items becomes records under the
// playlist-nodes type; reading them back gives the same records, and applying one writes its values
// into another node through the framework's rules. In the workstation the nodes come from the
// framework; here a small simulated rundown stands in for it.
#include "playlist/CppPlaylistItem.h"
#include "playlist/Oxa_PlaylistMimeFactory.h"

#include "java/util/LinkedList.h"
#include "pelk/sim/PlaylistSim.h"

#include <QApplication>
#include <QClipboard>

#include <cstdio>

using namespace pelk::oxa::ui;
namespace pl = com::pelk::automation::news::framework::playlist;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    pelk::sim::PlaylistValues rundownValues;
    rundownValues.roSlug = "Evening";
    const pl::IPlaylist rundown = pelk::sim::Playlists::createPlaylist(rundownValues);
    pelk::sim::StoryValues storyValues;
    storyValues.slug = "Headlines";
    const pl::IStory story = pelk::sim::Playlists::addStory(rundown, storyValues);
    pelk::sim::ItemValues clip;
    clip.slug = "Harbour fire";
    clip.itemChannel = "VT1";
    clip.objId = "CLIP-0042";
    const pl::IItem item = pelk::sim::Playlists::addItem(story, clip);

    // Copy: the story brings its items along.
    playlist::Oxa_PlaylistMimeFactory factory;
    auto selection = java::util::LinkedList::create();
    selection.add(story);
    factory.toClipboard(factory.toMimeVector(selection, false));

    // Paste: a foreign or malformed payload reads as an empty list, never as an error.
    const playlist::Oxa_NodeRecordList records = factory.toMimeTypePlaylistNodes(QApplication::clipboard()->mimeData());
    for (const auto& record : records)
        std::printf("%s: %s\n", qPrintable(record.value(QStringLiteral("nodeType"))),
                    qPrintable(record.value(QStringLiteral("slug"))));

    // Apply the item's record to a fresh item; the framework may refuse a value, which throws.
    const pl::IItem copy = pelk::sim::Playlists::addItem(story, pelk::sim::ItemValues());
    factory.toItem(records.at(1), copy);
    // The library's wrapper reads the node's values as Qt types.
    const QString slug = playlist::CppPlaylistItem::makeItem(copy)->getItemSlug();
    std::printf("pasted item: %s\n", qPrintable(slug));

    return records.size() == 2 && slug == QLatin1String("Harbour fire") ? 0 : 1;
}
