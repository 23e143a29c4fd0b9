#pragma once
// A queue that any number of threads add to and one thread takes from, oldest first, without a lock.
// The nodes carry the link themselves (they derive from FifoLink), so adding allocates nothing and
// costs one exchange; the taking thread follows the links in the order they were added and never has
// to walk a backlog to turn it round. Each thread's nodes come out in the order it added them; nodes of
// different threads in the order of their exchanges.
//
// A thread that has made its exchange but not yet linked its node (it was preempted between the two)
// holds up everything added after it: take() then gives nothing, and canTake() says so, until it has
// linked. That thread looks at its wake-up only after it has linked, so a consumer that cleared its
// wake-up before it looked here is always woken again (every access below that takes part in it is
// sequentially consistent).

#include <atomic>

namespace pelk::oxa::ui::base::detail {

struct FifoLink
{
    std::atomic<FifoLink*> next{nullptr};
};

class MultiProducerFifo
{
public:
    MultiProducerFifo() = default;
    MultiProducerFifo(const MultiProducerFifo&) = delete;
    MultiProducerFifo& operator=(const MultiProducerFifo&) = delete;

    /** Any thread. @p node is not touched by the caller again until it is taken. */
    void push(FifoLink* node)
    {
        node->next.store(nullptr, std::memory_order_relaxed);
        // Acquire: the node before, another thread's, has its link cleared before this one writes it.
        FifoLink* const before = m_newest.exchange(node, std::memory_order_acq_rel);
        before->next.store(node, std::memory_order_seq_cst);
    }

    /**
     * The taking thread. The oldest node, now the caller's; null when nothing is there or the oldest is
     * held up by a thread still linking it.
     */
    FifoLink* take()
    {
        FifoLink* oldest = m_oldest;
        FifoLink* next = oldest->next.load(std::memory_order_seq_cst);
        if (oldest == &m_placeholder) {
            if (!next)
                return nullptr;
            m_oldest = oldest = next;
            next = oldest->next.load(std::memory_order_seq_cst);
        }
        if (!next) {
            // The oldest is the last one: the placeholder goes behind it, so that no thread links to
            // a node that has been given away.
            if (m_newest.load(std::memory_order_seq_cst) != oldest)
                return nullptr;
            push(&m_placeholder);
            next = oldest->next.load(std::memory_order_seq_cst);
            if (!next)
                return nullptr;
        }
        m_oldest = next;
        return oldest;
    }

    /** The taking thread. Whether take() would give a node now. */
    bool canTake() const
    {
        const FifoLink* oldest = m_oldest;
        if (oldest == &m_placeholder) {
            oldest = oldest->next.load(std::memory_order_seq_cst);
            if (!oldest)
                return false;
        }
        return oldest->next.load(std::memory_order_seq_cst) || m_newest.load(std::memory_order_seq_cst) == oldest;
    }

    /** The taking thread. Whether a node is there that a thread is still linking (take() gives nothing). */
    bool isHeldUp() const
    {
        if (canTake())
            return false;
        return m_oldest != &m_placeholder || m_newest.load(std::memory_order_seq_cst) != &m_placeholder;
    }

    /**
     * The taking thread. The node take() gives next, when it is known already (complete and readable),
     * so that the caller may fetch it and what it points to ahead of time; else null.
     */
    const FifoLink* peek() const
    {
        return m_oldest == &m_placeholder ? nullptr : m_oldest;
    }

private:
    // Apart: the adding threads write the newest end all the time, the taking thread the oldest.
    alignas(64) std::atomic<FifoLink*> m_newest{&m_placeholder};
    alignas(64) FifoLink* m_oldest = &m_placeholder;
    // Stands in the queue whenever the taking thread has taken the last node.
    alignas(64) FifoLink m_placeholder;
};

} // namespace pelk::oxa::ui::base::detail
