#include "playlist/CppPlaylistNodeCache.h"

#include "playlist/CppPlaylistItem.h"
#include "playlist/CppPlaylistNodeType.h"
#include "playlist/CppPlaylistPlaylistReference.h"
#include "playlist/CppPlaylistStory.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace pelk::oxa::ui::playlist {

namespace pl = com::pelk::automation::news::framework::playlist;

namespace {

// The entries in one flat table: open addressing with linear probing, at most half full. A repaint
// asks for the same few dozen keys again and again, a scroll or a reset for all of them in a new
// order; a flat table answers both from one or two cache lines, where a chained map walks a node per
// entry. Keys of a local index are handed out in sequence: their low bits pick the slot, so keys
// asked for in order sit side by side; the high bits are mixed in, so keys that differ only there
// still spread.
class NodeTable
{
public:
    NodeTable() { resize(16); }

    boost::shared_ptr<CppPlaylistNode>* find(int key)
    {
        for (std::size_t i = home(key);; i = (i + 1) & m_mask) {
            Slot& slot = m_slots[i];
            if (!slot.node)
                return nullptr;
            if (slot.key == key)
                return &slot.node;
        }
    }

    // The key must not be in the table; the node must not be null. Other entries stay where they are,
    // unless @p moved says the table grew.
    boost::shared_ptr<CppPlaylistNode>& insert(int key, boost::shared_ptr<CppPlaylistNode> node, bool* moved)
    {
        *moved = 2 * (m_count + 1) > m_slots.size();
        if (*moved)
            resize(2 * m_slots.size());
        ++m_count;
        return place(key, std::move(node));
    }

    void erase(int key)
    {
        std::size_t hole = home(key);
        while (m_slots[hole].node && m_slots[hole].key != key)
            hole = (hole + 1) & m_mask;
        if (!m_slots[hole].node)
            return;
        // Close the gap: a later entry of the run moves back when its home is not between the hole
        // and where it sits, so every entry stays reachable from its home.
        for (std::size_t next = (hole + 1) & m_mask; m_slots[next].node; next = (next + 1) & m_mask) {
            const std::size_t at = home(m_slots[next].key);
            const bool homeBetween = hole <= next ? (hole < at && at <= next) : (hole < at || at <= next);
            if (!homeBetween) {
                m_slots[hole] = std::move(m_slots[next]);
                hole = next;
            }
        }
        m_slots[hole].node.reset();
        --m_count;
    }

    void clear()
    {
        for (Slot& slot : m_slots)
            slot.node.reset();
        m_count = 0;
    }

private:
    struct Slot
    {
        int key = 0;
        boost::shared_ptr<CppPlaylistNode> node; // null: the slot is free
    };

    std::size_t home(int key) const
    {
        const auto k = static_cast<std::uint32_t>(key);
        return (k + (k >> m_bits) * 0x9E3779B1u) & m_mask;
    }

    boost::shared_ptr<CppPlaylistNode>& place(int key, boost::shared_ptr<CppPlaylistNode> node)
    {
        std::size_t i = home(key);
        while (m_slots[i].node)
            i = (i + 1) & m_mask;
        m_slots[i].key = key;
        m_slots[i].node = std::move(node);
        return m_slots[i].node;
    }

    void resize(std::size_t capacity)
    {
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(capacity));
        m_mask = capacity - 1;
        m_bits = 0;
        while ((std::size_t(1) << m_bits) < capacity)
            ++m_bits;
        for (Slot& slot : old) {
            if (slot.node)
                place(slot.key, std::move(slot.node));
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
    std::size_t m_mask = 0;
    unsigned m_bits = 0; // log2 of the capacity; below 32 for any table that fits in memory
};

} // namespace

class CppPlaylistNodeCache::Impl : public com_pelk_automation_news_framework_playlist_IPlaylistNodeLocalIndexListenerCB
{
public:
    Impl(CppPlaylistNodeCache* owner, const pl::PlaylistNodeLocalIndex& i) : q(owner), index(i) {}

    void keysInvalidated(const int* keys, int count) override
    {
        if (count <= 0)
            return;
        // Erasing moves later entries of a run back.
        q->forgetRecent();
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

    // The entry of the key, made on first request and noted as the latest of its low bits; null when
    // no wrapper can be made.
    boost::shared_ptr<CppPlaylistNode>* entry(int key)
    {
        boost::shared_ptr<CppPlaylistNode>* found = entries.find(key);
        if (!found) {
            const pl::IPlaylistNode node = index.getNode(key);
            if (node == xmog_null)
                return nullptr;
            auto wrapper = make(node);
            if (!wrapper)
                return nullptr;
            bool moved = false;
            found = &entries.insert(key, std::move(wrapper), &moved);
            if (moved)
                q->forgetRecent();
        }
        q->m_recent[static_cast<unsigned>(key) % kRecent] = {key, found};
        return found;
    }

    CppPlaylistNodeCache* const q;
    pl::PlaylistNodeLocalIndex index;
    NodeTable entries;
};

CppPlaylistNodeCache::CppPlaylistNodeCache(const pl::PlaylistNodeLocalIndex& index)
    : d(std::make_unique<Impl>(this, index))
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

boost::shared_ptr<CppPlaylistNode> CppPlaylistNodeCache::shareFromTable(int key)
{
    const auto* found = d->entry(key);
    return found ? *found : boost::shared_ptr<CppPlaylistNode>();
}

CppPlaylistNode* CppPlaylistNodeCache::lendFromTable(int key)
{
    const auto* found = d->entry(key);
    return found ? found->get() : nullptr;
}

void CppPlaylistNodeCache::forgetRecent()
{
    for (Recent& recent : m_recent)
        recent = Recent();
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
    forgetRecent();
    d->entries.clear();
}

} // namespace pelk::oxa::ui::playlist
