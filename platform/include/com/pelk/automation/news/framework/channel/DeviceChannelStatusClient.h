#pragma once

#include "com/pelk/automation/news/framework/channel/DeviceChannelStatus.h"
#include "java/util/EventObject.h"
#include "xmog/xmog_java_callback.h"

namespace com::pelk::automation::news::framework::channel {

// The device statuses of one playout channel after a change: its primary device's and, where the
// channel has them, its mirror's and preview's (null where it has none).
class PELK_PLATFORM_EXPORT DeviceChannelStatusEvent : public java::util::EventObject
{
    XMOG_PROXY(DeviceChannelStatusEvent, java::util::EventObject)

public:
    java::lang::String getChannelName(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    DeviceChannelStatus getPrimaryStatus(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    DeviceChannelStatus getMirrorStatus(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    DeviceChannelStatus getPreviewStatus(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::news::framework::channel

// Generated callback base of IDeviceChannelStatusListener.
class PELK_PLATFORM_EXPORT com_pelk_automation_news_framework_channel_IDeviceChannelStatusListenerCB
    : public xmog_java_callback
{
public:
    explicit com_pelk_automation_news_framework_channel_IDeviceChannelStatusListenerCB(xmog_localenv* env = nullptr)
        : xmog_java_callback(env)
    {
    }
    // Called on a framework thread; the event is a DeviceChannelStatusEvent.
    virtual void deviceChannelStatusChanged(const java::util::EventObject& event) = 0;
};

namespace com::pelk::automation::news::framework::channel {

// The station's service of device statuses per playout channel. Listeners hear of every change, on
// the framework's threads, in the order the changes happened on each channel.
class PELK_PLATFORM_EXPORT DeviceChannelStatusClient : public java::lang::Object
{
    XMOG_PROXY(DeviceChannelStatusClient, java::lang::Object)

public:
    static DeviceChannelStatusClient getInstance(xmog_localenv* env = nullptr, int flags = xmog_default_flags);

    void addDeviceChannelStatusListener(com_pelk_automation_news_framework_channel_IDeviceChannelStatusListenerCB* listener,
                                        xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void removeDeviceChannelStatusListener(
        com_pelk_automation_news_framework_channel_IDeviceChannelStatusListenerCB* listener,
        xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // The channel's statuses now, as an event of this service; null for a channel it does not know.
    DeviceChannelStatusEvent getChannelStatus(const java::lang::String& channelName, xmog_localenv* env = nullptr,
                                              int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::news::framework::channel
