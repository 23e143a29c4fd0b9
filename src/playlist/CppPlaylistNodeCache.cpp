#include "playlist/CppPlaylistNodeCache.h"

#include "playlist/CppPlaylistItem.h"
#include "playlist/CppPlaylistNodeType.h"
#include "playlist/CppPlaylistPlaylistReference.h"
#include "playlist/CppPlaylistStory.h"

#include <memory_resource>
#include <unordered_map>

namespace pelk::oxa::ui::playlist {

namespace pl = com::pelk::automation::news::framework::playlist;

class CppPlaylistNodeCache::Impl : public com_pelk_automation_news_framework_playlist_IPlaylistNodeLocalIndexListenerCB
{
public:
    explicit Impl(const pl::PlaylistNodeLocalIndex& i) : index(i) {}

    void keysInvalidated(const int* keys, int count) override
    {
        for (int i = 0; i < count; ++i)
            entries.erase(keys[i]);
    }

    boost::shared_ptr<CppPlaylistNode> make(const pl::IPlaylistNode& node)
    {
        switch (node.getPlaylistNodeTypeValue()) {
        case CppPlaylistNodeType::ITEM:
            return CppPlaylistItem::makeItem(pl::IItem::dyna_cast(node));
        case CppPlaylistNodeType::STORY:
            return CppPlaylistStory::makeStory(pl::IStory::dyna_cast(node));
        case CppPlaylistNodeType::PLAYLIST_REFERENCE:
            return CppPlaylistPlaylistReference::makePlaylistReference(pl::IPlaylistReference::dyna_cast(node));
        default:
            return {};
        }
    }

    pl::PlaylistNodeLocalIndex index;
    // A repaint asks for every visible row. The entries' nodes come from a pool of their own: one
    // allocation each from the heap would cost half as much again as the node.
    std::pmr::unsynchronized_pool_resource pool;
    std::pmr::unordered_map<int, boost::shared_ptr<CppPlaylistNode>> entries{&pool};
};

CppPlaylistNodeCache::CppPlaylistNodeCache(const pl::PlaylistNodeLocalIndex& index)
    : d(std::make_unique<Impl>(index))
{
    d->index.addPlaylistNodeLocalIndexListener(d.get());
}

CppPlaylistNodeCache::~CppPlaylistNodeCache()
{
    // No callback may arrive while the entries go away.
    d->xmog_disable();
    d->index.removePlaylistNodeLocalIndexListener(d.get());
    d.reset();
}

boost::shared_ptr<CppPlaylistNode> CppPlaylistNodeCache::getCppPlaylistNode(int key)
{
    const auto found = d->entries.find(key);
    if (found != d->entries.end())
        return found->second;
    const pl::IPlaylistNode node = d->index.getNode(key);
    if (node == xmog_null)
        return {};
    auto wrapper = d->make(node);
    if (wrapper)
        d->entries.emplace(key, wrapper);
    return wrapper;
}

boost::shared_ptr<CppPlaylistNode> CppPlaylistNodeCache::getCppPlaylistNode(const pl::IPlaylistNode& node)
{
    const java::lang::Integer key = d->index.getKey(node);
    if (key == xmog_null || key.intValue() == pl::PlaylistNodeLocalIndex::NULL_KEY)
        return {};
    return getCppPlaylistNode(key.intValue());
}

void CppPlaylistNodeCache::clear()
{
    d->entries.clear();
}

} // namespace pelk::oxa::ui::playlist
