/*
 * Turns frame counts into timecode text and back, with or without drop-frame counting. A timecode
 * holds a plain count of frames and a whole nominal rate, and labels are worked out when text is
 * asked for. Parsing and printing share one rule for the labels skipped per minute, so a change to
 * one side must be matched on the other. The bodies do not change after construction, and a
 * different string format means a new object.
 */
#include "com/pelk/workgroup/media/timecode/Timecode.h"
#include "detail/bodies.h"
#include "pelk/sim/Journal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace xmog_detail {
namespace {

using com::pelk::workgroup::media::timecode::Timecode;
using com::pelk::workgroup::media::timecode::TimecodeStringFormat;

class StringFormatBody final : public Body
{
public:
    explicit StringFormatBody(const char* n, bool l) : name(n), literal(l) {}
    const char* javaClassName() const override { return "com.pelk.workgroup.media.timecode.TimecodeStringFormat"; }
    std::u16string toText() const override { return fromUtf8(name); }
    const char* const name;
    const bool literal;
};

// Returns one of two objects built once. Formats are told apart by identity with isSameObject, so
// each must exist a single time.
const com::pelk::workgroup::media::timecode::TimecodeStringFormat& formatConstant(bool literal)
{
    static const com::pelk::workgroup::media::timecode::TimecodeStringFormat formats[] = {
        com::pelk::workgroup::media::timecode::TimecodeStringFormat(adopt,
                                                                    std::make_shared<StringFormatBody>("NORMAL", false)),
        com::pelk::workgroup::media::timecode::TimecodeStringFormat(adopt,
                                                                    std::make_shared<StringFormatBody>("LITERAL", true)),
    };
    return formats[literal ? 1 : 0];
}

class TimecodeBody final : public Body
{
public:
    TimecodeBody(long long f, bool df, int base, bool lit) : frames(f), dropFrame(df), nominal(base), literal(lit)
    {
    }
    const char* javaClassName() const override { return "com.pelk.workgroup.media.timecode.Timecode"; }
    std::u16string toText() const override;
    // The string format is left out: a NORMAL and a LITERAL timecode with the same frames,
    // counting and rate are equal.
    bool equalsBody(const Body& other) const override
    {
        const auto* t = dynamic_cast<const TimecodeBody*>(&other);
        return t && t->frames == frames && t->dropFrame == dropFrame && t->nominal == nominal;
    }
    // Leaves out the drop-frame flag, which is allowed because equal timecodes still hash alike.
    // 100 frames at 25 give 3125.
    int hashBody() const override { return static_cast<int>(frames * 31 + nominal); }

    const long long frames;
    const bool dropFrame;
    const int nominal; // frames per second as counted in the timecode (30 for 29.97)
    const bool literal;
};

// Frames dropped per minute under drop-frame counting: 2 at 30, 4 at 60, none otherwise.
int droppedPerMinute(int nominal, bool dropFrame)
{
    // Rates that are not a multiple of 30 give 0, which callers take to mean no drop-frame
    // counting. The division gives 2 at 30, 4 at 60 and 8 at 120.
    return dropFrame && nominal % 30 == 0 ? nominal / 15 : 0;
}

std::u16string TimecodeBody::toText() const
{
    // Works on the magnitude and puts the sign in front at the end, so that no field comes out
    // negative.
    long long f = frames < 0 ? -frames : frames;
    const int drop = droppedPerMinute(nominal, dropFrame);
    if (drop) {
        // Counted frames to displayed frames: add back the skipped labels.
        const long long perTenMinutes = 600LL * nominal - 9LL * drop;
        // At 30 with a drop of 2, ten minutes hold 17982 frames and a minute that skips labels
        // holds 1798. Frame 1799 is unchanged and prints 00:00:59;29; frame 1800 becomes 1802 and
        // prints 00:01:00;02.
        const long long perMinute = 60LL * nominal - drop;
        const long long tens = f / perTenMinutes;
        long long rest = f % perTenMinutes;
        // Nine of every ten minutes skip labels, so each full ten adds 18 at rate 30: frame 17982
        // becomes 18000, or 00:10:00;00.
        f += 9LL * drop * tens;
        // The first of the ten minutes skips nothing and is longer by drop frames, 1800 against
        // 1798. Taking drop off first lets the division count just the minutes that skip.
        if (rest > drop)
            f += drop * ((rest - drop) / perMinute);
    }
    long long hours = f / (3600LL * nominal);
    // NORMAL wraps at midnight, LITERAL does not: 25 hours print as 01 or as 25.
    if (!literal)
        hours %= 24;
    const int minutes = static_cast<int>((f / (60LL * nominal)) % 60);
    const int seconds = static_cast<int>((f / nominal) % 60);
    const int frame = static_cast<int>(f % nominal);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s%02lld:%02d:%02d%c%02d", frames < 0 ? "-" : "", hours, minutes, seconds,
                  dropFrame ? ';' : ':', frame);
    return fromUtf8(buffer);
}

int nominalRate(const std::u16string& rateText)
{
    const std::string utf8 = toUtf8(rateText);
    char* end = nullptr;
    const double rate = std::strtod(utf8.c_str(), &end);
    // Rejects empty text, trailing characters as in "25fps", and rates not above 0 or over 1000.
    // Written as !(rate > 0.0), the test catches NaN as well.
    if (utf8.empty() || end == utf8.c_str() || *end != '\0' || !(rate > 0.0) || rate > 1000.0)
        throwIllegalArgument("invalid frame rate \"" + utf8 + "\"");
    // Rounds a fractional rate up to the one it is counted in: 29.97 gives 30 and 23.976 gives 24.
    // The small subtraction keeps a value just over a whole number, such as 30.0005, at 30.
    return static_cast<int>(std::lround(std::ceil(rate - 0.001)));
}

class TimecodeIntervalBody final : public Body
{
public:
    TimecodeIntervalBody(Timecode i, Timecode o) : tcIn(std::move(i)), tcOut(std::move(o)) {}
    const char* javaClassName() const override { return "com.pelk.workgroup.media.timecode.TimecodeInterval"; }
    const Timecode tcIn;
    const Timecode tcOut;
};

} // namespace
} // namespace xmog_detail

using namespace xmog_detail;

namespace com::pelk::workgroup::media::timecode {

XMOG_PROXY_IMPL(Timecode, TimecodeBody)

Timecode::Timecode(long long frames, bool dropFrame, const java::lang::String& frameRateText,
                   const TimecodeStringFormat& format)
{
    if (frameRateText == xmog_null)
        throwNullPointer("Timecode frame rate");
    const int nominal = nominalRate(frameRateText.toU16());
    // The flag is kept only where labels are really dropped. Asking for drop-frame at 25 gives a
    // plain timecode, printed with a colon and equal to one made without the flag.
    m_body = std::make_shared<TimecodeBody>(frames, dropFrame && droppedPerMinute(nominal, true) != 0, nominal,
                                            format.isSameObject(TimecodeStringFormat::LITERAL()));
}

XMOG_PROXY_IMPL(TimecodeStringFormat, StringFormatBody)

TimecodeStringFormat TimecodeStringFormat::NORMAL()
{
    return formatConstant(false);
}

TimecodeStringFormat TimecodeStringFormat::LITERAL()
{
    return formatConstant(true);
}

Timecode Timecode::fromText(int frameRate, bool dropFrame, const java::lang::String& text,
                            const TimecodeStringFormat& format)
{
    if (text == xmog_null)
        throwNullPointer("Timecode text");
    if (frameRate <= 0 || frameRate > 1000)
        throwIllegalArgument("invalid frame rate " + std::to_string(frameRate));
    const std::string utf8 = text.toUtf8();
    int h = 0, m = 0, s = 0, f = 0;
    char sep = 0;
    int consumed = 0;
    // %n stores how far the scan got but is not counted in the result, hence 5. Comparing it with
    // the length rejects trailing characters. The separator before the frames may be any of the
    // three and does not decide drop-frame; the parameter does.
    if (std::sscanf(utf8.c_str(), "%d:%d:%d%c%d%n", &h, &m, &s, &sep, &f, &consumed) != 5
        || static_cast<std::size_t>(consumed) != utf8.size() || (sep != ':' && sep != ';' && sep != '.') || h < 0
        || m < 0 || m > 59 || s < 0 || s > 59 || f < 0 || f >= frameRate)
        throwIllegalArgument("invalid timecode \"" + utf8 + "\"");
    const int drop = droppedPerMinute(frameRate, dropFrame);
    const long long totalMinutes = 60LL * h + m;
    long long frames = (totalMinutes * 60 + s) * frameRate + f;
    // Takes off the labels skipped so far, the reverse of toText. At 30, 00:01:00;02 is 1802 less
    // 2, so 1800; 00:10:00;00 is 18000 less 2 for nine of its ten minutes, so 17982.
    if (drop)
        frames -= drop * (totalMinutes - totalMinutes / 10);
    return Timecode(frames, drop != 0, java::lang::String::fromUtf8(std::to_string(frameRate)), format);
}

long long Timecode::getFrames(xmog_localenv*, int) const
{
    requireNonNull("getFrames");
    ::pelk::sim::Journal::countCall();
    return bodyAs<TimecodeBody>()->frames;
}

java::lang::String Timecode::getFrameRate(xmog_localenv*, int) const
{
    requireNonNull("getFrameRate");
    ::pelk::sim::Journal::countCall();
    // Gives the nominal rate, not the text passed in: a timecode made with "29.97" answers "30".
    return java::lang::String::fromUtf8(std::to_string(bodyAs<TimecodeBody>()->nominal));
}

bool Timecode::isDropFrame(xmog_localenv*, int) const
{
    requireNonNull("isDropFrame");
    ::pelk::sim::Journal::countCall();
    return bodyAs<TimecodeBody>()->dropFrame;
}

TimecodeStringFormat Timecode::getStringFormat(xmog_localenv*, int) const
{
    requireNonNull("getStringFormat");
    ::pelk::sim::Journal::countCall();
    return formatConstant(bodyAs<TimecodeBody>()->literal);
}

Timecode Timecode::withStringFormat(const TimecodeStringFormat& format, xmog_localenv*, int) const
{
    requireNonNull("withStringFormat");
    const auto* b = bodyAs<TimecodeBody>();
    // Copies the body with the new format and leaves this timecode as it was. The values were
    // checked when it was made, so the rate is not parsed again.
    return Timecode(adopt, std::make_shared<TimecodeBody>(b->frames, b->dropFrame, b->nominal,
                                                          format.isSameObject(TimecodeStringFormat::LITERAL())));
}

XMOG_PROXY_IMPL(TimecodeInterval, TimecodeIntervalBody)

TimecodeInterval::TimecodeInterval(const Timecode& tcIn, const Timecode& tcOut)
    : Object(adopt, std::make_shared<TimecodeIntervalBody>(tcIn, tcOut))
{
}

Timecode TimecodeInterval::getTcIn(xmog_localenv*, int) const
{
    requireNonNull("getTcIn");
    return bodyAs<TimecodeIntervalBody>()->tcIn;
}

Timecode TimecodeInterval::getTcOut(xmog_localenv*, int) const
{
    requireNonNull("getTcOut");
    return bodyAs<TimecodeIntervalBody>()->tcOut;
}

} // namespace com::pelk::workgroup::media::timecode
