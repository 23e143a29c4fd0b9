#pragma once

#include "base/options/Oxa_AbstractOptionsProvider.h"

#include <QFont>
#include <QStringList>

class QHeaderView;
class QSplitter;
class QTreeView;

namespace pelk::oxa::ui::base::options {

// Translates a header's column widths, visibility, order and a tree's sort state to and from option
// keys "<prefix>/<column>/<width|show|order>" and "<prefix>/_sort/<column|order>" of one provider.
class OXA_UI_EXPORT Oxa_ColumnHelper
{
public:
    using ProviderFn = Oxa_AbstractOptionsProvider& (*)();

    Oxa_ColumnHelper();

    void setOptionsProviderFn(ProviderFn fn);
    void setPrefix(QString prefix);
    void setColumnList(QStringList columns);
    // Positions are stored under "order<version>": a new version starts from the default order.
    void setColumnVersion(int version);

    void setColumnOptions(QString column, int width, bool show, int order);
    void setSortByColumnOption(int column, Qt::SortOrder order);
    // The stored value, or the integer 0.
    QVariant getOption(QString column, QString option) const;
    QVariant getOption(int column, QString option) const;
    void setOption(QString column, QString option, QVariant value);

    // A header whose section count is not the column list's is left alone.
    void captureOptionsFromHeader(const QHeaderView* header);
    void applyOptionsToHeader(QHeaderView* header);
    // The header, then the sort state (which is captured even when the header is not).
    void captureOptionsFromTreeView(const QTreeView* tree);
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

// The splitter's sizes as decimal strings, in widget order.
OXA_UI_EXPORT QStringList CaptureSplitterSizes(QSplitter* splitter);
// Applies the sizes only when there is one per widget.
OXA_UI_EXPORT void SetSplitterSizes(QSplitter* splitter, QStringList sizes);
// "Family, 10 pt, bold, italic", translated.
OXA_UI_EXPORT QString NiceFontString(const QFont& font);

} // namespace pelk::oxa::ui::base::options
