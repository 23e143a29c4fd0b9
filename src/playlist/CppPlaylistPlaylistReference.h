#pragma once

#include "playlist/CppPlaylistNode.h"

#include <boost/shared_ptr.hpp>

namespace pelk::oxa::ui::playlist {

/// The wrapper of an embedded playlist reference. It caches nothing beyond the node's identity. Made and shared
/// through the node cache (boost::shared_ptr); GUI thread only.
class OXA_UI_EXPORT CppPlaylistPlaylistReference : public CppPlaylistNode
{
public:
    static boost::shared_ptr<CppPlaylistPlaylistReference> makePlaylistReference(
        const com::pelk::automation::news::framework::playlist::IPlaylistReference& reference);
    ~CppPlaylistPlaylistReference() override;

    void applyModelChangeEvent(const com::pelk::automation::news::framework::playlist::ModelChangeEvent& event) override;
    int getPlaylistNodeTypeValue() const override;

    virtual com::pelk::automation::news::framework::playlist::IPlaylistReference getJavaPlaylistReference() const;

private:
    struct Impl;
    struct Block; // the wrapper and its implementation objects, in one allocation

    CppPlaylistPlaylistReference(Impl& impl, CppPlaylistNode::Impl& nodeImpl,
                                 const com::pelk::automation::news::framework::playlist::IPlaylistReference& reference);

    Impl* const d;
};

} // namespace pelk::oxa::ui::playlist
