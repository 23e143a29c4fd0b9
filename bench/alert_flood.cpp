// The workstation's alert window under a flood: producer threads raise a fixed number of alerts each (as fast as
// they can, or at a given total rate) while the GUI thread shows them. Three ways, interleaved per round, in one
// process:
//   floor   producers build the same alert and push it onto a lock-free stack; the GUI thread, woken by one
//           posted event per batch, takes the stack and frees each alert: the least any hand-off to the GUI
//           thread can do, nothing shown;
//   window  the workstation window's alert view over the library's queue, alerts raised through alerters
//           (queued and written to the native log, its sink discarded);
//   anchor  what a Qt developer would write instead: each alert queued to the GUI thread with
//           QMetaObject::invokeMethod, appended to a QStandardItemModel shown in a QTreeView and the oldest row
//           removed beyond 128 rows.
// Each reports the rate delivered (alerts over the time from the first raised to the last shown), the alerts
// lost and how late a 50 ms timer fired at worst (watched until the event queue is drained); the window also
// checks that its view shows what the queue keeps.
//   QT_QPA_PLATFORM=offscreen bench_alert_flood [threads] [alerts per thread] [rounds] [total alerts/s, 0 unpaced]
//                                               [ways, default floor,window,anchor]

#include "LatenessProbe.h"

#include "SimulatedStation.h"
#include "WorkstationActions.h"
#include "WorkstationWindow.h"

#include "message/Oxa_AlertListModel.h"
#include "message/Oxa_AlertQueue.h"
#include "message/Oxa_Alerter.h"

#include "java/lang/Throwable.h"
#include "pelk/sim/NativeLog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace pelk::oxa::ui::message;

namespace {

struct Settings
{
    int threads = 8;
    int perThread = 100000;
    double rate = 0; // total alerts per second; 0 unpaced
};

struct Result
{
    double rate = 0;
    long long lost = 0;
    qint64 latenessMs = 0;
    bool shown = true;
};

Oxa_Alert floodAlert()
{
    return Oxa_Alert(Oxa_Alert::WARNING, QStringLiteral("flood"), QStringLiteral("alert"), java::lang::Throwable());
}

// Counts one alert shown. The clock is read at every 1024th and at the last one, as the floor reads it once
// per batch: a read per alert would cost the way measured more than some of its own work.
void countShown(std::atomic<long long>& delivered, long long total, std::atomic<qint64>& lastDeliveryNs,
                const QElapsedTimer& clock)
{
    const long long shown = ++delivered;
    if (shown % 1024 == 0 || shown >= total)
        lastDeliveryNs = clock.nsecsElapsed();
}

// Runs @p raise perThread times on each producer thread, paced if asked, while the event loop runs; returns
// once @p delivered has reached the total or nothing has come for two seconds after the producers ended.
Result flood(const Settings& s, const std::function<void()>& raise, const std::atomic<long long>& delivered,
             const std::atomic<qint64>& lastDeliveryNs, const QElapsedTimer& clock)
{
    const long long total = static_cast<long long>(s.threads) * s.perThread;
    LatenessProbe probe;
    probe.start();
    std::atomic<int> running{s.threads};
    std::vector<std::thread> threads;
    for (int t = 0; t < s.threads; ++t) {
        threads.emplace_back([&] {
            const auto start = std::chrono::steady_clock::now();
            const double perThreadRate = s.rate / s.threads;
            for (int i = 1; i <= s.perThread; ++i) {
                raise();
                if (s.rate > 0 && i % 64 == 0)
                    std::this_thread::sleep_until(start + std::chrono::duration<double>(i / perThreadRate));
            }
            --running;
        });
    }
    // The event loop runs until every producer has ended (one may wait for the GUI thread to make room)
    // and all is in, or nothing more comes.
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (delivered >= total || (running == 0 && clock.nsecsElapsed() - lastDeliveryNs > 2'000'000'000))
            loop.quit();
    });
    check.start(5);
    loop.exec();
    check.stop();
    for (auto& t : threads)
        t.join();
    probe.stop();
    Result r;
    r.lost = total - delivered;
    r.rate = delivered / (lastDeliveryNs / 1e9);
    r.latenessMs = probe.worstLatenessMs();
    return r;
}

// A lock-free stack of alerts, taken whole by the GUI thread.
class Handoff : public QObject
{
public:
    struct Node
    {
        Oxa_Alert alert;
        Node* next = nullptr;
    };

    void push(const Oxa_Alert& alert)
    {
        auto* node = new Node{alert, nullptr};
        Node* head = m_head.load(std::memory_order_relaxed);
        do {
            node->next = head;
        } while (!m_head.compare_exchange_weak(head, node, std::memory_order_release, std::memory_order_relaxed));
        if (!m_posted.load(std::memory_order_relaxed) && !m_posted.exchange(true, std::memory_order_acq_rel))
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

    std::atomic<long long>* delivered = nullptr;
    std::atomic<qint64>* lastDeliveryNs = nullptr;
    const QElapsedTimer* clock = nullptr;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        m_posted.store(false, std::memory_order_release);
        Node* node = m_head.exchange(nullptr, std::memory_order_acquire);
        long long taken = 0;
        while (node) {
            Node* next = node->next;
            delete node;
            node = next;
            ++taken;
        }
        *delivered += taken;
        *lastDeliveryNs = clock->nsecsElapsed();
        return true;
    }

private:
    std::atomic<Node*> m_head{nullptr};
    std::atomic<bool> m_posted{false};
};

Result runFloor(const Settings& s)
{
    std::atomic<long long> delivered{0};
    std::atomic<qint64> last{0};
    QElapsedTimer clock;
    Handoff handoff;
    handoff.delivered = &delivered;
    handoff.lastDeliveryNs = &last;
    handoff.clock = &clock;
    clock.start();
    return flood(s, [&] { handoff.push(floodAlert()); }, delivered, last, clock);
}

Result runWindow(const Settings& s, WorkstationWindow& window)
{
    QTreeView* view = window.alertList();
    auto* model = qobject_cast<Oxa_AlertListModel*>(view->model());
    std::atomic<long long> delivered{0};
    std::atomic<qint64> last{0};
    QElapsedTimer clock;
    const long long total = static_cast<long long>(s.threads) * s.perThread;
    const auto connection = QObject::connect(model, &Oxa_AlertListModel::inserted, [&](const Oxa_Alert& alert) {
        if (alert.getTitle() == QLatin1String("flood"))
            countShown(delivered, total, last, clock);
    });
    thread_local std::unique_ptr<Oxa_Alerter> alerter;
    clock.start();
    Result r = flood(
        s,
        [&] {
            if (!alerter)
                alerter = std::make_unique<Oxa_Alerter>(QStringLiteral("bench::flood"));
            alerter->warning(QStringLiteral("flood"), QStringLiteral("alert"), QString(), java::lang::Throwable(),
                             Oxa_Alert::WARNING);
        },
        delivered, last, clock);
    QObject::disconnect(connection);
    const auto& queue = Oxa_AlertQueue::getInstance();
    const int kept = queue.size();
    r.shown = model->rowCount() == kept && view->model()->rowCount() == kept
              && model->getAlertByIndex(kept - 1).getMessageIndex()
                     == queue.getAlertByIndex(kept - 1).getMessageIndex();
    return r;
}

Result runAnchor(const Settings& s, QStandardItemModel& model)
{
    std::atomic<long long> delivered{0};
    std::atomic<qint64> last{0};
    QElapsedTimer clock;
    QObject receiver;
    const long long total = static_cast<long long>(s.threads) * s.perThread;
    clock.start();
    return flood(
        s,
        [&] {
            const Oxa_Alert alert = floodAlert();
            QMetaObject::invokeMethod(
                &receiver,
                [&, alert] {
                    QList<QStandardItem*> row{new QStandardItem, new QStandardItem(alert.getDateTime().time().toString()),
                                              new QStandardItem(alert.getTitle())};
                    model.appendRow(row);
                    if (model.rowCount() > 128)
                        model.removeRow(0);
                    countShown(delivered, total, last, clock);
                },
                Qt::QueuedConnection);
        },
        delivered, last, clock);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Settings s;
    if (argc > 1)
        s.threads = std::atoi(argv[1]);
    if (argc > 2)
        s.perThread = std::atoi(argv[2]);
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
    if (argc > 4)
        s.rate = std::atof(argv[4]);
    const QStringList ways = QString::fromLocal8Bit(argc > 5 ? argv[5] : "floor,window,anchor").split(QLatin1Char(','));
    pelk::sim::NativeLog::setSink({});

    WorkstationActions::registerAll(); // the window's menus, as in the program
    SimulatedStation station; // not started: the alert window needs no station threads
    WorkstationWindow window(station);
    window.show();
    QStandardItemModel anchorModel(0, 3);
    QTreeView anchorView;
    anchorView.setRootIsDecorated(false);
    anchorView.setUniformRowHeights(true);
    anchorView.setModel(&anchorModel);
    anchorView.resize(600, 300);
    anchorView.show();
    QObject::connect(&anchorModel, &QAbstractItemModel::rowsInserted, &anchorView, [&] { anchorView.scrollToBottom(); });

    std::map<std::string, std::vector<Result>> results;
    bool allShown = true;
    for (int round = 0; round < rounds; ++round) {
        for (const QString& wayName : ways) {
            const std::string name = wayName.toStdString();
            const char* way = name.c_str();
            const Result r = name == "floor" ? runFloor(s) : name == "window" ? runWindow(s, window) : runAnchor(s, anchorModel);
            allShown = allShown && r.shown;
            results[name].push_back(r);
            std::printf("round %d %-6s %9.0f alerts/s  lost=%lld  worst 50 ms timer lateness=%lld ms%s\n", round + 1,
                        way, r.rate, r.lost, static_cast<long long>(r.latenessMs),
                        name == "window" ? (r.shown ? "  view shows the queue" : "  VIEW DOES NOT SHOW THE QUEUE") : "");
        }
    }
    const auto median = [](std::vector<Result> v, auto field) {
        std::sort(v.begin(), v.end(), [&](const Result& a, const Result& b) { return field(a) < field(b); });
        return field(v[v.size() / 2]);
    };
    const auto rateOf = [](const Result& r) { return r.rate; };
    const auto latenessOf = [](const Result& r) { return double(r.latenessMs); };
    const auto lostOf = [](const Result& r) { return double(r.lost); };
    const double floor = results.count("floor") ? median(results["floor"], rateOf) : 0;
    std::printf("threads=%d alerts=%lld (%d each) rate=%s rounds=%d, medians:\n", s.threads,
                static_cast<long long>(s.threads) * s.perThread, s.perThread,
                s.rate > 0 ? QByteArray::number(s.rate, 'f', 0).constData() : "unpaced", rounds);
    for (const QString& wayName : ways) {
        const std::string name = wayName.toStdString();
        const char* way = name.c_str();
        const auto& v = results[name];
        // Without a floor in the run there is no share of it to tell.
        const QByteArray share = floor > 0 ? QByteArray(QByteArray::number(100 * median(v, rateOf) / floor, 'f', 0) + "%") : QByteArray("-");
        std::printf("  %-6s %9.0f alerts/s (%s of the floor)  lost=%.0f  worst lateness=%.0f ms\n", way,
                    median(v, rateOf), share.constData(), median(v, lostOf), median(v, latenessOf));
    }
    return allShown ? 0 : 1;
}
