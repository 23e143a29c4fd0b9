#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "com/pelk/automation/news/framework/channel/DeviceChannelStatus.h"
#include "com/pelk/automation/news/framework/tally/TallyState.h"

#include <QAbstractButton>
#include <QColor>

#include <memory>

namespace pelk::oxa::ui::channel {

class PlayoutChannelStatusAccessible;

/// The clickable tile of one playout channel: its name and a 16 by 16 status icon for the primary
/// device and, where the channel has them, for its mirror and preview devices. While the channel is on
/// air the tile takes the tally colours of the channel options. The owner feeds it statuses and tally
/// (GUI thread only); a click reports the channel's name.
class OXA_UI_EXPORT Oxa_PlayoutChannelStatusWidget : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(int frameWidth READ frameWidth WRITE setFrameWidth)
    Q_PROPERTY(QColor frameColor READ frameColor WRITE setFrameColor)
    Q_PROPERTY(bool isFrameVisible READ isFrameVisible WRITE setFrameVisible)

public:
    /// A device's status as the framework reports it; null until one is set.
    using DeviceChannelStatus = com::pelk::automation::news::framework::channel::DeviceChannelStatus;
    /// The channel's tally; null until one is set.
    using TallyState = com::pelk::automation::news::framework::tally::TallyState;

    /// Icons come from the resource path as it is when the first tile is built.
    Oxa_PlayoutChannelStatusWidget(const QString& channelName, bool hasMirror, bool hasPreview,
                                   QWidget* parent = nullptr);
    /// A tile placed in a Designer form: no construction name (setChannelName gives it its text), and
    /// neither mirror nor preview.
    explicit Oxa_PlayoutChannelStatusWidget(QWidget* parent = nullptr);
    ~Oxa_PlayoutChannelStatusWidget() override;

    /// The name given at construction; setChannelName does not change it.
    QString getChannelName() const;
    /// Whether the tile shows a preview device.
    bool hasPreview() const;
    /// Shows the construction name directly followed by text (replacing an earlier text).
    void setChannelName(QString text);

    /// The tool tip of the primary device's icon.
    void setPrimaryToolTip(QString toolTip);
    /// The tool tip of the mirror device's icon (hidden on a tile without one).
    void setMirrorToolTip(QString toolTip);
    /// The tool tip of the preview device's icon (hidden on a tile without one).
    void setPreviewToolTip(QString toolTip);

    /// The primary icon comes from the tally icons while on air. Mirror and preview statuses are
    /// ignored (and not stored) on a tile without that device.
    void setPrimaryStatus(const DeviceChannelStatus& status);
    /// The mirror device's status and icon; see setPrimaryStatus().
    void setMirrorStatus(const DeviceChannelStatus& status);
    /// The preview device's status and icon; see setPrimaryStatus().
    void setPreviewStatus(const DeviceChannelStatus& status);
    /// TallyState::HIGH puts the tile on air; any other value, or null, takes it off.
    void setTallyState(const TallyState& state);
    /// The status last set; null before.
    const DeviceChannelStatus& getPrimaryStatus() const;
    /// The status last set; null before and on a tile without a mirror.
    const DeviceChannelStatus& getMirrorStatus() const;
    /// The status last set; null before and on a tile without a preview.
    const DeviceChannelStatus& getPreviewStatus() const;
    /// The tally last set; null before.
    const TallyState& getTallyState() const;

    /// The outline's pen width in pixels; 0 at first.
    int frameWidth() const;
    /// The top layout's margins become width + 1 so the frame does not cover the labels.
    void setFrameWidth(int width);
    /// The outline's colour; black at first.
    QColor frameColor() const;
    /// Sets the outline's colour and repaints.
    void setFrameColor(const QColor& colour);
    /// Whether the outline is drawn; false at first.
    bool isFrameVisible() const;
    /// Shows or hides the outline and repaints.
    void setFrameVisible(bool visible);

public Q_SLOTS:
    /// Re-reads the tally colours; an on-air tile shows them at once.
    void applyUpdatedOptions();
    /// Emits clickedChannel(); connected to the button's clicked().
    void handleClicked(bool checked);

Q_SIGNALS:
    /// The tile was clicked (or pressed with Space); \a channelName is getChannelName().
    void clickedChannel(const QString& channelName);

protected:
    /// The focus rectangle when focused and the outline when visible; the labels draw themselves.
    void paintEvent(QPaintEvent* event) override;

private:
    friend class PlayoutChannelStatusAccessible;
    void announceAccessibleChange();

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::channel
