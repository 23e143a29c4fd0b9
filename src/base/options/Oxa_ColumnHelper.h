#pragma once

#include "base/options/Oxa_AbstractOptionsProvider.h"

#include <QFont>
#include <QStringList>

class QHeaderView;
class QSplitter;
class QTreeView;

namespace pelk::oxa::ui::base::options {

/**
 * Translates a header's column widths, visibility, order and a tree's sort state to and from option keys
 * `<prefix>/<column>/<width|show|order>` and `<prefix>/_sort/<column|order>` of one provider. It owns neither the
 * provider nor the views it is given. Set the provider function before any other call. GUI thread only.
 */
class OXA_UI_EXPORT Oxa_ColumnHelper
{
public:
    /** Returns the provider the helper reads and writes; called on every access, so the provider may be made late. */
    using ProviderFn = Oxa_AbstractOptionsProvider& (*)();

    Oxa_ColumnHelper();

    /** The function that returns the provider; required before any option is read or written. */
    void setOptionsProviderFn(ProviderFn fn);
    /** The first part of every key, such as "inventoryexplorer/column"; may be empty. */
    void setPrefix(QString prefix);
    /** The column names in model order; an index of a view's column is an index into this list. */
    void setColumnList(QStringList columns);
    /** Positions are stored under `order<version>`: a new version starts from the default order. */
    void setColumnVersion(int version);

    /** Sets a column's width, visibility and position (the visual index) at once. */
    void setColumnOptions(QString column, int width, bool show, int order);
    /** Sets the sort column (a model index) and the sort order. */
    void setSortByColumnOption(int column, Qt::SortOrder order);
    /**
     * The stored value of @p option ("width", "show" or the order key) of @p column, or the integer 0 when none is
     * stored.
     */
    QVariant getOption(QString column, QString option) const;
    /** As above for the column at @p column in the column list, which must be in range. */
    QVariant getOption(int column, QString option) const;
    /** Stores one value of one column. No signal follows. */
    void setOption(QString column, QString option, QVariant value);

    /**
     * Stores every section's width, visibility and position. A header whose section count is not the column list's
     * is left alone.
     */
    void captureOptionsFromHeader(const QHeaderView* header);
    /**
     * Resizes, hides and moves the header's sections as stored; a width of 0 or less and an order out of range
     * leave that section as it is. A header whose section count is not the column list's is left alone.
     */
    void applyOptionsToHeader(QHeaderView* header);
    /** The header, then the sort state (which is captured even when the header is not). */
    void captureOptionsFromTreeView(const QTreeView* tree);
    /** The header, then sorts by the stored column when one is stored. */
    void applyOptionsToTreeView(QTreeView* tree);

private:
    QString key(const QString& column, const QString& option) const;
    QString sortKey(const char* which) const;
    Oxa_AbstractOptionsProvider& provider() const;

    QString m_orderKey = QStringLiteral("order");
    QString m_prefix;
    QStringList m_columns;
    ProviderFn m_providerFn = nullptr;
};

// The two splitter functions are capitalised, unlike the library's other free functions: modules call them
// by these names.
/** The splitter's sizes as decimal strings, in widget order; empty for a splitter without widgets. */
OXA_UI_EXPORT QStringList CaptureSplitterSizes(QSplitter* splitter);
/** Applies the sizes only when there is one per widget; otherwise the splitter is left as it is. */
OXA_UI_EXPORT void SetSplitterSizes(QSplitter* splitter, QStringList sizes);
/** The font as the operator reads it: "Family, 10 pt, bold, italic", translated. */
OXA_UI_EXPORT QString NiceFontString(const QFont& font);

} // namespace pelk::oxa::ui::base::options
