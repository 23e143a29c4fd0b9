// The playlist rules family: the item, story and shotbox operators and their factory.

#include "com/pelk/automation/news/framework/playlist/rules/OperatorFactory.h"
#include "detail/framework.h"

#include <string>
#include <vector>

using namespace xmog_detail;

namespace com::pelk::automation::news::framework::playlist::rules {

// Changes and queries playlist items and stories through three operators whose methods take the
// item or story to act on as an argument. A setter holds a ModelLock from start to end and keeps
// one order: find the body, note the call through operatorCall, store the value, then name the
// changed field to reportItemField or reportStoryField. The shotbox queries only read item values
// and go through countCall instead. The factory builds an operator of each kind on first request
// and keeps it for later ones.
XMOG_PROXY_IMPL(IItemOperator, SingletonBody)
XMOG_PROXY_IMPL(IStoryOperator, SingletonBody)
XMOG_PROXY_IMPL(IShotboxOperator, SingletonBody)
XMOG_PROXY_IMPL(OperatorFactory, SingletonBody)

IItemOperator OperatorFactory::getItemOperator(xmog_localenv*, int)
{
    // Built on the first call and kept until the process exits. C++ runs this initialisation once
    // even when several threads ask together, so no lock is needed here or in the two getters
    // below.
    static const IItemOperator op(adopt, std::make_shared<SingletonBody>("ItemOperator"));
    return op;
}

IStoryOperator OperatorFactory::getStoryOperator(xmog_localenv*, int)
{
    static const IStoryOperator op(adopt, std::make_shared<SingletonBody>("StoryOperator"));
    return op;
}

IShotboxOperator OperatorFactory::getShotboxOperator(xmog_localenv*, int)
{
    static const IShotboxOperator op(adopt, std::make_shared<SingletonBody>("ShotboxOperator"));
    return op;
}

// Generates a whole setter from three names: Name is the method and, as #Name, the text given to
// operatorCall; field is the member of the item's values; number is the ModelItemFieldChange
// constant. Field and constant must belong together, or one field is stored while another is
// reported: (setItemSlug, slug, ITEM_SLUG) writes values.slug and reports ITEM_SLUG. The report
// comes last, so the new value is in place by then. Old and new are not compared here, so an equal
// value goes to reportItemField too.
#define ITEM_SETTER_STRING(Name, field, number)                                                                \
    void IItemOperator::Name(const IItem& item, const String& value, xmog_localenv*, int) const                \
    {                                                                                                          \
        const ModelLock lock;                                                                                  \
        auto& body = itemBody(item);                                                                           \
        operatorCall("item-operator", #Name, describe(value));                                                 \
        body.values.field = fromJava(value);                                                                   \
        reportItemField(sharedBodyOf<NodeBody>(item), ModelItemFieldChange::number);                           \
    }

ITEM_SETTER_STRING(setObjID, objId, OBJ_ID)
ITEM_SETTER_STRING(setItemChannel, itemChannel, ITEM_CHANNEL)
ITEM_SETTER_STRING(setOverrideChannel, overrideChannel, OVERRIDE_CHANNEL)
ITEM_SETTER_STRING(setItemSlug, slug, ITEM_SLUG)
ITEM_SETTER_STRING(setStyle, style, STYLE)
ITEM_SETTER_STRING(setMosExternalMetadata, mosExternalMetadata, MOS_EXTERNAL_METADATA)
ITEM_SETTER_STRING(setRawItemEdStart, rawItemEdStart, RAW_ITEM_ED_START)
ITEM_SETTER_STRING(setRawItemEdDur, rawItemEdDur, RAW_ITEM_ED_DUR)

#undef ITEM_SETTER_STRING

#define ITEM_SETTER_TIMECODE(Name, field, number)                                                              \
    void IItemOperator::Name(const IItem& item, const Timecode& value, xmog_localenv*, int) const              \
    {                                                                                                          \
        const ModelLock lock;                                                                                  \
        auto& body = itemBody(item);                                                                           \
        operatorCall("item-operator", #Name, describe(value));                                                 \
        body.values.field = value;                                                                             \
        reportItemField(sharedBodyOf<NodeBody>(item), ModelItemFieldChange::number);                           \
    }

ITEM_SETTER_TIMECODE(setObjStart, objStart, OBJ_START)
ITEM_SETTER_TIMECODE(setObjDur, objDur, OBJ_DUR)
ITEM_SETTER_TIMECODE(setItemEdStart, edStart, ITEM_ED_START)
ITEM_SETTER_TIMECODE(setItemEdDur, edDur, ITEM_ED_DUR)

#undef ITEM_SETTER_TIMECODE

void IItemOperator::setChannelGroupID(const IItem& item, const AutomationID& id, xmog_localenv*, int) const
{
    const ModelLock lock;
    auto& body = itemBody(item);
    // A null id is described through a default String, since toString needs an object. The null
    // itself is still stored below and replaces the earlier id.
    operatorCall("item-operator", "setChannelGroupID", describe(id == xmog_null ? String() : id.toString()));
    body.values.channelGroupId = id;
    reportItemField(sharedBodyOf<NodeBody>(item), ModelItemFieldChange::CHANNEL_GROUP_ID);
}

// Replaces the style data as a whole and merges nothing: a null or empty list leaves the item with
// none.
void IItemOperator::setStyleData(const IItem& item, const java::util::List& fields, xmog_localenv*, int) const
{
    const ModelLock lock;
    auto& body = itemBody(item);
    std::vector<std::string> texts;
    std::string joined;
    if (fields != xmog_null) {
        for (auto it = fields.iterator(); it.hasNext();) {
            const Object field = it.next();
            // A null field becomes an empty text instead of being skipped, so the fields after it
            // keep their positions.
            texts.push_back(field == xmog_null ? std::string() : field.toString().toUtf8());
            // The size is tested after the push, so a bar goes before each field but the first: A,
            // null, B gives "A||B". This joined line serves operatorCall only; the item gets the
            // separate texts.
            joined += (texts.size() > 1 ? "|" : "") + texts.back();
        }
    }
    operatorCall("item-operator", "setStyleData", joined);
    body.values.styleData = texts;
    reportItemField(sharedBodyOf<NodeBody>(item), ModelItemFieldChange::STYLE_DATA);
}

void IItemOperator::setPlayoutFlags(const IItem& item, long long bits, xmog_localenv*, int) const
{
    const ModelLock lock;
    auto& body = itemBody(item);
    operatorCall("item-operator", "setPlayoutFlags", std::to_string(bits));
    // Adds to the flags already set and cannot clear one: with 5 stored, bits of 2 give 7. Bits of
    // 0 change nothing, yet the field is still reported.
    body.values.playoutFlags |= bits;
    reportItemField(sharedBodyOf<NodeBody>(item), ModelItemFieldChange::PLAYOUT_FLAGS);
}

void IItemOperator::setFlags(const IItem& item, long long bits, xmog_localenv*, int) const
{
    const ModelLock lock;
    auto& body = itemBody(item);
    operatorCall("item-operator", "setFlags", std::to_string(bits));
    // Accumulates as in setPlayoutFlags, but in a field of its own: on an item with no flags, 4
    // followed by 1 leaves 5, not 1.
    body.values.flags |= bits;
    reportItemField(sharedBodyOf<NodeBody>(item), ModelItemFieldChange::FLAGS);
}

void IItemOperator::setItemTrigger(const IItem& item, const Object& trigger, xmog_localenv*, int) const
{
    const ModelLock lock;
    auto& body = itemBody(item);
    // A trigger that does not cast to FollowOnTrigger counts as manual. Just this yes or no is
    // stored; the trigger's own value goes into the call text, so moving from one follow-on value
    // to another leaves the stored field as it was.
    const bool followOn = FollowOnTrigger::dyna_cast(trigger) != xmog_null;
    operatorCall("item-operator", "setItemTrigger",
                 followOn ? "follow-on " + std::to_string(FollowOnTrigger::dyna_cast(trigger).getValue()) : "manual");
    body.values.followOnTrigger = followOn;
    reportItemField(sharedBodyOf<NodeBody>(item), ModelItemFieldChange::ITEM_TRIGGER);
}

void IItemOperator::setFormat(const IItem& item, const dev::VideoFormat& format, xmog_localenv*, int) const
{
    const ModelLock lock;
    auto& body = itemBody(item);
    operatorCall("item-operator", "setFormat", format == xmog_null ? "null" : std::to_string(format.getValue()));
    // A null format is stored as -1, while the call text says "null"; code that reads the field
    // has to treat -1 as no format.
    body.values.format = format == xmog_null ? -1 : format.getValue();
    reportItemField(sharedBodyOf<NodeBody>(item), ModelItemFieldChange::FORMAT);
}

void IStoryOperator::setStorySlug(const IStory& story, const String& value, xmog_localenv*, int) const
{
    // The story setters keep the item setters' order, but must use storyBody and reportStoryField
    // with constants from ModelStoryFieldChange.
    const ModelLock lock;
    auto& body = storyBody(story);
    operatorCall("story-operator", "setStorySlug", describe(value));
    body.values.slug = fromJava(value);
    reportStoryField(sharedBodyOf<NodeBody>(story), ModelStoryFieldChange::STORY_SLUG);
}

void IStoryOperator::setStoryNum(const IStory& story, const String& value, xmog_localenv*, int) const
{
    const ModelLock lock;
    auto& body = storyBody(story);
    operatorCall("story-operator", "setStoryNum", describe(value));
    body.values.storyNum = fromJava(value);
    reportStoryField(sharedBodyOf<NodeBody>(story), ModelStoryFieldChange::STORY_NUM);
}

void IStoryOperator::setBreak(const IStory& story, bool value, xmog_localenv*, int) const
{
    const ModelLock lock;
    auto& body = storyBody(story);
    operatorCall("story-operator", "setBreak", value ? "true" : "false");
    body.values.isBreak = value;
    reportStoryField(sharedBodyOf<NodeBody>(story), ModelStoryFieldChange::BREAK);
}

bool IShotboxOperator::hasOverrideChannel(const IItem& item, xmog_localenv*, int) const
{
    countCall();
    const ModelLock lock;
    // Refers to the item's own values, not to a copy, so it may be used only while the lock above
    // is held.
    const auto& v = itemBody(item).values;
    // An override set to an empty text counts as none. Presence is tested first because the second
    // test dereferences the value.
    return v.overrideChannel && !v.overrideChannel->empty();
}

String IShotboxOperator::getEffectiveChannel(const IItem& item, xmog_localenv*, int) const
{
    countCall();
    const ModelLock lock;
    const auto& v = itemBody(item).values;
    // Repeats the test of hasOverrideChannel so that choice and read share one lock and count as
    // one call. With itemChannel "A", an override "B" gives "B", and an empty or absent override
    // gives "A".
    return toJava(v.overrideChannel && !v.overrideChannel->empty() ? v.overrideChannel : v.itemChannel);
}

} // namespace com::pelk::automation::news::framework::playlist::rules
