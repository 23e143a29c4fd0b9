#include "PlaylistDeletionRelay.h"

#include "dispatch/Oxa_PlaylistDispatcher.h"

#include "com/pelk/automation/news/framework/playlist/PlaylistProvider.h"
#include "java/lang/Throwable.h"

#include <QMetaObject>

namespace pl = com::pelk::automation::news::framework::playlist;

// On a framework thread it touches no Qt object but the call it posts.
class PlaylistDeletionRelay::Listener : public com_pelk_automation_news_framework_playlist_IPlaylistProviderListenerCB
{
public:
    explicit Listener(QObject* receiver) : m_receiver(receiver) {}
    void playlistDeleted(const com::pelk::automation::news::framework::AutomationID& playlistID) override
    {
        QMetaObject::invokeMethod(
            m_receiver, [playlistID] { pelk::oxa::ui::dispatch::Oxa_PlaylistDispatcher::getInstance()->emitDeletePlaylist(playlistID); },
            Qt::QueuedConnection);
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
