#pragma once

#include "com/pelk/automation/framework/device/AutomationDeviceType.h"
#include "com/pelk/automation/news/framework/AutomationID.h"
#include "java/lang/Throwable.h"

namespace com::pelk::automation::news::framework::channel {

class PELK_PLATFORM_EXPORT ChannelGroupException : public java::lang::Throwable
{
    XMOG_PROXY(ChannelGroupException, java::lang::Throwable)

public:
    explicit ChannelGroupException(const java::lang::String& message);
};

class PELK_PLATFORM_EXPORT IChannelGroup : public java::lang::Object
{
    XMOG_PROXY(IChannelGroup, java::lang::Object)

public:
    AutomationID getID(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getName(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // The kind of device the group drives.
    com::pelk::automation::framework::device::AutomationDeviceType getAutomationDeviceType(
        xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

class PELK_PLATFORM_EXPORT ChannelGroupProvider : public java::lang::Object
{
    XMOG_PROXY(ChannelGroupProvider, java::lang::Object)

public:
    static ChannelGroupProvider getInstance(xmog_localenv* env = nullptr, int flags = xmog_default_flags);
    // Null when no group has the identifier.
    IChannelGroup getChannelGroup(const AutomationID& id, xmog_localenv* env = nullptr,
                                  int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::news::framework::channel
