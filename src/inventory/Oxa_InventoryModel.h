#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "com/pelk/automation/framework/device/Device.h"
#include "com/pelk/automation/news/framework/AutomationID.h"
#include "java/util/ArrayList.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QVector>

#include <memory>

namespace pelk::oxa::ui::inventory {

class Oxa_InventoryModelListener;

/// The inventory of the automation devices as a flat table of nine columns (status, protection, ID,
/// slug, duration, format, last modified, channel group, ripple groups). The rows live in the inventory
/// manager's model; this adapter keeps no copy of them. The manager's changes are applied on the GUI
/// thread, its failures and service changes become alerts, and rows can be dragged as inventory records.
class OXA_UI_EXPORT Oxa_InventoryModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    /// The table's columns, by number. The explorer's column layout names them (status, protection, id...).
    enum Column
    {
        StatusColumn = 0,
        ProtectionColumn = 1,
        IdColumn = 2,
        SlugColumn = 3,
        DurationColumn = 4,
        FormatColumn = 5,
        LastModifiedColumn = 6,
        ChannelGroupColumn = 7,
        RippleGroupsColumn = 8,
        ColumnCount = 9
    };
    Q_ENUM(Column)

    /// Roles beyond Qt's own, and the columns that answer them.
    enum Role
    {
        /// int. Status: 1 when the media is only partly available, else 0. Protection: the composite protection.
        StateRole = Qt::UserRole,
        /// int, status column: 1 when the copies on the devices do not match, else 0.
        MismatchRole = Qt::UserRole + 1,
        /// Text. Status: the availability per device; protection: the protection per device.
        StateTextRole = Qt::UserRole + 2,
        /// Text, every column: what the inventory manager says about the media.
        InfoTextRole = Qt::UserRole + 3
    };
    Q_ENUM(Role)

    /// A display text is cut to this many characters (the record and the edit role keep it whole): a cell
    /// shows far less, and laying out millions of characters would hold up every repaint.
    static constexpr int kMaxDisplayLength = 1024;

    /// A channel group's identifier.
    using AutomationID = com::pelk::automation::news::framework::AutomationID;
    /// One media item of a device's inventory.
    using MediaItem = com::pelk::automation::framework::device::IAutomationDeviceMediaItem;

    /// Posted to the model when the inventory manager has changes waiting; carries nothing. Posted from a
    /// framework thread; the model's event loop owns and deletes it.
    class OXA_UI_EXPORT ChangesPendingQEvent : public QEvent
    {
    public:
        ChangesPendingQEvent();
    };

    /// sources: what the inventory manager's model lists, passed to it unchanged. The model is empty
    /// until initialize().
    Oxa_InventoryModel(const QString& source, Oxa_InventoryModelListener* listener, QObject* parent = nullptr);
    /// As above, for several sources. \a listener (not owned, may be null) hears the manager's
    /// notifications on the framework's thread and must outlive the model.
    Oxa_InventoryModel(const QVector<QString>& sources, Oxa_InventoryModelListener* listener,
                       QObject* parent = nullptr);
    ~Oxa_InventoryModel() override;

    /// Creates and starts the inventory manager's model. Call once, before the model is shown.
    void initialize();

    /// A flat index; invalid below the root or out of range.
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    /// Always invalid: the table has no tree.
    QModelIndex parent(const QModelIndex& index) const override;
    /// The manager's rows at the root (0 before initialize()); 0 below it.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    /// ColumnCount at the root; 0 below it.
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    /// Texts (cut to kMaxDisplayLength for display), icons for status and protection, and the Role values.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    /// The translated column titles; the status column's is blank, room for its icons.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    /// The inventory record MIME type only.
    QStringList mimeTypes() const override;
    /// The records of the rows of the column-0 indexes, under the inventory MIME type; null for no indexes.
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    /// Every row can be dragged; the space outside the rows cannot.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// Null handles, or -1 for the protection, before initialize().
    MediaItem getMediaItem(int row) const;
    /// The channel group whose inventory \a row belongs to.
    AutomationID getChannelGroupID(int row) const;
    /// Positive: fully protected; 0: partially; negative: unprotected.
    int getCompositeProtection(int row) const;
    /// The row of the media \a objectId of the channel group; -1 when not listed (or before initialize()).
    int getModelIndex(const QString& objectId, const AutomationID& channelGroupId) const;
    /// Descending for status, protection, duration and last modified (the notable first); else ascending.
    static Qt::SortOrder getDefaultSortOrder(int column);

    /// \name Commands to the inventory manager
    /// The lists pair each object ID with its channel group's ID, position by position.
    ///@{

    /// Passed to the inventory manager unchanged; nothing happens before initialize(). The rows change when
    /// the manager reports its changes, not at the call.
    void setSearchString(const QString& text, int field);
    void renameItem(const QString& objectId, const QString& newObjectId, const QString& newSlug,
                    const AutomationID& channelGroupId);
    void deleteItems(java::util::ArrayList& objectIds, java::util::ArrayList& channelGroupIds);
    void refreshMetadata(java::util::ArrayList& objectIds, java::util::ArrayList& channelGroupIds);
    void deleteProtectItems(java::util::ArrayList& objectIds, java::util::ArrayList& channelGroupIds, bool protect);
    void setTransferStatus(java::util::ArrayList& objectIds, java::util::ArrayList& channelGroupIds,
                           bool transferring);
    ///@}

    /// \name What the channel group's devices allow
    ///@{

    /// As the inventory manager answers for the group; false before initialize().
    bool supportsDelete(AutomationID channelGroupId) const;
    bool supportsDeleteProtect(AutomationID channelGroupId) const;
    bool supportsRename(AutomationID channelGroupId) const;
    bool supportsRenameSlug(AutomationID channelGroupId) const;
    bool supportsSetTransferStatus(AutomationID channelGroupId) const;
    ///@}
    /// Whether the group drives video disk servers; false for a group the provider does not know.
    bool supportsRefreshMetadata(AutomationID channelGroupId) const;

    /// Whether a partly available media shows the warning icon (true) or the plain one, for every model.
    /// The inventory explorer's options set it; true until then.
    static void setShowWarnings(bool show);
    /// The setting of setShowWarnings().
    static bool isShowWarnings();

protected:
    /// Applies the manager's waiting changes on a ChangesPendingQEvent, announcing the rows exactly.
    void customEvent(QEvent* event) override;

private:
    // The inventory manager's row notifications, which arrive only while pending changes are applied,
    // reach these through Impl, its listener; nobody else may announce rows.
    void doBeginInsertRows(int first, int last);
    void doEndInsertRows();
    void doBeginRemoveRows(int first, int last);
    void doEndRemoveRows();
    void doDataChanged(int topRow, int leftColumn, int bottomRow, int rightColumn);
    void doReset();

    class Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::inventory
