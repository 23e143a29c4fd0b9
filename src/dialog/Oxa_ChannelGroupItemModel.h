#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "com/pelk/automation/news/framework/channel/ChannelGroupProvider.h"
#include "java/util/List.h"

#include <QAbstractItemModel>

#include <memory>

namespace pelk::oxa::ui::dialog {

/// A flat table (NAME, CHANNELS, NOTE) over a framework list of channel groups, asking the framework for
/// every cell. The list is shared with whoever set it: adding and removing groups changes that very list,
/// until removeChannelGroupsByID gives the model a list of its own.
class OXA_UI_EXPORT Oxa_ChannelGroupItemModel : public QAbstractItemModel
{
public:
    enum Column
    {
        NAME = 0,
        CHANNELS = 1,
        NOTE = 2,
        COLUMN_COUNT = 3
    };

    explicit Oxa_ChannelGroupItemModel(QObject* parent = nullptr);
    ~Oxa_ChannelGroupItemModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    /// Removes the groups at rows row..row+count-1 from the list; only the rows that exist are announced
    /// and removed. False for a child parent or a range that starts outside the list.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    /// Null for an index outside the list or an element that is not a channel group.
    com::pelk::automation::news::framework::channel::IChannelGroup getChannelGroup(const QModelIndex& index) const;
    /// Column 0 of the last row whose group has the identifier; invalid when none has.
    QModelIndex getModelIndexOf(const com::pelk::automation::news::framework::AutomationID& id) const;
    java::util::List getChannelGroups() const;
    java::util::List getChannelGroupIDs() const;

    void setChannelGroups(const java::util::List& list);
    void addChannelGroup(const com::pelk::automation::news::framework::channel::IChannelGroup& group);
    void addChannelGroups(const java::util::List& groups);
    void removeChannelGroup(const com::pelk::automation::news::framework::channel::IChannelGroup& group);
    void removeChannelGroups(const java::util::List& groups);
    /// Keeps the groups whose identifiers are not in ids, in a new list of the model's own.
    void removeChannelGroupsByID(const java::util::List& ids);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::dialog
