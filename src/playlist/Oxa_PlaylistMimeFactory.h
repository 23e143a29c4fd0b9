#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "playlist/Oxa_PlaylistMimeTypes.h"

#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"
#include "java/util/LinkedList.h"

class QMimeData;

namespace pelk::oxa::ui::playlist {

/**
 * Turns framework playlist nodes into drag-and-drop records and back. Stateless: use a temporary. The record
 * functions ask the framework and may be called on any thread the framework allows; toClipboard() only on the GUI
 * thread. Framework failures (java::lang::Throwable) propagate to the caller.
 */
class OXA_UI_EXPORT Oxa_PlaylistMimeFactory
{
public:
    /**
     * The item's record. Null framework texts become empty (non-null) values; keys without a value are left out,
     * except "styleData", which is a null string when the item has no style data.
     */
    Oxa_NodeRecord toMimeDataPartItem(const com::pelk::automation::news::framework::playlist::IItem& item);
    /** The story's record; its items are not included. */
    Oxa_NodeRecord toMimeDataPartStory(const com::pelk::automation::news::framework::playlist::IStory& story);
    /** The reference's record, naming the playlist it refers to. */
    Oxa_NodeRecord toMimeDataPartPlaylistReference(
        const com::pelk::automation::news::framework::playlist::IPlaylistReference& reference);
    /** The playlist's record. */
    Oxa_NodeRecord toMimeDataPartPlaylist(const com::pelk::automation::news::framework::playlist::IPlaylist& playlist);
    /**
     * The record of the node's type; empty for a node type it does not know (a null node is an error of the caller
     * and throws).
     */
    Oxa_NodeRecord toMimeDataPart(const com::pelk::automation::news::framework::playlist::IPlaylistNode& node);

    /**
     * Records of a selection in its order; a node under a selected story, reference or playlist is covered by it,
     * and a story brings all its items. @p nodes is read, not changed, and may be empty (giving an empty list); @p
     * unused is ignored.
     */
    Oxa_NodeRecordList toMimeVector(java::util::LinkedList& nodes, bool unused);
    /**
     * Replaces the clipboard's contents with the records under the playlist-nodes type; an empty list still
     * replaces them. The clipboard owns the data. GUI thread only.
     */
    void toClipboard(const Oxa_NodeRecordList& records);

    /**
     * The records under the playlist-nodes type; empty for a null, foreign or malformed payload, never a partial
     * list. @p data is not owned and not kept.
     */
    Oxa_NodeRecordList toMimeTypePlaylistNodes(const QMimeData* data);
    /** True for an item record whose "break" value is not empty. */
    bool isItemBreak(const Oxa_NodeRecord& record);
    /** True for a story record whose "break" value is not empty. */
    bool isStoryBreak(const Oxa_NodeRecord& record);

    /**
     * Writes a record's values into @p item through the framework's rules operators, then saves it. Empty values
     * leave the item's field as it is, except the object ID, slug and style, which are always set. The item keeps
     * its own identity; framework rejections propagate and nothing further is applied.
     */
    void toItem(const Oxa_NodeRecord& record, const com::pelk::automation::news::framework::playlist::IItem& item);
    /** As toItem() for a story: slug, story number when not empty, break, then save. */
    void toStory(const Oxa_NodeRecord& record, const com::pelk::automation::news::framework::playlist::IStory& story);
};

} // namespace pelk::oxa::ui::playlist
