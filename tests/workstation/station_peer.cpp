// A second workstation process on a station file, for the tests that need one: it pastes a long list of
// items (and is killed in the middle), or follows commands on standard input as another operator would.
//
//   station_peer paste FILE RUN COUNT   pastes COUNT items "RUN-<i>" into the first story; prints
//                                       "pasting" when it starts and "pasted <n>" at the end
//   station_peer peer FILE              then, one command a line:
//                                       "set TEXT"  the first item's slug, saved; prints "set"
//                                       "wait TEXT" until the first item's slug is TEXT; prints "seen <ms>"
//                                                   or "timeout"
//                                       "quit"

#include "PlaylistTreeModel.h"
#include "SimulatedStation.h"

#include "playlist/Oxa_PlaylistMimeTypes.h"
#include "playlist/Oxa_RecordListCodec.h"
#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/news/framework/playlist/rules/OperatorFactory.h"
#include "com/pelk/automation/news/framework/channel/ChannelGroupProvider.h"
#include "pelk/sim/ChannelSim.h"
#include "pelk/sim/StationStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMimeData>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

using namespace pelk::oxa::ui::playlist;
namespace pl = com::pelk::automation::news::framework::playlist;

namespace {

void say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

pl::IItem firstItem(Station& station)
{
    return pl::IItem::dyna_cast(station.playlists().front().getChild(0).getChild(0));
}

QString slugOf(const pl::IItem& item)
{
    return pelk::oxa::ui::util::toQString(item.getItemData().getItemSlug());
}

int paste(SimulatedStation& station, const QString& run, int count)
{
    PlaylistTreeModel model(station);
    model.setPlaylist(station.playlists().front());
    Oxa_NodeRecordList records;
    for (int i = 0; i < count; ++i)
        records << Oxa_NodeRecord{{key::NODE_TYPE, value::NODE_ITEM},
                                  {key::SLUG, QStringLiteral("%1-%2").arg(run).arg(i)},
                                  {key::CHANNEL_NAME, QStringLiteral("VS1-1")},
                                  {key::OBJECT_ID, QStringLiteral("CLIP-%1").arg(i)}};
    QMimeData data;
    data.setData(mime::PLAYLIST_NODES, Oxa_RecordListCodec::encode(records));
    say("pasting");
    const int applied = model.insertRecords(&data, model.index(0, 0), -1);
    pelk::sim::StationStore::flush();
    const auto counters = pelk::sim::StationStore::counters();
    say("pasted " + std::to_string(applied) + " in " + std::to_string(counters.commits) + " commits"
        + (counters.failures ? ", failed: " + counters.lastError : std::string()));
    return 0;
}

int follow(SimulatedStation& station)
{
    say("ready");
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.rfind("note ", 0) == 0) {
            pelk::sim::Channels::group("Studio B").setNote(java::lang::String::fromUtf8(line.substr(5)));
            pelk::sim::StationStore::flush();
            say("set");
        } else if (line.rfind("device ", 0) == 0) {
            pelk::sim::DeviceSpec device;
            device.name = line.substr(7);
            device.deviceName = "VIDEO-SERVER-9";
            pelk::sim::Channels::addDevice(device);
            pelk::sim::Channels::setGpoNames(pelk::sim::GpoList::GroupOutputs, {"Play " + device.name, "Eject " + device.name});
            pelk::sim::StationStore::flush();
            say("set");
        } else if (line.rfind("set ", 0) == 0) {
            const auto op = pl::rules::OperatorFactory::getItemOperator();
            op.setItemSlug(firstItem(station), java::lang::String::fromUtf8(line.substr(4)));
            pelk::sim::StationStore::flush();
            say("set");
        } else if (line.rfind("wait ", 0) == 0) {
            const QString wanted = QString::fromStdString(line.substr(5));
            QElapsedTimer clock;
            clock.start();
            while (slugOf(firstItem(station)) != wanted && clock.elapsed() < 3000)
                QThread::msleep(5);
            say(slugOf(firstItem(station)) == wanted ? "seen " + std::to_string(clock.elapsed()) : "timeout");
        } else if (line == "quit") {
            break;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return 2;
    SimulatedStation station;
    station.start();
    const SimulatedStation::FileOpened opened = station.openStationFile(args.at(2));
    if (opened.outcome == SimulatedStation::FileOpened::Outcome::Refused) {
        say("refused " + opened.message.toStdString());
        return 1;
    }
    if (opened.needsSeed())
        SimulatedStationDemo(station).populate();
    if (args.at(1) == QLatin1String("paste") && args.size() == 5)
        return paste(station, args.at(3), args.at(4).toInt());
    if (args.at(1) == QLatin1String("peer"))
        return follow(station);
    return 2;
}
