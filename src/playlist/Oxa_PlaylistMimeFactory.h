#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "playlist/Oxa_PlaylistMimeTypes.h"

#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"
#include "java/util/LinkedList.h"

class QMimeData;

namespace pelk::oxa::ui::playlist {

// Turns framework playlist nodes into drag-and-drop records and back. Stateless: use a temporary.
class OXA_UI_EXPORT Oxa_PlaylistMimeFactory
{
public:
    Oxa_NodeRecord toMimeDataPartItem(const com::pelk::automation::news::framework::playlist::IItem& item);
    Oxa_NodeRecord toMimeDataPartStory(const com::pelk::automation::news::framework::playlist::IStory& story);
    Oxa_NodeRecord toMimeDataPartPlaylistReference(
        const com::pelk::automation::news::framework::playlist::IPlaylistReference& reference);
    Oxa_NodeRecord toMimeDataPartPlaylist(const com::pelk::automation::news::framework::playlist::IPlaylist& playlist);
    // Empty for a node type it does not know.
    Oxa_NodeRecord toMimeDataPart(const com::pelk::automation::news::framework::playlist::IPlaylistNode& node);

    // Records of a selection in its order; a node under a selected story, reference or playlist is
    // covered by it, and a story brings all its items. The list is left as it is; the flag is unused.
    Oxa_NodeRecordList toMimeVector(java::util::LinkedList& nodes, bool unused);
    // Replaces the clipboard's contents with the records under the playlist-nodes type.
    void toClipboard(const Oxa_NodeRecordList& records);

    // The records under the playlist-nodes type; empty for a null, foreign or malformed payload.
    Oxa_NodeRecordList toMimeTypePlaylistNodes(const QMimeData* data);
    bool isItemBreak(const Oxa_NodeRecord& record);
    bool isStoryBreak(const Oxa_NodeRecord& record);

    // Write a record's values into the node through the framework's rules operators, then save it. The
    // node keeps its own identity; framework rejections propagate and nothing further is applied.
    void toItem(const Oxa_NodeRecord& record, const com::pelk::automation::news::framework::playlist::IItem& item);
    void toStory(const Oxa_NodeRecord& record, const com::pelk::automation::news::framework::playlist::IStory& story);
};

} // namespace pelk::oxa::ui::playlist
