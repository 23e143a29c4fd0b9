// The paste path on the simulated station: arbitrary bytes are decoded as a record list and every
// record is applied to a fresh story or item with toStory/toItem, as a drop or a paste does. The
// framework may refuse a value (a framework exception, which the paste reports); anything else escaping,
// or a crash, is a finding. A record that applied must read back: slug, object ID and channel (texts of
// well-formed UTF-16 only: the stand-in keeps item texts as UTF-8, so a lone surrogate comes back as
// U+FFFD, which the real framework's Java strings would keep).

#include "playlist/CppPlaylistItem.h"
#include "playlist/CppPlaylistStory.h"
#include "playlist/Oxa_PlaylistMimeFactory.h"
#include "playlist/Oxa_RecordListCodec.h"

#include "java/lang/Throwable.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/PlaylistSim.h"

#include <cstdint>
#include <algorithm>
#include <cstdlib>

using namespace pelk::oxa::ui::playlist;
using pelk::sim::Playlists;
namespace pl = com::pelk::automation::news::framework::playlist;

namespace {

// A paste of more records only repeats the same paths; the cap keeps executions fast.
constexpr int kMaxRecords = 64;

void applyItem(const Oxa_NodeRecord& record, const pl::IStory& story)
{
    const pl::IItem item = Playlists::addItem(story, {});
    try {
        Oxa_PlaylistMimeFactory().toItem(record, item);
    } catch (const java::lang::Throwable&) {
        return; // refused by the framework's rules: reported by the paste, not a fault
    }
    const auto copy = CppPlaylistItem::makeItem(item);
    const auto readsBack = [](const QString& stored, const QString& pasted) {
        return stored == pasted || !pasted.isValidUtf16();
    };
    const QString channel = record.value(key::CHANNEL_NAME);
    if (!readsBack(copy->getItemSlug(), record.value(key::SLUG))
        || !readsBack(copy->getObjID(), record.value(key::OBJECT_ID))
        || (!channel.isEmpty() && !readsBack(copy->getItemChannelAsString(), channel)))
        std::abort();
}

void applyStory(const Oxa_NodeRecord& record, const pl::IPlaylist& playlist)
{
    const pl::IStory story = Playlists::addStory(playlist, {});
    try {
        Oxa_PlaylistMimeFactory().toStory(record, story);
    } catch (const java::lang::Throwable&) {
        return;
    }
    const QString slug = record.value(key::SLUG);
    if (CppPlaylistStory::makeStory(story)->getStoryTextA() != slug && slug.isValidUtf16())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Oxa_NodeRecordList records = Oxa_RecordListCodec::decode(bytes);
    if (records.isEmpty())
        return 0;

    Playlists::reset();
    pelk::sim::Journal::clear();
    const pl::IPlaylist playlist = Playlists::createPlaylist({});
    const pl::IStory pasted = Playlists::addStory(playlist, {});
    const qsizetype count = std::min<qsizetype>(records.size(), kMaxRecords);
    for (qsizetype i = 0; i < count; ++i) {
        const Oxa_NodeRecord& record = records.at(i);
        const QString type = record.value(key::NODE_TYPE);
        // Both break tests run on every record, whatever its type.
        const bool itemBreak = Oxa_PlaylistMimeFactory().isItemBreak(record);
        const bool storyBreak = Oxa_PlaylistMimeFactory().isStoryBreak(record);
        if (itemBreak && storyBreak)
            std::abort();
        if (type == value::NODE_STORY)
            applyStory(record, playlist);
        else
            applyItem(record, pasted); // what a paste does with an item record, and with any other
    }
    return 0;
}
