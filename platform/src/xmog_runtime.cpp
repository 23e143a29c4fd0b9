#include "pelk/sim/VirtualMachine.h"
#include "xmog/xmog_java_callback.h"
#include "xmog/xmog_jvm_loader.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>
#include <vector>

namespace {
std::atomic<pelk::sim::VmState> g_vmState{pelk::sim::VmState::Absent};
} // namespace

struct xmog_jvm_loader_access
{
    static xmog_jvm_loader* loader()
    {
        static xmog_jvm_loader instance;
        return &instance;
    }
};

xmog_jvm_loader* xmog_jvm_loader::get_jvm_loader_no_create()
{
    return g_vmState.load() == pelk::sim::VmState::Absent ? nullptr : xmog_jvm_loader_access::loader();
}

bool xmog_jvm_loader::isInShutdownMode()
{
    return g_vmState.load() == pelk::sim::VmState::ShuttingDown;
}

namespace pelk::sim {

VmState VirtualMachine::state()
{
    return g_vmState.load();
}

void VirtualMachine::setState(VmState state)
{
    g_vmState.store(state);
}

} // namespace pelk::sim

xmog_java_callback::xmog_java_callback(xmog_localenv*) {}

xmog_java_callback::~xmog_java_callback()
{
    xmog_disable();
}

namespace {

// The callbacks this thread is inside, innermost last: one that disables itself from its own call
// does not wait for that call.
thread_local std::vector<const xmog_java_callback*> t_inside;

int callsOnThisThread(const xmog_java_callback* callback)
{
    return static_cast<int>(std::count(t_inside.begin(), t_inside.end(), callback));
}

} // namespace

void xmog_java_callback::xmog_disable()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_enabled.store(false, std::memory_order_seq_cst);
    const int own = callsOnThisThread(this);
    // Wait for every invocation on other threads. A call that ended just as the gate closed may not
    // have seen it closed and so woke nobody: look again now and then.
    while (m_active.load(std::memory_order_seq_cst) > own)
        m_idle.wait_for(lock, std::chrono::milliseconds(1));
}

bool xmog_java_callback::xmog_is_enabled() const
{
    return m_enabled.load(std::memory_order_seq_cst);
}

bool xmog_java_callback::enter()
{
    // A closed gate turns callers away uncounted: callers counted even while it is closed keep the
    // count above zero when they call in a loop, and xmog_disable() would wait for ever.
    if (!m_enabled.load(std::memory_order_seq_cst))
        return false;
    // Counted first, then the gate looked at again: xmog_disable() closes the gate first, then counts.
    m_active.fetch_add(1, std::memory_order_seq_cst);
    if (!m_enabled.load(std::memory_order_seq_cst)) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_active.fetch_sub(1, std::memory_order_seq_cst);
        m_idle.notify_all();
        return false;
    }
    t_inside.push_back(this);
    return true;
}

void xmog_java_callback::leave()
{
    const auto it = std::find(t_inside.rbegin(), t_inside.rend(), this);
    if (it != t_inside.rend())
        t_inside.erase(std::next(it).base());
    if (m_enabled.load(std::memory_order_seq_cst)) {
        // The last touch of the object: it lives until the count has dropped.
        m_active.fetch_sub(1, std::memory_order_seq_cst);
        return;
    }
    // Counted down and notified under the lock: once xmog_disable() sees the callback idle, its owner
    // may destroy it at once, so nothing here may touch the object after the mutex is released.
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_active.fetch_sub(1, std::memory_order_seq_cst);
    m_idle.notify_all();
}

xmog_java_callback::Invocation::Invocation(xmog_java_callback* callback)
{
    if (callback && callback->enter())
        m_callback = callback;
}

xmog_java_callback::Invocation::~Invocation()
{
    if (m_callback)
        m_callback->leave();
}

xmog_java_callback::Invocation::Invocation(Invocation&& other) noexcept : m_callback(other.m_callback)
{
    other.m_callback = nullptr;
}
