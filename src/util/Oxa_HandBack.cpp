#include "util/Oxa_HandBack.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

namespace pelk::oxa::ui::util {

// Where the nodes a thread made come back to. Homes outlive their threads: a thread that starts
// takes a vacant one, so there are never more of them than threads that ran at once.
struct Oxa_HandBack::Home
{
    std::atomic<Node*> returned{nullptr}; // newest first, or closed() while no thread lives here
    std::atomic<std::int64_t> lastTaken{0}; // when the thread last took nodes back (steady clock, ns)
    Home* nextVacant = nullptr;             // guarded by the registry's mutex
};

namespace {

// A thread that has taken nothing back for this long makes no nodes now.
constexpr std::int64_t kIdleNs = 20'000'000;

std::int64_t now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Oxa_HandBack::Node* closed()
{
    static char mark;
    return reinterpret_cast<Oxa_HandBack::Node*>(&mark);
}

struct Registry
{
    std::mutex mutex;
    Oxa_HandBack::Home* vacant = nullptr;
};

Registry& registry()
{
    static Registry* const r = new Registry; // threads end up to process exit
    return *r;
}

thread_local Oxa_HandBack::Home* t_home = nullptr;
thread_local bool t_ended = false; // nodes made from here on belong nowhere

} // namespace

struct Oxa_HandBack::Lease
{
    Home* const home;

    Lease() : home(take()) { t_home = home; }

    ~Lease()
    {
        t_home = nullptr;
        t_ended = true;
        // From here on a hand-back frees its nodes itself.
        freeChain(home->returned.exchange(closed(), std::memory_order_acq_rel));
        Registry& r = registry();
        const std::lock_guard<std::mutex> lock(r.mutex);
        home->nextVacant = r.vacant;
        r.vacant = home;
    }

    static Home* take()
    {
        Registry& r = registry();
        const std::lock_guard<std::mutex> lock(r.mutex);
        Home* home = r.vacant;
        if (home) {
            r.vacant = home->nextVacant;
            home->nextVacant = nullptr;
        } else {
            home = new Home;
        }
        home->lastTaken.store(now(), std::memory_order_relaxed);
        home->returned.store(nullptr, std::memory_order_release);
        return home;
    }
};

Oxa_HandBack::Home* Oxa_HandBack::homeOfThisThread()
{
    if (t_home)
        return t_home;
    if (t_ended)
        return nullptr;
    thread_local Lease lease;
    return lease.home;
}

Oxa_HandBack::Node::Node() : m_home(homeOfThisThread())
{
    collect();
}

Oxa_HandBack::Node::~Node() = default;

void Oxa_HandBack::collect()
{
    Home* const home = t_home;
    if (!home || !home->returned.load(std::memory_order_relaxed))
        return;
    freeChain(home->returned.exchange(nullptr, std::memory_order_acquire));
    home->lastTaken.store(now(), std::memory_order_relaxed);
}

void Oxa_HandBack::freeChain(Node* head)
{
    while (head && head != closed()) {
        Node* const next = head->m_nextBack;
        delete head;
        head = next;
    }
}

void Oxa_HandBack::handBack(Home* home, Node* head, Node* tail)
{
    Node* old = home->returned.load(std::memory_order_acquire);
    bool idle = false;
    do {
        if (old == closed()) {
            freeChain(head);
            return;
        }
        // What waits goes behind the new nodes, unless the thread has not taken anything for long.
        idle = old && now() - home->lastTaken.load(std::memory_order_relaxed) > kIdleNs;
        tail->m_nextBack = idle ? nullptr : old;
    } while (!home->returned.compare_exchange_weak(old, head, std::memory_order_acq_rel, std::memory_order_acquire));
    if (idle)
        freeChain(old);
}

void Oxa_HandBack::Batch::add(Node* node)
{
    if (!node)
        return;
    Home* const home = node->m_home;
    if (!home) {
        delete node;
        return;
    }
    ++m_size;
    for (int i = 0; i < m_count; ++i) {
        Chain& chain = m_chains[std::size_t(i)];
        if (chain.home == home) {
            node->m_nextBack = chain.head;
            chain.head = node;
            return;
        }
    }
    if (m_count == int(m_chains.size()))
        flush();
    node->m_nextBack = nullptr;
    m_chains[std::size_t(m_count++)] = {home, node, node};
}

void Oxa_HandBack::Batch::flush()
{
    for (int i = 0; i < m_count; ++i) {
        const Chain& chain = m_chains[std::size_t(i)];
        handBack(chain.home, chain.head, chain.tail);
    }
    m_count = 0;
    m_size = 0;
}

} // namespace pelk::oxa::ui::util
