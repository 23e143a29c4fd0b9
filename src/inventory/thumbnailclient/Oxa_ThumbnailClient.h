#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "com/pelk/automation/framework/device/Device.h"
#include "com/pelk/automation/framework/inventorymanager/command/IThumbnailRequestCommand.h"
#include "com/pelk/automation/framework/thumbnail/IThumbnail.h"
#include "com/pelk/automation/news/framework/channel/ChannelGroupProvider.h"
#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"
#include "java/util/List.h"

#include <QEvent>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <memory>

namespace pelk::oxa::ui::inventory::thumbnailclient {

/// Asks the thumbnail service for pictures of playlist items and inventory media, at high priority, and
/// hands each answer over as a pixmap on the client's thread (the GUI thread), with the identifier text
/// of the item or media it belongs to. Requests return at once; nothing is cached.
class OXA_UI_EXPORT Oxa_ThumbnailClient : public QObject
{
    Q_OBJECT

public:
    /// A playlist item.
    using IItem = com::pelk::automation::news::framework::playlist::IItem;
    /// The channel group whose devices hold the media.
    using IChannelGroup = com::pelk::automation::news::framework::channel::IChannelGroup;
    /// A media item of a device's inventory.
    using MediaItem = com::pelk::automation::framework::device::IAutomationDeviceMediaItem;
    /// The service's answer: the picture's bytes.
    using IThumbnail = com::pelk::automation::framework::thumbnail::IThumbnail;
    /// The request an answer belongs to.
    using IThumbnailRequestCommand = com::pelk::automation::framework::inventorymanager::command::IThumbnailRequestCommand;

    /// One answer of the service, carried from its thread to the client's.
    class OXA_UI_EXPORT ThumbnailEvent : public QEvent
    {
    public:
        /// item: the playlist item the picture was asked for, null for a media item.
        ThumbnailEvent(const IThumbnailRequestCommand& command, const IThumbnail& thumbnail, const IItem& item);

        /// The request answered.
        const IThumbnailRequestCommand& getCommand() const;
        /// The answer; its bytes may be anything.
        const IThumbnail& getThumbnail() const;
        /// The playlist item asked for; null for a media item.
        const IItem& getItem() const;

    private:
        IThumbnailRequestCommand m_command;
        IThumbnail m_thumbnail;
        IItem m_item;
    };

    Oxa_ThumbnailClient();
    ~Oxa_ThumbnailClient() override;

    /// \name Requests
    ///@{

    /// Each does nothing while the thumbnail service is unavailable. The two numbers go to the service
    /// unchanged. The answer comes later as receivedThumbnail(), keyed by the item's or media's identifier
    /// text; a request the service cannot answer gets no signal.
    void requestThumbnail(IItem& item, int width, int height);
    void requestThumbnail(MediaItem& mediaItem, IChannelGroup& channelGroup, int width, int height);
    void requestCGInventoryThumbnail(MediaItem& mediaItem, java::util::List& list, IChannelGroup& channelGroup,
                                     int width, int height);
    ///@}

    /// Decodes a ThumbnailEvent. Other user events are not the client's (false); Qt's own events, such
    /// as the deferred delete of deleteLater(), get QObject's handling.
    bool event(QEvent* event) override;

Q_SIGNALS:
    /// A null pixmap when the answer's bytes are not a JPEG picture.
    void receivedThumbnail(QPixmap pixmap, QString itemID);

private:
    class Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::inventory::thumbnailclient
