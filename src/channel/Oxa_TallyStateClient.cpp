#include "channel/Oxa_TallyStateClient.h"

#include "base/Oxa_QEventObject.h"
#include "base/ThreadHandoff_p.h"

#include "com/pelk/automation/news/framework/tally/TallyStateClient.h"

#include <QCoreApplication>
#include <QThread>

namespace tally = com::pelk::automation::news::framework::tally;

namespace pelk::oxa::ui::channel {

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

    // On a framework thread: touch nothing of Qt's but the event queue.
    void tallyStateChanged(const java::util::EventObject& event) override
    {
        QCoreApplication::postEvent(q, new base::Oxa_QEventObject(event, QStringLiteral("Oxa_TallyStateClient.tallyStatusChanged")));
    }

    Oxa_TallyStateClient* const q;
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
