/*
 * Fills the node record that a subclass's make function placed beside the wrapper, then answers
 * the identifier from it, while requests for transient user data go to the framework on each call.
 */
#include "playlist/CppPlaylistNode_p.h"

namespace pelk::oxa::ui::playlist {

namespace pl = com::pelk::automation::news::framework::playlist;

CppPlaylistNode::CppPlaylistNode(Impl& impl, const pl::IPlaylistNode& node) : d(&impl)
{
    // The handle is stored even when null; the identifier then keeps its default value.
    d->node = node;
    if (node != xmog_null)
        d->id = CppAutomationID(node.getID());
}

CppPlaylistNode::~CppPlaylistNode() = default;

const CppAutomationID& CppPlaylistNode::getID() const
{
    return d->id;
}

bool CppPlaylistNode::containsTransientUserDataKey(const java::lang::Object& key) const
{
    return d->node.containsTransientUserDataKey(key);
}

java::lang::Object CppPlaylistNode::getTransientUserData(const java::lang::Object& key) const
{
    return d->node.getTransientUserData(key);
}

const pl::IPlaylistNode& CppPlaylistNode::getJavaNode() const
{
    return d->node;
}

} // namespace pelk::oxa::ui::playlist
