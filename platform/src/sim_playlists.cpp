// The simulation controls of the playlist model: playlists, nodes, channel groups, settings and rejections.

#include "detail/framework.h"
#include "pelk/sim/PlaylistSim.h"
#include "store/hooks.h"

#include <algorithm>
#include <mutex>
#include <vector>

using namespace xmog_detail;

namespace pelk::sim {

namespace {

// Builds and edits the tree of playlists, stories, items and references in the shared model, and
// hands out handles that share the stored bodies. Inserting and removing a node change the child
// list and the parent link together, then tell the station store and the listeners. Value edits
// come in two kinds: the update methods tell only the store, while the change methods report one
// field by number. Removing a node also clears its subtree from the indexes of its playlist.
// Channel groups, controller settings and planned rejections live in the same model under the same
// mutex.
void collectSubtree(const std::shared_ptr<NodeBody>& node, std::vector<const NodeBody*>& out)
{
    out.push_back(node.get());
    for (const auto& c : node->children)
        collectSubtree(c, out);
}

} // namespace

pl::IPlaylist Playlists::createPlaylist(const PlaylistValues& values)
{
    auto body = std::make_shared<PlaylistBody>(fw::AutomationID::generate(), values);
    auto& m = model();
    std::lock_guard<std::recursive_mutex> lock(m.mutex);
    m.playlists.push_back(body);
    // The new playlist was appended, so its position is the new size less one.
    station_store::nodeInserted(body, static_cast<int>(m.playlists.size()) - 1);
    return pl::IPlaylist(adopt, body);
}

namespace {
// Inserts the child as the framework does, and tells the playlist's listeners where it went.
void attach(const pl::IPlaylistNode& parent, const std::shared_ptr<NodeBody>& child, int index)
{
    auto parentBody = sharedBodyOf<NodeBody>(parent);
    if (!parentBody)
        throwNullPointer("parent");
    const ModelLock lock;
    // The parent link is weak while the child list owns its nodes, so the two do not keep each
    // other alive.
    child->parent = parentBody;
    auto& children = parentBody->children;
    // A negative index or one past the end means append. It is rewritten to the real position,
    // because the store and the listeners are given it too: with 3 children, -1 and 9 both become
    // 3.
    if (index < 0 || static_cast<std::size_t>(index) > children.size())
        index = static_cast<int>(children.size());
    children.insert(children.begin() + index, child);
    station_store::nodeInserted(child, index);
    reportChange(parentBody, pl::ModelInsertChange(parent, index));
}
} // namespace

pl::IStory Playlists::addStory(const pl::IPlaylistNode& parent, const StoryValues& values, int index)
{
    auto body = std::make_shared<StoryBody>(fw::AutomationID::generate(), values);
    attach(parent, body, index);
    return pl::IStory(adopt, body);
}

pl::IItem Playlists::addItem(const pl::IPlaylistNode& parent, const ItemValues& values, int index)
{
    auto body = std::make_shared<ItemBody>(fw::AutomationID::generate(), values);
    attach(parent, body, index);
    return pl::IItem(adopt, body);
}

// The reference is appended as the last child. A null playlist throws before any node is made.
pl::IPlaylistReference Playlists::addReference(const pl::IPlaylist& parent, const pl::IPlaylist& referenced)
{
    auto ref = sharedBodyOf<PlaylistBody>(referenced);
    if (!ref)
        throwNullPointer("referenced playlist");
    auto body = std::make_shared<ReferenceBody>(fw::AutomationID::generate(), ref);
    attach(parent, body, -1);
    return pl::IPlaylistReference(adopt, body);
}

// Works in two stages, first the tree under the model lock, then each index under its own mutex. A
// null handle is ignored.
void Playlists::removeNode(const pl::IPlaylistNode& node)
{
    auto body = sharedBodyOf<NodeBody>(node);
    if (!body)
        return;
    std::shared_ptr<NodeBody> root;
    std::vector<const NodeBody*> removed;
    {
        const ModelLock lock;
        // Root and subtree are collected before the node is detached; afterwards the way up to its
        // playlist is gone and the matching indexes could not be found.
        root = rootOf(body);
        collectSubtree(body, removed);
        if (auto parent = body->parent.lock()) {
            auto& siblings = parent->children;
            const auto it = std::find(siblings.begin(), siblings.end(), body);
            if (it != siblings.end()) {
                // Taken before the erase, which invalidates the iterator; listeners get the
                // position the node had.
                const int index = static_cast<int>(it - siblings.begin());
                siblings.erase(it);
                reportChange(parent, pl::ModelDeleteChange(pl::IPlaylistNode(adopt, parent), index));
            }
        }
        body->parent.reset();
        station_store::nodeChanged(body);
    }

    // Strong pointers are gathered under the model's mutex and used after its release. They keep
    // the indexes alive meanwhile, and indexes that have expired or belong to another playlist are
    // skipped.
    std::vector<std::shared_ptr<IndexBody>> indexes;
    {
        auto& m = model();
        std::lock_guard<std::recursive_mutex> lock(m.mutex);
        for (const auto& weak : m.indexes) {
            if (auto index = weak.lock(); index && index->playlist == root)
                indexes.push_back(index);
        }
    }
    for (const auto& index : indexes) {
        std::vector<int> keys;
        {
            std::lock_guard<std::mutex> lock(index->mutex);
            for (const NodeBody* n : removed) {
                // The raw pointers serve only as lookup keys and are not dereferenced here.
                const auto it = index->keyOf.find(n);
                if (it != index->keyOf.end()) {
                    keys.push_back(it->second);
                    // Both maps must lose the pair together. This one goes first because the key
                    // is read through the iterator that the next line invalidates.
                    index->nodeOf.erase(it->second);
                    index->keyOf.erase(it);
                }
            }
        }
        // Notified after the mutex is released, since a listener coming back to the index could
        // not lock it again. An index that had no key for the removed nodes is left alone.
        if (!keys.empty())
            index->notify(keys);
    }
}

std::vector<pl::IPlaylist> Playlists::playlists()
{
    auto& m = model();
    std::lock_guard<std::recursive_mutex> lock(m.mutex);
    std::vector<pl::IPlaylist> out;
    for (const auto& p : m.playlists)
        out.emplace_back(adopt, p);
    return out;
}

// The callback edits the stored values in place with the model lock held, so it should be short.
void Playlists::updateItem(const pl::IItem& item, const std::function<void(ItemValues&)>& change)
{
    const ModelLock lock;
    change(itemBody(item).values);
    station_store::nodeChanged(sharedBodyOf<NodeBody>(item));
}

// The field number is taken as given and not compared with what the callback altered, so the
// caller has to keep the two in step.
void Playlists::changeItem(const pl::IItem& item, int field, const std::function<void(ItemValues&)>& change)
{
    const ModelLock lock;
    change(itemBody(item).values);
    reportItemField(sharedBodyOf<NodeBody>(item), field);
}

// Returns a copy made under the lock; later edits do not show in it.
ItemValues Playlists::itemValues(const pl::IItem& item)
{
    const ModelLock lock;
    return itemBody(item).values;
}

void Playlists::updateStory(const pl::IStory& story, const std::function<void(StoryValues&)>& change)
{
    const ModelLock lock;
    change(storyBody(story).values);
    station_store::nodeChanged(sharedBodyOf<NodeBody>(story));
}

void Playlists::changeStory(const pl::IStory& story, int field, const std::function<void(StoryValues&)>& change)
{
    const ModelLock lock;
    change(storyBody(story).values);
    reportStoryField(sharedBodyOf<NodeBody>(story), field);
}

StoryValues Playlists::storyValues(const pl::IStory& story)
{
    const ModelLock lock;
    return storyBody(story).values;
}

void Playlists::updatePlaylist(const pl::IPlaylist& playlist, const std::function<void(PlaylistValues&)>& change)
{
    auto* body = bodyOf<PlaylistBody>(playlist);
    if (!body)
        throwNullPointer("playlist");
    const ModelLock lock;
    change(body->values);
    station_store::nodeChanged(sharedBodyOf<NodeBody>(playlist));
}

// Makes the index forget the given keys, then notifies with the whole list, including keys it did
// not know.
void Playlists::invalidateKeys(const pl::PlaylistNodeLocalIndex& index, const std::vector<int>& keys)
{
    auto body = sharedBodyOf<IndexBody>(index);
    if (!body)
        throwNullPointer("index");
    {
        std::lock_guard<std::mutex> lock(body->mutex);
        for (int key : keys) {
            const auto it = body->nodeOf.find(key);
            if (it == body->nodeOf.end())
                continue;
            // This map leads from node to key, so the entry has to be searched for by value. The
            // loop must end after the erase, as its iterator is no longer valid.
            for (auto k = body->keyOf.begin(); k != body->keyOf.end(); ++k) {
                if (k->second == key) {
                    body->keyOf.erase(k);
                    break;
                }
            }
            body->nodeOf.erase(it);
        }
    }
    body->notify(keys);
}

fw::AutomationID Playlists::addChannelGroup(const std::string& name, bool graphics)
{
    auto group = std::make_shared<ChannelGroupBody>(fw::AutomationID::generate(), name, graphics);
    auto& m = model();
    std::lock_guard<std::recursive_mutex> lock(m.mutex);
    m.groups.push_back(group);
    station_store::groupsChanged();
    return group->id;
}

// An unknown ID is ignored.
void Playlists::breakChannelGroup(const fw::AutomationID& id)
{
    if (auto group = findGroup(id))
        group->broken = true;
}

void Playlists::setPlaylistControllerSettings(bool autocueEnabled, bool strongRippleEnabled)
{
    auto& m = model();
    std::lock_guard<std::recursive_mutex> lock(m.mutex);
    m.autocue = autocueEnabled;
    m.strongRipple = strongRippleEnabled;
    station_store::configChanged();
}

void Playlists::rejectNextOperatorCall(const std::string& setter, const std::string& message)
{
    auto& m = model();
    std::lock_guard<std::recursive_mutex> lock(m.mutex);
    // One message is kept per setter name, so a second call for the same setter replaces the
    // first.
    m.rejections[setter] = message;
}

// Handles given out earlier keep their bodies alive. The index list holds weak pointers, so
// clearing it destroys no index, but removeNode no longer reaches those created before.
void Playlists::reset()
{
    auto& m = model();
    std::lock_guard<std::recursive_mutex> lock(m.mutex);
    m.playlists.clear();
    m.groups.clear();
    m.indexes.clear();
    m.rejections.clear();
    m.autocue = false;
    m.strongRipple = false;
}

} // namespace pelk::sim
