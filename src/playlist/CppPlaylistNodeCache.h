#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "playlist/CppPlaylistNode.h"

#include "com/pelk/automation/news/framework/playlist/PlaylistNodeLocalIndex.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace pelk::oxa::ui::playlist {

/// One wrapper per local-index key of a playlist, made on first request and forgotten when the index
/// reports the key invalid. GUI thread only: the index's callback must arrive there too.
class OXA_UI_EXPORT CppPlaylistNodeCache
{
public:
    /// Registers with \a index to hear which keys become invalid; unregisters on destruction.
    explicit CppPlaylistNodeCache(const com::pelk::automation::news::framework::playlist::PlaylistNodeLocalIndex& index);
    virtual ~CppPlaylistNodeCache();
    CppPlaylistNodeCache(const CppPlaylistNodeCache&) = delete;
    CppPlaylistNodeCache& operator=(const CppPlaylistNodeCache&) = delete;

    /// Empty when the key names no node, or a node that is neither item, story nor reference.
    boost::shared_ptr<CppPlaylistNode> getCppPlaylistNode(int key)
    {
        const Recent& recent = m_recent[static_cast<unsigned>(key) % kRecent];
        return recent.node && recent.key == key ? *recent.node : shareFromTable(key);
    }
    /// The wrapper of \a node, looked up by the node's local-index key; empty for a null node or as above.
    boost::shared_ptr<CppPlaylistNode> getCppPlaylistNode(
        const com::pelk::automation::news::framework::playlist::IPlaylistNode& node);
    /// As getCppPlaylistNode(key), lent rather than shared: the wrapper stays valid while the cache
    /// holds it, until clear() or the index invalidates the key. For a caller that reads it at once
    /// (a repaint), without the cost of sharing the ownership; null where the other gives empty.
    CppPlaylistNode* getBorrowedCppPlaylistNode(int key)
    {
        const Recent& recent = m_recent[static_cast<unsigned>(key) % kRecent];
        return recent.node && recent.key == key ? recent.node->get() : lendFromTable(key);
    }
    /// Forgets every wrapper; those shared elsewhere live on, but are refreshed by nobody.
    void clear();

    class Impl;

private:
    // The entries of the latest lookups, one per low bits of the key: a repaint asks for the same rows
    // again and again, and finds them here without a call into the library. Points into the table;
    // forgotten whenever entries move or go.
    struct Recent
    {
        int key = 0;
        const boost::shared_ptr<CppPlaylistNode>* node = nullptr;
    };
    static constexpr unsigned kRecent = 128;

    boost::shared_ptr<CppPlaylistNode> shareFromTable(int key);
    CppPlaylistNode* lendFromTable(int key);
    void forgetRecent();

    Recent m_recent[kRecent];
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::playlist
