// Channel tiles under load: 16 channels whose tally and device statuses change from 8 framework
// threads, shown as the workstation's channel strip. By default the threads send as fast as they can,
// which finds the ceiling; given a rate, they are paced to it. Checks that every tally event reaches
// the GUI thread as one signal, in order per channel; that device statuses, which the strip coalesces
// per channel (the newest wins), are shown in order and end on each channel's last state; and that
// every tile ends on its channel's last tally. Reports the events per second taken in, how many status
// events were coalesced away, and how late a 50 ms GUI timer fired at worst.
//   QT_QPA_PLATFORM=offscreen bench_channel_status_load [seconds] [events per second, 0: unpaced] [threads]

#include "LatenessProbe.h"

#include "ChannelStrip.h"

#include "channel/Oxa_PlayoutChannelStatusWidget.h"
#include "channel/Oxa_TallyStateClient.h"
#include "util/Oxa_JavaString.h"
#include "util/Oxa_Resource.h"

#include "pelk/sim/ChannelStatusSim.h"
#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/NativeLog.h"
#include "pelk/sim/Station.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <sys/resource.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

using namespace pelk::oxa::ui;
using pelk::sim::ChannelStatuses;
using pelk::sim::DeviceRole;
namespace ch = com::pelk::automation::news::framework::channel;
namespace tally = com::pelk::automation::news::framework::tally;
using Status = ch::DeviceChannelStatus::Status;

namespace {

constexpr int kChannels = 16;

const std::vector<Status>& statusCycle()
{
    static const std::vector<Status> cycle = {Status::IDLE(),    Status::CUEING(), Status::CUED(), Status::PLAYING(),
                                              Status::OFFLINE(), Status::ERROR(),  Status::DEFAULT()};
    return cycle;
}

// The n-th change of a channel: even ones its tally (HIGH, LOW, HIGH...), odd ones one of its devices
// (primary, mirror, preview in turn) to the next status of the cycle.
struct Change
{
    bool isTally;
    bool high;
    int role;
    int status;
};

Change changeNumber(long long n)
{
    if (n % 2 == 0)
        return {true, (n / 2) % 2 == 0, 0, 0};
    const long long k = n / 2;
    return {false, false, int(k % 3), int((k / 3) % static_cast<long long>(statusCycle().size()))};
}

// What the GUI thread has seen of one channel, checked against the order the changes were made in.
struct Expectation
{
    long long tallies = 0;
    long long statuses = 0;
    std::array<int, 3> model{-1, -1, -1}; // index into the cycle; -1: DEFAULT as defined
    bool inOrder = true;
};

int indexOf(const ch::DeviceChannelStatus& s)
{
    const Status value = s.getStatus();
    if (value.isSameObject(Status::DEFAULT()))
        return -2; // DEFAULT: the initial value, or the cycle's last step
    for (std::size_t i = 0; i < statusCycle().size(); ++i) {
        if (value.isSameObject(statusCycle()[i]))
            return int(i);
    }
    return -3;
}

bool sameStatus(int expected, const ch::DeviceChannelStatus& actual)
{
    const int got = indexOf(actual);
    const bool expectDefault = expected < 0 || statusCycle()[std::size_t(expected)].isSameObject(Status::DEFAULT());
    return expectDefault ? got == -2 : got == expected;
}

QString channelName(int c)
{
    return QStringLiteral("CH%1").arg(c + 1, 2, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const int rate = argc > 2 ? std::atoi(argv[2]) : 0;
    const int threadCount = argc > 3 ? std::atoi(argv[3]) : 8;
    pelk::sim::NativeLog::setSink({});
    Oxa_Resource::setResourcePath(QStringLiteral(OXA_BENCH_RESOURCE_DIR));
    pelk::sim::Station::start("LOAD-STATION", threadCount);

    std::vector<ChannelTileSpec> specs;
    for (int c = 0; c < kChannels; ++c) {
        const std::string name = channelName(c).toStdString();
        ChannelStatuses::defineChannel({name, "VDS1." + std::to_string(c), "VDS2." + std::to_string(c),
                                        "VDS3." + std::to_string(c)});
        specs.push_back({channelName(c), channelName(c), true, true});
    }

    ChannelStrip strip(specs);
    strip.resize(600, 200);
    strip.show();

    std::array<Expectation, kChannels> seen;
    QElapsedTimer clock;
    clock.start();
    qint64 lastEventMs = 0;
    long long received = 0;
    const auto channelIndex = [](const java::lang::String& name) { return util::toQString(name).mid(2).toInt() - 1; };
    QObject::connect(channel::Oxa_TallyStateClient::getInstance(), &channel::Oxa_TallyStateClient::tallyStatusChanged,
                     &strip, [&](const tally::TallyStateEvent& e) {
                         Expectation& x = seen[std::size_t(channelIndex(e.getChannelName()))];
                         const bool expectHigh = x.tallies++ % 2 == 0;
                         x.inOrder = x.inOrder && e.getTallyState().isSameObject(tally::TallyState::HIGH()) == expectHigh;
                         ++received;
                         lastEventMs = clock.elapsed();
                     });
    // Shown statuses skip what was coalesced. The state after status change k repeats every 21 changes,
    // so a shown state names k up to that period: it is taken as the latest such k the channel has
    // reached, and must not lie a period or more behind the state shown before it.
    constexpr long long kPeriod = 21;
    std::array<long long, kChannels> shownUpTo{};
    // The state a channel's tile showed last: at the end it must be the one after its last change. (A
    // shown state is taken at the moment the GUI thread took the channel's newest event, which may be
    // a period or more of changes before it is shown; its number is a guess, the state itself exact.)
    std::array<ch::DeviceChannelStatusEvent, kChannels> lastShownEvent{};
    std::array<std::atomic<long long>, kChannels> sentChanges{};
    long long statusesShown = 0;
    const auto tripleAfter = [](long long statusChanges) {
        std::array<int, 3> model{-1, -1, -1};
        for (long long k = std::max(0LL, statusChanges - kPeriod); k < statusChanges; ++k) {
            const Change change = changeNumber(2 * k + 1);
            model[std::size_t(change.role)] = change.status;
        }
        return model;
    };
    QObject::connect(&strip, &ChannelStrip::deviceStatusShown, &strip, [&](const ch::DeviceChannelStatusEvent& e) {
        const int c = channelIndex(e.getChannelName());
        Expectation& x = seen[std::size_t(c)];
        const long long reached = (sentChanges[std::size_t(c)].load() + 1) / 2 + 1; // status changes made, at most
        long long taken = -1;
        for (long long k = reached; k >= 1 && k > reached - kPeriod; --k) {
            const auto model = tripleAfter(k);
            if (sameStatus(model[0], e.getPrimaryStatus()) && sameStatus(model[1], e.getMirrorStatus())
                && sameStatus(model[2], e.getPreviewStatus())) {
                taken = k;
                break;
            }
        }
        lastShownEvent[std::size_t(c)] = e;
        x.inOrder = x.inOrder && taken > 0 && taken > shownUpTo[std::size_t(c)] - kPeriod;
        shownUpTo[std::size_t(c)] = std::max(shownUpTo[std::size_t(c)], taken);
        ++x.statuses;
        ++statusesShown;
        lastEventMs = clock.elapsed();
    });

    // The framework threads: each owns kChannels / threads channels and changes them in turn, paced.
    std::atomic<long long> sent{0};
    const auto interval = std::chrono::nanoseconds(rate > 0 ? 1000000000LL * threadCount / rate : 0);
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    for (int t = 0; t < threadCount; ++t) {
        pelk::sim::FrameworkThreads::post([&, t] {
            std::vector<int> mine;
            for (int c = t; c < kChannels; c += threadCount)
                mine.push_back(c);
            std::vector<long long> next(mine.size(), 0);
            auto due = start;
            // Paced or not, the threads stop when the time is up: a rate they cannot reach is reported
            // as what they did send.
            for (long long k = 0; due < end; ++k, due += interval) {
                // Paced, every change looks at the clock (a sleep on a loaded machine may take far
                // longer than asked); unpaced, every 256th.
                if (rate > 0)
                    std::this_thread::sleep_until(due);
                if ((rate > 0 || (k & 255) == 0) && std::chrono::steady_clock::now() >= end)
                    break;
                if (rate <= 0 && (k & 255) == 0)
                    due = std::chrono::steady_clock::now(); // unpaced: only the end is watched
                const std::size_t slot = std::size_t(k) % mine.size();
                const std::string name = channelName(mine[slot]).toStdString();
                const Change change = changeNumber(next[slot]++);
                sentChanges[std::size_t(mine[slot])] = next[slot];
                if (change.isTally)
                    ChannelStatuses::setTally(name, change.high);
                else
                    ChannelStatuses::setDeviceStatus(name, DeviceRole(change.role), statusCycle()[std::size_t(change.status)]);
                ++sent;
            }
        });
    }

    // The 50 ms timer: how late does each tick come?
    const auto guiCpuMs = [] {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    };
    // How long the GUI thread was ready to run but had no CPU (the kernel's schedstat): on a busy
    // machine that, not the work, may be what makes it late.
    const auto guiWaitedForCpuMs = [] {
        unsigned long long running = 0, waiting = 0;
        if (FILE* f = std::fopen("/proc/thread-self/schedstat", "r")) {
            if (std::fscanf(f, "%llu %llu", &running, &waiting) != 2)
                waiting = 0;
            std::fclose(f);
        }
        return waiting / 1e6;
    };
    const double cpuAtStart = guiCpuMs();
    const double cpuWaitAtStart = guiWaitedForCpuMs();
    QElapsedTimer wall;
    wall.start();
    LatenessProbe probe;
    probe.start();
    // The threads have stopped by then; the GUI thread is never made to wait for them, and the probe
    // goes on until everything sent has been shown and one more tick has passed.
    QTimer::singleShot(seconds * 1000 + 20, &app, &QCoreApplication::quit);
    app.exec();
    pelk::sim::FrameworkThreads::drain();
    // What was posted before the workers finished still arrives: every tally signal, and each
    // channel's last status.
    long long talliesSent = 0;
    for (const auto& n : sentChanges)
        talliesSent += (n.load() + 1) / 2;
    const auto lastStateShown = [&](int c) {
        const long long statusChanges = sentChanges[std::size_t(c)].load() / 2;
        if (statusChanges == 0)
            return true;
        const ch::DeviceChannelStatusEvent& e = lastShownEvent[std::size_t(c)];
        const auto model = tripleAfter(statusChanges);
        return e != xmog_null && sameStatus(model[0], e.getPrimaryStatus()) && sameStatus(model[1], e.getMirrorStatus())
               && sameStatus(model[2], e.getPreviewStatus());
    };
    const auto settled = [&] {
        long long tallies = 0;
        for (const Expectation& x : seen)
            tallies += x.tallies;
        if (tallies < talliesSent)
            return false;
        for (int c = 0; c < kChannels; ++c) {
            if (!lastStateShown(c))
                return false;
        }
        return true;
    };
    QElapsedTimer settle;
    settle.start();
    while (!settled() && settle.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const long long ticks = probe.ticks();
    while (probe.ticks() < ticks + 2 && settle.elapsed() < 10000) // the tiles' tally turn, one more tick
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 60);
    probe.stop();
    const double guiBusy = (guiCpuMs() - cpuAtStart) / double(qMax<qint64>(wall.elapsed(), 1));
    const double guiCpuWait = (guiWaitedForCpuMs() - cpuWaitAtStart) / double(qMax<qint64>(wall.elapsed(), 1));

    bool allInOrder = true;
    bool lastShown = true;
    long long tallies = 0;
    for (int c = 0; c < kChannels; ++c) {
        const Expectation& x = seen[std::size_t(c)];
        allInOrder = allInOrder && x.inOrder;
        tallies += x.tallies;
        const long long changes = sentChanges[std::size_t(c)].load();
        lastShown = lastShown && lastStateShown(c);
        // The last tally sent: change 2j is HIGH when j is even.
        const long long lastTally = changes > 0 ? (changes - 1) / 2 : -1;
        const bool expectHigh = lastTally >= 0 && lastTally % 2 == 0;
        const auto* tile = strip.tile(channelName(c));
        lastShown = lastShown && tile->getTallyState().isSameObject(tally::TallyState::HIGH()) == expectHigh;
    }
    const long long statusesSent = sent.load() - talliesSent;
    const double takenSeconds = qMax<qint64>(lastEventMs, 1) / 1000.0;
    std::printf("channels=%d threads=%d seconds=%d target=%s sent=%lld (tally %lld, status %lld) taken in=%.0f events/s\n"
                "  tally signals %lld (lost %lld), in order per channel=%s; statuses shown %lld (%.1f%% coalesced), "
                "last state of every channel shown=%s\n"
                "  GUI thread busy %.0f%% of the run, ready but without a CPU %.0f%%; worst 50 ms timer lateness=%lld ms\n",
                kChannels, threadCount, seconds, rate > 0 ? qPrintable(QStringLiteral("%1/s").arg(rate)) : "unpaced",
                sent.load(), talliesSent, statusesSent, sent.load() / takenSeconds, tallies, talliesSent - tallies,
                allInOrder ? "yes" : "NO", statusesShown,
                statusesSent > 0 ? 100.0 * double(statusesSent - statusesShown) / double(statusesSent) : 0.0,
                lastShown ? "yes" : "NO", 100.0 * guiBusy, 100.0 * guiCpuWait, probe.worstLatenessMs());
    const bool complete = tallies == talliesSent && lastShown;
    pelk::sim::Station::stop();
    return complete && allInOrder ? 0 : 1;
}
