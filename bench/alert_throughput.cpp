// Alert throughput from many threads to the queue's (GUI) thread.
//   bench_alert_throughput [threads] [alerts per thread] [rounds]

#include "message/Oxa_AlertQueue.h"
#include "message/Oxa_Alerter.h"

#include "java/lang/Throwable.h"
#include "pelk/sim/NativeLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

using namespace pelk::oxa::ui::message;

namespace {

struct Round
{
    double seconds = 0; // from the first alert raised until the last one was inserted on this thread
    long long lost = 0; // raised but never inserted (a drop notice, if any, is not counted as received)
};

Round runRound(int threads, int perThread, bool throughAlerter)
{
    auto& queue = Oxa_AlertQueue::getInstance();
    queue.clear();
    long long received = 0;
    QElapsedTimer clock;
    qint64 lastInsertNs = 0;
    const auto connection = QObject::connect(&queue, &Oxa_AlertQueue::inserted, [&](const Oxa_Alert& alert) {
        if (alert.getTitle() == QLatin1String("bench"))
            ++received;
        lastInsertNs = clock.nsecsElapsed();
    });
    const long long total = static_cast<long long>(threads) * perThread;

    std::atomic<int> running{threads};
    clock.start();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([=, &running] {
            Oxa_Alerter alerter(QStringLiteral("bench::thread%1").arg(t));
            for (int i = 0; i < perThread; ++i) {
                if (throughAlerter) {
                    alerter.information(QStringLiteral("bench"), QStringLiteral("alert"), QString(),
                                        java::lang::Throwable(), Oxa_Alert::INFORMATION);
                } else {
                    Oxa_AlertQueue::getInstance().add(
                        Oxa_Alert(Oxa_Alert::INFORMATION, QStringLiteral("bench"), QStringLiteral("alert"),
                                  java::lang::Throwable()));
                }
            }
            --running;
        });
    }
    // Until every alert is in, or the producers are done and nothing more has come for a second.
    while (received < total && (running > 0 || clock.nsecsElapsed() - lastInsertNs < 1'000'000'000))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    for (auto& w : workers)
        w.join();
    QObject::disconnect(connection);
    return {lastInsertNs / 1e9, total - received};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int threads = argc > 1 ? std::atoi(argv[1]) : 8;
    const int perThread = argc > 2 ? std::atoi(argv[2]) : 10000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
    Oxa_AlertQueue::getInstance().setMaxSize(128);
    pelk::sim::NativeLog::setSink({}); // measure the library, not the terminal

    for (const bool alerter : {false, true}) {
        std::vector<double> times;
        long long lost = 0;
        for (int r = 0; r < rounds; ++r) {
            pelk::sim::NativeLog::clear();
            const Round round = runRound(threads, perThread, alerter);
            times.push_back(round.seconds);
            lost += round.lost;
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        const double alerts = double(threads) * perThread;
        // Rates count what was received: lost alerts are no throughput.
        const double received = alerts - double(lost) / rounds;
        std::printf("%-34s threads=%d alerts=%.0f  median %.3f s  %.0f alerts/s received (best %.0f)  lost=%lld\n",
                    alerter ? "Oxa_Alerter (queue + native log)" : "Oxa_AlertQueue::add", threads, alerts, median,
                    received / median, received / times.front(), lost);
    }
    return 0;
}
