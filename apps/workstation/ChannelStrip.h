#pragma once

#include "com/pelk/automation/news/framework/channel/DeviceChannelStatusClient.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

namespace pelk::oxa::ui::channel {
class Oxa_PlayoutChannelStatusWidget;
}

// A playout channel as the strip shows it: its name on the tile, its title in the tile's tool tip.
struct ChannelTileSpec
{
    QString name;
    QString title;
    bool hasMirror = false;
    bool hasPreview = false;
};

// The station's playout channels as tiles that wrap as the strip narrows. The tiles follow the
// framework's tally and device status services as they report, and a click on one names its channel.
class ChannelStrip : public QWidget
{
    Q_OBJECT

public:
    explicit ChannelStrip(const std::vector<ChannelTileSpec>& channels, QWidget* parent = nullptr);
    ~ChannelStrip() override;

    // Shows these channels from now on, in this order: a channel that stays keeps its tile and what the
    // tile shows, a new one reads its tally and statuses from the services, a gone one's tile goes.
    void setChannels(const std::vector<ChannelTileSpec>& channels);

    int tileCount() const;
    // Null for a channel the strip does not show.
    pelk::oxa::ui::channel::Oxa_PlayoutChannelStatusWidget* tile(const QString& name) const;
    QString titleOf(const QString& name) const;

    // Frames the tile of the selected channel; an empty name selects none.
    void setSelectedChannel(const QString& name);
    QString selectedChannel() const;

Q_SIGNALS:
    void channelClicked(const QString& name);
    // A device status change has been shown on its tile (GUI thread).
    void deviceStatusShown(const com::pelk::automation::news::framework::channel::DeviceChannelStatusEvent& event);

private:
    void showStatus(const com::pelk::automation::news::framework::channel::DeviceChannelStatusEvent& event);

    class Feed;
    struct Impl;
    std::unique_ptr<Impl> d;
};
