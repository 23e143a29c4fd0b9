#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <array>
#include <cstddef>

namespace pelk::oxa::ui::util {

/// Hands blocks that one thread allocated and another is done with back to the thread that allocated
/// them, to be freed there. glibc's allocator locks the arena of the thread that allocated a block
/// whenever another thread frees it: a GUI thread that frees what framework threads allocate would
/// wait for their allocations, and they for its frees, once per block.
///
/// A node notes, when it is made, the thread it was made on. The thread that is done with it adds it
/// to a Batch; the batch hands its nodes back, in one exchange per thread, when flushed. A thread
/// frees what came back to it when it makes its next node (or ends). When a thread has taken nothing
/// back for a while (20 ms), it makes no nodes now, so no allocation is there to wait for: the next
/// hand-back to it frees what waits there itself, and a thread that stopped making nodes holds no
/// more than what came back since. Nodes for a thread that has ended, or that were made while it
/// ended, are freed at once by whoever hands them back.
class OXA_UI_EXPORT Oxa_HandBack
{
    struct Lease; // the calling thread's home, while the thread runs

public:
    struct Home;
    class Batch;

    /// The base of what is handed back: a node made on one thread and done with on another.
    class OXA_UI_EXPORT Node
    {
    public:
        /// Notes the calling thread, and frees what was handed back to it first.
        Node();
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;
        /// Runs on the thread that made the node, unless that thread has ended.
        virtual ~Node();

    private:
        friend class Oxa_HandBack;
        friend class Batch;
        friend struct Lease;
        Node* m_nextBack = nullptr;
        Home* const m_home;
    };

    /// Nodes the calling thread is done with, gathered per thread they were made on. One thread uses a
    /// batch; any number of threads may hand back at once.
    class OXA_UI_EXPORT Batch
    {
    public:
        Batch() = default;
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        /// Hands back what is left.
        ~Batch() { flush(); }

        /// Takes the node over; a null one is ignored.
        void add(Node* node);
        /// Hands every gathered node back.
        void flush();
        /// Nodes gathered since the last flush.
        std::size_t size() const { return m_size; }

    private:
        struct Chain
        {
            Home* home;
            Node* head;
            Node* tail;
        };
        std::array<Chain, 32> m_chains{};
        int m_count = 0;
        std::size_t m_size = 0;
    };

    /// Frees what was handed back to the calling thread; a look at one atomic when nothing was. Node()
    /// calls it; a thread that makes nodes need not.
    static void collect();

private:
    static Home* homeOfThisThread();
    static void freeChain(Node* head);
    static void handBack(Home* home, Node* head, Node* tail);
};

} // namespace pelk::oxa::ui::util
