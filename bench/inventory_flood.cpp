// The inventory explorer under a flood of changes: the workstation's window over an inventory of many
// media while the framework changes them from its threads, one at a time. Reports the worst lateness of
// a 50 ms GUI timer (and how many ticks came more than a frame late), what one full relayout of the view
// costs, the memory, how often the GUI thread applied changes (and how often it found nothing left),
// whether every media the framework reports is shown at the end, and, with
// the tester on, what QAbstractItemModelTester said. The tester walks the whole model after every row
// insertion and removal, so its own cost swamps the timings of a large inventory: time without it, check
// with it on a smaller one.
//   QT_QPA_PLATFORM=offscreen bench_inventory_flood [seconds] [media] [changes per second] [tester 0|1]

#include "LatenessProbe.h"

#include "InventoryExplorerPanel.h"
#include "SimulatedStation.h"
#include "WorkstationActions.h"
#include "WorkstationStartup.h"
#include "WorkstationWindow.h"

#include "base/Oxa_ApplicationBase.h"
#include "inventory/Oxa_InventoryModel.h"
#include "util/Oxa_Resource.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <atomic>
#include <memory>
#include <cstdio>
#include <set>
#include <vector>

namespace {

std::atomic<int> g_testerComplaints{0};
QtMessageHandler g_previousHandler = nullptr;

void countTesterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && context.category && qstrcmp(context.category, "qt.modeltest") == 0)
        ++g_testerComplaints;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    pelk::oxa::ui::base::Oxa_ApplicationBase app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const int media = argc > 2 ? std::atoi(argv[2]) : 50000;
    const int perSecond = argc > 3 ? std::atoi(argv[3]) : 1000;
    const bool withTester = argc > 4 && std::atoi(argv[4]) != 0;
    g_previousHandler = qInstallMessageHandler(countTesterMessages);

    Oxa_Resource::setResourcePath(QStringLiteral(OXA_BENCH_RESOURCE_DIR));
    SimulatedStation station;
    station.start();
    station.discardLog();
    SimulatedStationDemo demo(station);
    demo.populate();
    demo.populateInventory(media);
    const SimulatedStationCounters counters(station);
    WorkstationActions::registerAll();
    WorkstationStartup::loadModules();
    const long before = residentKiB();

    WorkstationWindow window(station);
    window.resize(1280, 900);
    window.show();
    InventoryExplorerPanel* panel = window.inventoryPanel();
    std::unique_ptr<QAbstractItemModelTester> tester;
    if (withTester)
        tester = std::make_unique<QAbstractItemModelTester>(panel->model(),
                                                            QAbstractItemModelTester::FailureReportingMode::Warning);
    station.settle();
    const long loaded = residentKiB();
    const long long appliesBefore = counters.inventoryApplyCount();
    const long long emptyBefore = counters.inventoryEmptyApplyCount();
    std::printf("inventory of %d media shown: %d rows; resident %ld KiB before the window, %ld KiB after\n",
                counters.inventorySize(), panel->model()->rowCount(), before, loaded);
    {
        // What every insertion or removal of a row costs the view at its next paint.
        std::vector<double> layouts;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer layoutClock;
            layoutClock.start();
            panel->view()->doItemsLayout();
            layouts.push_back(layoutClock.nsecsElapsed() / 1e6);
        }
        std::sort(layouts.begin(), layouts.end());
        std::printf("one full relayout of the view: %.1f ms (median of 5)\n", layouts[2]);
    }

    QElapsedTimer clock;
    clock.start();
    QElapsedTimer tickClock;
    qint64 lastTick = -1;
    long long lateTicks = 0;
    LatenessProbe probe([&](long long tick) {
        // How many ticks came more than a frame late, beside the probe's worst one.
        const qint64 now = tickClock.elapsed();
        if (lastTick >= 0 && now - lastTick - 50 > 16) {
            ++lateTicks;
            if (qEnvironmentVariableIsSet("OXA_BENCH_TRACE"))
                std::fprintf(stderr, "late tick at %.3f s: %lld ms\n", now / 1000.0, now - lastTick - 50);
        }
        lastTick = now;
        // Scroll as an operator would, so the view keeps asking for fresh rows.
        panel->view()->scrollTo(panel->model()->index(int(tick * 37 % qMax(1, panel->model()->rowCount())), 0));
    });
    tickClock.start();
    probe.start();
    station.startInventoryChanges(perSecond, seconds * 1000);
    QTimer done;
    QObject::connect(&done, &QTimer::timeout, [&] {
        if (!counters.inventoryChangesRunning())
            app.quit();
    });
    done.start(100);
    app.exec();
    probe.stop();
    station.settle();
    const qint64 elapsed = clock.elapsed();

    const auto ids = counters.inventoryObjectIds();
    std::set<QString> reported(ids.begin(), ids.end());
    std::set<QString> shown;
    for (int r = 0; r < panel->model()->rowCount(); ++r)
        shown.insert(panel->model()->index(r, 2).data().toString());
    const long long applies = counters.inventoryApplyCount() - appliesBefore;
    const long long empty = counters.inventoryEmptyApplyCount() - emptyBefore;
    std::printf("changes at %d/s for %d s (ran %.1f s): worst lateness of the 50 ms timer %lld ms over %lld ticks\n",
                perSecond, seconds, elapsed / 1000.0, static_cast<long long>(probe.worstLatenessMs()), probe.ticks());
    std::printf("ticks more than 16 ms late: %lld\n", lateTicks);
    std::printf("applies on the GUI thread: %lld, of which %lld found nothing left\n", applies, empty);
    std::printf("resident at the end: %ld KiB\n", residentKiB());
    std::printf("framework reports %zu media, the view shows %d rows (%zu distinct): %s\n", reported.size(),
                panel->model()->rowCount(), shown.size(), shown == reported ? "every row shown" : "MISMATCH");
    if (withTester)
        std::printf("model tester complaints: %d\n", g_testerComplaints.load());
    else
        std::printf("model tester not attached (run with tester 1)\n");
    station.stop();
    return shown == reported && g_testerComplaints == 0 ? 0 : 1;
}
