/*
 * Runs a simulated station inside the process and offers it to the workstation: it forwards calls
 * to the simulation's services, turns their strings and results into Qt ones, and raises alerts
 * and clock reports on the way back. openStationFile and setStationSettingsFile install hooks for
 * file access before they name a file. While playout runs, its ticks reach the clock hub under a
 * mutex that also guards the followed channel and the channel titles. The demonstration part fills
 * the station in order: devices, groups, rundowns, then media.
 */
#include "SimulatedStation.h"

#include "dispatch/Oxa_ChannelGroupEventDispatcher.h"
#include "dispatch/Oxa_ClockDispatcher.h"
#include "message/Oxa_Alerter.h"
#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/news/framework/channel/ChannelGroupProvider.h"
#include "com/pelk/automation/news/framework/channel/IChannel.h"
#include "com/pelk/automation/news/framework/playlist/PlaylistProvider.h"
#include "java/lang/Throwable.h"
#include "java/util/Iterator.h"
#include "pelk/sim/ChannelStatusSim.h"
#include "pelk/sim/ChannelSim.h"
#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/InventorySim.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/NativeLog.h"
#include "pelk/sim/Playout.h"
#include "pelk/sim/PlaylistSim.h"
#include "pelk/sim/Station.h"
#include "pelk/sim/StationSettings.h"
#include "pelk/sim/StationStore.h"
#include "util/Oxa_SafeFile.h"

#include <QCoreApplication>
#include <QMutex>
#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QObject>
#include <QStandardPaths>
#include <QTime>

#include <algorithm>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace pelk::oxa::ui;

namespace {

namespace pl = com::pelk::automation::news::framework::playlist;
namespace tc = com::pelk::workgroup::media::timecode;
namespace ch = com::pelk::automation::news::framework::channel;
using pelk::sim::Channels;
using pelk::sim::Playlists;

// Converts to frames at 25 per second: 45 seconds become 45 * 25 = 1125 frames. The LL keeps the
// product in 64 bits.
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

// Builds the tree from the top down, because each level is added to the node the level above
// returned. All items get the same group, also when an item's channel belongs to another one.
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
        // Counts up from 1 within one rundown, so the third story is "A3"; fillRundowns carries
        // this numbering on.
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

// A playout channel of the station: every channel of every channel group, with the mirror and
// preview devices its entry names. The tile is named after the channel's device; its title names the
// group and the channel's place in it. A device in two groups is shown once.
struct GroupChannel
{
    ChannelTileSpec tile;
    pelk::sim::PlayoutChannel devices;
};

// A missing device gives an empty name; groupChannels leaves out a channel whose own device has
// none.
std::string deviceName(const ch::IChannelDeviceInfo& device)
{
    return device == xmog_null ? std::string() : device.getName().toUtf8();
}

// Lists the channels in the order of the groups and of the channels within them. For a device met
// twice the first place wins, so its title comes from the earlier group.
std::vector<GroupChannel> groupChannels()
{
    std::vector<GroupChannel> out;
    const auto groups = ch::ChannelGroupProvider::getAllChannelGroups();
    for (auto g = groups.iterator(); g.hasNext();) {
        const auto group = ch::IChannelGroup::dyna_cast(g.next());
        if (group == xmog_null)
            continue;
        const QString groupName = util::toQString(group.getName());
        int position = 0;
        const auto channels = group.getChannels();
        for (auto c = channels.iterator(); c.hasNext();) {
            const auto channel = ch::IChannel::dyna_cast(c.next());
            if (channel == xmog_null) // a faulty station lists other things too
                continue;
            // Counted before the checks below, so that a channel left out still takes its number:
            // if the first channel of a group repeats a known device, the second is still titled
            // with 2.
            ++position;
            const std::string name = deviceName(channel.getChannelDeviceInfo());
            const bool known = std::any_of(out.begin(), out.end(), [&](const GroupChannel& e) { return e.devices.name == name; });
            if (name.empty() || known)
                continue;
            GroupChannel entry;
            // The device name serves as both the channel's name and its primary device, which is
            // why the duplicate check can compare names alone.
            entry.devices = {name, name, deviceName(channel.getMirrorDeviceInfo()), deviceName(channel.getPreviewDeviceInfo())};
            entry.tile = {QString::fromStdString(name), QStringLiteral("%1 %2").arg(groupName).arg(position),
                          entry.devices.hasMirror(), entry.devices.hasPreview()};
            out.push_back(std::move(entry));
        }
    }
    return out;
}

// These ids are shared by addDemoMedia and the id getters of SimulatedStationDemo. The rundowns in
// populate and the clip list in fillRundowns spell some of them out again, so a changed id must be
// changed there too.
const char kProtectedMedia[] = "CLIP-0001";
const char kClipMedia[] = "CLIP-0201";
const char kRenameableMedia[] = "CLIP-0301";
const char kActiveMedia[] = "CLIP-0101";
const char kBrokenThumbnailMedia[] = "CLIP-0999";

// The clips the rundowns play and a few graphics, with the states an operator meets: protected,
// partially available, transferring, on air, and one whose picture is damaged.
void addDemoMedia()
{
    using pelk::sim::Inventory;
    using pelk::sim::InventoryGroupCapabilities;
    using pelk::sim::MediaState;
    using pelk::sim::MediaValues;
    // The media live on the devices of the station's channel groups.
    Inventory::holdMediaOn("Studio A", true);
    Inventory::holdMediaOn("Studio B", false);
    InventoryGroupCapabilities graphics;
    graphics.renameSlug = false;
    graphics.transferStatus = false;
    Inventory::holdMediaOn("Studio Graphics", false, graphics);
    // Gives a clip at 25 frames per second; callers then change what differs. A length of 12
    // seconds gives 12 * 25 = 300 frames, starting at frame 10 * 3600 * 25 = 900000, ten hours in.
    // The modification time moves on by one minute per second of length, so clips of different
    // lengths differ in it too.
    const auto clip = [](const char* id, const char* slug, int seconds, const char* group = "Studio A") {
        MediaValues v;
        v.objectId = id;
        v.slug = slug;
        v.channelGroup = group;
        v.format = 3;
        v.frameRate = "25";
        v.startFrames = 10 * 3600 * 25LL;
        v.durationFrames = seconds * 25LL;
        v.lastModifiedMs = 1766390400000LL + seconds * 60000LL;
        return v;
    };
    MediaValues v = clip(kProtectedMedia, "OPENER", 12);
    v.devicesProtected = 3;
    Inventory::addMedia(v);
    Inventory::addMedia(clip("CLIP-0002", "HEADLINE MONTAGE", 45));
    // Assigning a fresh clip replaces every field, so no state set for the clip before carries
    // over.
    v = clip(kActiveMedia, "FLOOD WARNING PKG", 95);
    v.state = MediaState::Playing;
    Inventory::addMedia(v);
    v = clip("CLIP-0102", "FLOOD LIVE SHOT", 60);
    v.devicesHolding = 1;
    Inventory::addMedia(v);
    // This clip leaves the 25 frames per second of the others, so start and duration are worked
    // out anew with 30: 80 seconds become 2400 frames.
    v = clip(kClipMedia, "WEATHER FORECAST", 80);
    v.format = 5;
    v.frameRate = "29.97";
    v.dropFrame = true;
    v.startFrames = 10 * 3600 * 30LL;
    v.durationFrames = 80 * 30LL;
    Inventory::addMedia(v);
    Inventory::addMedia(clip(kRenameableMedia, "TOP STORY SUMMARY", 30, "Studio B"));
    v = clip("CLIP-0401", "SPORTS HIGHLIGHTS", 120, "Studio B");
    v.devicesHolding = 1;
    v.mismatch = true;
    Inventory::addMedia(v);
    v = clip("CLIP-0402", "SPORTS INTERVIEW", 75, "Studio B");
    v.transferring = true;
    Inventory::addMedia(v);
    v = clip(kBrokenThumbnailMedia, "DAMAGED TAPE", 20);
    v.brokenThumbnail = true;
    Inventory::addMedia(v);
    int serial = 1;
    for (const char* slug : {"LOWER THIRD NAME", "FULLSCREEN MAP", "WEATHER MAP"}) {
        MediaValues g;
        g.kind = pelk::sim::MediaKind::Graphics;
        // The ids run from CG-0001 to CG-0003; the zeros are fixed text, so a tenth entry would
        // come out one digit longer.
        g.objectId = "CG-000" + std::to_string(serial++);
        g.slug = slug;
        g.channelGroup = "Studio Graphics";
        g.lastModifiedMs = 1766390400000LL;
        Inventory::addMedia(g);
    }
}

} // namespace

namespace {

// The station's channel devices: two video servers of four channels each and a graphics engine.
void addChannelDevices()
{
    using pelk::sim::DeviceCategory;
    // Makes VS1-1 to VS1-4. populateChannels refers to these devices by name, so the names must
    // match there.
    for (int i = 1; i <= 4; ++i) {
        Channels::addDevice({"VS1-" + std::to_string(i), "VIDEO-SERVER-1", i, DeviceCategory::Video});
    }
    for (int i = 1; i <= 4; ++i) {
        Channels::addDevice({"VS2-" + std::to_string(i), "VIDEO-SERVER-2", i, DeviceCategory::Video});
    }
    Channels::addDevice({"CG-1", "CG-ENGINE-1", 1, DeviceCategory::CG});
    Channels::addDevice({"CG-2", "CG-ENGINE-1", 2, DeviceCategory::CG});
    // The groups and channels in populateChannels pick their outputs by these very texts, such as
    // "GPO Play 1" and "Tally Cued 1".
    Channels::setGpoNames(pelk::sim::GpoList::GroupOutputs, {"GPO Play 1", "GPO Play 2", "GPO Eject 1", "GPO Eject 2"});
    Channels::setGpoNames(pelk::sim::GpoList::TransportOutputs,
                          {"Tally Cued 1", "Tally On Air 1", "Remote 1", "Tally Cued 2", "Tally On Air 2", "Remote 2"});
    Channels::setGpoNames(pelk::sim::GpoList::StationOutputs, {"House Alarm"});
}

pelk::sim::ChannelSpec channelOn(const char* device, int type = ch::ChannelType::PLAYOUT_VALUE)
{
    pelk::sim::ChannelSpec spec;
    spec.device = device;
    spec.type = type;
    return spec;
}

} // namespace

Station::~Station() = default;

QString Station::noAdministratorPasswordText()
{
    return QObject::tr("No administrator password is set for this station; set one with: oxa_workstation "
                       "--set-admin-password");
}

// The channel the clock hub follows; empty: the one that played last. Read on the station's threads.
struct SimulatedStation::Impl
{
    // Guards followedChannel and titles. started and storeOpen are used without it, so start, stop
    // and openStationFile belong on one thread.
    mutable QMutex mutex;
    QString followedChannel;
    QHash<QString, QString> titles; // of the playout channels, read on the station's threads
    bool started = false;
    bool storeOpen = false;

    // A channel without a title goes by its own name. This takes the lock itself, so it must not
    // be called where the mutex is already held, as in the tick callback or followClockOf.
    QString titleOf(const QString& channel) const
    {
        QMutexLocker lock(&mutex);
        return titles.value(channel, channel);
    }
};

namespace {
// The simulation is one per process.
std::atomic<const SimulatedStation*> g_running{nullptr};
} // namespace

// The state is shared, not owned outright, because the playout callbacks keep a reference to it
// and do not depend on the station object.
SimulatedStation::SimulatedStation() : d(std::make_shared<Impl>()) {}

SimulatedStation::~SimulatedStation()
{
    stop();
}

// The folder depends on the application and organisation names, so these have to be set before the
// call.
QString SimulatedStation::defaultStationSettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/station.ini");
}

QString SimulatedStation::defaultStationFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/station.sqlite");
}

SimulatedStation::FileOpened SimulatedStation::openStationFile(const QString& path)
{
    using pelk::oxa::ui::util::Oxa_SafeFile;
    using pelk::sim::StationStore;
    // The records are the station's own: no link to a file of someone else's, no folder, device or FIFO.
    StationStore::Storage storage;
    storage.check = [](const std::string& file, std::string* target, std::string* why) {
        const Oxa_SafeFile::Target checked = Oxa_SafeFile::checkTarget(QString::fromStdString(file));
        *target = checked.filePath.toStdString();
        *why = checked.errorString.toStdString();
        // The folder is made only for a file that is allowed and not there yet; a refused path
        // creates nothing.
        if (checked.allowed && !checked.exists)
            QDir().mkpath(QFileInfo(checked.filePath).absolutePath());
        return checked.allowed;
    };
    // A change the file did not take is the operator's to hear of: the station still shows it, but it
    // would be gone at the next start.
    storage.failed = [](const std::string& why) {
        message::Oxa_Alerter alerter(QStringLiteral("pelk::oxa::ui::workstation"));
        alerter.critical(QObject::tr("Station not saved"),
                         QObject::tr("Changes to the station could not be saved in its file: %1")
                             .arg(QString::fromStdString(why)),
                         QStringLiteral("Changes to the station could not be saved in its file: ")
                             + QString::fromStdString(why),
                         java::lang::Throwable(), message::Oxa_Alert::CRITICAL);
    };
    // Another workstation's channel groups, devices or GPO names: the windows that show them read them
    // again, on the GUI thread (the hub is made here, on it, so that it lives there).
    auto* const hub = pelk::oxa::ui::dispatch::Oxa_ChannelGroupEventDispatcher::getInstance();
    storage.channelsChangedElsewhere = [hub] {
        // Queued even when the hook is called on the GUI thread, so the windows read again from
        // the event loop and not in the middle of the store's call.
        QMetaObject::invokeMethod(hub, [hub] { hub->emitChannelGroupsChanged(); }, Qt::QueuedConnection);
    };
    // The hooks have to be in place before open, which is handed nothing but the path.
    StationStore::setStorage(std::move(storage));
    const StationStore::Result result = StationStore::open(path.toStdString());
    // Every outcome but a refusal counts as an open store, and stop closes it by this flag,
    // whether or not the station was started.
    d->storeOpen = result.outcome != StationStore::Outcome::Refused;
    FileOpened opened;
    switch (result.outcome) {
    case StationStore::Outcome::Opened:
        opened.outcome = FileOpened::Outcome::Loaded;
        break;
    case StationStore::Outcome::Created:
        opened.outcome = FileOpened::Outcome::Created;
        break;
    case StationStore::Outcome::Migrated:
        opened.outcome = FileOpened::Outcome::Migrated;
        break;
    case StationStore::Outcome::Replaced:
        opened.outcome = FileOpened::Outcome::Replaced;
        break;
    case StationStore::Outcome::Refused:
        opened.outcome = FileOpened::Outcome::Refused;
        break;
    }
    opened.file = result.file.empty() ? path : QString::fromStdString(result.file);
    opened.message = QString::fromStdString(result.message);
    opened.setAside = QString::fromStdString(result.setAside);
    opened.backup = QString::fromStdString(result.backup);
    return opened;
}

QString SimulatedStation::FileOpened::notice() const
{
    QString why = message;
    // The texts below set their own full stop: "Disk full." becomes "Disk full" here, and the
    // notice closes with one stop, not two.
    if (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    switch (outcome) {
    case Outcome::Refused:
        return QObject::tr("The station file was not opened: %1.").arg(why);
    case Outcome::Replaced:
        // One arg call with three strings fills the places in a single pass, so a "%2" inside a
        // file name stays as it is.
        return QObject::tr("The station file %1 was damaged (%2). It was kept as %3, and the station starts afresh "
                           "with its demonstration content.")
            .arg(file, why, setAside);
    case Outcome::Migrated:
        return QObject::tr("The station file %1 was brought up to date; its earlier form was kept as %2.")
            .arg(file, backup);
    case Outcome::Loaded:
    case Outcome::Created:
        break;
    }
    return QString();
}

void SimulatedStation::announceStationFile(const FileOpened& opened)
{
    const QString text = opened.notice();
    if (text.isEmpty())
        return;
    // Worked out before posting and captured by value, because opened is the caller's and may be
    // gone when the task runs.
    const bool damaged = opened.outcome == FileOpened::Outcome::Replaced;
    pelk::sim::FrameworkThreads::post([text, damaged] {
        message::Oxa_Alerter alerter(QStringLiteral("pelk::oxa::ui::workstation"));
        if (damaged)
            alerter.warning(QObject::tr("Station file damaged"), text,
                            QStringLiteral("The station file was damaged and set aside"), java::lang::Throwable(),
                            message::Oxa_Alert::WARNING);
        else
            alerter.information(QObject::tr("Station file updated"), text,
                                QStringLiteral("The station file was migrated"), java::lang::Throwable(),
                                message::Oxa_Alert::INFORMATION);
    });
}

void SimulatedStation::setStationSettingsFile(const QString& path)
{
    // The file keeps the administrator password's verifier: it is trusted only as a file of the user's
    // own that no one else may write, and written whole, readable by its owner only from the start.
    using pelk::oxa::ui::util::Oxa_SafeFile;
    pelk::sim::StationSettings::Storage storage;
    storage.read = [](const std::string& file, std::string* contents, bool* exists, std::string* why) {
        QByteArray bytes;
        QString error;
        // The size limit is 1024 * 1024 = 1048576 bytes. exists is passed on apart from the
        // result, so that an absent file can be told from an unreadable one.
        const bool read = Oxa_SafeFile::readAll(QString::fromStdString(file), 1024 * 1024, &bytes, exists, &error,
                                                Oxa_SafeFile::Readers::OwnerOnly);
        *contents = bytes.toStdString();
        *why = error.toStdString();
        return read;
    };
    storage.replace = [](const std::string& file, const std::string& contents, std::string* why) {
        QString error;
        const bool written = Oxa_SafeFile::replace(QString::fromStdString(file), QByteArray::fromStdString(contents),
                                                   &error, 0600);
        *why = error.toStdString();
        return written;
    };
    // Hooks before the file name, so that the first access to the new file already goes through
    // them.
    pelk::sim::StationSettings::setStorage(std::move(storage));
    pelk::sim::StationSettings::setFile(path.toStdString());
}

QString SimulatedStation::stationSettingsFile() const
{
    return QString::fromStdString(pelk::sim::StationSettings::file());
}

bool SimulatedStation::hasAdministratorPassword() const
{
    return pelk::sim::StationSettings::hasAdministratorPassword();
}

QString SimulatedStation::administratorPasswordProblem() const
{
    std::string why;
    if (pelk::sim::StationSettings::hasAdministratorPassword(&why))
        return QString();
    return QString::fromStdString(why);
}

QString SimulatedStation::setAdministratorPassword(const QString& password)
{
    const QString file = stationSettingsFile();
    using Result = pelk::sim::StationSettings::Result;
    std::string why;
    switch (pelk::sim::StationSettings::setAdministratorPassword(password.toStdU16String(), &why)) {
    case Result::Saved:
        return QString();
    case Result::NotARegularFile:
        return QObject::tr("%1 is not a regular file; the administrator password was not saved.").arg(file);
    case Result::NotWritable:
        if (!why.empty())
            return QObject::tr("%1 The administrator password was not saved.").arg(QString::fromStdString(why));
        return QObject::tr("Cannot write %1; the administrator password was not saved.").arg(file);
    // Leaves the switch for the text after it, which is thus also the answer to a result that has
    // no case.
    case Result::NoFile:
        break;
    }
    return QObject::tr("No station settings file is set; the administrator password was not saved.");
}

void SimulatedStation::start()
{
    if (d->started)
        return;
    const SimulatedStation* none = nullptr;
    // Claims the process for this instance: the exchange succeeds while g_running is null, and
    // otherwise the call throws before the simulation is touched. A second start of the same
    // running station has already returned above.
    if (!g_running.compare_exchange_strong(none, this))
        throw std::logic_error("a simulated station is already running in this process");
    pelk::sim::Station::start();
    d->started = true;
}

bool SimulatedStation::isStarted() const
{
    return d->started;
}

bool SimulatedStation::setLogFile(const QString& path)
{
    return pelk::sim::NativeLog::setSinkToFile(path.toStdString());
}

void SimulatedStation::setLogDescriptor(int fd)
{
    pelk::sim::NativeLog::setSinkToDescriptor(fd);
}

void SimulatedStation::discardLog()
{
    pelk::sim::NativeLog::setSink({});
}

void SimulatedStation::announce()
{
    // The name is read now, on the caller's thread, and the task keeps its own copy instead of a
    // pointer to the station.
    pelk::sim::FrameworkThreads::post([name = name()] {
        message::Oxa_Alerter alerter(QStringLiteral("pelk::oxa::ui::workstation"));
        alerter.information(QObject::tr("Station online"), QObject::tr("Connected to %1.").arg(name),
                            QStringLiteral("Connected to station"), java::lang::Throwable(),
                            message::Oxa_Alert::SUCCESS);
    });
}

void SimulatedStation::startPlayout()
{
    // The first rundown goes on air, its items shortened to a few seconds each.
    pelk::sim::RunningOrder order;
    const std::vector<pl::IPlaylist> all = Playlists::playlists();
    if (!all.empty())
        order.playlist = all.front();
    playoutChannels(); // the titles the clocks show
    // Both callbacks hold the shared state rather than this, so that it lives as long as they do.
    order.channelName = [state = d](const std::string& channel) {
        return state->titleOf(QString::fromStdString(channel)).toStdString();
    };
    pelk::sim::Playout::start(std::move(order), [state = d](const pelk::sim::PlayoutTick& tick) {
        {
            // Under the lock of the followed channel, so that no report of a tick overtakes a switch.
            QMutexLocker lock(&state->mutex);
            auto* clocks = dispatch::Oxa_ClockDispatcher::getInstance();
            const QString source = QString::fromStdString(tick.source);
            // A channel that starts playing takes over the clocks only while none was chosen; with
            // a followed channel the hub stays where followClockOf put it.
            if (tick.started && state->followedChannel.isEmpty()) {
                clocks->setMostRecentlyPlayed(source, QString::fromStdString(tick.channelName));
                clocks->emitCurrentState();
            }
            // Milliseconds counted from midnight: 83500 become 00:01:23.500. QTime wraps at 24
            // hours, so a longer time would start again from zero.
            const auto time = [](int ms) { return QTime(0, 0).addMSecs(ms); };
            clocks->emitElapsedInClip(source, time(tick.elapsedInClipMs));
            clocks->emitRemainingInClip(source, time(tick.remainingInClipMs));
            clocks->emitRemainingInShow(source, time(tick.remainingInShowMs));
            // Another channel's clocks: the hub drops them.
            clocks->emitElapsedInClip(QStringLiteral("PREVIEW"), time(1));
        }
        // Outside the block above, so that the mutex is not held while the status services do
        // their work.
        pelk::sim::ChannelStatuses::followPlayout(tick);
    });
}

void SimulatedStation::stopPlayout()
{
    pelk::sim::Playout::stop();
}

// Works in each state: the store may be open without a started station, and a second call finds
// both flags down and does nothing.
void SimulatedStation::stop()
{
    if (d->storeOpen) {
        pelk::sim::StationStore::close(); // what was changed is saved before the station's threads go
        d->storeOpen = false;
    }
    if (!d->started)
        return;
    // What feeds changes into the station stops before the station itself.
    pelk::sim::Inventory::stopChanges();
    pelk::sim::Playout::stop();
    pelk::sim::Station::stop();
    d->started = false;
    // Released last, so that no other instance can start while this one is still stopping. An
    // instance that never started has returned above, so it cannot clear another's claim.
    g_running = nullptr;
}

// Lets pending work finish as far as two rounds reach: tasks on the framework's threads may post
// events to the GUI thread, and handling those may post new tasks, which the second round picks
// up. Call it on the GUI thread, since sendPostedEvents serves the thread it is called on.
void SimulatedStation::settle()
{
    for (int round = 0; round < 2; ++round) {
        pelk::sim::FrameworkThreads::drain();
        QCoreApplication::sendPostedEvents();
    }
}

QString SimulatedStation::name() const
{
    return QString::fromStdString(pelk::sim::Station::name());
}

std::vector<pl::IPlaylist> SimulatedStation::playlists() const
{
    return Playlists::playlists();
}

pl::IStory SimulatedStation::createStory(const pl::IPlaylist& playlist, int position, const QString& slug)
{
    pelk::sim::StoryValues values;
    // A null slug keeps the default of StoryValues, while an empty but non-null one sets an empty
    // slug.
    if (!slug.isNull())
        values.slug = slug.toStdString();
    return Playlists::addStory(playlist, values, position);
}

pl::IItem SimulatedStation::createItem(const pl::IStory& story, int position)
{
    return Playlists::addItem(story, {}, position);
}

void SimulatedStation::removeNode(const pl::IPlaylistNode& node)
{
    Playlists::removeNode(node);
}

void SimulatedStation::deletePlaylist(const pl::IPlaylist& playlist)
{
    // A running order the station deletes goes off air first.
    if (playlist != xmog_null && playlist.getPlaylistInfo().getOnAirStatus().getValue() == 1)
        stopPlayout();
    pl::PlaylistProvider::getInstance().deletePlaylist(playlist);
}

void SimulatedStation::beginChanges()
{
    pelk::sim::StationStore::beginChanges();
}

void SimulatedStation::endChanges()
{
    pelk::sim::StationStore::endChanges();
}

// Read from the channel groups as they are now; the status services learn of a channel the first time
// it is listed here, or when its devices changed, so that its tile has statuses to show.
std::vector<ChannelTileSpec> SimulatedStation::playoutChannels() const
{
    const std::vector<GroupChannel> channels = groupChannels();
    const std::vector<pelk::sim::PlayoutChannel> known = pelk::sim::ChannelStatuses::channels();
    std::vector<ChannelTileSpec> out;
    QHash<QString, QString> titles;
    for (const GroupChannel& c : channels) {
        // Compares all four names. A channel whose mirror changed from VS2-1 to VS2-2 does not
        // match and is defined again, while an unchanged one is left alone.
        const bool same = std::any_of(known.begin(), known.end(), [&](const pelk::sim::PlayoutChannel& k) {
            return k.name == c.devices.name && k.primaryDevice == c.devices.primaryDevice
                   && k.mirrorDevice == c.devices.mirrorDevice && k.previewDevice == c.devices.previewDevice;
        });
        if (!same)
            pelk::sim::ChannelStatuses::defineChannel(c.devices);
        titles.insert(c.tile.name, c.tile.title);
        out.push_back(c.tile);
    }
    // The titles were gathered without the lock, so that the station's threads wait just for this
    // swap. Replacing the whole table also drops channels that are gone. startPlayout calls this
    // method for this effect and ignores the list.
    QMutexLocker lock(&d->mutex);
    d->titles = std::move(titles);
    return out;
}

void SimulatedStation::followClockOf(const QString& channel)
{
    auto* clocks = dispatch::Oxa_ClockDispatcher::getInstance();
    {
        QMutexLocker lock(&d->mutex);
        d->followedChannel = channel;
        // With no channel chosen the clocks stay as they are until the next channel starts, when
        // the tick callback takes it up.
        if (channel.isEmpty())
            return;
        // Looks the title up directly, because titleOf would lock the same mutex again and hang.
        clocks->setMostRecentlyPlayed(channel, d->titles.value(channel, channel));
    }
    // On the GUI thread, queued behind the reports of ticks before the switch, so that the chosen
    // channel is shown last.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [clocks] { clocks->emitCurrentState(); },
                              Qt::QueuedConnection);
}

QString SimulatedStation::followedClock() const
{
    QMutexLocker lock(&d->mutex);
    return d->followedChannel;
}

QStringList SimulatedStation::journal() const
{
    QStringList lines;
    for (const std::string& entry : pelk::sim::Journal::entries())
        lines << QString::fromStdString(entry);
    return lines;
}

bool SimulatedStation::isInventoryServiceAvailable() const
{
    return pelk::sim::Inventory::isServiceAvailable();
}

void SimulatedStation::setInventoryServiceAvailable(bool available)
{
    pelk::sim::Inventory::setServiceAvailable(available);
}

void SimulatedStation::startInventoryChanges(int perSecond, int durationMs)
{
    pelk::sim::Inventory::startChanges(perSecond, durationMs);
}

// Demonstration content.

void SimulatedStationDemo::populateChannels()
{
    addChannelDevices();

    pelk::sim::GroupSpec studioA;
    studioA.name = "Studio A";
    studioA.note = "Main studio";
    // This channel has both a mirror and a preview, the next a mirror only, studioBFirst a preview
    // only and the others neither, so the tiles cover each combination.
    pelk::sim::ChannelSpec first = channelOn("VS1-1");
    first.mirror = "VS2-1";
    first.preview = "VS2-4";
    first.rippleGroup = "A";
    first.gpoCued = "Tally Cued 1";
    first.gpoPlaying = "Tally On Air 1";
    pelk::sim::ChannelSpec second = channelOn("VS1-2");
    second.mirror = "VS2-2";
    second.rippleGroup = "A";
    studioA.channels = {first, second};
    Channels::addGroup(studioA);

    pelk::sim::GroupSpec studioB;
    studioB.name = "Studio B";
    studioB.note = "Late news";
    studioB.lockRestricted = true;
    studioB.lockWorkstations = {"GALLERY-1", "GALLERY-2"};
    pelk::sim::ChannelSpec studioBFirst = channelOn("VS1-3");
    studioBFirst.preview = "VS2-3";
    // The channel type plays no part in groupChannels, so the hot-swap channel gets a tile as
    // well, titled "Studio B 2".
    studioB.channels = {studioBFirst, channelOn("VS1-4", ch::ChannelType::HOTSWAP_VALUE)};
    Channels::addGroup(studioB);

    pelk::sim::GroupSpec graphics;
    graphics.name = "Studio Graphics";
    graphics.note = "Lower thirds and straps";
    graphics.graphics = true;
    graphics.playGpo = "GPO Play 1";
    graphics.ejectGpo = "GPO Eject 1";
    graphics.ejectGpoDelay = 500;
    graphics.channels = {channelOn("CG-1"), channelOn("CG-2")};
    Channels::addGroup(graphics);
}

void SimulatedStationDemo::populate(int playlistSize)
{
    populateChannels();
    // The group gets its id when populateChannels adds it, so this lookup has to come after.
    const auto studio = Channels::group("Studio A").getID();
    Playlists::setPlaylistControllerSettings(true, false);
    // Items play on the channels of the rundown's studio (the live shot comes from the other one).
    addRundown("Evening News", "RO-1800", studio,
               {{"Headlines", {{"Opener", "VS1-1", "CLIP-0001", 12}, {"Headline montage", "VS1-2", "CLIP-0002", 45}}},
                {"Flood warning", {{"Reporter package", "VS1-1", "CLIP-0101", 95}, {"Live shot", "VS1-3", "CLIP-0102", 60}}},
                {"Weather", {{"Forecast", "VS1-2", "CLIP-0201", 80}}}});
    addRundown("Late News", "RO-2200", Channels::group("Studio B").getID(),
               {{"Top story", {{"Summary", "VS1-3", "CLIP-0301", 30}}}, {"Sports", {{"Highlights", "VS1-4", "CLIP-0401", 120}}}});
    addDemoMedia();
    pelk::sim::Inventory::populate(400, 2026);
    // Zero or less leaves the rundowns as written above: 8 nodes in Evening News and 4 in Late
    // News.
    if (playlistSize > 0)
        fillRundowns(playlistSize);
    m_station.playoutChannels(); // the status services know the groups' channels from the start
}

namespace {

// Counts the stories and items below a node, without the node itself: Evening News with 3 stories
// and 5 items gives 8.
int nodeCount(const pl::IPlaylistNode& node)
{
    int count = 0;
    for (int i = 0; i < node.getChildCount(); ++i)
        count += 1 + nodeCount(node.getChild(i));
    return count;
}

} // namespace

// Lengthens each rundown to the given number of nodes with stories of up to five items. For 20
// nodes, Evening News goes 8 + 6 + 6 with two new stories; Late News goes 4 + 6 + 6 + 4, its last
// story cut to three items.
void SimulatedStationDemo::fillRundowns(int nodes)
{
    static const char* const clips[] = {"CLIP-0001", "CLIP-0002", "CLIP-0101", "CLIP-0102", "CLIP-0201", "CLIP-0301"};
    for (const pl::IPlaylist& playlist : Playlists::playlists()) {
        int count = nodeCount(playlist);
        // A rundown that is already long enough is not shortened, and one without stories is
        // passed over.
        if (count >= nodes || playlist.getChildCount() == 0)
            continue;
        // The rundown's own first item says which group, and so which channels, its items use.
        const pl::IItem first = pl::IItem::dyna_cast(playlist.getChild(0).getChildCount() > 0 ? playlist.getChild(0).getChild(0)
                                                                                             : pl::IPlaylistNode());
        const auto values = first == xmog_null ? pelk::sim::ItemValues() : Playlists::itemValues(first);
        std::vector<std::string> channels;
        const auto group = ch::ChannelGroupProvider::getInstance().getChannelGroup(values.channelGroupId);
        const auto list = group == xmog_null ? java::util::List() : group.getChannels();
        for (auto it = list == xmog_null ? java::util::Iterator() : list.iterator(); it != xmog_null && it.hasNext();) {
            if (const auto channel = ch::IChannel::dyna_cast(it.next()); channel != xmog_null)
                channels.push_back(deviceName(channel.getChannelDeviceInfo()));
        }
        // Keeps the list from being empty, since the channel is chosen below by a remainder of its
        // size.
        if (channels.empty())
            channels.push_back(values.itemChannel.value_or(std::string()));
        // Story numbers follow on from the ones there: after A1 to A3 comes A4.
        for (int story = playlist.getChildCount() + 1; count < nodes; ++story) {
            pelk::sim::StoryValues s;
            s.slug = "Story " + std::to_string(story);
            s.storyNum = "A" + std::to_string(story);
            const pl::IStory made = Playlists::addStory(playlist, s);
            ++count;
            for (int i = 0; i < 5 && count < nodes; ++i, ++count) {
                // Numbers the items on across stories: story 4 gives 20 to 24 and story 5 starts
                // at 25. With two channels and six clips, serial 20 takes channel 20 % 2 = 0 and
                // clip 20 % 6 = 2, which is CLIP-0101.
                const std::size_t serial = static_cast<std::size_t>(story) * 5 + static_cast<std::size_t>(i);
                pelk::sim::ItemValues item;
                item.slug = "Item " + std::to_string(story) + "." + std::to_string(i + 1);
                item.itemChannel = channels[serial % channels.size()];
                item.objId = clips[serial % std::size(clips)];
                item.channelGroupId = values.channelGroupId;
                item.edStart = seconds(0);
                // Lengths run from 30 to 119 seconds; serial 20 gives 50.
                item.edDur = seconds(30 + static_cast<int>(serial % 90));
                item.rawItemEdStart = "00:00:00:00";
                item.format = 1;
                item.playability = 4;
                Playlists::addItem(made, item);
            }
        }
    }
}

void SimulatedStationDemo::populateInventory(int count)
{
    pelk::sim::Inventory::populate(count, 1);
}

// The media behind this id and the ones below are added by populate, through addDemoMedia;
// populateChannels alone does not bring them.
QString SimulatedStationDemo::protectedMediaId()
{
    return QString::fromLatin1(kProtectedMedia);
}

QString SimulatedStationDemo::clipMediaId()
{
    return QString::fromLatin1(kClipMedia);
}

QString SimulatedStationDemo::renameableMediaId()
{
    return QString::fromLatin1(kRenameableMedia);
}

QString SimulatedStationDemo::activeMediaId()
{
    return QString::fromLatin1(kActiveMedia);
}

QString SimulatedStationDemo::brokenThumbnailMediaId()
{
    return QString::fromLatin1(kBrokenThumbnailMedia);
}

// Faults.

void SimulatedStationFaults::failChannelGroupChange(int n)
{
    Channels::failAtCall(n);
}

// Counters.

int SimulatedStationCounters::inventorySize() const
{
    return pelk::sim::Inventory::mediaCount();
}

// Copies the ids as they are at the call; the list does not follow later changes of the inventory.
QStringList SimulatedStationCounters::inventoryObjectIds() const
{
    QStringList ids;
    for (const std::string& id : pelk::sim::Inventory::objectIds())
        ids << QString::fromStdString(id);
    return ids;
}

bool SimulatedStationCounters::inventoryChangesRunning() const
{
    return pelk::sim::Inventory::changesRunning();
}

long long SimulatedStationCounters::inventoryApplyCount() const
{
    return pelk::sim::Inventory::applyCount();
}

long long SimulatedStationCounters::inventoryEmptyApplyCount() const
{
    return pelk::sim::Inventory::emptyApplyCount();
}
