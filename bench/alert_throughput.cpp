// Alert throughput from many threads to the queue's (GUI) thread.
//   bench_alert_throughput [threads] [alerts per thread] [rounds]

#include "message/Oxa_AlertQueue.h"
#include "message/Oxa_Alerter.h"

#include "java/lang/Throwable.h"
#include "pelk/sim/NativeLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

using namespace pelk::oxa::ui::message;

namespace {

// Seconds from the first alert raised until the last one is inserted on this thread.
double runRound(int threads, int perThread, bool throughAlerter)
{
    auto& queue = Oxa_AlertQueue::getInstance();
    queue.clear();
    long long received = 0;
    const auto connection = QObject::connect(&queue, &Oxa_AlertQueue::inserted, [&] { ++received; });
    const long long total = static_cast<long long>(threads) * perThread;

    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([=] {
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
        });
    }
    while (received < total)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double seconds = clock.nsecsElapsed() / 1e9;
    for (auto& w : workers)
        w.join();
    QObject::disconnect(connection);
    return seconds;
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
        for (int r = 0; r < rounds; ++r) {
            pelk::sim::NativeLog::clear();
            times.push_back(runRound(threads, perThread, alerter));
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        std::printf("%-34s threads=%d alerts=%d  median %.3f s  %.0f alerts/s (best %.0f)\n",
                    alerter ? "Oxa_Alerter (queue + native log)" : "Oxa_AlertQueue::add", threads,
                    threads * perThread, median, threads * perThread / median, threads * perThread / times.front());
    }
    return 0;
}
