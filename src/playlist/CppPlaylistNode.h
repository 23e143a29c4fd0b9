#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "playlist/CppAutomationID.h"

#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"

namespace com::pelk::automation::news::framework::playlist {
class ModelChangeEvent;
}

namespace pelk::oxa::ui::playlist {

/// A cached wrapper of one framework playlist node. Values are read once and refreshed only by the
/// model changes its owner applies. Shared through boost::shared_ptr, never copied.
class OXA_UI_EXPORT CppPlaylistNode
{
public:
    virtual ~CppPlaylistNode();
    CppPlaylistNode(const CppPlaylistNode&) = delete;
    CppPlaylistNode& operator=(const CppPlaylistNode&) = delete;

    /// Refreshes the cached values the event names (and only those); events of other kinds are ignored.
    /// GUI thread, where the node cache's owner applies the framework's changes.
    virtual void applyModelChangeEvent(const com::pelk::automation::news::framework::playlist::ModelChangeEvent& event) = 0;
    /// The node's identifier, read once at construction.
    virtual const CppAutomationID& getID() const;
    /// 0 item, 1 story, 2 playlist reference: the framework's node type numbers.
    virtual int getPlaylistNodeTypeValue() const = 0;
    /// Whether the framework node holds data under \a key (not cached: asked every time).
    virtual bool containsTransientUserDataKey(const java::lang::Object& key) const;
    /// The framework node's data under \a key; null when none (not cached).
    virtual java::lang::Object getTransientUserData(const java::lang::Object& key) const;

protected:
    struct Impl; // the node and its identifier (CppPlaylistNode_p.h)

    /// A wrapper is made in one allocation with its implementation objects (a cache holds thousands):
    /// the subclass's make function keeps impl beside the wrapper for as long as the wrapper lives.
    CppPlaylistNode(Impl& impl, const com::pelk::automation::news::framework::playlist::IPlaylistNode& node);
    /// The wrapped framework node, for subclasses' reads.
    const com::pelk::automation::news::framework::playlist::IPlaylistNode& getJavaNode() const;

private:
    Impl* const d;
};

} // namespace pelk::oxa::ui::playlist
