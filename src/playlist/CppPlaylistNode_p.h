#pragma once
// The implementation object of every node wrapper, for the wrappers' make functions, which place it in
// the same allocation as the wrapper.

#include "playlist/CppPlaylistNode.h"

namespace pelk::oxa::ui::playlist {

struct CppPlaylistNode::Impl
{
    com::pelk::automation::news::framework::playlist::IPlaylistNode node;
    CppAutomationID id;
};

} // namespace pelk::oxa::ui::playlist
