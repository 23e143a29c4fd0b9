#pragma once

#include "com/pelk/automation/framework/device/Device.h"

namespace com::pelk::automation::framework::device {

// A graphics template on a character generator.
class PELK_PLATFORM_EXPORT CGInventoryItem : public IAutomationDeviceMediaItem
{
    XMOG_PROXY(CGInventoryItem, IAutomationDeviceMediaItem)

public:
    CGInventoryItem(const java::lang::String& objectId, const java::lang::String& slug);
};

} // namespace com::pelk::automation::framework::device
