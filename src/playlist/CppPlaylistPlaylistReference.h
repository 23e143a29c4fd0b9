#pragma once

#include "playlist/CppPlaylistNode.h"

#include <boost/shared_ptr.hpp>

namespace pelk::oxa::ui::playlist {

/// The wrapper of an embedded playlist reference. It caches nothing beyond the node's identity. Made and shared
/// through the node cache (boost::shared_ptr); GUI thread only.
class OXA_UI_EXPORT CppPlaylistPlaylistReference : public CppPlaylistNode
{
public:
    /// A new wrapper of \a reference, shared.
    static boost::shared_ptr<CppPlaylistPlaylistReference> makePlaylistReference(
        const com::pelk::automation::news::framework::playlist::IPlaylistReference& reference);
    ~CppPlaylistPlaylistReference() override;

    /// Nothing is cached, so nothing to refresh.
    void applyModelChangeEvent(const com::pelk::automation::news::framework::playlist::ModelChangeEvent& event) override;
    /// CppPlaylistNodeType::PLAYLIST_REFERENCE.
    int getPlaylistNodeTypeValue() const override;

    /// The framework handle the wrapper was made from.
    virtual com::pelk::automation::news::framework::playlist::IPlaylistReference getJavaPlaylistReference() const;

private:
    struct Impl;
    struct Block; // the wrapper and its implementation objects, in one allocation

    CppPlaylistPlaylistReference(Impl& impl, CppPlaylistNode::Impl& nodeImpl,
                                 const com::pelk::automation::news::framework::playlist::IPlaylistReference& reference);

    Impl* const d;
};

} // namespace pelk::oxa::ui::playlist
