#include "pelk/sim/VirtualMachine.h"
#include "xmog/xmog_java_callback.h"
#include "xmog/xmog_jvm_loader.h"

#include <algorithm>
#include <atomic>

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

void xmog_java_callback::xmog_disable()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_enabled = false;
    const auto self = std::this_thread::get_id();
    // Wait for every invocation on other threads; one on this thread is the caller itself.
    m_idle.wait(lock, [&] {
        return std::all_of(m_activeThreads.begin(), m_activeThreads.end(), [&](auto id) { return id == self; });
    });
}

bool xmog_java_callback::xmog_is_enabled() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_enabled;
}

bool xmog_java_callback::enter()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_enabled)
        return false;
    m_activeThreads.push_back(std::this_thread::get_id());
    return true;
}

void xmog_java_callback::leave()
{
    // Notified under the lock: once xmog_disable() sees the callback idle, its owner may destroy it
    // at once, so nothing here may touch the object after the mutex is released.
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = std::find(m_activeThreads.begin(), m_activeThreads.end(), std::this_thread::get_id());
    if (it != m_activeThreads.end())
        m_activeThreads.erase(it);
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
