#pragma once

#include <QWidget>

#include <vector>

class ChannelStrip;
class Station;
namespace pelk::oxa::ui::base {
class Oxa_ExpanderPanel;
}

// The side column: collapsible panels with the station's channel strip (tiles that wrap as the column
// narrows and follow the channels' tally and device statuses) and the long operations.
class StationSidePanel : public QWidget
{
    Q_OBJECT

public:
    // The station must outlive the panel.
    explicit StationSidePanel(Station& station, QWidget* parent = nullptr);

    // Every playlist of the station, checked item by item under the multi-step progress window.
    // Returns how many items were checked.
    int checkAllPlaylists(int appearanceDelayMs = 1000, int msPerItem = 40);
    void expandAll();
    // The collapsible panels, in the column's order.
    enum Panel
    {
        Channels,
        Operations
    };
    bool isExpanded(Panel panel) const;
    void setExpanded(Panel panel, bool expanded);
    int tileCount() const;
    ChannelStrip* channelStrip() const;

Q_SIGNALS:
    void checked(const QString& summary);

private:
    std::vector<pelk::oxa::ui::base::Oxa_ExpanderPanel*> m_panels;
    Station& m_station;
    ChannelStrip* m_channels = nullptr;
};
