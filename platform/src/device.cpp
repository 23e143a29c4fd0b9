// The device family: device categories and types, video formats, media items (clips and graphics
// templates), media identifiers, CG field data, and device names and lookup arguments.

#include "com/pelk/automation/framework/device/AutomationDeviceLookupArgs.h"
#include "com/pelk/automation/framework/device/AutomationDeviceType.h"
#include "com/pelk/automation/framework/device/CGInventoryItem.h"
#include "com/pelk/automation/framework/device/Device.h"
#include "com/pelk/automation/framework/device/VideoClip.h"
#include "com/pelk/automation/framework/device/inventory/AutomationDeviceMediaID.h"
#include "detail/framework.h"
#include "java/util/ArrayList.h"
#include "pelk/sim/VideoFormats.h"

#include <deque>
#include <map>
#include <mutex>

using namespace xmog_detail;

namespace com::pelk::automation::framework::device {

XMOG_PROXY_IMPL(AutomationDeviceCategory, CategoryBody)

AutomationDeviceCategory AutomationDeviceCategory::VIDEO()
{
    // The four category accessors differ only in the index they pass, so 0 to 3 must agree with
    // the order that categoryConstant uses.
    return categoryConstant(0);
}

AutomationDeviceCategory AutomationDeviceCategory::CG()
{
    return categoryConstant(1);
}

AutomationDeviceCategory AutomationDeviceCategory::SS()
{
    return categoryConstant(2);
}

AutomationDeviceCategory AutomationDeviceCategory::GPI()
{
    return categoryConstant(3);
}

XMOG_PROXY_IMPL(VideoFormat, VideoFormatBody)

namespace {

// One object per format number, the most recent ones only (see pelk::sim::VideoFormats).
struct FormatCache
{
    // Guards the other three fields; getFormat and both counters in pelk::sim take it.
    std::mutex mutex;
    std::map<int, VideoFormat> formats;
    // A number is appended only when its object is created, so the queue holds each cached number
    // once and has as many entries as the map.
    std::deque<int> order; // oldest first
    long long dropped = 0;
};

FormatCache& formatCache()
{
    static FormatCache* cache = new FormatCache; // formats are asked for up to process exit
    return *cache;
}

} // namespace

// Returns the shared object for a format number and creates it on the first request. Until the
// number is dropped, repeated calls give handles on the same body; afterwards a request builds a
// new one. The number itself isn't checked, so unknown formats are cached too.
VideoFormat VideoFormat::getFormat(int value, xmog_localenv*, int)
{
    auto& cache = formatCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    // On a miss operator[] inserts a null handle, which the test below recognises and fills in
    // place.
    auto& format = cache.formats[value];
    if (format == xmog_null) {
        format = VideoFormat(adopt, std::make_shared<VideoFormatBody>(value));
        cache.order.push_back(value);
        // Eviction goes by age of creation, not by last use, since a hit doesn't move its number
        // in the queue. With room for two, asking for 1, 2, 1, 3 drops 1.
        if (cache.order.size() > ::pelk::sim::VideoFormats::Capacity) {
            // Erasing another map entry leaves the reference to the new one valid. The new number
            // sits at the back of the queue, so the front is a different one as long as the
            // capacity is at least one.
            cache.formats.erase(cache.order.front());
            cache.order.pop_front();
            ++cache.dropped;
        }
    }
    return format;
}

int VideoFormat::getValue(xmog_localenv*, int) const
{
    // The null check has to come before the body is read, because a null handle has no value to
    // return; the other getters keep the same order.
    requireNonNull("getValue");
    countCall();
    return bodyAs<VideoFormatBody>()->value;
}

XMOG_PROXY_IMPL(IAutomationDeviceMediaItem, MediaItemBody)

IAutomationDeviceMediaItem::IAutomationDeviceMediaItem(const String& objectId, const String& slug)
    : Object(adopt, std::make_shared<MediaItemBody>(objectId, slug))
{
}

String IAutomationDeviceMediaItem::getObjectID(xmog_localenv*, int) const
{
    requireNonNull("getObjectID");
    countCall();
    return bodyAs<MediaItemBody>()->objectId;
}

String IAutomationDeviceMediaItem::getSlug(xmog_localenv*, int) const
{
    requireNonNull("getSlug");
    countCall();
    return bodyAs<MediaItemBody>()->slug;
}

XMOG_PROXY_IMPL(CGGraphics, SingletonBody)

java::util::List CGGraphics::parseFieldData(const String& text, xmog_localenv*, int)
{
    // Splits field data at each bar and keeps empty fields, so positions stay meaningful: "a||b"
    // gives "a", "" and "b", and "a|" gives "a" and "". Null or empty text gives an empty list,
    // not a list with one empty field.
    auto list = java::util::ArrayList::create();
    if (text == xmog_null)
        return list;
    const std::u16string t = text.toU16();
    if (t.empty())
        return list;
    std::size_t start = 0;
    for (;;) {
        // Without a further bar the rest of the text is the last field, and the loop ends after
        // adding it. For "ab|c" the first bar is at 2, the next search starts at 3 and finds none,
        // so "c" closes the list.
        const std::size_t bar = t.find(u'|', start);
        list.add(String(t.substr(start, bar == std::u16string::npos ? std::u16string::npos : bar - start)));
        if (bar == std::u16string::npos)
            break;
        start = bar + 1;
    }
    return list;
}

XMOG_PROXY_IMPL(AutomationDeviceType, DeviceTypeBody)

AutomationDeviceType AutomationDeviceType::VIDEO_VDS()
{
    // As with the categories, the indices 0 to 3 must match the order behind deviceTypeConstant.
    return deviceTypeConstant(0);
}

AutomationDeviceType AutomationDeviceType::VIDEO_SERVER()
{
    return deviceTypeConstant(1);
}

AutomationDeviceType AutomationDeviceType::CG_SERVER()
{
    return deviceTypeConstant(2);
}

AutomationDeviceType AutomationDeviceType::GPI_INTERFACE()
{
    return deviceTypeConstant(3);
}

XMOG_PROXY_IMPL(VideoClip, VideoClipBody)

VideoClip::VideoClip(const String& objectId, const String& slug, const VideoFormat& format,
                     const tc::TimecodeInterval& limits)
    : IAutomationDeviceMediaItem(adopt, std::make_shared<VideoClipBody>(objectId, slug, format, limits))
{
}

tc::TimecodeInterval VideoClip::getLimits(xmog_localenv*, int) const
{
    requireNonNull("getLimits");
    countCall();
    return bodyAs<VideoClipBody>()->limits;
}

VideoFormat VideoClip::getFormat(xmog_localenv*, int) const
{
    requireNonNull("getFormat");
    countCall();
    return bodyAs<VideoClipBody>()->format;
}

XMOG_PROXY_IMPL(CGInventoryItem, CGInventoryItemBody)

CGInventoryItem::CGInventoryItem(const String& objectId, const String& slug)
    : IAutomationDeviceMediaItem(adopt, std::make_shared<CGInventoryItemBody>(objectId, slug))
{
}

} // namespace com::pelk::automation::framework::device

namespace com::pelk::automation::framework::device::inventory {

XMOG_PROXY_IMPL(AutomationDeviceMediaID, MediaIDBody)

AutomationDeviceMediaID::AutomationDeviceMediaID(const String& objectId)
    : Object(adopt, std::make_shared<MediaIDBody>(objectId))
{
}

String AutomationDeviceMediaID::getObjectID(xmog_localenv*, int) const
{
    requireNonNull("getObjectID");
    return bodyAs<MediaIDBody>()->objectId;
}

} // namespace com::pelk::automation::framework::device::inventory

namespace com::pelk::automation::framework::device {

XMOG_PROXY_IMPL(AutomationDeviceName, DeviceNameBody)

XMOG_PROXY_IMPL(AutomationDeviceLookupArgs, LookupArgsBody)

AutomationDeviceName AutomationDeviceLookupArgs::getDeviceName(xmog_localenv*, int) const
{
    requireNonNull("getDeviceName");
    countCall();
    return bodyAs<LookupArgsBody>()->deviceName;
}

AutomationDeviceCategory AutomationDeviceLookupArgs::getDeviceCategory(xmog_localenv*, int) const
{
    requireNonNull("getDeviceCategory");
    countCall();
    return bodyAs<LookupArgsBody>()->category;
}

} // namespace com::pelk::automation::framework::device

namespace pelk::sim {

std::size_t VideoFormats::cachedCount()
{
    // Counts under the lock of getFormat, so the map is never read while an entry is being added
    // or dropped.
    auto& cache = com::pelk::automation::framework::device::formatCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    return cache.formats.size();
}

long long VideoFormats::droppedCount()
{
    auto& cache = com::pelk::automation::framework::device::formatCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    // Grows by one per evicted number. A number dropped, requested again and dropped again counts
    // twice.
    return cache.dropped;
}

} // namespace pelk::sim
