/*
 * Builds a reference wrapper and its two implementation records in one shared allocation, and
 * hands out a pointer to the wrapper that keeps the whole block alive. The constructor passes the
 * node record to the base class, which reads the identifier, and stores the typed handle in its
 * own record.
 */
#include "playlist/CppPlaylistPlaylistReference.h"

#include "playlist/CppPlaylistNode_p.h"
#include "playlist/CppPlaylistNodeType.h"

#include <boost/make_shared.hpp>

namespace pelk::oxa::ui::playlist {

namespace pl = com::pelk::automation::news::framework::playlist;

struct CppPlaylistPlaylistReference::Impl
{
    pl::IPlaylistReference reference;
};

struct CppPlaylistPlaylistReference::Block
{
    explicit Block(const pl::IPlaylistReference& reference) : wrapper(impl, node, reference) {}

    // Both records stand before the wrapper because members are constructed in this order and the
    // wrapper's constructor writes into them.
    CppPlaylistNode::Impl node;
    Impl impl;
    CppPlaylistPlaylistReference wrapper; // destroyed first
};

CppPlaylistPlaylistReference::CppPlaylistPlaylistReference(Impl& impl, CppPlaylistNode::Impl& nodeImpl,
                                                           const pl::IPlaylistReference& reference)
    : CppPlaylistNode(nodeImpl, reference), d(&impl)
{
    d->reference = reference;
}

CppPlaylistPlaylistReference::~CppPlaylistPlaylistReference() = default;

boost::shared_ptr<CppPlaylistPlaylistReference> CppPlaylistPlaylistReference::makePlaylistReference(
    const pl::IPlaylistReference& reference)
{
    const auto block = boost::make_shared<Block>(reference);
    // The aliasing constructor shares the block's count, so the last release destroys all three
    // members.
    return boost::shared_ptr<CppPlaylistPlaylistReference>(block, &block->wrapper);
}

void CppPlaylistPlaylistReference::applyModelChangeEvent(const pl::ModelChangeEvent&) {}

int CppPlaylistPlaylistReference::getPlaylistNodeTypeValue() const
{
    return CppPlaylistNodeType::PLAYLIST_REFERENCE;
}

pl::IPlaylistReference CppPlaylistPlaylistReference::getJavaPlaylistReference() const
{
    return d->reference;
}

} // namespace pelk::oxa::ui::playlist
