#pragma once

#include <QWidget>

class PlaylistTreeModel;
class QComboBox;
class QTreeView;

// A playlist chooser over a tree of the chosen playlist's stories and items.
class PlaylistPane : public QWidget
{
    Q_OBJECT

public:
    // Each shown playlist counts as an open view with the library's playlist view manager.
    explicit PlaylistPane(const QString& title, int initialPlaylist, QWidget* parent = nullptr);
    ~PlaylistPane() override;

    void showPlaylist(int index);

    // Puts the selected nodes on the clipboard as records.
    void copySelection();
    // Creates copies of the clipboard's records at the current position.
    void paste();
    QTreeView* view() const { return m_view; }
    PlaylistTreeModel* model() const { return m_model; }

Q_SIGNALS:
    void activated(PlaylistPane* pane);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PlaylistTreeModel* m_model;
    QTreeView* m_view;
    QComboBox* m_chooser = nullptr;
};
