#include "inventory/thumbnailclient/Oxa_ThumbnailClient.h"

#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/framework/inventorymanager/ThumbnailClient.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImageReader>
#include <QTimer>

#include <deque>

namespace pelk::oxa::ui::inventory::thumbnailclient {

using com::pelk::automation::framework::inventorymanager::ThumbnailClient;
using com::pelk::automation::framework::inventorymanager::ThumbnailPriority;
using util::toQString;
using com::pelk::automation::framework::device::inventory::AutomationDeviceMediaID;

namespace {

// A picture more than this many times the asked width or height is no thumbnail of it: a few hundred
// bytes of JPEG can claim thousands of pixels a side, and decoding that would take the GUI thread's
// memory and time.
constexpr int kMaxOversize = 4;
// Without an asked size (the service got none), the largest picture any thumbnail needs.
constexpr QSize kLargestUnasked(4096, 4096);
// Answers arriving together are decoded in slices of this much GUI time, one event-loop turn each.
constexpr qint64 kSliceNs = 4'000'000;

bool isFarBeyond(const QSize& picture, const QSize& asked)
{
    if (asked.width() <= 0 || asked.height() <= 0)
        return picture.width() > kLargestUnasked.width() || picture.height() > kLargestUnasked.height();
    return picture.width() / kMaxOversize > asked.width() || picture.height() / kMaxOversize > asked.height();
}

// The header is read first: a picture far beyond the asked size is refused unread, a larger one is
// decoded scaled down to it (the JPEG decoder then skips most of the work).
QImage decodeThumbnail(QByteArray bytes, const QSize& asked)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "JPEG");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || isFarBeyond(size, asked))
        return {};
    if (asked.width() > 0 && asked.height() > 0 && (size.width() > asked.width() || size.height() > asked.height()))
        reader.setScaledSize(size.scaled(asked, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image;
    reader.read(&image);
    return image;
}

QByteArray bytesOf(const Oxa_ThumbnailClient::IThumbnail& thumbnail)
{
    if (thumbnail == xmog_null)
        return {};
    const xmog_java_byte_array bytes = thumbnail.getBytes();
    const int length = bytes == xmog_null ? 0 : bytes.length();
    if (length <= 0)
        return {};
    QByteArray buffer(length, Qt::Uninitialized);
    bytes.to_native(reinterpret_cast<signed char*>(buffer.data()), 0, length);
    return buffer;
}

} // namespace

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

    struct Answer
    {
        IThumbnailRequestCommand command;
        IThumbnail thumbnail;
        IItem item;
    };

    // The identifier text the answer is for; false when it names neither item nor media.
    static bool identify(const Answer& answer, QString* itemId)
    {
        if (answer.item != xmog_null) {
            const auto id = answer.item.getID();
            *itemId = id == xmog_null ? QString() : toQString(id.toString());
            return true;
        }
        AutomationDeviceMediaID mediaId;
        if (answer.command != xmog_null)
            mediaId = answer.command.getMediaID();
        if (mediaId == xmog_null)
            return false;
        *itemId = toQString(mediaId.toString());
        return true;
    }

    void show(const Answer& answer)
    {
        QString itemId;
        if (!identify(answer, &itemId))
            return;
        QSize asked;
        if (answer.command != xmog_null)
            asked = QSize(answer.command.getWidth(), answer.command.getHeight());
        const QImage image = decodeThumbnail(bytesOf(answer.thumbnail), asked);
        Q_EMIT owner->receivedThumbnail(image.isNull() ? QPixmap() : QPixmap::fromImage(image), itemId);
    }

    // An answer is shown at once while this turn's slice lasts; after it, answers wait in arrival order
    // for the following turns, so a burst never holds the event loop for more than a slice.
    void take(Answer answer)
    {
        // Quiet for a slice's length: this is a later turn, with a slice of its own.
        if (waiting.empty() && (!idle.isValid() || idle.nsecsElapsed() >= kSliceNs))
            slice.start();
        if (!waiting.empty() || slice.nsecsElapsed() >= kSliceNs) {
            waiting.push_back(std::move(answer));
            if (!resume.isActive())
                resume.start();
            return;
        }
        show(answer);
        idle.start();
    }

    void showWaiting()
    {
        slice.start();
        do {
            const Answer answer = std::move(waiting.front());
            waiting.pop_front();
            show(answer);
        } while (!waiting.empty() && slice.nsecsElapsed() < kSliceNs);
        idle.start();
        if (!waiting.empty())
            resume.start();
    }

    Oxa_ThumbnailClient* const owner;
    ThumbnailClient client;
    std::deque<Answer> waiting;
    QElapsedTimer slice; // since the current slice began
    QElapsedTimer idle;  // since the last answer was shown
    QTimer resume;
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

Oxa_ThumbnailClient::Oxa_ThumbnailClient() : QObject(nullptr), d(std::make_unique<Impl>(this))
{
    d->resume.setSingleShot(true);
    d->resume.setInterval(0);
    connect(&d->resume, &QTimer::timeout, this, [this] { d->showWaiting(); });
}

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

    d->take({answer->getCommand(), answer->getThumbnail(), answer->getItem()});
    return true;
}

} // namespace pelk::oxa::ui::inventory::thumbnailclient
