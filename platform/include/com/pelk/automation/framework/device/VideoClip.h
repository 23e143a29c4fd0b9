#pragma once

#include "com/pelk/automation/framework/device/Device.h"
#include "com/pelk/workgroup/media/timecode/TimecodeInterval.h"

namespace com::pelk::automation::framework::device {

// A clip on a video server: its format and its in and out points.
class PELK_PLATFORM_EXPORT VideoClip : public IAutomationDeviceMediaItem
{
    XMOG_PROXY(VideoClip, IAutomationDeviceMediaItem)

public:
    // The framework's own constructor, used by the simulation.
    VideoClip(const java::lang::String& objectId, const java::lang::String& slug, const VideoFormat& format,
              const workgroup::media::timecode::TimecodeInterval& limits);

    workgroup::media::timecode::TimecodeInterval getLimits(xmog_localenv* env = nullptr,
                                                           int flags = xmog_default_flags) const;
    VideoFormat getFormat(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::framework::device
