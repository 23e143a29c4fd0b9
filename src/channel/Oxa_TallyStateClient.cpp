#include "channel/Oxa_TallyStateClient.h"

#include "base/Oxa_QEventObject.h"
#include "base/ThreadHandoff_p.h"

#include "com/pelk/automation/news/framework/tally/TallyStateClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <deque>
#include <mutex>
#include <vector>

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

} // namespace

class Oxa_TallyStateClient::Impl : public com_pelk_automation_news_framework_tally_ITallyStateListenerCB
{
public:
    explicit Impl(Oxa_TallyStateClient* owner) : com_pelk_automation_news_framework_tally_ITallyStateListenerCB(nullptr), q(owner)
    {
        tally::TallyStateClient::getInstance(nullptr, xmog_default_flags).addTallyStateListener(this, nullptr, xmog_default_flags);
    }

    ~Impl() override
    {
        xmog_disable();
        tally::TallyStateClient::getInstance(nullptr, xmog_default_flags).removeTallyStateListener(this, nullptr, xmog_default_flags);
    }

    // On a framework thread: touch nothing of Qt's but the event queue. Only the first event of a
    // batch posts; the rest join it.
    void tallyStateChanged(const java::util::EventObject& event) override
    {
        const tally::TallyStateEvent tallyEvent = tally::TallyStateEvent::dyna_cast(event);
        if (tallyEvent == xmog_null)
            return; // the GUI thread would not hand it on either
        bool post = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            arrived.push_back(tallyEvent);
            post = !posted;
            posted = true;
        }
        if (post)
            QCoreApplication::postEvent(q, new BatchEvent);
    }

    // On the GUI thread: every event its signal, in the order they arrived. A batch that takes longer
    // than a slice goes on at the next turn, ahead of anything that arrives meanwhile.
    void deliver()
    {
        continuing = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (auto& e : arrived)
                due.push_back(std::move(e));
            arrived.clear();
            posted = false;
        }
        // Also when a receiver throws: what is due still goes out.
        struct GoOn
        {
            Impl* d;
            ~GoOn()
            {
                if (!d->due.empty() && !d->continuing) {
                    d->continuing = true;
                    QCoreApplication::postEvent(d->q, new BatchEvent);
                }
            }
        } goOn{this};
        QElapsedTimer slice;
        slice.start();
        while (!due.empty() && slice.nsecsElapsed() < kSliceNs) {
            const tally::TallyStateEvent event = std::move(due.front());
            due.pop_front(); // before the signal: a receiver may run a nested event loop
            Q_EMIT q->tallyStatusChanged(event);
        }
    }

    Oxa_TallyStateClient* const q;
    std::mutex mutex;
    std::vector<tally::TallyStateEvent> arrived; // guarded by mutex
    bool posted = false;                         // guarded by mutex: a BatchEvent is on its way
    std::deque<tally::TallyStateEvent> due;      // GUI thread
    bool continuing = false;                     // GUI thread: the next slice is posted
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
