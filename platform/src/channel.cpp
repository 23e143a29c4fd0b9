// The channel family: channel groups, their provider and their exception.

#include "com/pelk/automation/framework/device/AutomationDeviceType.h"
#include "com/pelk/automation/news/framework/channel/ChannelGroupProvider.h"
#include "detail/framework.h"

using namespace xmog_detail;

namespace com::pelk::automation::news::framework::channel {

XMOG_PROXY_IMPL(ChannelGroupException, ChannelGroupExceptionBody)

ChannelGroupException::ChannelGroupException(const String& message)
    : Throwable(adopt, std::make_shared<ChannelGroupExceptionBody>(
                           "com.pelk.automation.news.framework.channel.ChannelGroupException", message, Throwable()))
{
}

XMOG_PROXY_IMPL(IChannelGroup, ChannelGroupBody)

AutomationID IChannelGroup::getID(xmog_localenv*, int) const
{
    requireNonNull("getID");
    countCall();
    return bodyAs<ChannelGroupBody>()->id;
}

String IChannelGroup::getName(xmog_localenv*, int) const
{
    requireNonNull("getName");
    countCall();
    return String::fromUtf8(bodyAs<ChannelGroupBody>()->name);
}

dev::AutomationDeviceType IChannelGroup::getAutomationDeviceType(xmog_localenv*, int) const
{
    requireNonNull("getAutomationDeviceType");
    countCall();
    const auto* group = bodyAs<ChannelGroupBody>();
    {
        auto& m = model();
        std::lock_guard<std::recursive_mutex> lock(m.mutex);
        if (group->deviceType != xmog_null)
            return group->deviceType;
    }
    return deviceTypeConstant(group->graphics ? 2 : 1);
}

XMOG_PROXY_IMPL(ChannelGroupProvider, SingletonBody)

ChannelGroupProvider ChannelGroupProvider::getInstance(xmog_localenv*, int)
{
    static const ChannelGroupProvider provider(adopt, std::make_shared<SingletonBody>("ChannelGroupProvider"));
    return provider;
}

IChannelGroup ChannelGroupProvider::getChannelGroup(const AutomationID& id, xmog_localenv*, int) const
{
    countCall();
    auto group = findGroup(id);
    return group ? IChannelGroup(adopt, group) : IChannelGroup();
}

} // namespace com::pelk::automation::news::framework::channel
