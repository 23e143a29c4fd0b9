/*
 * Turns the state of a header or tree view into options of one provider and back. Capture and
 * apply walk the sections by model index, take the column name at that index and build the same
 * key from it, so prefix, column list and version must be set alike for both directions. The free
 * functions at the end convert splitter sizes and describe a font without touching any options.
 */
#include "base/options/Oxa_ColumnHelper.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QSplitter>
#include <QTreeView>

#include <vector>

namespace pelk::oxa::ui::base::options {
namespace {
constexpr QLatin1String kWidth("width");
constexpr QLatin1String kShow("show");
} // namespace

Oxa_ColumnHelper::Oxa_ColumnHelper() = default;

void Oxa_ColumnHelper::setOptionsProviderFn(ProviderFn fn)
{
    m_providerFn = fn;
}

void Oxa_ColumnHelper::setPrefix(QString prefix)
{
    m_prefix = std::move(prefix);
}

void Oxa_ColumnHelper::setColumnList(QStringList columns)
{
    m_columns = std::move(columns);
}

void Oxa_ColumnHelper::setColumnVersion(int version)
{
    // Version 2 gives the key "order2". Positions saved under another version stay in the store
    // unread, while widths and visibility carry over because their keys hold no version.
    m_orderKey = QStringLiteral("%1%2").arg(QStringLiteral("order")).arg(version);
}

Oxa_AbstractOptionsProvider& Oxa_ColumnHelper::provider() const
{
    Q_ASSERT_X(m_providerFn, "Oxa_ColumnHelper", "setOptionsProviderFn first");
    return m_providerFn();
}

QString Oxa_ColumnHelper::key(const QString& column, const QString& option) const
{
    return QStringLiteral("%1/%2/%3").arg(m_prefix, column, option);
}

QString Oxa_ColumnHelper::sortKey(const char* which) const
{
    return m_prefix + QLatin1Char('/') + QLatin1String(which);
}

void Oxa_ColumnHelper::setColumnOptions(QString column, int width, bool show, int order)
{
    Oxa_AbstractOptionsProvider& p = provider();
    p.setOption(key(column, kWidth), width);
    p.setOption(key(column, kShow), show);
    p.setOption(key(column, m_orderKey), order);
}

void Oxa_ColumnHelper::setSortByColumnOption(int column, Qt::SortOrder order)
{
    Oxa_AbstractOptionsProvider& p = provider();
    p.setOption(sortKey("_sort/column"), column);
    p.setOption(sortKey("_sort/order"), static_cast<int>(order));
}

QVariant Oxa_ColumnHelper::getOption(QString column, QString option) const
{
    // A missing value reads as 0, so the caller cannot tell it from a stored 0;
    // applyOptionsToHeader() uses -1 and true as its defaults instead.
    return provider().getOption(key(column, option), QVariant(0));
}

QVariant Oxa_ColumnHelper::getOption(int column, QString option) const
{
    Q_ASSERT(column >= 0 && column < m_columns.size());
    return getOption(m_columns.at(column), option);
}

void Oxa_ColumnHelper::setOption(QString column, QString option, QVariant value)
{
    provider().setOption(key(column, option), value);
}

void Oxa_ColumnHelper::captureOptionsFromHeader(const QHeaderView* header)
{
    // Names and sections are paired by index alone, so with differing counts the loop could store
    // under the wrong name or run past the list.
    if (header->count() != m_columns.size())
        return;
    Oxa_AbstractOptionsProvider& p = provider();
    for (int i = 0; i < header->count(); ++i) {
        // Qt reports size 0 for a hidden section, so 0 is stored and applying it later skips the
        // resize.
        p.setOption(key(m_columns[i], kWidth), header->sectionSize(i));
        p.setOption(key(m_columns[i], kShow), !header->isSectionHidden(i));
        p.setOption(key(m_columns[i], m_orderKey), header->visualIndex(i));
    }
}

void Oxa_ColumnHelper::applyOptionsToHeader(QHeaderView* header)
{
    const int n = header->count();
    if (n != m_columns.size())
        return;
    Oxa_AbstractOptionsProvider& p = provider();
    // Slot p holds the section to show at visual position p, or -1 when no stored order names it.
    // Orders 2, 0, 1 for sections 0, 1, 2 give {1, 2, 0}. If two columns store the same order, the
    // later one takes the slot.
    std::vector<int> sectionAt(static_cast<std::size_t>(n), -1);
    for (int i = 0; i < n; ++i) {
        const QString& name = m_columns[i];
        const int width = p.getOption(key(name, kWidth), -1).toInt();
        if (width > 0)
            header->resizeSection(i, width);
        header->setSectionHidden(i, !p.getOption(key(name, kShow), true).toBool());
        const int order = p.getOption(key(name, m_orderKey), -1).toInt();
        if (order >= 0 && order < n)
            sectionAt[static_cast<std::size_t>(order)] = i;
    }
    // Filling positions from left to right means that, with every slot taken, a move shifts only
    // sections not yet placed. For {1, 2, 0} a header showing 0 1 2 becomes 1 0 2, then 1 2 0, and
    // the last move changes nothing.
    for (int position = 0; position < n; ++position) {
        const int section = sectionAt[static_cast<std::size_t>(position)];
        if (section >= 0)
            header->moveSection(header->visualIndex(section), position);
    }
}

void Oxa_ColumnHelper::captureOptionsFromTreeView(const QTreeView* tree)
{
    captureOptionsFromHeader(tree->header());
    Oxa_AbstractOptionsProvider& p = provider();
    p.setOption(sortKey("_sort/column"), tree->header()->sortIndicatorSection());
    p.setOption(sortKey("_sort/order"), static_cast<int>(tree->header()->sortIndicatorOrder()));
}

void Oxa_ColumnHelper::applyOptionsToTreeView(QTreeView* tree)
{
    applyOptionsToHeader(tree->header());
    Oxa_AbstractOptionsProvider& p = provider();
    const int column = p.getOption(sortKey("_sort/column"), -1).toInt();
    if (column < 0)
        return;
    const int order = p.getOption(sortKey("_sort/order"), 0).toInt();
    tree->sortByColumn(column, order == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

QStringList CaptureSplitterSizes(QSplitter* splitter)
{
    QStringList sizes;
    for (int size : splitter->sizes())
        sizes << QString::number(size);
    return sizes;
}

void SetSplitterSizes(QSplitter* splitter, QStringList sizes)
{
    if (sizes.size() != splitter->count())
        return;
    QList<int> values;
    // Text that is not a decimal number becomes 0.
    for (const QString& size : sizes)
        values << size.toInt(nullptr, 10);
    splitter->setSizes(values);
}

// Any weight above normal, medium included, reads as bold, and oblique reads as italic.
QString NiceFontString(const QFont& font)
{
    // One substitution for all four: a family name (read from the options file) may hold "%2".
    return QCoreApplication::translate("QObject", "%1, %2 pt%3%4")
        .arg(font.family(), QString::number(font.pointSize()),
             font.weight() > QFont::Normal ? QCoreApplication::translate("QObject", ", bold") : QString(),
             font.style() != QFont::StyleNormal ? QCoreApplication::translate("QObject", ", italic") : QString());
}

} // namespace pelk::oxa::ui::base::options
