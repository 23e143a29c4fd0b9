// The thumbnail family: thumbnails, the thumbnail service's clients, their request commands and
// priorities. The simulated service draws each picture on request (the slug, the timecode, a colour per
// media object) and answers with JPEG bytes from its own thread.

#include "com/pelk/automation/framework/device/VideoClip.h"
#include "com/pelk/automation/framework/inventorymanager/ThumbnailClient.h"
#include "com/pelk/automation/framework/thumbnail/IThumbnail.h"
#include "detail/framework.h"
#include "detail/inventory_store.h"
#include "detail/thumbnail_service.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace im = com::pelk::automation::framework::inventorymanager;

namespace xmog_detail {
namespace {

using Listener = im::ThumbnailClient::Listener;

class PriorityBody final : public Body
{
public:
    explicit PriorityBody(const char* n) : name(n) {}
    const char* javaClassName() const override
    {
        return "com.pelk.automation.framework.inventorymanager.ThumbnailPriority";
    }
    std::u16string toText() const override { return fromUtf8(name); }
    const char* const name;
};

// The index is not checked and must be 0, 1 or 2, in the order LOW, NORMAL, HIGH. The array is
// built once, so each priority stays one shared object.
const im::ThumbnailPriority& priority(int index)
{
    static const im::ThumbnailPriority priorities[] = {
        im::ThumbnailPriority(adopt, std::make_shared<PriorityBody>("LOW")),
        im::ThumbnailPriority(adopt, std::make_shared<PriorityBody>("NORMAL")),
        im::ThumbnailPriority(adopt, std::make_shared<PriorityBody>("HIGH")),
    };
    return priorities[index];
}

// Keeps the size exactly as requested. drawPicture limits it later, so a command may say 4000 wide
// while its picture is 1024 wide; listeners get this command back with the answer.
class CommandBody final : public Body
{
public:
    CommandBody(dev::inventory::AutomationDeviceMediaID m, int w, int h) : mediaId(std::move(m)), width(w), height(h) {}
    const char* javaClassName() const override
    {
        return "com.pelk.automation.framework.inventorymanager.command.ThumbnailRequestCommand";
    }
    const dev::inventory::AutomationDeviceMediaID mediaId;
    const int width;
    const int height;
};

// A client's listeners and its started flag, both guarded by its own mutex. Where code needs the
// service's mutex as well, it lets go of this one first.
class ClientBody final : public Body
{
public:
    const char* javaClassName() const override
    {
        return "com.pelk.automation.framework.inventorymanager.ThumbnailClient";
    }
    ~ClientBody() override;

    std::mutex mutex;
    // Plain pointers that the client does not own. The service thread wraps each in an Invocation
    // before calling it.
    std::vector<Listener*> listeners;
    // True while this client is counted in Service::clients. Whoever sets it back to false must
    // call stopService once, or the count no longer matches.
    bool started = false;
};

struct Request
{
    // Weak, so a waiting request does not keep its client alive. If the client is gone when the
    // request falls due, the request is dropped without an answer.
    std::weak_ptr<ClientBody> client;
    im::command::IThumbnailRequestCommand command;
    pl::IItem item;
    // Empty for a playlist item, or for media without an ID. The colour then comes from the slug
    // and the inventory is not asked.
    std::string objectId;
    std::string slug;
    std::string timecode;
    std::chrono::steady_clock::time_point due;
};

// The service's thread runs while any client is started.
struct Service
{
    // Guards the other fields except answers, which is atomic because the thread raises it without
    // holding this lock.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Request> queue;
    std::thread thread;
    bool stopping = false;
    unsigned generation = 0; // a thread serves only its own generation
    int clients = 0;
    bool available = true;
    int latencyMs = 20;
    std::atomic<long long> answers{0};

    void run(unsigned serving);
};

Service& service()
{
    static Service* s = new Service; // its thread may still be winding down at process exit
    return *s;
}

QColor colourOf(const std::string& key)
{
    // The hash may be negative, and a signed remainder would then be negative too. Going through
    // unsigned keeps the hue in 0 to 359: a hash of -1 becomes 4294967295, which gives 255.
    const int hue = static_cast<int>(static_cast<unsigned>(javaHash(fromUtf8(key))) % 360u);
    return QColor::fromHsv(hue, 150, 170);
}

// Draws and encodes one picture on the service's thread, with no lock held. Each side is held to
// 16 to 1024 pixels, so zero, negative or huge requests still give a valid image.
std::vector<signed char> drawPicture(const Request& r)
{
    const int width = std::clamp(r.command.getWidth(), 16, 1024);
    const int height = std::clamp(r.command.getHeight(), 16, 1024);
    QImage image(width, height, QImage::Format_RGB32);
    const QColor colour = colourOf(r.objectId.empty() ? r.slug : r.objectId);
    image.fill(colour);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is encoded.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colour.darker(160), std::max(1, width / 80)));
        p.drawRect(image.rect().adjusted(2, 2, -3, -3));
        // The band for the timecode takes the bottom quarter. Its height is what remains below the
        // start, not height / 4, so rounding leaves no gap: at height 18 it starts at 13 and is 5
        // high, where 18 / 4 would give 4.
        p.fillRect(QRect(0, height * 3 / 4, width, height - height * 3 / 4), colour.darker(220));
        // Text needs the application's fonts, which a thread may draw with only when the platform allows it.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setBold(true);
            // The text scales with the picture but has a floor to stay drawable: a height of 180
            // gives 22 pixels for the slug and 18 for the timecode, a height of 16 gives 8 and 7.
            font.setPixelSize(std::max(8, height / 8));
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(QRect(6, 4, width - 12, height / 2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                       QString::fromStdString(r.slug));
            font.setBold(false);
            font.setPixelSize(std::max(7, height / 10));
            p.setFont(font);
            p.drawText(QRect(6, height * 3 / 4, width - 12, height / 4), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromStdString(r.timecode));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(80);
    // A failed encoding is journalled and not thrown. Whatever bytes were written are returned, so
    // the listeners still get an answer.
    if (!writer.write(image))
        Journal::record("thumbnail", "cannot encode JPEG: " + writer.errorString().toStdString());
    return std::vector<signed char>(bytes.begin(), bytes.end());
}

// The thread's loop. It holds the service's mutex while it looks at the queue and lets go of it to
// answer. After each wait it starts again from the top, so a spurious wake-up or a stop during the
// wait is handled by the same tests.
void Service::run(unsigned serving)
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        if (stopping || generation != serving)
            return;
        if (queue.empty()) {
            wake.wait(lock);
            continue;
        }
        // Only the front request is looked at, so answers keep the order of the requests. After
        // the latency is lowered, a newer request that is due earlier still waits behind the front
        // one.
        if (queue.front().due > std::chrono::steady_clock::now()) {
            wake.wait_until(lock, queue.front().due);
            continue;
        }
        Request r = std::move(queue.front());
        queue.pop_front();
        // Drawing is slow and a listener may make new requests, which need this mutex, so the
        // answer is made without it.
        lock.unlock();
        // Holds the client alive for the whole answer. This may become the last reference if the
        // owner lets go meanwhile.
        auto client = r.client.lock();
        if (client) {
            const auto values = r.objectId.empty() ? std::nullopt : inventory::media(r.objectId);
            std::vector<signed char> bytes;
            // Media marked as broken is answered with plain text in place of JPEG bytes, so that a
            // listener meets a picture it cannot decode.
            if (values && values->brokenThumbnail) {
                const std::string text = "no picture for " + r.objectId;
                bytes.assign(text.begin(), text.end());
            } else {
                bytes = drawPicture(r);
            }
            const com::pelk::automation::framework::thumbnail::IThumbnail picture{xmog_java_byte_array(std::move(bytes))};
            std::vector<xmog_java_callback::Invocation> calls;
            {
                // The calls are gathered under the client's lock but made after it is released, so
                // a listener can add or remove listeners from inside its callback without a
                // deadlock. An Invocation that tests false is left out.
                std::lock_guard<std::mutex> clientLock(client->mutex);
                for (Listener* l : client->listeners) {
                    xmog_java_callback::Invocation call(l);
                    if (call)
                        calls.push_back(std::move(call));
                }
            }
            for (auto& call : calls)
                static_cast<Listener*>(call.callback())->thumbnailReceived(r.command, picture, r.item);
            // Counts answered requests, not callbacks: one request adds one, whether the client
            // has no listeners or several.
            answers.fetch_add(1);
        }
        // Must come before the lock is taken again. If this was the last reference, the client's
        // destructor calls stopService, which locks the same mutex and would deadlock on this
        // thread.
        client.reset();
        lock.lock();
    }
}

void startService()
{
    auto& s = service();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The first started client brings up the thread. The new generation matters when an earlier
    // thread was detached and is still finishing an answer: stopping is false again, but that
    // thread serves 1 while the generation is now 2, so it ends.
    if (s.clients++ == 0) {
        s.stopping = false;
        const unsigned serving = ++s.generation;
        s.thread = std::thread([&s, serving] { s.run(serving); });
    }
}

// Gives back one started client, and the last one ends the thread. Requests still waiting are
// discarded. The caller must not hold a client's mutex, since the thread may need it before it can
// be joined.
void stopService()
{
    auto& s = service();
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.clients == 0 || --s.clients > 0)
            return;
        s.stopping = true;
        s.queue.clear();
        // The handle is taken out under the lock and joined after it, because the thread needs the
        // mutex to see that it should stop. It also leaves s.thread empty, so that startService
        // can assign a new thread.
        thread.swap(s.thread);
    }
    s.wake.notify_all();
    // The last client may be released by an answer under way on the service's own thread.
    if (thread.get_id() == std::this_thread::get_id())
        thread.detach();
    else if (thread.joinable())
        thread.join();
}

ClientBody::~ClientBody()
{
    // No lock is needed, as no other reference is left. If releaseIfIdle has already stopped the
    // client, started is false and the service is not stopped twice.
    if (started)
        stopService();
}

// A started client without listeners needs no service: stop it where the owner waits for it (the
// listener's thread), not where the last reference happens to go.
void releaseIfIdle(ClientBody& client)
{
    bool stop = false;
    {
        // The flag is cleared under the lock, so that of two threads just one calls stopService.
        // The call itself comes after the block, because it may join a thread that is waiting for
        // this mutex.
        std::lock_guard<std::mutex> lock(client.mutex);
        if (client.started && client.listeners.empty()) {
            client.started = false;
            stop = true;
        }
    }
    if (stop)
        stopService();
}

// Stamps the request with its due time and queues it. Without a running service it is dropped
// silently. The test is whether some client is started, not whether the asking one is.
void enqueue(Request request)
{
    auto& s = service();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.stopping || s.clients == 0)
            return;
        request.due = std::chrono::steady_clock::now() + std::chrono::milliseconds(s.latencyMs);
        s.queue.push_back(std::move(request));
    }
    s.wake.notify_one();
}

std::string text(const String& s)
{
    return s == xmog_null ? std::string() : s.toUtf8();
}

} // namespace

namespace thumbnails {

void setServiceAvailable(bool available)
{
    auto& s = service();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The flag changes what isThumbnailServiceAvailable answers and nothing else: requests are
    // still queued and answered while it is false.
    s.available = available;
    Journal::record("thumbnail", std::string("service ") + (available ? "available" : "unavailable"));
}

// Applies to requests made from now on, as those in the queue keep their due time. Negative values
// count as 0.
void setLatency(int milliseconds)
{
    auto& s = service();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.latencyMs = std::max(0, milliseconds);
}

long long answerCount()
{
    return service().answers.load();
}

} // namespace thumbnails
} // namespace xmog_detail

using namespace xmog_detail;

namespace com::pelk::automation::framework::thumbnail {

XMOG_PROXY_IMPL(IThumbnail, ThumbnailBody)

IThumbnail::IThumbnail(const xmog_java_byte_array& jpegBytes)
    : Object(adopt, std::make_shared<ThumbnailBody>(jpegBytes))
{
}

xmog_java_byte_array IThumbnail::getBytes(xmog_localenv*, int) const
{
    requireNonNull("getBytes");
    countCall();
    return bodyAs<ThumbnailBody>()->bytes;
}

} // namespace com::pelk::automation::framework::thumbnail

namespace java::io {
XMOG_PROXY_IMPL(Serializable, Body)
} // namespace java::io

namespace com::pelk::automation::framework::inventorymanager::command {

XMOG_PROXY_IMPL(IThumbnailRequestCommand, CommandBody)

IThumbnailRequestCommand::IThumbnailRequestCommand(const device::inventory::AutomationDeviceMediaID& mediaId, int width,
                                                   int height)
    : Object(adopt, std::make_shared<CommandBody>(mediaId, width, height))
{
}

device::inventory::AutomationDeviceMediaID IThumbnailRequestCommand::getMediaID(xmog_localenv*, int) const
{
    requireNonNull("getMediaID");
    return bodyAs<CommandBody>()->mediaId;
}

int IThumbnailRequestCommand::getWidth(xmog_localenv*, int) const
{
    requireNonNull("getWidth");
    return bodyAs<CommandBody>()->width;
}

int IThumbnailRequestCommand::getHeight(xmog_localenv*, int) const
{
    requireNonNull("getHeight");
    return bodyAs<CommandBody>()->height;
}

} // namespace com::pelk::automation::framework::inventorymanager::command

namespace com::pelk::automation::framework::inventorymanager {

XMOG_PROXY_IMPL(ThumbnailPriority, PriorityBody)

ThumbnailPriority ThumbnailPriority::LOW()
{
    return priority(0);
}

ThumbnailPriority ThumbnailPriority::NORMAL()
{
    return priority(1);
}

ThumbnailPriority ThumbnailPriority::HIGH()
{
    return priority(2);
}

XMOG_PROXY_IMPL(ThumbnailClient, ClientBody)

ThumbnailClient ThumbnailClient::create(xmog_localenv*, int)
{
    return ThumbnailClient(adopt, std::make_shared<ClientBody>());
}

void ThumbnailClient::addThumbnailClientListener(Listener* listener, xmog_localenv*, int) const
{
    requireNonNull("addThumbnailClientListener");
    auto* c = bodyAs<ClientBody>();
    std::lock_guard<std::mutex> lock(c->mutex);
    // A null or already registered listener is ignored, so no listener is called twice for one
    // answer. Adding one does not start the client.
    if (listener && std::find(c->listeners.begin(), c->listeners.end(), listener) == c->listeners.end())
        c->listeners.push_back(listener);
}

void ThumbnailClient::removeThumbnailClientListener(Listener* listener, xmog_localenv*, int) const
{
    requireNonNull("removeThumbnailClientListener");
    auto* c = bodyAs<ClientBody>();
    bool removed = false;
    {
        std::lock_guard<std::mutex> lock(c->mutex);
        const auto kept = std::remove(c->listeners.begin(), c->listeners.end(), listener);
        removed = kept != c->listeners.end();
        c->listeners.erase(kept, c->listeners.end());
    }
    // An owner that removes its listener still enabled may be called after this returns: an answer
    // that entered the gate before the removal runs on.
    Journal::record("thumbnail", std::string(removed ? "listener removed" : "unknown listener not removed")
                                     + (listener && listener->xmog_is_enabled() ? " while enabled" : ""));
    // Called after the client's lock is released, because it takes the same lock. It may wait for
    // the service's thread to end. A client stopped here needs startThumbnailClient again, even if
    // a new listener is added.
    releaseIfIdle(*c);
}

void ThumbnailClient::startThumbnailClient(xmog_localenv*, int) const
{
    requireNonNull("startThumbnailClient");
    auto* c = bodyAs<ClientBody>();
    {
        std::lock_guard<std::mutex> lock(c->mutex);
        // A second start does nothing, so each client is counted once in the service and one stop
        // is enough.
        if (c->started)
            return;
        c->started = true;
    }
    startService();
    Journal::record("thumbnail", "startThumbnailClient");
}

bool ThumbnailClient::isThumbnailServiceAvailable(xmog_localenv*, int) const
{
    requireNonNull("isThumbnailServiceAvailable");
    Journal::countCall();
    auto& s = service();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.available;
}

void ThumbnailClient::requestItemThumbnail(const news::framework::playlist::IItem& item, const java::io::Serializable&,
                                           int width, int height, xmog_localenv*, int) const
{
    requireNonNull("requestItemThumbnail");
    if (item == xmog_null)
        throwNullPointer("requestItemThumbnail: item");
    Request r;
    // Stored as a weak reference; the cast relies on this proxy's body being a ClientBody.
    r.client = std::static_pointer_cast<ClientBody>(m_body);
    // An item request has no media ID, so the command carries an empty one. The item itself comes
    // back to the listener beside the command.
    r.command = command::IThumbnailRequestCommand(device::inventory::AutomationDeviceMediaID(), width, height);
    r.item = item;
    const auto data = item.getItemData();
    r.slug = text(data.getItemSlug());
    const auto start = data.getItemEdStart();
    r.timecode = start == xmog_null ? std::string() : text(start.toString());
    Journal::record("thumbnail", "requestItemThumbnail(" + text(item.getID().toString()) + ", "
                                     + std::to_string(width) + ", " + std::to_string(height) + ")");
    enqueue(std::move(r));
}

// The devices, the channel group and the priority go into the journal only. They do not change the
// picture, and a HIGH request waits its turn like any other.
void ThumbnailClient::requestMediaThumbnail(const device::IAutomationDeviceMediaItem& mediaItem,
                                            const java::util::List& devices,
                                            const news::framework::channel::IChannelGroup& channelGroup,
                                            const ThumbnailPriority& priority, int width, int height, xmog_localenv*,
                                            int) const
{
    requireNonNull("requestMediaThumbnail");
    if (mediaItem == xmog_null)
        throwNullPointer("requestMediaThumbnail: media item");
    Request r;
    r.client = std::static_pointer_cast<ClientBody>(m_body);
    const String objectId = mediaItem.getObjectID();
    r.objectId = text(objectId);
    r.command = command::IThumbnailRequestCommand(
        objectId == xmog_null ? device::inventory::AutomationDeviceMediaID()
                              : device::inventory::AutomationDeviceMediaID(objectId),
        width, height);
    r.slug = text(mediaItem.getSlug());
    // Of the media items only a video clip has limits to take a timecode from. For the rest the
    // timecode stays empty and the band is drawn without text.
    const auto clip = device::VideoClip::dyna_cast(mediaItem);
    if (clip != xmog_null)
        r.timecode = text(clip.getLimits().getTcIn().toString());
    const std::string group = channelGroup == xmog_null ? std::string("null") : text(channelGroup.getName());
    Journal::record("thumbnail", "requestMediaThumbnail(" + r.objectId + ", " + group + ", "
                                     + (devices == xmog_null ? std::string("every device")
                                                             : std::to_string(devices.size()) + " devices")
                                     + ", " + (priority == xmog_null ? std::string("null") : text(priority.toString()))
                                     + ", " + std::to_string(width) + ", " + std::to_string(height) + ")");
    enqueue(std::move(r));
}

} // namespace com::pelk::automation::framework::inventorymanager
