#include "PlaylistDeletionRelay.h"

#include "dispatch/Oxa_PlaylistDispatcher.h"

#include "com/pelk/automation/news/framework/playlist/PlaylistProvider.h"
#include "java/lang/Throwable.h"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

namespace pl = com::pelk::automation::news::framework::playlist;

namespace {
// Carries the deleted playlist's identifier to the relay's thread.
class PlaylistDeletedEvent : public QEvent
{
public:
    explicit PlaylistDeletedEvent(com::pelk::automation::news::framework::AutomationID id)
        : QEvent(QEvent::User), playlistID(std::move(id))
    {
    }
    const com::pelk::automation::news::framework::AutomationID playlistID;
};
} // namespace

// On a framework thread it touches no Qt object but the event it posts.
class PlaylistDeletionRelay::Listener : public com_pelk_automation_news_framework_playlist_IPlaylistProviderListenerCB
{
public:
    explicit Listener(QObject* receiver) : m_receiver(receiver) {}
    void playlistDeleted(const com::pelk::automation::news::framework::AutomationID& playlistID) override
    {
        QCoreApplication::postEvent(m_receiver, new PlaylistDeletedEvent(playlistID));
    }

private:
    QObject* const m_receiver;
};

PlaylistDeletionRelay::PlaylistDeletionRelay(QObject* parent)
    : QObject(parent), m_listener(std::make_unique<Listener>(this))
{
    pl::PlaylistProvider::getInstance().addPlaylistProviderListener(m_listener.get());
}

PlaylistDeletionRelay::~PlaylistDeletionRelay()
{
    // No call runs or starts once disabled; what it posted goes with this object.
    m_listener->xmog_disable();
    try {
        pl::PlaylistProvider::getInstance().removePlaylistProviderListener(m_listener.get());
    } catch (const java::lang::Throwable&) {
        // The framework has let it go already.
    }
}

bool PlaylistDeletionRelay::event(QEvent* event)
{
    if (const auto* deleted = dynamic_cast<PlaylistDeletedEvent*>(event)) {
        pelk::oxa::ui::dispatch::Oxa_PlaylistDispatcher::getInstance()->emitDeletePlaylist(deleted->playlistID);
        return true;
    }
    return QObject::event(event);
}
