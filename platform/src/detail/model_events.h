#pragma once
// The model change events of one playlist: queued in the order its changes happen and delivered to its
// listeners on a framework thread, one event after another.

#include "com/pelk/automation/news/framework/playlist/ModelChangeEvents.h"
#include "detail/listeners.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>

namespace xmog_detail {

using ModelListener = com_pelk_automation_news_framework_playlist_IPlaylistModelListenerCB;

class ModelEvents : public std::enable_shared_from_this<ModelEvents>
{
public:
    // Events a slow listener may leave undelivered before newer ones are refused: a bound on memory,
    // far beyond what a station changes in minutes.
    static constexpr std::size_t MaxPending = std::size_t(1) << 20;

    // Queues the event behind the playlist's earlier ones. Nothing is queued while no one listens, nor
    // while the framework's threads are not running (then there is no one to deliver it).
    void post(com::pelk::automation::news::framework::playlist::ModelChangeEvent event);

    ListenerSet<ModelListener> listeners;

private:
    void deliver();

    std::mutex m_mutex;
    std::deque<com::pelk::automation::news::framework::playlist::ModelChangeEvent> m_pending;
    bool m_scheduled = false; // a framework thread has been asked to deliver
};

} // namespace xmog_detail
