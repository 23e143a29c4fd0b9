#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QAbstractItemModel>

#include <memory>

namespace pelk::oxa::ui::dialog {

/// The channel list of the channel group editor: a flat table of plain texts (NAME, TYPE, RIPPLE GROUP)
/// that the editor writes whenever a channel changes. It keeps no channel data of its own.
class OXA_UI_EXPORT Oxa_ChannelGroupDialogModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    /// The table's columns, by number.
    enum Column
    {
        NAME = 0,         ///< the primary device's name
        TYPE = 1,         ///< the channel type's name
        RIPPLE_GROUP = 2, ///< the ripple group
        COLUMN_COUNT = 3  ///< the number of columns
    };

    /// An empty table.
    explicit Oxa_ChannelGroupDialogModel(QObject* parent = nullptr);
    ~Oxa_ChannelGroupDialogModel() override;

    /// A flat index; invalid below the root or out of range.
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    /// Always invalid: the table has no tree.
    QModelIndex parent(const QModelIndex& child) const override;
    /// The rows at the root; 0 below it.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    /// COLUMN_COUNT at the root; 0 below it.
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    /// The cell's text for the display role; nothing for other roles.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    /// Any role replaces the cell's text. False, with nothing changed or announced, for a cell the model
    /// does not have.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    /// "NAME", "TYPE" and "RIPPLE GROUP", translated.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    /// Inserts empty rows; false for a position outside 0..rowCount or a count below 1.
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    /// Removes one row; false, announcing nothing, for a row the model does not have.
    virtual bool removeRow(int row, const QModelIndex& parent = QModelIndex());

    /// Exchanges the texts of two rows and announces the rectangle that spans both.
    void swapRows(int first, int second);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::dialog
