#pragma once

#include "java/lang/String.h"

namespace com::pelk::automation::framework::device::inventory {

// Names one media object across the devices of the inventory; toString gives its object ID text.
// Equal when the object IDs are.
class PELK_PLATFORM_EXPORT AutomationDeviceMediaID : public java::lang::Object
{
    XMOG_PROXY(AutomationDeviceMediaID, java::lang::Object)

public:
    explicit AutomationDeviceMediaID(const java::lang::String& objectId);
    java::lang::String getObjectID(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::framework::device::inventory
