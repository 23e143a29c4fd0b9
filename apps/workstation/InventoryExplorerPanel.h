#pragma once

#include "playlist/Oxa_PlaylistMimeTypes.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;
class QSplitter;
class QTreeView;

namespace pelk::oxa::ui::inventory {
class Oxa_InventoryModel;
}

// The inventory explorer: the station's media in the library's inventory model, found with a search
// box, shown with their availability, protection and transfer icons and the thumbnail of the selected
// media; renamed through the library's rename dialog, deleted, and dragged into a playlist pane. The
// table's columns, the font and the splitter are the inventory explorer's options.
class InventoryExplorerPanel : public QWidget
{
    Q_OBJECT

public:
    explicit InventoryExplorerPanel(QWidget* parent = nullptr);
    ~InventoryExplorerPanel() override;

    pelk::oxa::ui::inventory::Oxa_InventoryModel* model() const;
    QTreeView* view() const;
    QLineEdit* searchBox() const;
    QLabel* thumbnail() const;
    QLabel* details() const;

    // What a drag of the selected rows carries: the model's inventory records, each with the channel
    // group, its first channel and the clip's duration as an item takes them. No drop-row hint: the
    // panel cannot know where its media will be dropped, the target pane sees it.
    QMimeData* dragData() const;
    // Selects the media of objectId (asked for through the item view hub); false when none is listed.
    bool selectMedia(const QString& objectId);

    // Renames the selected media through the rename dialog; deletes the selected media.
    void renameSelected();
    void deleteSelected();
    void protectSelected(bool protect);

    void applyOptions();
    void captureOptions();

Q_SIGNALS:
    // The thumbnail of the selected media arrived (null when the service sent no picture).
    void thumbnailShown(const QString& objectId);

private:
    void addPlayoutKeys(int row, pelk::oxa::ui::playlist::Oxa_NodeRecord& record) const;
    void searchChanged();
    void selectionChanged();
    void showThumbnail(const QPixmap& pixmap, const QString& itemID);
    int selectedRow() const;

    struct Impl;
    std::unique_ptr<Impl> d;
};
