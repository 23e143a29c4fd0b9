#include "SimulatedStation.h"

#include "dispatch/Oxa_ClockDispatcher.h"
#include "message/Oxa_Alerter.h"

#include "java/lang/Throwable.h"
#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/NativeLog.h"
#include "pelk/sim/Playout.h"
#include "pelk/sim/PlaylistSim.h"
#include "pelk/sim/Station.h"

#include <QObject>
#include <QTime>

#include <string>
#include <vector>

using namespace pelk::oxa::ui;

namespace {

namespace pl = com::pelk::automation::news::framework::playlist;
namespace tc = com::pelk::workgroup::media::timecode;
using pelk::sim::Playlists;

tc::Timecode seconds(int s)
{
    return tc::Timecode(s * 25LL, false, java::lang::String::fromUtf8("25"));
}

struct ItemSpec
{
    const char* slug;
    const char* channel;
    const char* clip;
    int durationSeconds;
};

void addRundown(const char* slug, const char* roId, const com::pelk::automation::news::framework::AutomationID& group,
                const std::vector<std::pair<const char*, std::vector<ItemSpec>>>& stories)
{
    pelk::sim::PlaylistValues values;
    values.roSlug = slug;
    values.roId = roId;
    values.mos = true;
    const auto playlist = Playlists::createPlaylist(values);
    int number = 1;
    for (const auto& [storySlug, items] : stories) {
        pelk::sim::StoryValues story;
        story.slug = storySlug;
        story.storyNum = "A" + std::to_string(number++);
        const auto storyNode = Playlists::addStory(playlist, story);
        for (const auto& spec : items) {
            pelk::sim::ItemValues item;
            item.slug = spec.slug;
            item.itemChannel = spec.channel;
            item.objId = spec.clip;
            item.channelGroupId = group;
            item.edStart = seconds(0);
            item.edDur = seconds(spec.durationSeconds);
            item.rawItemEdStart = "00:00:00:00";
            item.format = 1;
            item.playability = 4;
            Playlists::addItem(storyNode, item);
        }
    }
}

} // namespace

void SimulatedStation::populate()
{
    const auto studio = Playlists::addChannelGroup("Studio A", false);
    Playlists::setPlaylistControllerSettings(true, false);
    addRundown("Evening News", "RO-1800", studio,
               {{"Headlines", {{"Opener", "VT1", "CLIP-0001", 12}, {"Headline montage", "VT2", "CLIP-0002", 45}}},
                {"Flood warning", {{"Reporter package", "VT1", "CLIP-0101", 95}, {"Live shot", "VT3", "CLIP-0102", 60}}},
                {"Weather", {{"Forecast", "VT2", "CLIP-0201", 80}}}});
    addRundown("Late News", "RO-2200", studio,
               {{"Top story", {{"Summary", "VT1", "CLIP-0301", 30}}}, {"Sports", {{"Highlights", "VT2", "CLIP-0401", 120}}}});
}

void SimulatedStation::start()
{
    pelk::sim::Station::start();
}

bool SimulatedStation::setLogFile(const QString& path)
{
    return pelk::sim::NativeLog::setSinkToFile(path.toStdString());
}

void SimulatedStation::announce()
{
    pelk::sim::FrameworkThreads::post([] {
        message::Oxa_Alerter alerter(QStringLiteral("pelk::oxa::ui::workstation"));
        alerter.information(QObject::tr("Station online"), QObject::tr("Connected to %1.").arg(name()),
                            QStringLiteral("Connected to station"), java::lang::Throwable(),
                            message::Oxa_Alert::SUCCESS);
    });
}

void SimulatedStation::startPlayout()
{
    using pelk::sim::PlayoutClip;
    pelk::sim::Playout::start({PlayoutClip{"VT1", "Video 1", 12000}, PlayoutClip{"VT2", "Video 2", 8000}},
                              [](const pelk::sim::PlayoutTick& tick) {
                                  auto* clocks = dispatch::Oxa_ClockDispatcher::getInstance();
                                  const QString source = QString::fromStdString(tick.source);
                                  if (tick.started) {
                                      clocks->setMostRecentlyPlayed(source, QString::fromStdString(tick.channelName));
                                      clocks->emitCurrentState();
                                  }
                                  const auto time = [](int ms) { return QTime(0, 0).addMSecs(ms); };
                                  clocks->emitElapsedInClip(source, time(tick.elapsedInClipMs));
                                  clocks->emitRemainingInClip(source, time(tick.remainingInClipMs));
                                  clocks->emitRemainingInShow(source, time(tick.remainingInShowMs));
                                  // Another channel's clocks: the hub drops them.
                                  clocks->emitElapsedInClip(QStringLiteral("PREVIEW"), time(1));
                              });
}

void SimulatedStation::stop()
{
    pelk::sim::Playout::stop();
    pelk::sim::Station::stop();
}

QString SimulatedStation::name()
{
    return QString::fromStdString(pelk::sim::Station::name());
}

std::vector<pl::IPlaylist> SimulatedStation::playlists()
{
    return Playlists::playlists();
}

pl::IStory SimulatedStation::createStory(const pl::IPlaylist& playlist, int position, const QString& slug)
{
    pelk::sim::StoryValues values;
    if (!slug.isNull())
        values.slug = slug.toStdString();
    return Playlists::addStory(playlist, values, position);
}

pl::IItem SimulatedStation::createItem(const pl::IStory& story, int position)
{
    return Playlists::addItem(story, {}, position);
}

QStringList SimulatedStation::journal()
{
    QStringList lines;
    for (const std::string& entry : pelk::sim::Journal::entries())
        lines << QString::fromStdString(entry);
    return lines;
}
