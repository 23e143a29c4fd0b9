// The workstation's alert window under a flood: producer threads raise alerts through alerters for a
// few seconds (as fast as they can, or at a given total rate) while the GUI thread shows them in the
// workstation window's alert view. Reports the rate delivered into the window, the alerts lost, how
// late a 50 ms timer fired at worst, and whether the view shows what the queue keeps.
//   QT_QPA_PLATFORM=offscreen bench_alert_flood [seconds] [threads] [total alerts/s, 0 = unpaced]

#include "LatenessProbe.h"

#include "WorkstationActions.h"
#include "SimulatedStation.h"
#include "WorkstationWindow.h"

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
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace pelk::oxa::ui::message;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 3;
    const int threadCount = argc > 2 ? std::atoi(argv[2]) : 8;
    const double rate = argc > 3 ? std::atof(argv[3]) : 0;
    pelk::sim::NativeLog::setSink({});

    WorkstationActions::registerAll(); // the window's menus, as in the program
    SimulatedStation station; // not started: the alert window needs no station threads
    WorkstationWindow window(station);
    window.show();
    QTreeView* view = window.alertList();
    auto* model = qobject_cast<Oxa_AlertListModel*>(view->model());
    long long delivered = 0;
    QElapsedTimer clock;
    qint64 lastDeliveryNs = 0;
    QObject::connect(model, &Oxa_AlertListModel::inserted, [&](const Oxa_Alert& alert) {
        if (alert.getTitle() == QLatin1String("flood"))
            ++delivered;
        lastDeliveryNs = clock.nsecsElapsed();
    });

    LatenessProbe probe;
    qint64 floodNs = 0;
    std::atomic<bool> stop{false};
    std::atomic<int> running{threadCount};
    std::atomic<long long> raised{0};
    std::vector<std::thread> threads;
    clock.start();
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            Oxa_Alerter alerter(QStringLiteral("bench::flood%1").arg(t));
            const auto start = std::chrono::steady_clock::now();
            const double perThread = rate / threadCount;
            long long mine = 0;
            while (!stop) {
                alerter.warning(QStringLiteral("flood"), QStringLiteral("alert"), QString(), java::lang::Throwable(),
                                Oxa_Alert::WARNING);
                ++raised;
                if (rate > 0 && ++mine % 64 == 0)
                    std::this_thread::sleep_until(start + std::chrono::duration<double>(mine / perThread));
            }
            // The last producer to end tells the GUI thread, which may have been making room for it.
            if (--running == 0)
                QMetaObject::invokeMethod(&app, [&] {
                    floodNs = clock.nsecsElapsed();
                    app.quit();
                }, Qt::QueuedConnection);
        });
    }

    // The 50 ms timer: how late does each tick come while the flood lasts? The event loop runs until
    // every producer has ended: one may be waiting for the GUI thread to make room.
    probe.start();
    QTimer::singleShot(seconds * 1000, [&] { stop = true; });
    app.exec();
    for (auto& t : threads)
        t.join();

    // Drain what still waits: until all is in, or nothing more has come for two seconds.
    while (delivered < raised && clock.nsecsElapsed() - lastDeliveryNs < 2'000'000'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    probe.stop(); // it has watched the drain too
    const double deliverySeconds = std::max(floodNs, lastDeliveryNs) / 1e9;
    const int kept = Oxa_AlertQueue::getInstance().size();
    const bool allShown = model->rowCount() == kept && view->model()->rowCount() == kept
                          && model->getAlertByIndex(kept - 1).getMessageIndex()
                                 == Oxa_AlertQueue::getInstance().getAlertByIndex(kept - 1).getMessageIndex();
    std::printf("threads=%d seconds=%d rate=%s raised=%lld (%.0f/s) delivered=%lld (%.0f/s) lost=%lld ticks=%lld "
                "worst 50 ms timer lateness=%lld ms kept=%d shown=%s\n",
                threadCount, seconds, rate > 0 ? QByteArray::number(rate, 'f', 0).constData() : "unpaced",
                raised.load(), raised.load() / (floodNs / 1e9), delivered, delivered / deliverySeconds,
                raised.load() - delivered, probe.ticks(), probe.worstLatenessMs(), kept, allShown ? "all" : "NOT ALL");
    return allShown ? 0 : 1;
}
