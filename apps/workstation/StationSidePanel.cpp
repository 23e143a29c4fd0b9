/*
 * Builds the side column from two collapsible panels and runs the playlist check behind its
 * button. The constructor fills m_panels, connects the channel strip to the channel group
 * dispatcher and ties the button to checkAllPlaylists(). That method walks the station's playlists
 * on the thread that calls it, reports to a progress dialog, and ends with an alert and the
 * checked signal. The remaining methods look up a panel by its position or pass on what the strip
 * knows.
 */
#include "StationSidePanel.h"

#include "ChannelStrip.h"
#include "Station.h"

#include "base/Oxa_ExpanderPanel.h"
#include "base/Oxa_ExpanderWidget.h"
#include "dialog/Oxa_MultiProgressDialog.h"
#include "dispatch/Oxa_ChannelGroupEventDispatcher.h"
#include "message/Oxa_Alerter.h"
#include "util/Oxa_JavaString.h"

#include "java/lang/Throwable.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

using namespace pelk::oxa::ui;
namespace pl = com::pelk::automation::news::framework::playlist;

namespace {

QFrame* makeFrame(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

// Appends the items below node to out, depth first, so they keep their playlist order. A child
// that is an item is taken whole and not searched further; any other child is descended into.
void countItems(const pl::IPlaylistNode& node, std::vector<pl::IItem>& out)
{
    for (int i = 0; i < node.getChildCount(); ++i) {
        const pl::IPlaylistNode child = node.getChild(i);
        if (const auto item = pl::IItem::dyna_cast(child); item != xmog_null)
            out.push_back(item);
        else
            countItems(child, out);
    }
}

} // namespace

StationSidePanel::StationSidePanel(Station& station, QWidget* parent) : QWidget(parent), m_station(station)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    // Channels: the station's tiles in a flow layout.
    QFrame* channelsFrame = makeFrame(this);
    // The strip is also the context object of the connection below, so the connection ends with
    // the strip and the lambda can't run on a deleted one.
    m_channels = new ChannelStrip(station.playoutChannels());
    // The strip shows the channels of the station's channel groups, as they are after each change.
    connect(dispatch::Oxa_ChannelGroupEventDispatcher::getInstance(),
            &dispatch::Oxa_ChannelGroupEventDispatcher::channelGroupsChanged, m_channels,
            [this] { m_channels->setChannels(m_station.playoutChannels()); });
    auto* channels = new base::Oxa_ExpanderPanel(channelsFrame, m_channels);
    channels->setParent(this);
    channels->setLabel(tr("Channels"));
    // The order of the push_back calls must match the Panel enum, whose values index m_panels:
    // Channels is 0, Operations is 1.
    m_panels.push_back(channels);

    // Operations.
    QFrame* operationsFrame = makeFrame(this);
    auto* operations = new QWidget;
    auto* operationsLayout = new QVBoxLayout(operations);
    auto* check = new QPushButton(tr("Check All Playlists"), operations);
    check->setObjectName(QStringLiteral("m_btnCheckPlaylists"));
    operationsLayout->addWidget(check);
    // The lambda lets the default delay and pace apply; a pointer to the method would carry no
    // default arguments.
    connect(check, &QPushButton::clicked, this, [this] { checkAllPlaylists(); });
    auto* operationsPanel = new base::Oxa_ExpanderPanel(operationsFrame, operations);
    operationsPanel->setParent(this);
    operationsPanel->setLabel(tr("Operations"));
    // The open panel's frame is limited to its content's maximum height, header and border included:
    // room for them and the button at the font in use, so the button is not cut off.
    operations->setMaximumHeight(operationsPanel->header()->minimumHeight() + operations->sizeHint().height()
                                 + 2 * operationsFrame->frameWidth());
    m_panels.push_back(operationsPanel);

    column->addWidget(channelsFrame);
    column->addWidget(operationsFrame);
    // The stretch takes the spare height, so collapsed panels stay at the top of the column.
    column->addStretch(1);
    setMinimumWidth(230);
}

void StationSidePanel::expandAll()
{
    for (auto* panel : m_panels)
        panel->setExpanded(true);
}

bool StationSidePanel::isExpanded(Panel panel) const
{
    // at() throws std::out_of_range for a value that has no panel.
    return m_panels.at(panel)->expanded();
}

void StationSidePanel::setExpanded(Panel panel, bool expanded)
{
    m_panels.at(panel)->setExpanded(expanded);
}

int StationSidePanel::tileCount() const
{
    return m_channels->tileCount();
}

ChannelStrip* StationSidePanel::channelStrip() const
{
    return m_channels;
}

int StationSidePanel::checkAllPlaylists(int appearanceDelayMs, int msPerItem)
{
    dialog::Oxa_MultiProgressDialog progress(window(), Qt::Tool);
    progress.setWindowTitle(tr("Checking playlists"));
    progress.setAppearanceDelay(appearanceDelayMs);
    int checked = 0;
    int skipped = 0;
    for (const pl::IPlaylist& playlist : m_station.playlists()) {
        const QString slug = util::toQString(playlist.getPlaylistInfo().getRoSlug());
        progress.beginStep(tr("Checking %1").arg(slug));
        progress.enableCancel(true);
        // Items are collected before the first is checked, so that a cancel knows how many remain.
        std::vector<pl::IItem> items;
        countItems(playlist, items);
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Cancel is looked at between items, so an item once begun is finished and counted.
            // With 10 items and a cancel seen at i = 3, 3 are checked and 7 skipped. The break
            // leaves this playlist only: its step is still ended and the next playlist starts.
            if (progress.isStepCanceled()) {
                skipped += static_cast<int>(items.size() - i);
                break;
            }
            // The check itself: stand-in work on the GUI thread, reporting as it goes.
            QElapsedTimer clock;
            clock.start();
            // At 40 ms an item this makes about eight rounds of 5 ms; at 0 the loop is passed over
            // and the item still counts as checked.
            while (clock.elapsed() < msPerItem) {
                progress.update();
                QThread::msleep(5);
            }
            ++checked;
        }
        progress.endStep(tr("%1 checked").arg(slug));
    }
    const QString summary = tr("%1 items checked, %2 skipped").arg(checked).arg(skipped);
    message::Oxa_Alerter(QStringLiteral("pelk::oxa::ui::workstation"))
        .information(tr("Playlist check"), summary, QString(), java::lang::Throwable(), message::Oxa_Alert::SUCCESS);
    // The local counter hides the signal of the same name, hence this->.
    Q_EMIT this->checked(summary);
    return checked;
}
