/*
 * Flattens framework playlist nodes into key/value text records for drag, drop and clipboard, and
 * writes such records back into nodes. On the way out, toMimeVector() reduces a selection to the
 * nodes not already covered by a selected container and builds their records, which toClipboard()
 * encodes. On the way in, toMimeTypePlaylistNodes() decodes the payload, and toItem() or toStory()
 * applies one record to an existing node and saves it. Both directions share the same keys, so a
 * change to how a value is written needs the matching change where it is read.
 */
#include "playlist/Oxa_PlaylistMimeFactory.h"

#include "playlist/CppItemConstants.h"
#include "playlist/CppPlaylistNodeType.h"
#include "playlist/Oxa_RecordListCodec.h"
#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/framework/device/Device.h"
#include "com/pelk/automation/news/framework/playlist/rules/OperatorFactory.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSet>

namespace pelk::oxa::ui::playlist {

namespace fw = com::pelk::automation::news::framework;
namespace pl = com::pelk::automation::news::framework::playlist;
namespace dev = com::pelk::automation::framework::device;
using com::pelk::workgroup::media::timecode::Timecode;
using com::pelk::workgroup::media::timecode::TimecodeStringFormat;
using util::toJavaString;
using util::identifierText;
using util::nonNullText;
using util::toQString;

namespace {

// The identifier text of a node's parent; empty when it has none.
QString parentIdText(const pl::IPlaylistNode& node)
{
    // The root of a tree has no parent, so the handle is tested before its ID is asked for.
    const pl::IPlaylistNode parent = node.getParent();
    return parent == xmog_null ? nonNullText() : identifierText(parent.getID());
}

// The strings are static so that the returned reference stays valid after the call. toItem()
// compares flags with exactly "1"; other text counts as false.
const QString& boolText(bool b)
{
    static const QString one = QStringLiteral("1");
    static const QString zero = QStringLiteral("0");
    return b ? one : zero;
}

// A timecode value and its rate; each present timecode overwrites the record's one rate and flag.
void putTimecode(Oxa_NodeRecord& record, const QString& key, const Timecode& tc)
{
    // An absent timecode leaves the rate and flag of an earlier one untouched.
    if (tc == xmog_null)
        return;
    record.insert(key, toQString(tc.toString()));
    // The rate is stored as a whole number because toItem() reads it back with toInt(); text that
    // does not parse as an integer is stored as "0", and toItem() then sets no timecodes.
    record.insert(key::FRAMERATE, QString::number(toQString(tc.getFrameRate()).toInt()));
    record.insert(key::DROPFRAME, boolText(tc.isDropFrame()));
}

} // namespace

// Builds the record in one pass over the item's data. Some keys are written even when empty and
// others only when the framework has a value; for a reader using QMap::value() a missing key gives
// a null string, which also counts as empty.
Oxa_NodeRecord Oxa_PlaylistMimeFactory::toMimeDataPartItem(const pl::IItem& item)
{
    const pl::IItemData data = item.getItemData();
    Oxa_NodeRecord record;
    record.insert(key::NODE_TYPE, value::NODE_ITEM);
    record.insert(key::ITEM_AUTO_ID, identifierText(item.getID()));
    const pl::IPlaylistNode story = item.getParent();
    // The playlist ID is found two levels up, as the parent of the item's parent. An item without
    // a parent gets empty texts for both IDs.
    record.insert(key::STORY_AUTO_ID, story == xmog_null ? nonNullText() : identifierText(story.getID()));
    record.insert(key::PLAYLIST_AUTO_ID, story == xmog_null ? nonNullText() : parentIdText(story));
    record.insert(key::BREAK, item.isBreak() ? value::BREAK : nonNullText());
    const pl::ItemTransportStatus status = item.getTransportStatus();
    // A missing status is written as 1, so the key always holds a number.
    record.insert(key::TRANSPORT_STATUS, QString::number(status == xmog_null ? 1 : status.getValue()));

    if (const auto objectId = data.getObjID(); objectId != xmog_null)
        record.insert(key::OBJECT_ID, toQString(objectId));
    record.insert(key::CHANNEL_NAME, nonNullText(data.getItemChannel()));
    if (const auto overrideChannel = data.getOverrideChannel(); overrideChannel != xmog_null)
        record.insert(key::OVERRIDE_CHANNEL_NAME, toQString(overrideChannel));
    if (const auto groupId = data.getChannelGroupID(); groupId != xmog_null)
        record.insert(key::CHANNEL_GROUP_ID, identifierText(groupId));
    record.insert(key::SLUG, nonNullText(data.getItemSlug()));
    // Only a follow-on trigger is recorded. With another kind of trigger the key is left out, and
    // toItem() then leaves the target's trigger alone.
    if (pl::FollowOnTrigger::dyna_cast(data.getItemTrigger()) != xmog_null)
        record.insert(key::ITEM_TRIGGER, value::FOLLOW_TRIGGER);
    record.insert(key::STYLE, nonNullText(data.getStyle()));

    // Null and empty differ here: toItem() tests isNull(), so a null string keeps the target's
    // style data while an empty non-null one would be parsed and set.
    QString styleData; // null: no style data
    if (const java::util::List fields = data.getStyleData(); fields != xmog_null && fields.size() > 0) {
        QStringList texts;
        for (auto it = fields.iterator(); it.hasNext();) {
            const java::lang::Object field = it.next();
            // A null field becomes an empty text instead of being dropped, which keeps later
            // fields in position: "A", null, "B" joins to "A||B".
            texts << nonNullText(field);
        }
        styleData = texts.join(QLatin1Char('|'));
    }
    record.insert(key::STYLE_DATA, styleData);
    // Tests one bit of the playout flags, so other bits that are set do not affect the result.
    record.insert(key::STYLE_DATA_UPDATED,
                  boolText((data.getPlayoutFlags() & CppItemConstants::CG_FULFILLMENT_UPDATED()) != 0));
    record.insert(key::MOS_EXTERNAL_METADATA, nonNullText(data.getMosExternalMetadata()));

    // The record has a single format entry, taken from the editorial start; without that timecode
    // the key is missing and toItem() does not treat the format as literal.
    const Timecode edStart = data.getItemEdStart();
    if (edStart != xmog_null)
        record.insert(key::TIME_CODE_FORMAT, toQString(edStart.getStringFormat().toString()));
    // The order of the four putTimecode() calls decides which rate the record keeps. If the start
    // has rate 25 and the object duration, written last, has rate 30, the record ends with 30 for
    // all of them.
    putTimecode(record, key::ITEM_ED_START, edStart);
    putTimecode(record, key::ITEM_ED_DUR, data.getItemEdDur());
    record.insert(key::RAW_ITEM_ED_START, nonNullText(data.getRawItemEdStart()));
    record.insert(key::RAW_ITEM_ED_DUR, nonNullText(data.getRawItemEdDur()));
    putTimecode(record, key::ITEM_OBJ_START, data.getObjStart());
    putTimecode(record, key::ITEM_OBJ_DUR, data.getObjDur());
    if (const dev::VideoFormat format = data.getFormat(); format != xmog_null)
        record.insert(key::FORMAT, QString::number(format.getValue()));
    return record;
}

// A null slug or story number leaves its key out, unlike the item record, where the slug is always
// present.
Oxa_NodeRecord Oxa_PlaylistMimeFactory::toMimeDataPartStory(const pl::IStory& story)
{
    const pl::IStoryData data = story.getStoryData();
    Oxa_NodeRecord record;
    record.insert(key::NODE_TYPE, value::NODE_STORY);
    record.insert(key::STORY_AUTO_ID, identifierText(story.getID()));
    record.insert(key::PLAYLIST_AUTO_ID, parentIdText(story));
    if (const auto slug = data.getStorySlug(); slug != xmog_null)
        record.insert(key::SLUG, toQString(slug));
    if (const auto number = data.getStoryNum(); number != xmog_null)
        record.insert(key::STORY_NUM, toQString(number));
    record.insert(key::BREAK, story.isBreak() ? value::BREAK : nonNullText());
    return record;
}

// Two playlists are involved: the owner that contains the reference and the embedded one it points
// to. The slug is taken from the embedded playlist.
Oxa_NodeRecord Oxa_PlaylistMimeFactory::toMimeDataPartPlaylistReference(const pl::IPlaylistReference& reference)
{
    Oxa_NodeRecord record;
    record.insert(key::NODE_TYPE, value::NODE_PLAYLIST_REFERENCE);
    record.insert(key::REFERENCE_AUTO_ID, identifierText(reference.getID()));
    const pl::IPlaylist owner = reference.getPlaylist();
    record.insert(key::PLAYLIST_AUTO_ID, owner == xmog_null ? nonNullText() : identifierText(owner.getID()));
    const pl::IPlaylist embedded = reference.getReferencedPlaylist();
    record.insert(key::REFERENCE_PLAYLIST_ID, identifierText(embedded.getID()));
    record.insert(key::SLUG, nonNullText(embedded.getPlaylistInfo().getRoSlug()));
    return record;
}

// Only the node type is recorded; nothing is read from the playlist, hence the unnamed parameter.
Oxa_NodeRecord Oxa_PlaylistMimeFactory::toMimeDataPartPlaylist(const pl::IPlaylist&)
{
    Oxa_NodeRecord record;
    record.insert(key::NODE_TYPE, value::NODE_PLAYLIST);
    return record;
}

// Dispatches on the numeric node type, then casts to the matching interface. A new node type needs
// its own case here, or it yields an empty record.
Oxa_NodeRecord Oxa_PlaylistMimeFactory::toMimeDataPart(const pl::IPlaylistNode& node)
{
    switch (node.getPlaylistNodeTypeValue()) {
    case CppPlaylistNodeType::ITEM:
        return toMimeDataPartItem(pl::IItem::dyna_cast(node));
    case CppPlaylistNodeType::STORY:
        return toMimeDataPartStory(pl::IStory::dyna_cast(node));
    case CppPlaylistNodeType::PLAYLIST_REFERENCE:
        return toMimeDataPartPlaylistReference(pl::IPlaylistReference::dyna_cast(node));
    case CppPlaylistNodeType::PLAYLIST:
        return toMimeDataPartPlaylist(pl::IPlaylist::dyna_cast(node));
    default:
        return {};
    }
}

Oxa_NodeRecordList Oxa_PlaylistMimeFactory::toMimeVector(java::util::LinkedList& nodes, bool)
{
    std::vector<pl::IPlaylistNode> selection;
    QSet<QString> containers;
    for (auto it = nodes.iterator(); it.hasNext();) {
        const pl::IPlaylistNode node = pl::IPlaylistNode::dyna_cast(it.next());
        if (node == xmog_null)
            continue;
        selection.push_back(node);
        // Items are kept out of the set since only the other node types are treated as containers.
        if (node.getPlaylistNodeTypeValue() != CppPlaylistNodeType::ITEM)
            containers.insert(identifierText(node.getID()));
    }

    Oxa_NodeRecordList records;
    for (const pl::IPlaylistNode& node : selection) {
        bool covered = false;
        // The walk begins at the parent, so a container does not cover itself, and it climbs
        // through every ancestor until one matches, so an item is also covered by a selected
        // playlist above its story.
        for (pl::IPlaylistNode a = node.getParent(); a != xmog_null && !covered; a = a.getParent())
            covered = containers.contains(identifierText(a.getID()));
        if (covered)
            continue;
        if (const auto reference = pl::IPlaylistReference::dyna_cast(node); reference != xmog_null) {
            records.append(toMimeDataPartPlaylistReference(reference));
        } else if (const auto item = pl::IItem::dyna_cast(node); item != xmog_null) {
            records.append(toMimeDataPartItem(item));
        } else if (const auto story = pl::IStory::dyna_cast(node); story != xmog_null) {
            records.append(toMimeDataPartStory(story));
            // The items follow directly after their story's record, in child order, so the list
            // order shows which story they belong to. Children that are not items are passed over.
            const int children = story.getChildCount();
            for (int i = 0; i < children; ++i) {
                if (const auto child = pl::IItem::dyna_cast(story.getChild(i)); child != xmog_null)
                    records.append(toMimeDataPartItem(child));
            }
        }
    }
    return records;
}

void Oxa_PlaylistMimeFactory::toClipboard(const Oxa_NodeRecordList& records)
{
    // No delete is needed, as setMimeData() takes ownership of the object.
    auto* data = new QMimeData;
    data->setData(mime::PLAYLIST_NODES, Oxa_RecordListCodec::encode(records));
    QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

Oxa_NodeRecordList Oxa_PlaylistMimeFactory::toMimeTypePlaylistNodes(const QMimeData* data)
{
    // The null test must come first, since the format check dereferences the pointer.
    if (!data || !data->hasFormat(mime::PLAYLIST_NODES))
        return {};
    return Oxa_RecordListCodec::decode(data->data(mime::PLAYLIST_NODES));
}

bool Oxa_PlaylistMimeFactory::isItemBreak(const Oxa_NodeRecord& record)
{
    // The type is checked too because item and story records share the same break key. A record
    // without that key yields an empty text and so is no break.
    return record.value(key::NODE_TYPE) == value::NODE_ITEM && !record.value(key::BREAK).isEmpty();
}

bool Oxa_PlaylistMimeFactory::isStoryBreak(const Oxa_NodeRecord& record)
{
    return record.value(key::NODE_TYPE) == value::NODE_STORY && !record.value(key::BREAK).isEmpty();
}

// Reads the values first, then applies them through the item operator, and saves only at the end.
// The source's IDs and transport status in the record are not applied.
void Oxa_PlaylistMimeFactory::toItem(const Oxa_NodeRecord& record, const pl::IItem& item)
{
    const QString objectId = record.value(key::OBJECT_ID);
    const QString channelName = record.value(key::CHANNEL_NAME);
    const QString overrideChannelName = record.value(key::OVERRIDE_CHANNEL_NAME);
    const QString channelGroupId = record.value(key::CHANNEL_GROUP_ID);
    const QString slug = record.value(key::SLUG);
    const QString trigger = record.value(key::ITEM_TRIGGER);
    const QString style = record.value(key::STYLE);
    const QString styleData = record.value(key::STYLE_DATA);
    const QString edStart = record.value(key::ITEM_ED_START);
    const QString edDur = record.value(key::ITEM_ED_DUR);
    const QString rawEdStart = record.value(key::RAW_ITEM_ED_START);
    const QString rawEdDur = record.value(key::RAW_ITEM_ED_DUR);
    const QString objStart = record.value(key::ITEM_OBJ_START);
    const QString objDur = record.value(key::ITEM_OBJ_DUR);
    const QString frameRate = record.value(key::FRAMERATE);
    const QString dropFrame = record.value(key::DROPFRAME);
    const QString mosMetadata = record.value(key::MOS_EXTERNAL_METADATA);
    const QString format = record.value(key::FORMAT);
    const bool styleDataUpdated = record.value(key::STYLE_DATA_UPDATED) == QLatin1String("1");
    const bool literal = record.value(key::TIME_CODE_FORMAT) == value::LITERAL_FORMAT;
    const bool isBreak = !record.value(key::BREAK).isEmpty();

    const pl::rules::IItemOperator op = pl::rules::OperatorFactory::getItemOperator();
    if (!channelGroupId.isEmpty())
        op.setChannelGroupID(item, fw::AutomationID(toJavaString(channelGroupId)));
    // Set without a test, so a record lacking an object ID still overwrites the one the item had;
    // the slug and style below behave alike.
    op.setObjID(item, toJavaString(objectId));
    if (!channelName.isEmpty())
        op.setItemChannel(item, toJavaString(channelName));
    if (!overrideChannelName.isEmpty())
        op.setOverrideChannel(item, toJavaString(overrideChannelName));
    op.setItemSlug(item, toJavaString(slug));
    op.setStyle(item, toJavaString(style));
    if (!styleData.isNull())
        op.setStyleData(item, dev::CGGraphics::parseFieldData(toJavaString(styleData)));
    if (styleDataUpdated)
        op.setPlayoutFlags(item, CppItemConstants::CG_FULFILLMENT_UPDATED());
    if (!mosMetadata.isEmpty())
        op.setMosExternalMetadata(item, toJavaString(mosMetadata));
    // A record without a break does not clear a break flag already on the item.
    if (isBreak)
        op.setFlags(item, CppItemConstants::get_BREAK_ITEM());
    if (trigger == value::FOLLOW_TRIGGER)
        op.setItemTrigger(item, pl::FollowOnTrigger(0));

    const int rate = frameRate.toInt(); // not a number: 0, which skips the timecodes
    // A timecode text cannot be interpreted without its rate and drop-frame flag, so when either
    // is missing all four timecodes are left as they are. For example, rate "30" with flag "0"
    // passes and gives a non-drop timecode at 30.
    const bool timecodes = !frameRate.isEmpty() && !dropFrame.isEmpty() && rate != 0;
    const bool isDropFrame = dropFrame == QLatin1String("1");
    const auto timecode = [&](const QString& tcText, bool asLiteral) {
        return Timecode::fromText(rate, isDropFrame, toJavaString(tcText),
                                  asLiteral ? TimecodeStringFormat::LITERAL() : TimecodeStringFormat());
    };
    if (timecodes && !objStart.isEmpty())
        op.setObjStart(item, timecode(objStart, literal));
    if (timecodes && !objDur.isEmpty())
        op.setObjDur(item, timecode(objDur, literal));
    if (timecodes && !edStart.isEmpty())
        op.setItemEdStart(item, timecode(edStart, literal));
    if (timecodes && !edDur.isEmpty())
        op.setItemEdDur(item, timecode(edDur, !literal));

    // The raw texts need no frame rate, so they are applied even when the timecodes were skipped.
    if (!rawEdStart.isEmpty())
        op.setRawItemEdStart(item, toJavaString(rawEdStart));
    if (!rawEdDur.isEmpty())
        op.setRawItemEdDur(item, toJavaString(rawEdDur));
    if (!format.isEmpty())
        op.setFormat(item, dev::VideoFormat::getFormat(format.toInt()));

    // Both saves come after the last setter, so an exception from any setter leaves them
    // unreached.
    item.asDurable().save();
    item.savePlayoutData();
}

// Applies the story's own fields only; its items travel as separate records.
void Oxa_PlaylistMimeFactory::toStory(const Oxa_NodeRecord& record, const pl::IStory& story)
{
    const QString slug = record.value(key::SLUG);
    const QString storyNum = record.value(key::STORY_NUM);
    const pl::rules::IStoryOperator op = pl::rules::OperatorFactory::getStoryOperator();
    op.setStorySlug(story, toJavaString(slug));
    if (!storyNum.isEmpty())
        op.setStoryNum(story, toJavaString(storyNum));
    // Only ever switches the break on; a record without one leaves the story's break state
    // unchanged.
    if (!record.value(key::BREAK).isEmpty())
        op.setBreak(story, true);
    story.asDurable().save();
}

} // namespace pelk::oxa::ui::playlist
