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
    /// The table's columns, by number.
    enum Column
    {
        NAME = 0,        ///< the group's name
        CHANNELS = 1,    ///< its channels' names, each followed by a space
        NOTE = 2,        ///< the group's note
        COLUMN_COUNT = 3 ///< the number of columns
    };

    /// A model with no list (no rows).
    explicit Oxa_ChannelGroupItemModel(QObject* parent = nullptr);
    ~Oxa_ChannelGroupItemModel() override;

    /// A flat index; invalid below the root or out of range.
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    /// Always invalid: the table has no tree.
    QModelIndex parent(const QModelIndex& child) const override;
    /// The list's size at the root (0 without a list); 0 below it.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    /// COLUMN_COUNT at the root; 0 below it.
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    /// The display texts of Column, asked of the framework at every call (a null text reads as empty);
    /// nothing for an element that is not a channel group.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    /// "NAME", "CHANNELS" and "NOTE", translated.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    /// Removes the groups at rows row..row+count-1 from the list; only the rows that exist are announced
    /// and removed. False for a child parent or a range that starts outside the list.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    /// Null for an index outside the list or an element that is not a channel group.
    com::pelk::automation::news::framework::channel::IChannelGroup getChannelGroup(const QModelIndex& index) const;
    /// Column 0 of the last row whose group has the identifier; invalid when none has.
    QModelIndex getModelIndexOf(const com::pelk::automation::news::framework::AutomationID& id) const;
    /// The list itself, not a copy; null before one is set.
    java::util::List getChannelGroups() const;
    /// A new list of the groups' identifiers, in row order; elements that are not groups are left out.
    java::util::List getChannelGroupIDs() const;

    /// \name Changing the list
    /// Each resets the model: the list may have changed anywhere.
    ///@{

    /// Shows \a list and shares it; a null handle shows nothing.
    void setChannelGroups(const java::util::List& list);
    /// Appends \a group (a null one is ignored), making a list first when there is none.
    void addChannelGroup(const com::pelk::automation::news::framework::channel::IChannelGroup& group);
    /// Appends every element of \a groups (a null list is ignored), making a list first when there is none.
    void addChannelGroups(const java::util::List& groups);
    /// Removes the first element equal to \a group.
    void removeChannelGroup(const com::pelk::automation::news::framework::channel::IChannelGroup& group);
    /// Removes every element equal to one of \a groups.
    void removeChannelGroups(const java::util::List& groups);
    /// Keeps the groups whose identifiers are not in ids, in a new list of the model's own.
    void removeChannelGroupsByID(const java::util::List& ids);
    ///@}

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::dialog
