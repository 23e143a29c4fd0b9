#pragma once

#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

#include <functional>
#include <memory>

class QMimeData;

// Creates copies of a payload's records in a playlist: each record applied whole or not at all, a few
// at a time so that the event loop keeps turning (the payload is decoded in steps too), and everything
// taken back when the paste is cancelled. The job knows nothing of windows or models: it reports its
// progress through a callback, and what it made is the framework's to announce.
class PlaylistPasteJob
{
    Q_DECLARE_TR_FUNCTIONS(PlaylistPasteJob)

public:
    // A payload larger than this is refused unread: no rundown is that large, and decoding it would
    // take the memory of several times its size.
    static constexpr qsizetype kMaxBytes = 16 * 1024 * 1024;

    // How the framework makes and takes back nodes; a negative position appends. A null slug leaves the
    // story's slug unset.
    struct Nodes
    {
        std::function<com::pelk::automation::news::framework::playlist::IStory(
            const com::pelk::automation::news::framework::playlist::IPlaylist&, int position, const QString& slug)>
            createStory;
        std::function<com::pelk::automation::news::framework::playlist::IItem(
            const com::pelk::automation::news::framework::playlist::IStory&, int position)>
            createItem;
        std::function<void(const com::pelk::automation::news::framework::playlist::IPlaylistNode&)> removeNode;
        // Bracket the changes of one step, so that the framework keeps them together (null: nothing).
        std::function<void()> beginStep;
        std::function<void()> endStep;
    };

    // Where the copies go: stories at storyRow of the playlist, items at itemRow of story (a null story:
    // items that come before any story get a story of their own). Negative rows append.
    struct Target
    {
        com::pelk::automation::news::framework::playlist::IPlaylist playlist;
        com::pelk::automation::news::framework::playlist::IStory story;
        int itemRow = -1;
        int storyRow = -1;
    };

    enum class Phase
    {
        Decoding,
        Applying,
        TakingBack,
        Finished
    };
    // Called between the job's steps with how far it is, and once more when it has finished (whatever
    // it returns then); returning false cancels the paste.
    using Progress = std::function<bool(Phase phase, qsizetype done, qsizetype total)>;

    enum class Outcome
    {
        Pasted,    // every record applied
        Partly,    // some records refused by the framework
        Nothing,   // no record in the payload, or it is not a record list
        TooLarge,  // refused unread
        Cancelled  // and everything taken back
    };

    struct Result
    {
        Outcome outcome = Outcome::Nothing;
        int applied = 0;
        int refused = 0;
        QStringList reasons; // the first few different reasons for refused records
    };

    // Inventory media become items: their records carry item keys (object ID, slug, format, style);
    // playlist records come first when the payload has both.
    PlaylistPasteJob(const QMimeData* data, Target target, Nodes nodes);
    ~PlaylistPasteJob();
    PlaylistPasteJob(const PlaylistPasteJob&) = delete;
    PlaylistPasteJob& operator=(const PlaylistPasteJob&) = delete;

    // Runs to the end, calling progress between steps; each step holds the caller for a few
    // milliseconds at most.
    Result run(const Progress& progress);

    // The payload's record count as its start says (0 before decoding began or when it is refused).
    qsizetype recordCount() const;

    // One alert for what did not go as asked; nothing for a paste that arrived whole.
    static void report(const Result& result);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
