#pragma once

#include "java/lang/String.h"

namespace com::pelk::workgroup::media::timecode {

// How a timecode prints. NORMAL wraps at 24 hours like a time of day; LITERAL prints the value as
// it is (durations longer than a day keep their hours). Two constant objects; toString gives the name.
class PELK_PLATFORM_EXPORT TimecodeStringFormat : public java::lang::Object
{
    XMOG_PROXY(TimecodeStringFormat, java::lang::Object)

public:
    static TimecodeStringFormat NORMAL();
    static TimecodeStringFormat LITERAL();
};

// A frame count at a frame rate, with or without drop-frame counting (29.97 and 59.94 only).
class PELK_PLATFORM_EXPORT Timecode : public java::lang::Object
{
    XMOG_PROXY(Timecode, java::lang::Object)

public:
    // frameRateText is the rate, e.g. "25", "30" or "29.97"; a rate that is not a positive number throws
    // IllegalArgumentException. A null format is NORMAL.
    Timecode(long long frames, bool dropFrame, const java::lang::String& frameRateText,
             const TimecodeStringFormat& format = TimecodeStringFormat());
    // Parses "HH:MM:SS:FF" (';' before the frames for drop-frame) at the given integral rate; a text
    // that does not parse throws IllegalArgumentException.
    static Timecode fromText(int frameRate, bool dropFrame, const java::lang::String& text,
                             const TimecodeStringFormat& format = TimecodeStringFormat());

    long long getFrames(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // The whole frames per second the timecode counts ("30" for 29.97).
    java::lang::String getFrameRate(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    bool isDropFrame(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    TimecodeStringFormat getStringFormat(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // A copy of this timecode printing in the given format.
    Timecode withStringFormat(const TimecodeStringFormat& format, xmog_localenv* env = nullptr,
                              int flags = xmog_default_flags) const;
};

class PELK_PLATFORM_EXPORT TimecodeInterval : public java::lang::Object
{
    XMOG_PROXY(TimecodeInterval, java::lang::Object)

public:
    TimecodeInterval(const Timecode& tcIn, const Timecode& tcOut);
    Timecode getTcIn(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    Timecode getTcOut(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace com::pelk::workgroup::media::timecode
