// The node cache over a playlist of items (100,000 by default, in stories of 100): the memory each cached
// item holds, and the cost of a lookup of a cached key.
//   bench_node_cache [items] [rounds]
// Memory is what the heap gives back when the cache is destroyed (nothing else holds the wrappers), so
// the framework's own allocations while the wrappers read their values are not counted.
// Lookups: every key in key order, every key in a shuffled order, and a repaint (the same 50 visible
// rows asked for again and again); each the median of the rounds, per lookup. Beside the cache, in the
// same rounds and interleaved with it: what a Qt developer would write instead, a QHash<int,
// boost::shared_ptr> of the same wrappers (value(), which shares, like the cache's getCppPlaylistNode;
// constFind(), which lends, like getBorrowedCppPlaylistNode), and the floor, a plain vector indexed by
// key, which does no lookup at all.

#include "playlist/CppPlaylistNodeCache.h"

#include "pelk/sim/PlaylistSim.h"

#include <QElapsedTimer>
#include <QHash>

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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename Run>
double nsPer(std::size_t lookups, Run run)
{
    QElapsedTimer clock;
    clock.start();
    run();
    return static_cast<double>(clock.nsecsElapsed()) / static_cast<double>(lookups);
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

    // The anchors hold the very wrappers the cache made.
    QHash<int, boost::shared_ptr<CppPlaylistNode>> hash;
    int maxKey = 0;
    for (int key : keys) {
        hash.insert(key, cache.getCppPlaylistNode(key));
        maxKey = std::max(maxKey, key);
    }
    std::vector<CppPlaylistNode*> floor(static_cast<std::size_t>(maxKey) + 1, nullptr);
    for (int key : keys)
        floor[static_cast<std::size_t>(key)] = cache.getBorrowedCppPlaylistNode(key);

    std::size_t sink = 0;
    std::vector<int> shuffled = keys;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(42));
    const std::size_t visible = std::min<std::size_t>(50, keys.size());
    const std::size_t repaints = std::max<std::size_t>(1, 1000000 / visible);
    const std::size_t first = keys.size() / 2 - std::min(keys.size() / 2, visible / 2);
    std::vector<int> repaint;
    for (std::size_t p = 0; p < repaints; ++p)
        repaint.insert(repaint.end(), keys.begin() + long(first), keys.begin() + long(first + visible));

    enum Way { Shared, QHashValue, Lent, QHashFind, Floor, Ways };
    const char* const wayNames[Ways] = {"cache, shared", "QHash value()", "cache, lent", "QHash constFind()",
                                        "floor (vector)"};
    const auto pass = [&](Way way, const std::vector<int>& order) {
        return nsPer(order.size(), [&] {
            switch (way) {
            case Shared:
                for (int key : order)
                    sink += cache.getCppPlaylistNode(key)->getPlaylistNodeTypeValue() == 0;
                break;
            case QHashValue:
                for (int key : order)
                    sink += hash.value(key)->getPlaylistNodeTypeValue() == 0;
                break;
            case Lent:
                for (int key : order)
                    sink += cache.getBorrowedCppPlaylistNode(key)->getPlaylistNodeTypeValue() == 0;
                break;
            case QHashFind:
                for (int key : order)
                    sink += (*hash.constFind(key))->getPlaylistNodeTypeValue() == 0;
                break;
            default:
                for (int key : order)
                    sink += floor[static_cast<std::size_t>(key)]->getPlaylistNodeTypeValue() == 0;
                break;
            }
        });
    };
    const std::vector<int>* orders[] = {&keys, &shuffled, &repaint};
    const char* const orderNames[] = {"key order", "shuffled", "repaint of 50"};
    double result[3][Ways];
    for (int o = 0; o < 3; ++o) {
        std::vector<double> times[Ways];
        for (int r = 0; r < rounds; ++r) {
            // Interleaved, and each round in another order of the ways, so none always runs first.
            for (int w = 0; w < Ways; ++w) {
                const Way way = Way((w + r) % Ways);
                times[way].push_back(pass(way, *orders[o]));
            }
        }
        for (int w = 0; w < Ways; ++w)
            result[o][w] = median(times[w]);
    }

    hash.clear();
    floor.clear();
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
    std::printf("  cached lookup, ns per lookup (median of %d interleaved rounds):\n", rounds);
    std::printf("  %-16s", "");
    for (const char* name : wayNames)
        std::printf(" %18s", name);
    std::printf("\n");
    for (int o = 0; o < 3; ++o) {
        std::printf("  %-16s", orderNames[o]);
        for (int w = 0; w < Ways; ++w)
            std::printf(" %18.1f", result[o][w]);
        std::printf("\n");
    }
    for (int o = 0; o < 3; ++o)
        std::printf("  %-16s shared %.2fx QHash value(), lent %.2fx QHash constFind(), lent %.2fx the floor\n",
                    orderNames[o], result[o][Shared] / result[o][QHashValue], result[o][Lent] / result[o][QHashFind],
                    result[o][Lent] / result[o][Floor]);
    return 0;
}
