#include "inventory/explorer/Oxa_InventoryExplorerOptionsProvider.h"

#include "inventory/Oxa_InventoryModel.h"

#include <QFont>

namespace pelk::oxa::ui::inventory::explorer {

using base::options::Oxa_AbstractOptionsProvider;

namespace {

// The singleton, known from the start of its construction: the constructor's restoreDefaults already
// writes through the column helpers, before instance() could answer without recursing.
Oxa_InventoryExplorerOptionsProvider* g_provider = nullptr;

Oxa_AbstractOptionsProvider& providerFn()
{
    return *g_provider;
}

// The inventory table's columns in their default order, with their default widths.
constexpr struct
{
    const char* name;
    int width;
} kColumns[] = {{"status", 42},   {"protection", 42},   {"id", 42},           {"slug", 150},        {"duration", 71},
                {"format", 50},   {"lastmodified", 50}, {"channelgroup", 50}, {"ripplegroups", 50}};

// The detail table's columns in their default order, all 100 wide.
constexpr const char* kDetailColumns[] = {"name", "type", "devices"};
constexpr int kDetailColumnWidth = 100;

const QString& showWarningsKey()
{
    static const QString key = QStringLiteral("inventoryexplorer/showwarnings");
    return key;
}

} // namespace

Oxa_InventoryExplorerOptionsProvider::Oxa_InventoryExplorerOptionsProvider()
{
    g_provider = this;
    restoreDefaults();
}

Oxa_InventoryExplorerOptionsProvider::~Oxa_InventoryExplorerOptionsProvider() = default;

Oxa_InventoryExplorerOptionsProvider& Oxa_InventoryExplorerOptionsProvider::instance()
{
    static Oxa_InventoryExplorerOptionsProvider provider;
    return provider;
}

Oxa_AbstractOptionsProvider* Oxa_InventoryExplorerOptionsProvider::create()
{
    return &instance();
}

QString Oxa_InventoryExplorerOptionsProvider::providerName()
{
    return QStringLiteral("pelk/oxa/ui/inventory/explorer/Oxa_InventoryExplorerOptionsProvider");
}

void Oxa_InventoryExplorerOptionsProvider::restoreDefaults()
{
    columnHelper.setColumnVersion(1);
    columnHelper.setPrefix(QStringLiteral("inventoryexplorer/column"));
    QStringList columns;
    for (const auto& column : kColumns)
        columns << QLatin1String(column.name);
    columnHelper.setColumnList(columns);
    columnHelper.setOptionsProviderFn(providerFn);
    int order = 0;
    for (const auto& column : kColumns)
        columnHelper.setColumnOptions(QLatin1String(column.name), column.width, true, order++);
    columnHelper.setSortByColumnOption(3, Qt::AscendingOrder);

    setOption(QStringLiteral("inventoryexplorer/showdetails"), false);
    setOption(QStringLiteral("inventoryexplorer/showavailability"), true);
    setOption(QStringLiteral("inventoryexplorer/showdevices"), false);
    setOption(QStringLiteral("inventoryexplorer/splittersizes"), QStringList());
    setOption(showWarningsKey(), true);

    detailColumnHelper.setColumnVersion(1);
    detailColumnHelper.setPrefix(QStringLiteral("inventoryexplorer/detailcolumn"));
    QStringList detailColumns;
    for (const char* name : kDetailColumns)
        detailColumns << QLatin1String(name);
    detailColumnHelper.setColumnList(detailColumns);
    detailColumnHelper.setOptionsProviderFn(providerFn);
    order = 0;
    for (const char* name : kDetailColumns)
        detailColumnHelper.setColumnOptions(QLatin1String(name), kDetailColumnWidth, true, order++);

    QFont font;
    font.setPointSize(8);
    setOption(QStringLiteral("inventoryexplorer/font"), font);
}

// The inventory models show the warning option's value; they learn it here, where it changes, rather
// than each asking the explorer's options for every icon they paint.
void Oxa_InventoryExplorerOptionsProvider::setOption(QString key, QVariant value)
{
    const bool showWarnings = key == showWarningsKey();
    Oxa_PracticalOptionsProvider::setOption(std::move(key), value);
    if (showWarnings)
        Oxa_InventoryModel::setShowWarnings(value.toBool());
}

void Oxa_InventoryExplorerOptionsProvider::postFromStore()
{
    Oxa_InventoryModel::setShowWarnings(getOption(showWarningsKey(), QVariant(0)).toBool());
}

} // namespace pelk::oxa::ui::inventory::explorer
