#pragma once

#include "com/pelk/automation/framework/device/inventory/AutomationDeviceMediaID.h"

namespace com::pelk::automation::framework::inventorymanager::command {

// One thumbnail request as the thumbnail service answers it.
class PELK_PLATFORM_EXPORT IThumbnailRequestCommand : public java::lang::Object
{
    XMOG_PROXY(IThumbnailRequestCommand, java::lang::Object)

public:
    // The framework's own constructor, used by the simulation; a null media ID for a playlist item's request.
    IThumbnailRequestCommand(const device::inventory::AutomationDeviceMediaID& mediaId, int width, int height);

    // Null when the request was made for a playlist item.
    device::inventory::AutomationDeviceMediaID getMediaID(xmog_localenv* env = nullptr,
                                                          int flags = xmog_default_flags) const;
    int getWidth(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    int getHeight(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::framework::inventorymanager::command
