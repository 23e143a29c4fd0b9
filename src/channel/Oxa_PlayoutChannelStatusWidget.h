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
    using DeviceChannelStatus = com::pelk::automation::news::framework::channel::DeviceChannelStatus;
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
    bool hasPreview() const;
    /// Shows the construction name directly followed by text (replacing an earlier text).
    void setChannelName(QString text);

    void setPrimaryToolTip(QString toolTip);
    void setMirrorToolTip(QString toolTip);
    void setPreviewToolTip(QString toolTip);

    /// The primary icon comes from the tally icons while on air. Mirror and preview statuses are
    /// ignored (and not stored) on a tile without that device.
    void setPrimaryStatus(const DeviceChannelStatus& status);
    void setMirrorStatus(const DeviceChannelStatus& status);
    void setPreviewStatus(const DeviceChannelStatus& status);
    /// TallyState::HIGH puts the tile on air; any other value, or null, takes it off.
    void setTallyState(const TallyState& state);
    const DeviceChannelStatus& getPrimaryStatus() const;
    const DeviceChannelStatus& getMirrorStatus() const;
    const DeviceChannelStatus& getPreviewStatus() const;
    const TallyState& getTallyState() const;

    int frameWidth() const;
    /// The top layout's margins become width + 1 so the frame does not cover the labels.
    void setFrameWidth(int width);
    QColor frameColor() const;
    void setFrameColor(const QColor& colour);
    bool isFrameVisible() const;
    void setFrameVisible(bool visible);

public Q_SLOTS:
    /// Re-reads the tally colours; an on-air tile shows them at once.
    void applyUpdatedOptions();
    void handleClicked(bool checked);

Q_SIGNALS:
    void clickedChannel(const QString& channelName);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class PlayoutChannelStatusAccessible;
    void announceAccessibleChange();

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::channel
