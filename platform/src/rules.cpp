// The playlist rules family: the item, story and shotbox operators and their factory.

#include "com/pelk/automation/news/framework/playlist/rules/OperatorFactory.h"
#include "detail/framework.h"

#include <string>
#include <vector>

using namespace xmog_detail;

namespace com::pelk::automation::news::framework::playlist::rules {

XMOG_PROXY_IMPL(IItemOperator, SingletonBody)
XMOG_PROXY_IMPL(IStoryOperator, SingletonBody)
XMOG_PROXY_IMPL(IShotboxOperator, SingletonBody)
XMOG_PROXY_IMPL(OperatorFactory, SingletonBody)

IItemOperator OperatorFactory::getItemOperator(xmog_localenv*, int)
{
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

#define ITEM_SETTER_STRING(Name, field)                                                                        \
    void IItemOperator::Name(const IItem& item, const String& value, xmog_localenv*, int) const                \
    {                                                                                                          \
        auto& body = itemBody(item);                                                                           \
        operatorCall("item-operator", #Name, describe(value));                                                 \
        body.values.field = fromJava(value);                                                                   \
    }

ITEM_SETTER_STRING(setObjID, objId)
ITEM_SETTER_STRING(setItemChannel, itemChannel)
ITEM_SETTER_STRING(setOverrideChannel, overrideChannel)
ITEM_SETTER_STRING(setItemSlug, slug)
ITEM_SETTER_STRING(setStyle, style)
ITEM_SETTER_STRING(setMosExternalMetadata, mosExternalMetadata)
ITEM_SETTER_STRING(setRawItemEdStart, rawItemEdStart)
ITEM_SETTER_STRING(setRawItemEdDur, rawItemEdDur)

#undef ITEM_SETTER_STRING

#define ITEM_SETTER_TIMECODE(Name, field)                                                                      \
    void IItemOperator::Name(const IItem& item, const Timecode& value, xmog_localenv*, int) const              \
    {                                                                                                          \
        auto& body = itemBody(item);                                                                           \
        operatorCall("item-operator", #Name, describe(value));                                                 \
        body.values.field = value;                                                                             \
    }

ITEM_SETTER_TIMECODE(setObjStart, objStart)
ITEM_SETTER_TIMECODE(setObjDur, objDur)
ITEM_SETTER_TIMECODE(setItemEdStart, edStart)
ITEM_SETTER_TIMECODE(setItemEdDur, edDur)

#undef ITEM_SETTER_TIMECODE

void IItemOperator::setChannelGroupID(const IItem& item, const AutomationID& id, xmog_localenv*, int) const
{
    auto& body = itemBody(item);
    operatorCall("item-operator", "setChannelGroupID", describe(id == xmog_null ? String() : id.toString()));
    body.values.channelGroupId = id;
}

void IItemOperator::setStyleData(const IItem& item, const java::util::List& fields, xmog_localenv*, int) const
{
    auto& body = itemBody(item);
    std::vector<std::string> texts;
    std::string joined;
    if (fields != xmog_null) {
        for (auto it = fields.iterator(); it.hasNext();) {
            const Object field = it.next();
            texts.push_back(field == xmog_null ? std::string() : field.toString().toUtf8());
            joined += (texts.size() > 1 ? "|" : "") + texts.back();
        }
    }
    operatorCall("item-operator", "setStyleData", joined);
    body.values.styleData = texts;
}

void IItemOperator::setPlayoutFlags(const IItem& item, long long bits, xmog_localenv*, int) const
{
    auto& body = itemBody(item);
    operatorCall("item-operator", "setPlayoutFlags", std::to_string(bits));
    body.values.playoutFlags |= bits;
}

void IItemOperator::setFlags(const IItem& item, long long bits, xmog_localenv*, int) const
{
    auto& body = itemBody(item);
    operatorCall("item-operator", "setFlags", std::to_string(bits));
    body.values.flags |= bits;
}

void IItemOperator::setItemTrigger(const IItem& item, const Object& trigger, xmog_localenv*, int) const
{
    auto& body = itemBody(item);
    const bool followOn = FollowOnTrigger::dyna_cast(trigger) != xmog_null;
    operatorCall("item-operator", "setItemTrigger",
                 followOn ? "follow-on " + std::to_string(FollowOnTrigger::dyna_cast(trigger).getValue()) : "manual");
    body.values.followOnTrigger = followOn;
}

void IItemOperator::setFormat(const IItem& item, const dev::VideoFormat& format, xmog_localenv*, int) const
{
    auto& body = itemBody(item);
    operatorCall("item-operator", "setFormat", format == xmog_null ? "null" : std::to_string(format.getValue()));
    body.values.format = format == xmog_null ? -1 : format.getValue();
}

void IStoryOperator::setStorySlug(const IStory& story, const String& value, xmog_localenv*, int) const
{
    auto& body = storyBody(story);
    operatorCall("story-operator", "setStorySlug", describe(value));
    body.values.slug = fromJava(value);
}

void IStoryOperator::setStoryNum(const IStory& story, const String& value, xmog_localenv*, int) const
{
    auto& body = storyBody(story);
    operatorCall("story-operator", "setStoryNum", describe(value));
    body.values.storyNum = fromJava(value);
}

void IStoryOperator::setBreak(const IStory& story, bool value, xmog_localenv*, int) const
{
    auto& body = storyBody(story);
    operatorCall("story-operator", "setBreak", value ? "true" : "false");
    body.values.isBreak = value;
}

bool IShotboxOperator::hasOverrideChannel(const IItem& item, xmog_localenv*, int) const
{
    countCall();
    const auto& v = itemBody(item).values;
    return v.overrideChannel && !v.overrideChannel->empty();
}

String IShotboxOperator::getEffectiveChannel(const IItem& item, xmog_localenv*, int) const
{
    countCall();
    const auto& v = itemBody(item).values;
    return toJava(v.overrideChannel && !v.overrideChannel->empty() ? v.overrideChannel : v.itemChannel);
}

} // namespace com::pelk::automation::news::framework::playlist::rules
