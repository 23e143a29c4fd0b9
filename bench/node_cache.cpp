// The node cache over a playlist of items (100,000 by default, in stories of 100): the memory each cached
// item holds, and the cost of a lookup of a cached key.
//   bench_node_cache [items] [rounds]
// Memory is what the heap gives back when the cache is destroyed (nothing else holds the wrappers), so
// the framework's own allocations while the wrappers read their values are not counted.
// Lookups: every key in key order, every key in a shuffled order, and a repaint (the same 50 visible
// rows asked for again and again); each the median of the rounds, per lookup.

#include "playlist/CppPlaylistNodeCache.h"

#include "pelk/sim/PlaylistSim.h"

#include <QElapsedTimer>

#include <malloc.h>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace pelk::oxa::ui::playlist;
using pelk::sim::Playlists;
namespace pl = com::pelk::automation::news::framework::playlist;
namespace tc = com::pelk::workgroup::media::timecode;

namespace {

std::size_t heapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

template <typename Run>
double medianNsPer(int rounds, std::size_t lookups, Run run)
{
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer clock;
        clock.start();
        run();
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / static_cast<double>(lookups));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int items = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;

    const auto group = Playlists::addChannelGroup("Studio 1", false);
    const pl::IPlaylist playlist = Playlists::createPlaylist({});
    std::vector<pl::IPlaylistNode> nodes;
    nodes.reserve(static_cast<std::size_t>(items));
    pl::IStory story;
    for (int i = 0; i < items; ++i) {
        if (i % 100 == 0) {
            pelk::sim::StoryValues s;
            s.slug = "Story " + std::to_string(i / 100);
            story = Playlists::addStory(playlist, s);
        }
        pelk::sim::ItemValues v;
        v.slug = "Item number " + std::to_string(i);
        v.itemChannel = "VT" + std::to_string(i % 8);
        if (i % 3 == 0)
            v.overrideChannel = "VT" + std::to_string((i + 1) % 8);
        v.objId = "CLIP-" + std::to_string(100000 + i);
        v.loadedObjId = "CLIP-" + std::to_string(100000 + i);
        v.style = "LowerThird";
        v.channelGroupId = group;
        v.edStart = tc::Timecode(i * 3, false, java::lang::String::fromUtf8("25"));
        v.edDur = tc::Timecode(250 + i, false, java::lang::String::fromUtf8("25"));
        v.format = i % 4;
        nodes.push_back(Playlists::addItem(story, v));
    }
    const pl::PlaylistNodeLocalIndex index(playlist);
    std::vector<int> keys;
    keys.reserve(nodes.size());
    for (const auto& node : nodes)
        keys.push_back(index.getKey(node).intValue());

    auto owned = std::make_unique<CppPlaylistNodeCache>(index);
    CppPlaylistNodeCache& cache = *owned;
    QElapsedTimer fill;
    fill.start();
    std::size_t made = 0;
    for (int key : keys)
        made += cache.getCppPlaylistNode(key) ? 1 : 0;
    const double fillNs = static_cast<double>(fill.nsecsElapsed()) / static_cast<double>(keys.size());
    if (made != keys.size()) {
        std::fprintf(stderr, "only %zu of %zu items wrapped\n", made, keys.size());
        return 1;
    }

    std::size_t sink = 0;
    const double inOrder = medianNsPer(rounds, keys.size(), [&] {
        for (int key : keys)
            sink += cache.getCppPlaylistNode(key)->getPlaylistNodeTypeValue() == 0;
    });
    std::vector<int> shuffled = keys;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(42));
    const double random = medianNsPer(rounds, shuffled.size(), [&] {
        for (int key : shuffled)
            sink += cache.getCppPlaylistNode(key)->getPlaylistNodeTypeValue() == 0;
    });
    const std::size_t visible = std::min<std::size_t>(50, keys.size());
    const std::size_t repaints = std::max<std::size_t>(1, 1000000 / visible);
    const std::size_t first = keys.size() / 2 - std::min(keys.size() / 2, visible / 2);
    const double repaint = medianNsPer(rounds, repaints * visible, [&] {
        for (std::size_t p = 0; p < repaints; ++p) {
            for (std::size_t k = first; k < first + visible; ++k)
                sink += cache.getCppPlaylistNode(keys[k])->getPlaylistNodeTypeValue() == 0;
        }
    });

    cache.clear();
    if (cache.getCppPlaylistNode(keys.front()) == nullptr || sink == 0)
        return 1;
    for (int key : keys) // filled again after a clear, as a view does after a reset
        cache.getCppPlaylistNode(key);
    const std::size_t before = heapInUse();
    owned.reset();
    const std::size_t after = heapInUse();

    std::printf("items=%d rounds=%d\n", items, rounds);
    std::printf("  memory held per cached item     %8.0f bytes\n",
                static_cast<double>(before - after) / static_cast<double>(keys.size()));
    std::printf("  first lookup (wraps the node)   %8.0f ns\n", fillNs);
    std::printf("  cached lookup, key order        %8.1f ns\n", inOrder);
    std::printf("  cached lookup, shuffled         %8.1f ns\n", random);
    std::printf("  cached lookup, repaint of %zu    %8.1f ns\n", visible, repaint);
    return 0;
}
