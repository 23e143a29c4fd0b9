#pragma once

#include "com/pelk/automation/framework/device/Device.h"

namespace com::pelk::automation::framework::device {

// A device's own name (the server's name); toString gives it.
class PELK_PLATFORM_EXPORT AutomationDeviceName : public java::lang::Object
{
    XMOG_PROXY(AutomationDeviceName, java::lang::Object)
};

// What finds a device: its name and its category.
class PELK_PLATFORM_EXPORT AutomationDeviceLookupArgs : public java::lang::Object
{
    XMOG_PROXY(AutomationDeviceLookupArgs, java::lang::Object)

public:
    AutomationDeviceName getDeviceName(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    AutomationDeviceCategory getDeviceCategory(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::framework::device
