#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/Playout.h"

#include <chrono>
#include <memory>
#include <mutex>

namespace pelk::sim {
namespace {

struct Run
{
    std::vector<PlayoutClip> clips;
    std::function<void(const PlayoutTick&)> listener;
    int tickMs = 250;
    std::size_t clip = 0;
    int elapsedMs = 0;
    std::mutex mutex; // held while the listener runs, so stop() waits for a tick under way
    bool stopped = false;
};

std::mutex g_mutex;
std::shared_ptr<Run> g_run;

void tick(const std::shared_ptr<Run>& run)
{
    {
        std::lock_guard<std::mutex> lock(run->mutex);
        if (run->stopped || run->clips.empty())
            return;
        const PlayoutClip& clip = run->clips[run->clip];
        int showRemaining = clip.durationMs - run->elapsedMs;
        for (std::size_t i = run->clip + 1; i < run->clips.size(); ++i)
            showRemaining += run->clips[i].durationMs;
        PlayoutTick t;
        t.source = clip.source;
        t.channelName = clip.channelName;
        t.started = run->elapsedMs == 0;
        t.elapsedInClipMs = run->elapsedMs;
        t.remainingInClipMs = clip.durationMs - run->elapsedMs;
        t.remainingInShowMs = showRemaining;
        run->listener(t);
        run->elapsedMs += run->tickMs;
        if (run->elapsedMs >= clip.durationMs) {
            run->elapsedMs = 0;
            run->clip = (run->clip + 1) % run->clips.size();
        }
    }
    FrameworkThreads::postAfter(std::chrono::milliseconds(run->tickMs), [run] { tick(run); });
}

} // namespace

void Playout::start(std::vector<PlayoutClip> clips, std::function<void(const PlayoutTick&)> listener, int tickMs)
{
    stop();
    auto run = std::make_shared<Run>();
    run->clips = std::move(clips);
    run->listener = std::move(listener);
    run->tickMs = tickMs > 0 ? tickMs : 250;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_run = run;
    }
    FrameworkThreads::post([run] { tick(run); });
}

void Playout::stop()
{
    std::shared_ptr<Run> run;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        run.swap(g_run);
    }
    if (!run)
        return;
    std::lock_guard<std::mutex> lock(run->mutex);
    run->stopped = true;
}

} // namespace pelk::sim
