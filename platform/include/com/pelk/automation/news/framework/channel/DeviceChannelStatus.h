#pragma once

#include "java/lang/String.h"
#include "java/util/List.h"

namespace com::pelk::automation::news::framework::channel {

// The status a device channel (a server's playout port) reports.
class PELK_PLATFORM_EXPORT DeviceChannelStatus : public java::lang::Object
{
    XMOG_PROXY(DeviceChannelStatus, java::lang::Object)

public:
    // One constant object per value; toString() gives the constant's name, e.g. "PLAYING".
    class PELK_PLATFORM_EXPORT Status : public java::lang::Object
    {
        XMOG_PROXY(Status, java::lang::Object)

    public:
        static Status DEFAULT(); // before the device has reported
        static Status IDLE();
        static Status CUEING();
        static Status CUED();
        static Status PLAYING();
        static Status OFFLINE();
        static Status ERROR();
        // Every value, in declaration order.
        static java::util::List values(xmog_localenv* env = nullptr, int flags = xmog_default_flags);
    };

    explicit DeviceChannelStatus(const Status& status);
    DeviceChannelStatus(const java::lang::String& deviceName, const Status& status);

    Status getStatus(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // Null for a status not reported by a device.
    java::lang::String getDeviceName(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::news::framework::channel
