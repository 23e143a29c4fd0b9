#pragma once

#include "java/util/List.h"

namespace com::pelk::automation::framework::device {

// The device categories: four constant objects.
class PELK_PLATFORM_EXPORT AutomationDeviceCategory : public java::lang::Object
{
    XMOG_PROXY(AutomationDeviceCategory, java::lang::Object)

public:
    static AutomationDeviceCategory VIDEO();
    static AutomationDeviceCategory CG();
    static AutomationDeviceCategory SS();
    static AutomationDeviceCategory GPI();
};

// A video format by number; one constant object per number.
class PELK_PLATFORM_EXPORT VideoFormat : public java::lang::Object
{
    XMOG_PROXY(VideoFormat, java::lang::Object)

public:
    static VideoFormat getFormat(int value, xmog_localenv* env = nullptr, int flags = xmog_default_flags);
    int getValue(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

// A media object on a device (a video clip, a graphics template) as the inventory lists it.
class PELK_PLATFORM_EXPORT IAutomationDeviceMediaItem : public java::lang::Object
{
    XMOG_PROXY(IAutomationDeviceMediaItem, java::lang::Object)

public:
    // The framework's own constructor, used by the simulation.
    IAutomationDeviceMediaItem(const java::lang::String& objectId, const java::lang::String& slug);
    java::lang::String getObjectID(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getSlug(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

class PELK_PLATFORM_EXPORT CGGraphics : public java::lang::Object
{
    XMOG_PROXY(CGGraphics, java::lang::Object)

public:
    // Splits style data text at the vertical bars into a list of strings (empty text: no fields).
    static java::util::List parseFieldData(const java::lang::String& text, xmog_localenv* env = nullptr,
                                           int flags = xmog_default_flags);
};

} // namespace com::pelk::automation::framework::device
