#include "channel/Oxa_TallyStateClient.h"

#include "base/Oxa_QEventObject.h"
#include "base/ThreadHandoff_p.h"
#include "util/Oxa_HandBack.h"

#include "com/pelk/automation/news/framework/tally/TallyStateClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace tally = com::pelk::automation::news::framework::tally;

namespace pelk::oxa::ui::channel {

namespace {

// A flood of tally events would be a flood of posted events, each costing the GUI thread more than
// the signal it carries: the events of a burst travel together, behind one posted event. It carries
// the signal's name for the event guard, should a receiver fail.
class BatchEvent : public base::Oxa_QEventObject
{
public:
    BatchEvent() : Oxa_QEventObject(java::util::EventObject(), QStringLiteral("Oxa_TallyStateClient.tallyStatusChanged")) {}
};

// The signals of a large batch are emitted in slices of this much GUI time, one event-loop turn each.
constexpr qint64 kSliceNs = 4'000'000;
constexpr unsigned kEventsPerClockRead = 16;

// Emitted events go back to the framework threads that made them in hand-backs this large, or this
// long after the first one waiting: a busy thread has made new events in between and frees the
// returned ones itself (see Oxa_HandBack).
constexpr std::size_t kHandBackEvents = 4096;
constexpr int kHandBackMs = 20;

} // namespace

class Oxa_TallyStateClient::Impl : public com_pelk_automation_news_framework_tally_ITallyStateListenerCB
{
public:
    explicit Impl(Oxa_TallyStateClient* owner) : com_pelk_automation_news_framework_tally_ITallyStateListenerCB(nullptr), q(owner)
    {
        handBackTimer.setSingleShot(true);
        handBackTimer.setInterval(kHandBackMs);
        QObject::connect(&handBackTimer, &QTimer::timeout, q, [this] { emitted.flush(); });
        tally::TallyStateClient::getInstance(nullptr, xmog_default_flags).addTallyStateListener(this, nullptr, xmog_default_flags);
    }

    ~Impl() override
    {
        xmog_disable();
        tally::TallyStateClient::getInstance(nullptr, xmog_default_flags).removeTallyStateListener(this, nullptr, xmog_default_flags);
        for (Arrived* chain : {arrived.exchange(nullptr), dueHead, unturned, turnedHead}) {
            for (Arrived* node = chain; node;) {
                Arrived* next = node->next;
                delete node;
                node = next;
            }
        }
    }

    // On a framework thread: touch nothing of Qt's but the event queue. Only the first event of a
    // batch posts; the rest join it. Framework threads that report at once take no lock: each event
    // joins a stack with one exchange.
    void tallyStateChanged(const java::util::EventObject& event) override
    {
        const tally::TallyStateEvent tallyEvent = tally::TallyStateEvent::dyna_cast(event);
        if (tallyEvent == xmog_null)
            return; // the GUI thread would not hand it on either
        auto* node = new Arrived(tallyEvent);
        Arrived* head = arrived.load(std::memory_order_relaxed);
        do {
            node->next = head;
        } while (!arrived.compare_exchange_weak(head, node, std::memory_order_release, std::memory_order_relaxed));
        postOnce();
    }

    void postOnce()
    {
        // Read first: while a batch is on its way, reporting costs no write to the flag.
        if (!posted.load(std::memory_order_seq_cst) && !posted.exchange(true, std::memory_order_seq_cst))
            QCoreApplication::postEvent(q, new BatchEvent);
    }

    // On the GUI thread: every event its signal, in the order they arrived. A batch that takes longer
    // than a slice goes on at the next turn, ahead of anything that arrives meanwhile. Turning a long
    // backlog round to oldest first takes slices of its own.
    void deliver()
    {
        // From here on a new event posts again; what arrived before is taken below.
        posted.store(false, std::memory_order_seq_cst);
        // Also when a receiver throws: what is due still goes out. One BatchEvent at most is on its way,
        // whoever posted it: each would start a slice of its own.
        struct GoOn
        {
            Impl* d;
            ~GoOn()
            {
                if (d->dueHead || d->unturned || d->turnedHead)
                    d->postOnce();
                if (d->emitted.size() >= kHandBackEvents)
                    d->emitted.flush();
                else if (d->emitted.size() > 0 && !d->handBackTimer.isActive())
                    d->handBackTimer.start();
            }
        } goOn{this};
        // The clock is read once per few events: reading it costs about what emitting a cheap one does.
        QElapsedTimer slice;
        slice.start();
        for (unsigned untilClock = 1;; ) {
            if (--untilClock == 0) {
                if (slice.nsecsElapsed() >= kSliceNs)
                    break;
                untilClock = kEventsPerClockRead;
            }
            if (dueHead) {
                std::unique_ptr<Arrived> node(dueHead);
                dueHead = node->next;
                if (!dueHead)
                    dueTail = nullptr;
                prefetch(dueHead);
                // Taken off before the signal: a receiver may run a nested event loop.
                Q_EMIT q->tallyStatusChanged(node->event);
                emitted.add(node.release());
                continue;
            }
            if (!unturned && !turnedHead) {
                unturned = arrived.exchange(nullptr, std::memory_order_acquire);
                if (!unturned)
                    break;
            }
            for (int walked = 0; unturned && walked < 1024; ++walked) {
                Arrived* node = unturned;
                unturned = node->next;
                node->next = turnedHead;
                turnedHead = node;
                if (!turnedTail)
                    turnedTail = node;
            }
            if (!unturned) {
                dueHead = turnedHead;
                dueTail = turnedTail;
                turnedHead = turnedTail = nullptr;
            }
        }
    }

    struct Arrived : util::Oxa_HandBack::Node
    {
        explicit Arrived(const tally::TallyStateEvent& e) : event(e) {}
        Arrived* next = nullptr;
        const tally::TallyStateEvent event;
    };

    // The next event was written on another core: fetching it while this one is emitted hides most
    // of that wait.
    static void prefetch(const Arrived* node)
    {
#if defined(__GNUC__)
        if (node)
            __builtin_prefetch(node);
#else
        Q_UNUSED(node);
#endif
    }

    Oxa_TallyStateClient* const q;
    std::atomic<Arrived*> arrived{nullptr}; // newest first
    std::atomic<bool> posted{false};         // a BatchEvent is on its way
    // GUI thread: what is due, oldest first; what was taken and is being turned round (what is left of
    // it, newest first, and the part turned, oldest first, newer than all that is left).
    Arrived* dueHead = nullptr;
    Arrived* dueTail = nullptr;
    Arrived* unturned = nullptr;
    Arrived* turnedHead = nullptr;
    Arrived* turnedTail = nullptr;
    // Emitted events, to go back to the framework threads that made them.
    util::Oxa_HandBack::Batch emitted;
    QTimer handBackTimer;
};

Oxa_TallyStateClient* Oxa_TallyStateClient::getInstance()
{
    static Oxa_TallyStateClient* const instance = new Oxa_TallyStateClient;
    return instance;
}

Oxa_TallyStateClient::Oxa_TallyStateClient()
{
    Q_ASSERT_X(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread(),
               "Oxa_TallyStateClient::getInstance", "first called outside the GUI thread");
    d = std::make_unique<Impl>(this);
}

Oxa_TallyStateClient::~Oxa_TallyStateClient() = default;

bool Oxa_TallyStateClient::event(QEvent* event)
{
    base::detail::takeHandoff(event); // ours are built on a framework thread
    if (dynamic_cast<const BatchEvent*>(event)) {
        d->deliver();
        return true;
    }
    const auto* carried = dynamic_cast<const base::Oxa_QEventObject*>(event);
    if (!carried) {
        // Qt's own events (queued calls, deferred deletion, thread changes) still reach QObject;
        // anything else of the user range is not ours.
        return event->type() < QEvent::User && QObject::event(event);
    }
    const tally::TallyStateEvent tallyEvent = tally::TallyStateEvent::dyna_cast(carried->m_eventObject);
    if (tallyEvent == xmog_null)
        return false;
    Q_EMIT tallyStatusChanged(tallyEvent);
    return true;
}

} // namespace pelk::oxa::ui::channel
