// Channel tiles under load: 16 channels whose tally and device statuses change from 8 framework
// threads at a steady rate, shown as the workstation's channel strip. Checks that every change reaches
// the GUI thread as one signal, in order per channel, none lost, and reports how late a 50 ms GUI timer
// fired at worst and how many events per second the GUI thread took in.
//   QT_QPA_PLATFORM=offscreen bench_channel_status_load [seconds] [events per second] [threads]

#include "LatenessProbe.h"

#include "ChannelStrip.h"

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
    const int rate = argc > 2 ? std::atoi(argv[2]) : 2000;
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
    QObject::connect(&strip, &ChannelStrip::deviceStatusShown, &strip, [&](const ch::DeviceChannelStatusEvent& e) {
        Expectation& x = seen[std::size_t(channelIndex(e.getChannelName()))];
        const Change change = changeNumber(2 * x.statuses + 1);
        ++x.statuses;
        x.model[std::size_t(change.role)] = change.status;
        x.inOrder = x.inOrder && sameStatus(x.model[0], e.getPrimaryStatus()) && sameStatus(x.model[1], e.getMirrorStatus())
                    && sameStatus(x.model[2], e.getPreviewStatus());
        ++received;
        lastEventMs = clock.elapsed();
    });

    // The framework threads: each owns kChannels / threads channels and changes them in turn, paced.
    std::atomic<long long> sent{0};
    const auto interval = std::chrono::nanoseconds(1000000000LL * threadCount / rate);
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    for (int t = 0; t < threadCount; ++t) {
        pelk::sim::FrameworkThreads::post([&, t] {
            std::vector<int> mine;
            for (int c = t; c < kChannels; c += threadCount)
                mine.push_back(c);
            std::vector<long long> next(mine.size(), 0);
            auto due = start;
            for (long long k = 0; due < end; ++k, due += interval) {
                std::this_thread::sleep_until(due);
                const std::size_t slot = std::size_t(k) % mine.size();
                const std::string name = channelName(mine[slot]).toStdString();
                const Change change = changeNumber(next[slot]++);
                if (change.isTally)
                    ChannelStatuses::setTally(name, change.high);
                else
                    ChannelStatuses::setDeviceStatus(name, DeviceRole(change.role), statusCycle()[std::size_t(change.status)]);
                ++sent;
            }
        });
    }

    // The 50 ms timer: how late does each tick come?
    LatenessProbe probe;
    probe.start();
    QTimer::singleShot(seconds * 1000, [&] {
        pelk::sim::FrameworkThreads::drain();
        probe.stop();
        app.quit();
    });
    app.exec();
    // What was posted before the workers finished still arrives.
    QElapsedTimer settle;
    settle.start();
    while (received < sent && settle.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    bool allInOrder = true;
    long long tallies = 0;
    long long statuses = 0;
    for (const Expectation& x : seen) {
        allInOrder = allInOrder && x.inOrder;
        tallies += x.tallies;
        statuses += x.statuses;
    }
    const bool complete = received == sent.load();
    std::printf("channels=%d threads=%d seconds=%d target=%d/s sent=%lld received=%lld (tally %lld, status %lld) "
                "lost=%lld in order per channel=%s sustained=%.0f events/s worst 50 ms timer lateness=%lld ms\n",
                kChannels, threadCount, seconds, rate, sent.load(), received, tallies, statuses, sent.load() - received,
                allInOrder ? "yes" : "NO", received / (qMax<qint64>(lastEventMs, 1) / 1000.0), probe.worstLatenessMs());
    pelk::sim::Station::stop();
    return complete && allInOrder ? 0 : 1;
}
