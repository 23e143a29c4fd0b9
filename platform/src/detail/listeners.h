#pragma once
// The listeners of one framework service, called from whichever framework thread has news.

#include "detail/bodies.h"
#include "pelk/sim/Journal.h"
#include "xmog/xmog_java_callback.h"

#include <algorithm>
#include <boost/container/small_vector.hpp>

#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

namespace xmog_detail {

template <class Listener>
class ListenerSet
{
public:
    void add(Listener* listener)
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        m_listeners.push_back(listener);
    }

    // True when the listener was registered.
    bool remove(Listener* listener)
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        const auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
        if (it == m_listeners.end())
            return false;
        m_listeners.erase(it);
        return true;
    }

    // A service's add-listener operation: a null listener is refused as the framework refuses it, and
    // the journal of the service's area tells of the registration.
    void addFromFramework(Listener* listener, const char* area, const char* operation)
    {
        if (!listener)
            throwNullPointer((std::string(operation) + "(null)").c_str());
        add(listener);
        pelk::sim::Journal::record(area, "listener added");
    }

    // A service's remove-listener operation; the journal tells whether the listener was registered and
    // whether its owner forgot to disable it first.
    void removeFromFramework(Listener* listener, const char* area)
    {
        const bool removed = remove(listener);
        pelk::sim::Journal::record(area, std::string(removed ? "listener removed" : "unknown listener not removed")
                                             + (listener && listener->xmog_is_enabled() ? " while enabled" : ""));
    }

    std::size_t size() const
    {
        std::shared_lock<std::shared_mutex> lock(m_mutex);
        return m_listeners.size();
    }

    // Calls every enabled listener on the calling thread. The gates are entered under the lock, so a
    // listener that is being removed is either refused here or waited for by its xmog_disable(); the
    // calls themselves run outside the lock, so a listener may unregister from its own callback. The
    // lock is shared: framework threads that report at once do not wait for each other.
    template <class Call>
    void notify(Call&& call)
    {
        boost::container::small_vector<xmog_java_callback::Invocation, 4> calls;
        {
            std::shared_lock<std::shared_mutex> lock(m_mutex);
            calls.reserve(m_listeners.size());
            for (Listener* listener : m_listeners) {
                xmog_java_callback::Invocation invocation(listener);
                if (invocation)
                    calls.push_back(std::move(invocation));
            }
        }
        for (auto& invocation : calls)
            call(*static_cast<Listener*>(invocation.callback()));
    }

private:
    mutable std::shared_mutex m_mutex;
    std::vector<Listener*> m_listeners;
};

} // namespace xmog_detail
