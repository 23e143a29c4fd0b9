// The node cache over the framework's local index.

#include "PlaylistFixture.h"

#include "playlist/CppPlaylistItem.h"
#include "playlist/CppPlaylistNodeCache.h"
#include "playlist/CppPlaylistStory.h"

#include <QtTest>

#include <algorithm>

using namespace pelk::oxa::ui::playlist;
using pelk::sim::Journal;
using pelk::sim::Playlists;
namespace pl = com::pelk::automation::news::framework::playlist;

class tst_CppPlaylistNodeCache : public QObject
{
    Q_OBJECT

private:
    static int keyOf(const pl::PlaylistNodeLocalIndex& index, const pl::IPlaylistNode& node)
    {
        return index.getKey(node).intValue();
    }

private Q_SLOTS:
    void init()
    {
        Playlists::reset();
        Journal::clear();
    }

    void shouldReturnTheSameWrapperForAKey()
    {
        fixture::Rundown rundown;
        const pl::PlaylistNodeLocalIndex index(rundown.playlist);
        CppPlaylistNodeCache cache(index);
        const auto first = cache.getCppPlaylistNode(rundown.items[0]);
        QVERIFY(first);
        QCOMPARE(first.get(), cache.getCppPlaylistNode(keyOf(index, rundown.items[0])).get());
        QVERIFY(boost::dynamic_pointer_cast<CppPlaylistItem>(first));
        QVERIFY(boost::dynamic_pointer_cast<CppPlaylistStory>(cache.getCppPlaylistNode(rundown.stories[1])));
    }

    void shouldRebuildOnlyInvalidatedKeys()
    {
        fixture::Rundown rundown;
        const pl::PlaylistNodeLocalIndex index(rundown.playlist);
        CppPlaylistNodeCache cache(index);
        const auto a = cache.getCppPlaylistNode(rundown.items[0]);
        const auto b = cache.getCppPlaylistNode(rundown.items[1]);
        const int keyA = keyOf(index, rundown.items[0]);

        Playlists::updateItem(rundown.items[0], [](auto& v) { v.slug = "renamed"; });
        Playlists::invalidateKeys(index, {keyA, 9999}); // an unknown key is ignored
        const auto a2 = cache.getCppPlaylistNode(rundown.items[0]);
        QVERIFY(a2 && a2.get() != a.get());
        QCOMPARE(boost::dynamic_pointer_cast<CppPlaylistItem>(a2)->getItemSlug(), QStringLiteral("renamed"));
        QCOMPARE(boost::dynamic_pointer_cast<CppPlaylistItem>(a)->getItemSlug(), QStringLiteral("Item 0.0")); // lives on
        QCOMPARE(cache.getCppPlaylistNode(rundown.items[1]).get(), b.get());

        Playlists::invalidateKeys(index, {}); // count 0 changes nothing
        QCOMPARE(cache.getCppPlaylistNode(rundown.items[1]).get(), b.get());
    }

    // Many entries whose keys spread over more than the cache's table holds, a share of them
    // invalidated: every other key still finds its own wrapper, lent or shared.
    void shouldKeepEveryOtherEntryThroughManyInvalidations_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("cachedEvery"); // which items the cache is asked for
        QTest::addColumn<int>("invalidEvery"); // which of those are then invalidated
        QTest::newRow("dense") << 600 << 1 << 3;
        QTest::newRow("every third, keys past the table") << 3000 << 3 << 7;
        QTest::newRow("sparse") << 2000 << 11 << 2;
        QTest::newRow("every fifth, high keys meeting low ones") << 3000 << 5 << 2;
        QTest::newRow("all invalidated") << 800 << 4 << 1;
        QTest::newRow("half of every other") << 1500 << 2 << 2;
    }

    void shouldKeepEveryOtherEntryThroughManyInvalidations()
    {
        QFETCH(int, items);
        QFETCH(int, cachedEvery);
        QFETCH(int, invalidEvery);
        const pl::IPlaylist playlist = Playlists::createPlaylist({});
        const pl::IStory story = Playlists::addStory(playlist, {});
        std::vector<pl::IItem> nodes;
        for (int i = 0; i < items; ++i)
            nodes.push_back(Playlists::addItem(story, {}));
        const pl::PlaylistNodeLocalIndex index(playlist);
        std::vector<int> keys;
        for (const auto& node : nodes)
            keys.push_back(keyOf(index, node)); // every node has a key, cached or not
        CppPlaylistNodeCache cache(index);
        std::vector<std::pair<int, boost::shared_ptr<CppPlaylistNode>>> held;
        for (int i = 0; i < items; i += cachedEvery)
            held.emplace_back(keys[std::size_t(i)], cache.getCppPlaylistNode(keys[std::size_t(i)]));
        std::vector<int> invalid;
        for (std::size_t h = 0; h < held.size(); h += std::size_t(invalidEvery))
            invalid.push_back(held[h].first);
        Playlists::invalidateKeys(index, invalid);
        for (std::size_t h = 0; h < held.size(); ++h) {
            const auto& [key, wrapper] = held[h];
            QVERIFY(wrapper);
            const bool invalidated = h % std::size_t(invalidEvery) == 0;
            CppPlaylistNode* lent = cache.getBorrowedCppPlaylistNode(key);
            const auto shared = cache.getCppPlaylistNode(key);
            QCOMPARE(lent, shared.get());
            QVERIFY2((shared.get() == wrapper.get()) != invalidated, qPrintable(QString::number(key)));
            // The index knows an invalidated key no more: nothing may answer for it.
            QVERIFY2(!invalidated || !shared, qPrintable(QString::number(key)));
        }
        QVERIFY(!cache.getBorrowedCppPlaylistNode(pl::PlaylistNodeLocalIndex::NULL_KEY));
    }

    // Wrappers asked for again and again while the table grows under them (a view that scrolls
    // into rows not asked for before) are still found, lent and shared alike.
    void shouldFindEarlierWrappersWhileTheTableGrows()
    {
        const pl::IPlaylist playlist = Playlists::createPlaylist({});
        const pl::IStory story = Playlists::addStory(playlist, {});
        std::vector<int> keys;
        const pl::PlaylistNodeLocalIndex index(playlist);
        for (int i = 0; i < 3000; ++i)
            keys.push_back(keyOf(index, Playlists::addItem(story, {})));
        CppPlaylistNodeCache cache(index);
        std::vector<boost::shared_ptr<CppPlaylistNode>> first;
        for (std::size_t i = 0; i < 40; ++i)
            first.push_back(cache.getCppPlaylistNode(keys[i]));
        for (std::size_t i = 40; i < keys.size(); ++i) {
            QVERIFY(cache.getBorrowedCppPlaylistNode(keys[i]));
            const std::size_t again = i % 40;
            QCOMPARE(cache.getBorrowedCppPlaylistNode(keys[again]), first[again].get());
            QCOMPARE(cache.getCppPlaylistNode(keys[again]).get(), first[again].get());
        }
    }

    // Keys above the table's size land on each other's places, so that an invalidation moves others
    // along: one at a time, and every key left still finds its own wrapper right after.
    void shouldFindEveryWrapperAfterEachInvalidation()
    {
        const pl::IPlaylist playlist = Playlists::createPlaylist({});
        const pl::IStory story = Playlists::addStory(playlist, {});
        const pl::PlaylistNodeLocalIndex index(playlist);
        std::vector<int> keys;
        for (int i = 0; i < 3000; ++i)
            keys.push_back(keyOf(index, Playlists::addItem(story, {})));
        CppPlaylistNodeCache cache(index);
        std::vector<std::pair<int, boost::shared_ptr<CppPlaylistNode>>> held;
        for (std::size_t i = 1500; i < keys.size(); i += 3)
            held.emplace_back(keys[i], cache.getCppPlaylistNode(keys[i]));
        for (int round = 0; round < 150; ++round) {
            const std::size_t gone = (std::size_t(round) * 7919) % held.size();
            Playlists::invalidateKeys(index, {held[gone].first});
            QVERIFY(!cache.getBorrowedCppPlaylistNode(held[gone].first));
            held.erase(held.begin() + long(gone));
            // Against the order of the last pass: the keys it asked for last are asked for first.
            std::reverse(held.begin(), held.end());
            for (const auto& [key, wrapper] : held) {
                QCOMPARE(cache.getBorrowedCppPlaylistNode(key), wrapper.get());
                QCOMPARE(cache.getCppPlaylistNode(key).get(), wrapper.get());
            }
        }
    }

    // After clear() every key gets a new wrapper, also one asked for just before.
    void shouldMakeNewWrappersAfterAClear()
    {
        fixture::Rundown rundown;
        const pl::PlaylistNodeLocalIndex index(rundown.playlist);
        CppPlaylistNodeCache cache(index);
        const int key = keyOf(index, rundown.items[1]);
        const auto before = cache.getCppPlaylistNode(key);
        QVERIFY(before);
        cache.clear();
        QVERIFY(cache.getBorrowedCppPlaylistNode(key) != before.get());
        QVERIFY(cache.getCppPlaylistNode(key) && cache.getCppPlaylistNode(key).get() != before.get());
    }

    void shouldForgetRemovedNodes()
    {
        fixture::Rundown rundown;
        const pl::PlaylistNodeLocalIndex index(rundown.playlist);
        CppPlaylistNodeCache cache(index);
        const int key = keyOf(index, rundown.items[2]);
        QVERIFY(cache.getCppPlaylistNode(key));
        Playlists::removeNode(rundown.stories[1]);
        QVERIFY(!cache.getCppPlaylistNode(key));
        QVERIFY(!cache.getCppPlaylistNode(rundown.items[2])); // now outside the playlist: NULL_KEY
    }

    void shouldNotStoreWhatItCannotWrap()
    {
        fixture::Rundown rundown;
        const pl::PlaylistNodeLocalIndex index(rundown.playlist);
        CppPlaylistNodeCache cache(index);
        // The playlist itself has a key, but no wrapper, every time.
        const int playlistKey = keyOf(index, rundown.playlist);
        QVERIFY(playlistKey != pl::PlaylistNodeLocalIndex::NULL_KEY);
        QVERIFY(!cache.getCppPlaylistNode(playlistKey));
        QVERIFY(!cache.getCppPlaylistNode(playlistKey));
        // A node of another playlist, a null node, a key never handed out.
        fixture::Rundown other;
        QCOMPARE(keyOf(index, other.items[0]), pl::PlaylistNodeLocalIndex::NULL_KEY);
        QVERIFY(!cache.getCppPlaylistNode(other.items[0]));
        QVERIFY(!cache.getCppPlaylistNode(pl::IPlaylistNode()));
        QVERIFY(!cache.getCppPlaylistNode(4242));
    }

    void shouldDropEntriesOnClear()
    {
        fixture::Rundown rundown;
        const pl::PlaylistNodeLocalIndex index(rundown.playlist);
        CppPlaylistNodeCache cache(index);
        const auto a = cache.getCppPlaylistNode(rundown.items[0]);
        cache.clear();
        const auto again = cache.getCppPlaylistNode(rundown.items[0]);
        QVERIFY(again.get() != a.get());
    }

    void shouldKeepWrappersAliveAfterTheCacheIsGone()
    {
        // A wrapper and its implementation share one allocation, owned by whoever holds the wrapper.
        fixture::Rundown rundown;
        const pl::PlaylistNodeLocalIndex index(rundown.playlist);
        boost::shared_ptr<CppPlaylistNode> item, story;
        {
            CppPlaylistNodeCache cache(index);
            item = cache.getCppPlaylistNode(rundown.items[0]);
            story = cache.getCppPlaylistNode(rundown.stories[0]);
        }
        QCOMPARE(item.use_count(), 1L);
        QCOMPARE(boost::dynamic_pointer_cast<CppPlaylistItem>(item)->getItemSlug(), QStringLiteral("Item 0.0"));
        QVERIFY(boost::dynamic_pointer_cast<CppPlaylistStory>(story)->getJavaStory().equals(rundown.stories[0]));
        QVERIFY(item->getID() == CppAutomationID(rundown.items[0].getID()));
    }

    void shouldDisableCallbackBeforeUnregistering()
    {
        fixture::Rundown rundown;
        const pl::PlaylistNodeLocalIndex index(rundown.playlist);
        {
            CppPlaylistNodeCache cache(index);
            cache.getCppPlaylistNode(rundown.items[0]);
        }
        const auto entries = Journal::entries("index");
        QCOMPARE(QString::fromStdString(entries.back()), QStringLiteral("listener removed")); // not "while enabled"
        Playlists::invalidateKeys(index, {1}); // nobody listens any more
    }
};

QTEST_MAIN(tst_CppPlaylistNodeCache)
#include "tst_CppPlaylistNodeCache.moc"
