#include "ChannelStrip.h"

#include "base/Oxa_QEventObject.h"
#include "base/ThreadHandoff_p.h"
#include "channel/Oxa_PlayoutChannelStatusWidget.h"
#include "channel/Oxa_TallyStateClient.h"
#include "util/Oxa_FlowLayout.h"
#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/news/framework/tally/TallyStateClient.h"

#include <QCoreApplication>
#include <QHash>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

using namespace pelk::oxa::ui;
using channel::Oxa_PlayoutChannelStatusWidget;
namespace ch = com::pelk::automation::news::framework::channel;
namespace tally = com::pelk::automation::news::framework::tally;

namespace {

QString statusText(const ch::DeviceChannelStatus& status)
{
    using Status = ch::DeviceChannelStatus::Status;
    const Status value = status.getStatus();
    if (value.isSameObject(Status::DEFAULT()))
        return ChannelStrip::tr("not reported");
    if (value.isSameObject(Status::IDLE()))
        return ChannelStrip::tr("idle");
    if (value.isSameObject(Status::CUEING()))
        return ChannelStrip::tr("cueing");
    if (value.isSameObject(Status::CUED()))
        return ChannelStrip::tr("cued");
    if (value.isSameObject(Status::PLAYING()))
        return ChannelStrip::tr("playing");
    if (value.isSameObject(Status::OFFLINE()))
        return ChannelStrip::tr("off line");
    if (value.isSameObject(Status::ERROR()))
        return ChannelStrip::tr("in error");
    return util::toQString(value.toString());
}

// "VDS2.1: playing", or the status alone for a device without a name.
QString describe(const ch::DeviceChannelStatus& status)
{
    const QString device = util::toQString(status.getDeviceName());
    return device.isEmpty() ? statusText(status) : ChannelStrip::tr("%1: %2").arg(device, statusText(status));
}

} // namespace

// The strip's listener to the device status service. A channel's status is shown as the newest event
// of it tells, so events that arrive before the GUI thread shows them replace the older ones of their
// channel: a flood costs the GUI thread one update per channel and turn, never one per event.
class ChannelStrip::Feed : public QObject, public com_pelk_automation_news_framework_channel_IDeviceChannelStatusListenerCB
{
public:
    explicit Feed(ChannelStrip* strip) : m_strip(strip)
    {
        ch::DeviceChannelStatusClient::getInstance().addDeviceChannelStatusListener(this);
    }

    ~Feed() override
    {
        xmog_disable();
        ch::DeviceChannelStatusClient::getInstance().removeDeviceChannelStatusListener(this);
    }

    // On a framework thread: the newest event per channel waits; the first of a batch posts.
    void deviceChannelStatusChanged(const java::util::EventObject& event) override
    {
        const auto statusEvent = ch::DeviceChannelStatusEvent::dyna_cast(event);
        if (statusEvent == xmog_null)
            return;
        const QString channel = util::toQString(statusEvent.getChannelName());
        ch::DeviceChannelStatusEvent replaced = statusEvent; // the older one goes after the lock
        {
            Stripe& stripe = stripeOf(channel);
            std::lock_guard<std::mutex> lock(stripe.mutex);
            auto newest = stripe.newest.find(channel);
            if (newest == stripe.newest.end())
                stripe.newest.insert(channel, {statusEvent, m_arrivals.fetch_add(1, std::memory_order_relaxed)});
            else
                std::swap(newest.value().event, replaced);
        }
        postOnce();
    }

    bool event(QEvent* event) override
    {
        base::detail::takeHandoff(event); // ours are built on a framework thread
        if (!dynamic_cast<const base::Oxa_QEventObject*>(event))
            return QObject::event(event);
        // From here on a new event posts again; what came before is taken below.
        m_posted.store(false, std::memory_order_seq_cst);
        std::vector<std::pair<QString, Pending>> due;
        for (Stripe& stripe : m_stripes) {
            QHash<QString, Pending> taken;
            {
                // Only the swap under the lock: the framework threads wait for nothing longer.
                std::lock_guard<std::mutex> lock(stripe.mutex);
                taken.swap(stripe.newest);
            }
            for (auto it = taken.cbegin(); it != taken.cend(); ++it)
                due.emplace_back(it.key(), it.value());
        }
        // Channels in the order they first came.
        std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.second.came < b.second.came; });
        std::size_t shown = 0;
        // Should showing one fail, the channels not yet shown wait for the next turn, unless newer
        // events of theirs have come meanwhile.
        const auto keepRest = qScopeGuard([&] {
            if (shown < due.size())
                requeue(due, shown);
        });
        while (shown < due.size())
            m_strip->showStatus(due[shown++].second.event);
        return true;
    }

private:
    struct Pending
    {
        ch::DeviceChannelStatusEvent event;
        quint64 came = 0; // when the channel's first waiting event came
    };
    // Channels are spread over stripes by name, so that framework threads reporting on different
    // channels seldom wait for each other.
    struct alignas(64) Stripe
    {
        std::mutex mutex;
        QHash<QString, Pending> newest; // guarded by mutex
    };
    static constexpr std::size_t kStripes = 64;

    Stripe& stripeOf(const QString& channel) { return m_stripes[qHash(channel) % kStripes]; }

    void postOnce()
    {
        // Read first: while a batch waits, reporting costs no write to the flag.
        if (!m_posted.load(std::memory_order_seq_cst) && !m_posted.exchange(true, std::memory_order_seq_cst))
            QCoreApplication::postEvent(this, new base::Oxa_QEventObject(java::util::EventObject(),
                                                                         QStringLiteral("ChannelStrip.deviceChannelStatusChanged")));
    }

    void requeue(const std::vector<std::pair<QString, Pending>>& due, std::size_t from)
    {
        for (std::size_t i = from; i < due.size(); ++i) {
            Stripe& stripe = stripeOf(due[i].first);
            std::lock_guard<std::mutex> lock(stripe.mutex);
            if (!stripe.newest.contains(due[i].first))
                stripe.newest.insert(due[i].first, due[i].second);
        }
        postOnce();
    }

    ChannelStrip* const m_strip;
    std::array<Stripe, kStripes> m_stripes;
    std::atomic<quint64> m_arrivals{0};
    std::atomic<bool> m_posted{false}; // an event is on its way
};

struct ChannelStrip::Impl
{
    util::Oxa_FlowLayout* flow = nullptr;
    QHash<QString, Oxa_PlayoutChannelStatusWidget*> tiles;
    QHash<QString, QString> titles;
    QHash<QString, ChannelTileSpec> specs;
    QString selected;
    std::unique_ptr<Feed> feed;
    // Tally as it came since the last turn: a tile takes only its newest state, once per turn.
    QHash<Oxa_PlayoutChannelStatusWidget*, tally::TallyState> tallyDue;
    QTimer tallyTurn;
};

ChannelStrip::ChannelStrip(const std::vector<ChannelTileSpec>& channels, QWidget* parent)
    : QWidget(parent), d(std::make_unique<Impl>())
{
    setObjectName(QStringLiteral("m_channelStrip"));
    d->flow = new util::Oxa_FlowLayout(this, 4, 6);

    // Listen first, then read what the services hold now: a change in between is shown twice, never lost.
    d->tallyTurn.setSingleShot(true);
    d->tallyTurn.setInterval(0);
    connect(&d->tallyTurn, &QTimer::timeout, this, [this] {
        const auto due = std::exchange(d->tallyDue, {});
        for (auto it = due.cbegin(); it != due.cend(); ++it)
            it.key()->setTallyState(it.value());
    });
    connect(channel::Oxa_TallyStateClient::getInstance(), &channel::Oxa_TallyStateClient::tallyStatusChanged, this,
            [this](const tally::TallyStateEvent& event) {
                if (auto* t = tile(util::toQString(event.getChannelName()))) {
                    d->tallyDue.insert(t, event.getTallyState());
                    if (!d->tallyTurn.isActive())
                        d->tallyTurn.start();
                }
            });
    d->feed = std::make_unique<Feed>(this);
    setChannels(channels);
}

void ChannelStrip::setChannels(const std::vector<ChannelTileSpec>& channels)
{
    // A tile whose channel stays, with the same devices, keeps what it shows; the others go.
    QHash<QString, Oxa_PlayoutChannelStatusWidget*> kept;
    for (auto it = d->tiles.cbegin(); it != d->tiles.cend(); ++it) {
        d->flow->removeWidget(it.value());
        const auto spec = std::find_if(channels.begin(), channels.end(), [&](const ChannelTileSpec& c) {
            return c.name == it.key() && c.hasMirror == d->specs.value(it.key()).hasMirror
                   && c.hasPreview == d->specs.value(it.key()).hasPreview;
        });
        if (spec != channels.end()) {
            kept.insert(it.key(), it.value());
        } else {
            d->tallyDue.remove(it.value());
            it.value()->hide();
            it.value()->deleteLater();
        }
    }
    d->tiles.clear();
    d->titles.clear();
    d->specs.clear();
    std::vector<Oxa_PlayoutChannelStatusWidget*> added;
    for (const ChannelTileSpec& spec : channels) {
        if (d->tiles.contains(spec.name))
            continue;
        Oxa_PlayoutChannelStatusWidget* tile = kept.value(spec.name);
        if (!tile) {
            tile = new Oxa_PlayoutChannelStatusWidget(spec.name, spec.hasMirror, spec.hasPreview, this);
            tile->setObjectName(QStringLiteral("tile_") + spec.name);
            tile->setFrameColor(palette().color(QPalette::Highlight));
            tile->setFrameWidth(2); // every tile keeps the frame's margin, so selecting one moves nothing
            connect(tile, &Oxa_PlayoutChannelStatusWidget::clickedChannel, this, &ChannelStrip::channelClicked);
            added.push_back(tile);
        }
        tile->setToolTip(spec.title);
        d->flow->addWidget(tile);
        tile->show();
        d->tiles.insert(spec.name, tile);
        d->titles.insert(spec.name, spec.title);
        d->specs.insert(spec.name, spec);
    }
    if (!d->tiles.contains(d->selected))
        d->selected.clear();
    const auto tallies = tally::TallyStateClient::getInstance();
    const auto statuses = ch::DeviceChannelStatusClient::getInstance();
    for (Oxa_PlayoutChannelStatusWidget* tile : added) {
        const QString name = d->tiles.key(tile);
        tile->setTallyState(tallies.getTallyState(util::toJavaString(name)));
        if (const auto now = statuses.getChannelStatus(util::toJavaString(name)); now != xmog_null)
            showStatus(now);
    }
}

ChannelStrip::~ChannelStrip()
{
    // The feed goes first: no status may reach tiles that are being destroyed.
    d->feed.reset();
}

int ChannelStrip::tileCount() const
{
    return d->tiles.size();
}

Oxa_PlayoutChannelStatusWidget* ChannelStrip::tile(const QString& name) const
{
    return d->tiles.value(name);
}

QString ChannelStrip::titleOf(const QString& name) const
{
    return d->titles.value(name);
}

void ChannelStrip::setSelectedChannel(const QString& name)
{
    if (auto* previous = tile(d->selected))
        previous->setFrameVisible(false);
    d->selected = tile(name) ? name : QString();
    if (auto* now = tile(d->selected))
        now->setFrameVisible(true);
}

QString ChannelStrip::selectedChannel() const
{
    return d->selected;
}

void ChannelStrip::showStatus(const ch::DeviceChannelStatusEvent& event)
{
    Oxa_PlayoutChannelStatusWidget* t = tile(util::toQString(event.getChannelName()));
    if (!t)
        return;
    const ch::DeviceChannelStatus primary = event.getPrimaryStatus();
    const ch::DeviceChannelStatus mirror = event.getMirrorStatus();
    const ch::DeviceChannelStatus preview = event.getPreviewStatus();
    if (primary != xmog_null) {
        t->setPrimaryStatus(primary);
        t->setPrimaryToolTip(tr("Primary %1").arg(describe(primary)));
    }
    if (mirror != xmog_null) {
        t->setMirrorStatus(mirror);
        t->setMirrorToolTip(tr("Mirror %1").arg(describe(mirror)));
    }
    if (preview != xmog_null) {
        t->setPreviewStatus(preview);
        t->setPreviewToolTip(tr("Preview %1").arg(describe(preview)));
    }
    Q_EMIT deviceStatusShown(event);
}
