#pragma once
// Where the framework's objects tell the station store of a change. Each call is cheap and does
// nothing while no store is open; it is made under the lock of the change it reports (the ModelLock
// for nodes, channel groups and settings, the inventory's own lock for media), after the change.

#include "detail/framework.h"
#include "pelk/sim/InventorySim.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace xmog_detail::station_store {

extern std::atomic<bool> g_recording;
bool quietOnThisThread();

inline bool recording()
{
    return g_recording.load(std::memory_order_relaxed) && !quietOnThisThread();
}

// A node or playlist was made, changed or taken out of the model: the store writes it as it is when
// it commits, or deletes it (with what it holds) when it is no longer in the model then.
void nodeChanged(const std::shared_ptr<NodeBody>& node);
// A node was put into the model at index among its siblings (a playlist: among the playlists).
void nodeInserted(const std::shared_ptr<NodeBody>& node, int index);
// The channel groups, or what a group holds, changed.
void groupsChanged();
// The channel devices, GPO names, inventory groups or playlist controller settings changed.
void configChanged();
// A media object was added or changed (values), or removed (null values).
void mediaChanged(const std::string& objectId, const pelk::sim::MediaValues* values);

// Field changes the playout makes: the station's live state, not its records.
inline bool isPlayoutField(int field)
{
    return field == 0 || field == 68 || field == 69 || field == 514 || field == 516 || field == 521;
}

} // namespace xmog_detail::station_store
