#pragma once

#include <QObject>

#include <memory>

// Tells the library's playlist hub of every playlist the station deletes (emitDeletePlaylist): the
// framework reports it on its own threads, the hub's receivers hear it on this object's thread.
class PlaylistDeletionRelay : public QObject
{
    Q_OBJECT

public:
    explicit PlaylistDeletionRelay(QObject* parent = nullptr);
    ~PlaylistDeletionRelay() override;

protected:
    bool event(QEvent* event) override;

private:
    class Listener;
    std::unique_ptr<Listener> m_listener;
};
