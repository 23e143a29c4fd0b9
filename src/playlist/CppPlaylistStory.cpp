/*
 * Caches a story's break flag, three texts and child count, so that the getters read a plain
 * record instead of calling the framework. The constructor fills the record once;
 * applyModelChangeEvent() then reads single values again from the stored story handle, taking from
 * the event only what kind of change it was. makeStory() puts the wrapper and its records in one
 * allocation.
 */
#include "playlist/CppPlaylistStory.h"

#include "playlist/CppPlaylistNode_p.h"
#include "playlist/CppPlaylistNodeType.h"
#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/news/framework/playlist/ModelChangeEvents.h"

#include <boost/make_shared.hpp>

namespace pelk::oxa::ui::playlist {

namespace pl = com::pelk::automation::news::framework::playlist;
using util::toQString;

namespace {
// Framework field numbers of a story.
constexpr int kBreakField = 64;
constexpr int kTextAField = 96;
constexpr int kTextBField = 97;
} // namespace

// textA holds the story slug, textB the story number and extraText the page notes; a null story
// leaves the defaults.
struct CppPlaylistStory::Values
{
    bool isBreak = false;
    QString textA;
    QString textB;
    QString extraText;
    int childCount = 0;
};

struct CppPlaylistStory::Impl
{
    pl::IStory story;
    Values values;
};

struct CppPlaylistStory::Block
{
    explicit Block(const pl::IStory& story) : wrapper(impl, node, story) {}

    // Must precede the wrapper, whose constructor writes into both records.
    CppPlaylistNode::Impl node;
    Impl impl;
    CppPlaylistStory wrapper; // destroyed first
};

CppPlaylistStory::CppPlaylistStory(Impl& impl, CppPlaylistNode::Impl& nodeImpl, const pl::IStory& story)
    : CppPlaylistNode(nodeImpl, story), d(&impl)
{
    // Set before the null check, so that the getters of a wrapper without a story still find the
    // default record.
    v = &d->values;
    d->story = story;
    if (story == xmog_null)
        return;
    const auto data = story.getStoryData();
    d->values.isBreak = story.isBreak();
    d->values.textA = toQString(data.getStorySlug());
    d->values.textB = toQString(data.getStoryNum());
    d->values.extraText = toQString(data.getStoryPageNotes());
    d->values.childCount = story.getChildCount();
}

CppPlaylistStory::~CppPlaylistStory() = default;

boost::shared_ptr<CppPlaylistStory> CppPlaylistStory::makeStory(const pl::IStory& story)
{
    const auto block = boost::make_shared<Block>(story);
    return boost::shared_ptr<CppPlaylistStory>(block, &block->wrapper);
}

void CppPlaylistStory::applyModelChangeEvent(const pl::ModelChangeEvent& event)
{
    if (d->story == xmog_null)
        return;
    // A field change refreshes one value: field 97, for example, replaces textB and leaves textA
    // alone.
    if (const auto field = pl::ModelStoryFieldChange::dyna_cast(event); field != xmog_null) {
        switch (field.getStoryFieldValue()) {
        case kBreakField:
            d->values.isBreak = d->story.isBreak();
            break;
        case kTextAField:
            d->values.textA = toQString(d->story.getStoryData().getStorySlug());
            break;
        case kTextBField:
            d->values.textB = toQString(d->story.getStoryData().getStoryNum());
            break;
        default:
            break;
        }
        return;
    }
    // The count is read afresh rather than stepped by one, so it does not depend on how many
    // children the event covers.
    if (pl::ModelInsertChange::dyna_cast(event) != xmog_null || pl::ModelDeleteChange::dyna_cast(event) != xmog_null)
        d->values.childCount = d->story.getChildCount();
}

int CppPlaylistStory::getPlaylistNodeTypeValue() const
{
    return CppPlaylistNodeType::STORY;
}

pl::IStory CppPlaylistStory::getJavaStory() const
{
    return d->story;
}

bool CppPlaylistStory::isBreak() const
{
    return v->isBreak;
}

const QString& CppPlaylistStory::getStoryExtraText() const
{
    return v->extraText;
}

// The reference leads into the cached record: it shows a later refresh and must not outlive the
// wrapper.
const QString& CppPlaylistStory::getStoryTextA() const
{
    return v->textA;
}

const QString& CppPlaylistStory::getStoryTextB() const
{
    return v->textB;
}

int CppPlaylistStory::getStoryCount() const
{
    return v->childCount;
}

} // namespace pelk::oxa::ui::playlist
