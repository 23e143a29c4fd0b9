// The alert window under a flood: 8 threads raise alerts as fast as they can for a few seconds while
// the GUI thread shows them in a view over the alert list model. Reports how late a 50 ms timer fired
// at worst, and checks that every alert the queue keeps is shown.
//   QT_QPA_PLATFORM=offscreen bench_alert_flood [seconds] [threads]

#include "message/Oxa_AlertListModel.h"
#include "message/Oxa_AlertQueue.h"
#include "message/Oxa_Alerter.h"

#include "java/lang/Throwable.h"
#include "pelk/sim/NativeLog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeView>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

using namespace pelk::oxa::ui::message;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 3;
    const int threadCount = argc > 2 ? std::atoi(argv[2]) : 8;
    pelk::sim::NativeLog::setSink({});

    Oxa_AlertListModel model;
    model.setLastAlertEmphasis(true);
    QTreeView view;
    view.setModel(&model);
    view.setUniformRowHeights(true);
    view.resize(600, 400);
    view.show();
    QObject::connect(&model, &Oxa_AlertListModel::inserted, &view, [&] { view.scrollToBottom(); });

    std::atomic<bool> stop{false};
    std::atomic<long long> raised{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            Oxa_Alerter alerter(QStringLiteral("bench::flood%1").arg(t));
            while (!stop) {
                alerter.warning(QStringLiteral("flood"), QStringLiteral("alert"), QString(), java::lang::Throwable(),
                                Oxa_Alert::WARNING);
                ++raised;
            }
        });
    }

    // The 50 ms timer: how late does each tick come?
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 worstLateness = 0;
    long long ticks = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (ticks++ > 0)
            worstLateness = qMax(worstLateness, now - last - 50);
        last = now;
    });
    tick.start(50);
    QTimer::singleShot(seconds * 1000, [&] {
        stop = true;
        for (auto& t : threads)
            t.join();
        tick.stop();
        app.quit();
    });
    app.exec();

    // Drain what was still queued, then compare the view with the queue.
    QCoreApplication::processEvents();
    const int kept = Oxa_AlertQueue::getInstance().size();
    const bool allShown = model.rowCount() == kept && view.model()->rowCount() == kept
                          && model.getAlertByIndex(kept - 1).getMessageIndex()
                                 == Oxa_AlertQueue::getInstance().getAlertByIndex(kept - 1).getMessageIndex();
    std::printf("threads=%d seconds=%d raised=%lld (%.0f/s) ticks=%lld worst 50 ms timer lateness=%lld ms "
                "kept=%d shown=%s\n",
                threadCount, seconds, raised.load(), raised.load() / double(seconds), ticks, worstLateness, kept,
                allShown ? "all" : "NOT ALL");
    return allShown ? 0 : 1;
}
