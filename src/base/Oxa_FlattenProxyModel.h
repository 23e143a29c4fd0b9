#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QAbstractItemModel>

#include <boost/shared_ptr.hpp>

#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

class QMimeData;

namespace pelk::oxa::ui::base {

/// Shows a tree model as a flat list: every source node is one row, in depth-first pre-order, with the source's
/// columns. Edits, drags and drops reach the source at the right place in the tree. GUI thread only, like its
/// source. It shares ownership of the source model and holds no persistent index of it: the source
/// indexes it keeps for reading rows are dropped at every structural change, but for those of the path down
/// to a node whose rows change (the change leaves them as they are).
class OXA_UI_EXPORT Oxa_FlattenProxyModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    /// Reads the flat row a drag asks to land after (its drop-row hint) out of dropped data; no value when
    /// the data carries none. The proxy knows no data format: whoever knows the format supplies the reader.
    using DropHintReader = std::function<std::optional<qint64>(const QMimeData*)>;

    /// Flattens \a source, which must not be null; the proxy keeps it alive as long as it lives.
    Oxa_FlattenProxyModel(const boost::shared_ptr<QAbstractItemModel>& source, QObject* parent = nullptr);
    ~Oxa_FlattenProxyModel() override;

    /// Sets the reader of drop-row hints; an empty reader (the default) reads none.
    void setDropHintReader(DropHintReader reader);
    /// The reader set by setDropHintReader(); empty by default.
    const DropHintReader& dropHintReader() const;

    /// The flattened model, shared with whoever gave it; never null.
    QAbstractItemModel* sourceModel() const;
    /// The source node of a flat row and column; invalid for an invalid or foreign index.
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const;
    /// The flat row of a source node; invalid for an invalid index or one of another model.
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const;
    /// Where a column of a flat row comes from: by default the same source row's column.
    virtual QModelIndex siblingInSameSourceRow(const QModelIndex& sourceIndex, int column) const;

    /// A flat index; only the root has rows, so any valid \a parent gives an invalid index.
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    /// Always invalid: the list has no tree.
    QModelIndex parent(const QModelIndex& child) const override;
    /// The number of source nodes at the root; 0 below it.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    /// The source's column count of the mapped parent (its root for the root).
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    /// The source's data of the mapped node.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    /// Passes the edit to the source; the source's dataChanged() repaints the flat row.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    /// The source's flags of the mapped node.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// The source's headers, passed on as they are.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    /// The source's MIME types.
    QStringList mimeTypes() const override;
    /// The source's data for the mapped nodes; the caller owns it.
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    /// The source's drop actions.
    Qt::DropActions supportedDropActions() const override;
    /// Translates the flat drop row into a source parent and row and lets the source drop. A hint h from the
    /// drop-hint reader moves the drop to row h + 1 where h is not 0, h + 1 is within the list (its end
    /// included) and h differs from the drop row.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

protected:
    /// Rebuilds the flat rows from the source.
    void reset();

private Q_SLOTS:
    void handleSourceColumnsAboutToBeInserted(const QModelIndex& parent, int start, int end);
    void handleSourceColumnsAboutToBeRemoved(const QModelIndex& parent, int start, int end);
    void handleSourceColumnsInserted(const QModelIndex& parent, int start, int end);
    void handleSourceColumnsRemoved(const QModelIndex& parent, int start, int end);
    void handleSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void handleSourceHeaderDataChanged(Qt::Orientation orientation, int first, int last);
    void handleSourceLayoutChanged();
    void handleSourceModelReset();
    void handleSourceRowsAboutToBeInserted(const QModelIndex& parent, int first, int last);
    void handleSourceRowsInserted(const QModelIndex& parent, int first, int last);
    void handleSourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void handleSourceRowsRemoved(const QModelIndex& parent, int first, int last);

private:
    class Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::base
