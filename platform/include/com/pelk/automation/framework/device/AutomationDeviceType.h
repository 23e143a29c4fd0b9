#pragma once

#include "java/lang/Object.h"

namespace com::pelk::automation::framework::device {

// The kinds of automation device a channel group drives: constant objects, compared by identity;
// toString gives the name.
class PELK_PLATFORM_EXPORT AutomationDeviceType : public java::lang::Object
{
    XMOG_PROXY(AutomationDeviceType, java::lang::Object)

public:
    // A video disk server that keeps clip metadata the inventory can refresh.
    static AutomationDeviceType VIDEO_VDS();
    // Any other video server.
    static AutomationDeviceType VIDEO_SERVER();
    static AutomationDeviceType CG_SERVER();
    static AutomationDeviceType GPI_INTERFACE();
};

} // namespace com::pelk::automation::framework::device
