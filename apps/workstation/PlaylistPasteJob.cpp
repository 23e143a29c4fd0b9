/*
 * Turns clipboard or drop data into playlist nodes in three stages that share one Impl. The
 * constructor picks the format and prepares a decoder, run() decodes the records and hands them
 * one by one to Impl::apply(), and report() turns the result into an alert. Impl keeps the
 * insertion point, which moves forward as nodes are made, and a log of those nodes, which a
 * cancelled run walks backwards to remove them. Both loops watch one clock and call the progress
 * callback when a step's time is used up.
 */
#include "PlaylistPasteJob.h"

#include "message/Oxa_Alerter.h"
#include "playlist/Oxa_PlaylistMimeFactory.h"
#include "playlist/Oxa_RecordListCodec.h"
#include "util/Oxa_JavaString.h"

#include "java/lang/Throwable.h"

#include <QElapsedTimer>
#include <QMimeData>

#include <optional>
#include <vector>

namespace pl = com::pelk::automation::news::framework::playlist;
using namespace pelk::oxa::ui::playlist;
using pelk::oxa::ui::message::Oxa_Alert;
using pelk::oxa::ui::message::Oxa_Alerter;

namespace {
// A step ends once it has run this long: well inside one frame, whatever the records cost.
constexpr qint64 kStepNanoseconds = 4'000'000;
// Records decoded or applied between two looks at the clock.
constexpr qsizetype kDecodeBatch = 64;
constexpr qsizetype kApplyBatch = 8;
// How many different reasons for refused records the alert names.
constexpr int kReasonsShown = 3;
} // namespace

struct PlaylistPasteJob::Impl
{
    Target target;
    Nodes nodes;
    bool media = false;
    bool tooLarge = false;
    std::optional<Oxa_RecordListCodec::Decoder> decoder;
    Oxa_NodeRecordList records;
    Oxa_PlaylistMimeFactory factory;

    // What applying has reached.
    pl::IStory story;
    // Next insertion positions. A negative one stays negative, so later nodes keep being appended;
    // any other moves on by one with each node that stays.
    int itemRow = -1;
    int storyRow = -1;
    std::vector<pl::IPlaylistNode> made;   // every node this paste made, in order
    std::vector<pl::IStory> holders;       // stories made only to hold items that came without one
    Result result;

    // Removes a node whose record failed halfway. It also leaves the log when it is the newest
    // entry, so that a later cancel does not remove it a second time.
    void takeBack(const pl::IPlaylistNode& node)
    {
        try {
            nodes.removeNode(node);
        } catch (const java::lang::Throwable&) {
            // Already gone with its story.
        }
        if (!made.empty() && made.back().isSameObject(node))
            made.pop_back();
    }

    // Counts every refusal but keeps a reason's text once, up to kReasonsShown texts. An exception
    // without a message is shown by its toString().
    void refuse(const java::lang::Throwable& failure)
    {
        ++result.refused;
        const QString reason = pelk::oxa::ui::util::toQString(failure.getMessage());
        const QString shown = reason.isEmpty() ? pelk::oxa::ui::util::toQString(failure.toString()) : reason;
        if (result.reasons.size() < kReasonsShown && !result.reasons.contains(shown))
            result.reasons << shown;
    }

    // Inventory records are taken as items whatever they say of their type. A record of any other
    // type is passed over and counts neither as applied nor as refused.
    void apply(const Oxa_NodeRecord& record)
    {
        const QString type = media ? value::NODE_ITEM : record.value(key::NODE_TYPE);
        if (type == value::NODE_STORY) {
            pl::IStory created;
            try {
                created = nodes.createStory(target.playlist, storyRow, QString());
                made.push_back(created);
                factory.toStory(record, created);
                ++result.applied;
            } catch (const java::lang::Throwable& failure) {
                // Non-null here means the story was made and filling it failed, so the empty story
                // must go again.
                if (created != xmog_null)
                    takeBack(created);
                created = pl::IStory();
                refuse(failure);
            }
            // The items that follow belong to this story; a refused story's items still arrive, in a
            // story of their own.
            story = created;
            itemRow = -1;
            // With storyRow 4 the story lands at 4 and the next goes to 5; a refused story leaves
            // 4 for the next one.
            if (created != xmog_null && storyRow >= 0)
                ++storyRow;
        } else if (type == value::NODE_ITEM) {
            pl::IItem item;
            try {
                // Reached when the target names no story and none came yet, or when the last story
                // was refused. Later items share this holder until a story record replaces it.
                if (story == xmog_null) {
                    story = nodes.createStory(target.playlist, storyRow, tr("Pasted items"));
                    made.push_back(story);
                    holders.push_back(story);
                    itemRow = -1;
                    if (storyRow >= 0)
                        ++storyRow;
                }
                item = nodes.createItem(story, itemRow);
                made.push_back(item);
                factory.toItem(record, item);
                // Moves on only after the item is filled, so a refused item leaves no gap in the
                // positions.
                if (itemRow >= 0)
                    ++itemRow;
                ++result.applied;
            } catch (const java::lang::Throwable& failure) {
                if (item != xmog_null)
                    takeBack(item);
                refuse(failure);
            }
        }
    }
};

PlaylistPasteJob::PlaylistPasteJob(const QMimeData* data, Target target, Nodes nodes) : d(std::make_unique<Impl>())
{
    d->target = std::move(target);
    d->nodes = std::move(nodes);
    d->story = d->target.story;
    d->itemRow = d->target.itemRow;
    d->storyRow = d->target.storyRow;
    // Without a decoder, run() returns the default outcome, Nothing, and makes no progress call.
    if (!data || d->target.playlist == xmog_null)
        return;
    d->media = !data->hasFormat(mime::PLAYLIST_NODES) && data->hasFormat(mime::INVENTORY_OBJECT);
    if (!d->media && !data->hasFormat(mime::PLAYLIST_NODES))
        return;
    const QByteArray bytes = data->data(d->media ? mime::INVENTORY_OBJECT : mime::PLAYLIST_NODES);
    // A payload of exactly kMaxBytes is still accepted.
    if (bytes.size() > kMaxBytes) {
        d->tooLarge = true;
        return;
    }
    d->decoder.emplace(bytes);
}

PlaylistPasteJob::~PlaylistPasteJob() = default;

qsizetype PlaylistPasteJob::recordCount() const
{
    // Also 0 once decoding has completed, because run() drops the decoder then.
    return d->decoder ? d->decoder->size() : 0;
}

// Meant for one call per job, since it uses up the decoder and the records. The progress callback
// must be callable: it is invoked without a check.
PlaylistPasteJob::Result PlaylistPasteJob::run(const Progress& progress)
{
    if (d->tooLarge) {
        d->result.outcome = Outcome::TooLarge;
        return d->result;
    }
    if (!d->decoder)
        return d->result;
    // Sends the Finished call on every way out from here. Declared before the step bracket, it is
    // destroyed after it, so that call comes when no step is open.
    struct Finish
    {
        const Progress& progress;
        ~Finish() { progress(Phase::Finished, 0, 0); }
    } finish{progress};

    bool cancelled = false;
    QElapsedTimer step;
    const auto stepOver = [&](Phase phase, qsizetype done, qsizetype total) {
        if (step.nsecsElapsed() < kStepNanoseconds)
            return false;
        cancelled = !progress(phase, done, total);
        // Restarted after the callback, so that time spent there does not count against the next
        // step.
        step.start();
        return true;
    };

    step.start();
    Oxa_RecordListCodec::Decoder& decoder = *d->decoder;
    while (!cancelled && decoder.step(kDecodeBatch))
        stepOver(Phase::Decoding, decoder.decoded(), decoder.size());
    // A cancel while decoding leaves the records empty: the apply loop does nothing, and the
    // cancel branch below finds no node to take back.
    if (!cancelled) {
        d->records = decoder.take();
        d->decoder.reset();
    }

    // A step's changes are kept together; the progress call between two steps lies outside them.
    struct StepChanges
    {
        // The open flag keeps begin and end paired, and the destructor closes a step that an
        // exception leaves open.
        const Nodes& nodes;
        bool open = false;
        void begin()
        {
            if (!open && nodes.beginStep)
                nodes.beginStep();
            open = true;
        }
        void end()
        {
            if (open && nodes.endStep)
                nodes.endStep();
            open = false;
        }
        ~StepChanges() { end(); }
    } changes{d->nodes};

    const qsizetype total = d->records.size();
    changes.begin();
    for (qsizetype i = 0; i < total && !cancelled; ++i) {
        d->apply(d->records.at(i));
        // Freed as it goes: tens of thousands of records freed at the end would hold the event loop.
        d->records[i] = Oxa_NodeRecord();
        // The clock is read after records 8, 16, 24 and so on, so a step can overrun by the cost
        // of up to one batch.
        if ((i + 1) % kApplyBatch == 0 && step.nsecsElapsed() >= kStepNanoseconds) {
            changes.end();
            stepOver(Phase::Applying, i + 1, total);
            // Reopened even after a cancel, so that the removals below start inside a step.
            changes.begin();
        }
    }

    if (cancelled) {
        const qsizetype count = static_cast<qsizetype>(d->made.size());
        qsizetype done = 0;
        step.start();
        // Newest first, so items go before the story that was made to hold them.
        for (auto it = d->made.rbegin(); it != d->made.rend(); ++it) {
            try {
                d->nodes.removeNode(*it);
            } catch (const java::lang::Throwable&) {
            }
            // The operator has asked already: taking back is shown, not offered to be cancelled.
            if (++done % kApplyBatch == 0 && step.nsecsElapsed() >= kStepNanoseconds) {
                changes.end();
                progress(Phase::TakingBack, done, count);
                changes.begin();
                step.start();
            }
        }
        changes.end();
        d->made.clear();
        d->result.applied = 0;
        d->result.outcome = Outcome::Cancelled;
        return d->result;
    }
    // A story made to hold items that were all refused holds nothing of the paste.
    for (const pl::IStory& holder : d->holders) {
        if (holder.getChildCount() == 0)
            d->takeBack(holder);
    }
    changes.end();
    // One refusal is enough for Partly, even if nothing was applied: 0 applied and 5 refused reads
    // as 5 of 5 refused.
    d->result.outcome = d->result.refused > 0 ? Outcome::Partly
                        : d->result.applied > 0 ? Outcome::Pasted
                                                : Outcome::Nothing;
    return d->result;
}

void PlaylistPasteJob::report(const Result& result)
{
    Oxa_Alerter alerter(QStringLiteral("pelk::oxa::ui::workstation"));
    switch (result.outcome) {
    case Outcome::TooLarge:
        alerter.warning(tr("Paste refused"),
                        tr("The pasted data is larger than %1 MB; nothing was pasted.").arg(kMaxBytes / (1024 * 1024)),
                        QStringLiteral("paste too large"), java::lang::Throwable(), Oxa_Alert::WARNING);
        break;
    case Outcome::Cancelled:
        alerter.information(tr("Paste cancelled"), tr("The paste was cancelled; nothing was pasted."),
                            QStringLiteral("paste cancelled"), java::lang::Throwable(), Oxa_Alert::INFORMATION);
        break;
    case Outcome::Partly:
        alerter.warning(tr("Paste incomplete"),
                        tr("%1 of %2 pasted records were refused: %3")
                            .arg(result.refused)
                            .arg(result.refused + result.applied)
                            .arg(result.reasons.join(QStringLiteral("; "))),
                        QStringLiteral("pasted records refused"), java::lang::Throwable(), Oxa_Alert::WARNING);
        break;
    // An empty or unreadable payload ends as silently as a complete paste.
    case Outcome::Pasted:
    case Outcome::Nothing:
        break;
    }
}
