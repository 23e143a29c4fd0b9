#pragma once

#include "com/pelk/automation/news/framework/channel/ChannelDeviceInfoProvider.h"
#include "com/pelk/automation/news/framework/channel/ChannelType.h"

namespace com::pelk::automation::news::framework::channel {

// One channel of a channel group: its type, the device that plays it, optional mirror and preview
// devices, its ripple group and the names of its three GPO transport outputs.
class PELK_PLATFORM_EXPORT IChannel : public java::lang::Object
{
    XMOG_PROXY(IChannel, java::lang::Object)

public:
    AutomationID getID(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // The name of the channel's device.
    java::lang::String getName(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    ChannelType getType(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    IChannelDeviceInfo getChannelDeviceInfo(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // Null when the channel has none.
    IChannelDeviceInfo getMirrorDeviceInfo(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    IChannelDeviceInfo getPreviewDeviceInfo(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getRippleGroup(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getGpoCued(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getGpoPlaying(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getGpoRemote(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void setGpoTransportSettings(const java::lang::String& cued, const java::lang::String& playing,
                                 const java::lang::String& remote, xmog_localenv* env = nullptr,
                                 int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::news::framework::channel
