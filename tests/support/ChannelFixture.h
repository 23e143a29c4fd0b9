#pragma once
// A small simulated station for the channel group tests: channel devices on two video servers and a
// graphics engine, GPO names, and helpers to read the journal of channel group calls.

#include "pelk/sim/ChannelSim.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/PlaylistSim.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace channelfixture {

namespace ch = com::pelk::automation::news::framework::channel;
using pelk::sim::Channels;
using pelk::sim::ChannelSpec;
using pelk::sim::DeviceCategory;
using pelk::sim::DeviceSpec;
using pelk::sim::GroupSpec;

// Forgets everything the channel tests built.
inline void resetStation()
{
    pelk::sim::Playlists::reset();
    Channels::reset();
    pelk::sim::Journal::clear();
}

// Devices "<prefix>1".."<prefix>count" on one server, channel numbers 1..count.
inline void addServer(const std::string& prefix, const std::string& server, int count,
                      DeviceCategory category = DeviceCategory::Video)
{
    for (int i = 1; i <= count; ++i)
        Channels::addDevice({prefix + std::to_string(i), server, i, category});
}

// VS1-1..4 on VIDEO-SERVER-1, VS2-1..2 on VIDEO-SERVER-2, CG-1..2 on CG-ENGINE-1, and GPO names.
inline void buildNewsroom()
{
    addServer("VS1-", "VIDEO-SERVER-1", 4);
    addServer("VS2-", "VIDEO-SERVER-2", 2);
    addServer("CG-", "CG-ENGINE-1", 2, DeviceCategory::CG);
    Channels::setGpoNames(pelk::sim::GpoList::GroupOutputs, {"GPO Play 1", "GPO Play 2", "GPO Eject 1"});
    Channels::setGpoNames(pelk::sim::GpoList::TransportOutputs, {"Tally Cued", "Tally On Air", "Remote 1"});
    Channels::setGpoNames(pelk::sim::GpoList::StationOutputs, {"House Alarm"});
}

inline GroupSpec named(const std::string& name)
{
    GroupSpec spec;
    spec.name = name;
    return spec;
}

inline ChannelSpec channel(const std::string& device, int type = ch::ChannelType::PLAYOUT_VALUE)
{
    ChannelSpec spec;
    spec.device = device;
    spec.type = type;
    return spec;
}

// The channel group journal lines since the last clear, as one text per line.
inline QStringList groupCalls()
{
    QStringList lines;
    for (const std::string& e : pelk::sim::Journal::entries()) {
        if (e.rfind("channel-group: ", 0) == 0 || e.rfind("channel: ", 0) == 0)
            lines.append(QString::fromStdString(e.substr(e.find(": ") + 2)));
    }
    return lines;
}

} // namespace channelfixture
