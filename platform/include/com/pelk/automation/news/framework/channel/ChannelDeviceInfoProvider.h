#pragma once

#include "com/pelk/automation/framework/device/AutomationDeviceLookupArgs.h"
#include "com/pelk/automation/news/framework/AutomationID.h"
#include "java/util/List.h"

namespace com::pelk::automation::news::framework::channel {

// One channel of a playout device (a video server's output, a graphics engine) that a channel group
// can use.
class PELK_PLATFORM_EXPORT IChannelDeviceInfo : public java::lang::Object
{
    XMOG_PROXY(IChannelDeviceInfo, java::lang::Object)

public:
    AutomationID getID(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getName(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // The channel's number on its device.
    int getDeviceChannelIndex(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    com::pelk::automation::framework::device::AutomationDeviceLookupArgs
    getDeviceLookupArgs(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

class PELK_PLATFORM_EXPORT ChannelDeviceInfoProvider : public java::lang::Object
{
    XMOG_PROXY(ChannelDeviceInfoProvider, java::lang::Object)

public:
    // Every channel device of the station, in a stable order (a new list each call).
    static java::util::List getAllChannels(xmog_localenv* env = nullptr, int flags = xmog_default_flags);
};

} // namespace com::pelk::automation::news::framework::channel
