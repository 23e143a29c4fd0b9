#include "inventory/thumbnailclient/Oxa_ThumbnailClient.h"

#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/framework/inventorymanager/ThumbnailClient.h"

#include <QByteArray>
#include <QCoreApplication>

namespace pelk::oxa::ui::inventory::thumbnailclient {

using com::pelk::automation::framework::inventorymanager::ThumbnailClient;
using com::pelk::automation::framework::inventorymanager::ThumbnailPriority;
using util::toQString;

class Oxa_ThumbnailClient::Impl final : public com_pelk_automation_framework_inventorymanager_IThumbnailClientListenerCB
{
public:
    explicit Impl(Oxa_ThumbnailClient* o) : owner(o), client(ThumbnailClient::create(nullptr, xmog_default_flags))
    {
        client.addThumbnailClientListener(this);
        client.startThumbnailClient();
    }

    ~Impl() override
    {
        // No answer may arrive once the client is gone; posted answers go with the owner.
        xmog_disable();
        client.removeThumbnailClientListener(this);
        client = xmog_null;
    }

    // On the service's thread: only hand the answer over.
    void thumbnailReceived(const IThumbnailRequestCommand& command, const IThumbnail& thumbnail,
                           const IItem& item) override
    {
        QCoreApplication::postEvent(owner, new ThumbnailEvent(command, thumbnail, item));
    }

    Oxa_ThumbnailClient* const owner;
    ThumbnailClient client;
};

Oxa_ThumbnailClient::ThumbnailEvent::ThumbnailEvent(const IThumbnailRequestCommand& command,
                                                    const IThumbnail& thumbnail, const IItem& item)
    : QEvent(QEvent::User), m_command(command), m_thumbnail(thumbnail), m_item(item)
{
}

const Oxa_ThumbnailClient::IThumbnailRequestCommand& Oxa_ThumbnailClient::ThumbnailEvent::getCommand() const
{
    return m_command;
}

const Oxa_ThumbnailClient::IThumbnail& Oxa_ThumbnailClient::ThumbnailEvent::getThumbnail() const
{
    return m_thumbnail;
}

const Oxa_ThumbnailClient::IItem& Oxa_ThumbnailClient::ThumbnailEvent::getItem() const
{
    return m_item;
}

Oxa_ThumbnailClient::Oxa_ThumbnailClient() : QObject(nullptr), d(std::make_unique<Impl>(this)) {}

Oxa_ThumbnailClient::~Oxa_ThumbnailClient() = default;

void Oxa_ThumbnailClient::requestThumbnail(IItem& item, int width, int height)
{
    if (!d->client.isThumbnailServiceAvailable())
        return;
    d->client.requestItemThumbnail(item, java::io::Serializable(), width, height);
}

void Oxa_ThumbnailClient::requestThumbnail(MediaItem& mediaItem, IChannelGroup& channelGroup, int width, int height)
{
    if (!d->client.isThumbnailServiceAvailable())
        return;
    d->client.requestMediaThumbnail(mediaItem, java::util::List(), channelGroup, ThumbnailPriority::HIGH(), width,
                                    height);
}

void Oxa_ThumbnailClient::requestCGInventoryThumbnail(MediaItem& mediaItem, java::util::List& list,
                                                      IChannelGroup& channelGroup, int width, int height)
{
    if (!d->client.isThumbnailServiceAvailable())
        return;
    d->client.requestMediaThumbnail(mediaItem, list, channelGroup, ThumbnailPriority::HIGH(), width, height);
}

bool Oxa_ThumbnailClient::event(QEvent* event)
{
    const auto* answer = dynamic_cast<const ThumbnailEvent*>(event);
    if (!answer) {
        // Not ours: user events stay unhandled; Qt's own (deferred delete, queued calls, thread moves)
        // must reach QObject, or deleteLater() would never delete the client.
        if (event->type() >= QEvent::User && event->type() <= QEvent::MaxUser)
            return false;
        return QObject::event(event);
    }

    QPixmap pixmap;
    const IThumbnail& thumbnail = answer->getThumbnail();
    if (thumbnail != xmog_null) {
        const xmog_java_byte_array bytes = thumbnail.getBytes();
        const int length = bytes == xmog_null ? 0 : bytes.length();
        if (length > 0) {
            QByteArray buffer(length, Qt::Uninitialized);
            bytes.to_native(reinterpret_cast<signed char*>(buffer.data()), 0, length);
            pixmap.loadFromData(reinterpret_cast<const uchar*>(buffer.constData()), static_cast<uint>(length),
                                "JPEG");
        }
    }

    if (answer->getItem() != xmog_null) {
        const auto id = answer->getItem().getID();
        Q_EMIT receivedThumbnail(pixmap, id == xmog_null ? QString() : toQString(id.toString()));
        return true;
    }
    const IThumbnailRequestCommand& command = answer->getCommand();
    com::pelk::automation::framework::device::inventory::AutomationDeviceMediaID mediaId;
    if (command != xmog_null)
        mediaId = command.getMediaID();
    if (mediaId != xmog_null)
        Q_EMIT receivedThumbnail(pixmap, toQString(mediaId.toString()));
    return true;
}

} // namespace pelk::oxa::ui::inventory::thumbnailclient
