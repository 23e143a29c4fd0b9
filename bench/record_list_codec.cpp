// Encoding and decoding record lists (10,000 records by default) against Qt's QDataStream doing the same
// work, for a list of items and for a mixed list (items and stories taking turns, now and then an
// embedded playlist's reference), as a selection across stories gives.
//   bench_record_list_codec [records] [rounds] [encode|decode]   (a part alone, for profiling, items)
// Every figure is the median of the rounds. A round times only the work itself: the result it builds is
// freed after the clock has stopped, and the previous round's result is gone (the allocator's merging of
// its freed blocks included) before the next one starts.
// - encode: ours; Qt's own writing of the list (Qt 6 writes keys ascending); Qt writing the format's bytes
//   (keys descending, each string through QDataStream).
// - decode: the format's bytes (descending keys) and the bytes Qt 6 itself writes (ascending keys), ours
//   and Qt's reading of each.
// - the allocation floor: the allocations the decoder really makes, and nothing else: the strings it
//   makes (a string whose bytes equal those last made at the same place of a record of its kind, the
//   same entry count and first key, is shared, not made again) filled from the bytes, one map node per
//   entry and one map per record, allocated bare.

#include "playlist/Oxa_PlaylistMimeFactory.h"
#include "playlist/Oxa_RecordListCodec.h"

#include "pelk/sim/PlaylistSim.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

using namespace pelk::oxa::ui::playlist;
using pelk::sim::Playlists;
namespace tc = com::pelk::workgroup::media::timecode;

namespace {

int g_rounds = 15;

// Freeing leaves small blocks for the allocator to merge at its next large request: done here, so
// that the next timed run does not pay for this run's result (nor one side for the other's).
void settleAllocator()
{
    void* large = std::malloc(1 << 16);
    std::free(large);
}

template <typename Run>
double timeOnce(Run& run)
{
    double ms = 0;
    {
        QElapsedTimer clock;
        clock.start();
        const auto result = run(); // destroyed after the clock is read
        ms = clock.nsecsElapsed() / 1e6;
    }
    settleAllocator();
    return ms;
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Median milliseconds of run().
template <typename Run>
double median(Run run)
{
    std::vector<double> times;
    for (int r = 0; r < g_rounds; ++r)
        times.push_back(timeOnce(run));
    return medianOf(times);
}

struct Comparison
{
    double reference, ours, ratio;
};

// The two runs take turns within each round (in alternating order), so a machine that other work slows
// down slows both alike; the ratio is the median of the rounds' ratios.
template <typename Reference, typename Ours>
Comparison compare(Reference reference, Ours ours)
{
    std::vector<double> a, b, ratios;
    for (int r = 0; r < g_rounds; ++r) {
        double ta, tb;
        if (r % 2) {
            ta = timeOnce(reference);
            tb = timeOnce(ours);
        } else {
            tb = timeOnce(ours);
            ta = timeOnce(reference);
        }
        a.push_back(ta);
        b.push_back(tb);
        ratios.push_back(ta / tb);
    }
    return {medianOf(a), medianOf(b), medianOf(ratios)};
}

pelk::sim::ItemValues itemValues(int i)
{
    pelk::sim::ItemValues v;
    v.slug = "Item number " + std::to_string(i);
    v.itemChannel = "VT" + std::to_string(i % 8);
    v.objId = "CLIP-" + std::to_string(100000 + i);
    v.style = "LowerThird";
    v.styleData = std::vector<std::string>{"Name " + std::to_string(i), "Title"};
    v.mosExternalMetadata = "<mos><id>" + std::to_string(i) + "</id></mos>";
    v.edStart = tc::Timecode(i * 3, false, java::lang::String::fromUtf8("25"));
    v.edDur = tc::Timecode(250 + i, false, java::lang::String::fromUtf8("25"));
    v.format = i % 4;
    return v;
}

Oxa_NodeRecordList makeRecords(int count)
{
    const auto playlist = Playlists::createPlaylist({});
    const auto story = Playlists::addStory(playlist, {});
    Oxa_PlaylistMimeFactory factory;
    Oxa_NodeRecordList records;
    for (int i = 0; i < count; ++i)
        records.append(factory.toMimeDataPartItem(Playlists::addItem(story, itemValues(i))));
    return records;
}

// Items and stories taking turns; every tenth record a reference to an embedded playlist.
Oxa_NodeRecordList makeMixedRecords(int count)
{
    const auto playlist = Playlists::createPlaylist({});
    pelk::sim::PlaylistValues embeddedValues;
    embeddedValues.roSlug = "Embedded rundown";
    const auto embedded = Playlists::createPlaylist(embeddedValues);
    Oxa_PlaylistMimeFactory factory;
    Oxa_NodeRecordList records;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 9) {
            records.append(factory.toMimeDataPartPlaylistReference(Playlists::addReference(playlist, embedded)));
        } else if (i % 2 == 0) {
            pelk::sim::StoryValues s;
            s.slug = "Story " + std::to_string(i);
            s.storyNum = "A" + std::to_string(i);
            records.append(factory.toMimeDataPartStory(Playlists::addStory(playlist, s)));
        } else {
            records.append(factory.toMimeDataPartItem(Playlists::addItem(Playlists::addStory(playlist, {}), itemValues(i))));
        }
    }
    return records;
}

QByteArray qtWrite(const Oxa_NodeRecordList& records)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << records;
    return bytes;
}

// The format's layout written through Qt's stream, string by string, last key first.
QByteArray qtWriteFormat(const Oxa_NodeRecordList& records)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(records.size());
    for (const auto& record : records) {
        out << qint32(record.size());
        for (auto it = record.cend(); it != record.cbegin();) {
            --it;
            out << it.key() << it.value();
        }
    }
    return bytes;
}

Oxa_NodeRecordList qtRead(const QByteArray& bytes)
{
    QDataStream in(bytes);
    Oxa_NodeRecordList records;
    in >> records;
    return records;
}

// The decoder's allocations for a record list's bytes, made alone: the strings it makes (one equal in
// its bytes to the one last made at the same place of a record is shared instead), filled from the
// bytes, and a bare allocation for each map node and each map. made: how many strings are made.
struct Allocations
{
    std::vector<QString> strings;
    std::vector<void*> blocks;
    Allocations() = default;
    Allocations(Allocations&&) = default;
    ~Allocations()
    {
        for (void* block : blocks)
            ::operator delete(block);
    }
};

Allocations allocationFloor(const QByteArray& bytes, std::size_t* made = nullptr)
{
    // What a map of the decoder allocates: the shared data and, per entry, a tree node.
    constexpr std::size_t kMapBytes = sizeof(std::map<QString, QString>) + 16;
    constexpr std::size_t kNodeBytes = 32 + sizeof(std::pair<const QString, QString>);
    struct Last
    {
        const uchar* bytes = nullptr;
        quint32 length = 0;
    };
    // Per kind of record (its entry count and first key), as the decoder keeps them.
    struct Kind
    {
        quint32 count;
        QByteArray firstKey;
        std::vector<Last> last;
    };
    std::vector<Kind> kinds;
    std::vector<Last>* lastOfKind = nullptr;
    Allocations out;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const quint32 records = qFromBigEndian<quint32>(p);
    p += 4;
    const auto take = [&](std::size_t place) {
        const quint32 length = qFromBigEndian<quint32>(p);
        p += 4;
        if (length == 0xFFFFFFFFu)
            return;
        std::vector<Last>& last = *lastOfKind;
        if (last.size() <= place)
            last.resize(place + 1);
        Last& l = last[place];
        const uchar* at = p;
        p += length;
        if (l.bytes && l.length == length && std::memcmp(l.bytes, at, length) == 0)
            return;
        QString text(length / 2, Qt::Uninitialized);
        qFromBigEndian<quint16>(at, length / 2, text.data());
        out.strings.push_back(std::move(text));
        l = {at, length};
    };
    for (quint32 r = 0; r < records; ++r) {
        const quint32 count = qFromBigEndian<quint32>(p);
        p += 4;
        QByteArray firstKey;
        if (count > 0) {
            const quint32 length = qFromBigEndian<quint32>(p);
            firstKey = length == 0xFFFFFFFFu ? QByteArray() : QByteArray::fromRawData(reinterpret_cast<const char*>(p + 4), int(length));
        }
        lastOfKind = nullptr;
        for (Kind& kind : kinds) {
            if (kind.count == count && kind.firstKey == firstKey)
                lastOfKind = &kind.last;
        }
        if (!lastOfKind) {
            kinds.push_back({count, firstKey, {}});
            lastOfKind = &kinds.back().last;
        }
        out.blocks.push_back(::operator new(kMapBytes));
        for (quint32 e = 0; e < count; ++e) {
            take(2 * e);
            take(2 * e + 1);
            out.blocks.push_back(::operator new(kNodeBytes));
        }
    }
    if (made)
        *made = out.strings.size();
    return out;
}

void report(const char* what, const char* reference, const Comparison& c)
{
    std::printf("%s\n  %-40s %8.2f ms\n  %-40s %8.2f ms  %6.2fx\n", what, reference, c.reference,
                "Oxa_RecordListCodec", c.ours, c.ratio);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    g_rounds = std::max(1, argc > 2 ? std::atoi(argv[2]) : 15);
    const QByteArray part = argc > 3 ? QByteArray(argv[3]) : QByteArray();
    const Oxa_NodeRecordList itemRecords = makeRecords(count);
    const Oxa_NodeRecordList mixedRecords = makeMixedRecords(count);
    std::printf("records=%d rounds=%d (Qt %s); ratio = the reference's time / ours\n", count, g_rounds, qVersion());
    for (const auto* list : {&itemRecords, &mixedRecords}) {
        const Oxa_NodeRecordList& records = *list;
        std::size_t strings = 0;
        for (const auto& record : records)
            strings += 2 * static_cast<std::size_t>(record.size());
        const QByteArray ours = Oxa_RecordListCodec::encode(records);
        const QByteArray qt6 = qtWrite(records);
        if (ours != qtWriteFormat(records) || Oxa_RecordListCodec::decode(ours) != records
            || Oxa_RecordListCodec::decode(qt6) != records || qtRead(ours) != records || qtRead(qt6) != records) {
            std::fprintf(stderr, "codecs disagree\n");
            return 1;
        }
        std::size_t made = 0;
        allocationFloor(ours, &made);
        std::printf("\n== %s: %lld bytes, %zu strings, of which the decoder makes %zu\n",
                    list == &itemRecords ? "items" : "mixed (items and stories in turn, references)",
                    static_cast<long long>(ours.size()), strings, made);

        if (part == "encode") {
            std::printf("encode alone: %.2f ms\n", median([&] { return Oxa_RecordListCodec::encode(records); }));
            return 0;
        }
        if (part == "decode") {
            std::printf("decode alone: %.2f ms (format), %.2f ms (Qt 6's bytes)\n",
                        median([&] { return Oxa_RecordListCodec::decode(ours); }),
                        median([&] { return Oxa_RecordListCodec::decode(qt6); }));
            return 0;
        }

        report("encode", "QDataStream << (Qt 6's order)",
               compare([&] { return qtWrite(records); }, [&] { return Oxa_RecordListCodec::encode(records); }));
        report("encode", "QDataStream, the format's bytes",
               compare([&] { return qtWriteFormat(records); }, [&] { return Oxa_RecordListCodec::encode(records); }));
        report("decode the format's bytes (keys descending)", "QDataStream >>",
               compare([&] { return qtRead(ours); }, [&] { return Oxa_RecordListCodec::decode(ours); }));
        report("decode Qt 6's own bytes (keys ascending)", "QDataStream >>",
               compare([&] { return qtRead(qt6); }, [&] { return Oxa_RecordListCodec::decode(qt6); }));
        const Comparison floor =
            compare([&] { return allocationFloor(ours); }, [&] { return Oxa_RecordListCodec::decode(ours); });
        std::printf("decode against the allocation floor (the strings the decoder makes, and its maps' allocations)\n"
                    "  %-40s %8.2f ms\n  %-40s %8.2f ms  %6.2fx the floor's time\n",
                    "floor", floor.reference, "Oxa_RecordListCodec", floor.ours, 1 / floor.ratio);
    }
    return 0;
}
