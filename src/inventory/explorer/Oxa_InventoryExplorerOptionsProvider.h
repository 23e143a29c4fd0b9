#pragma once

#include "base/options/Oxa_ColumnHelper.h"
#include "base/options/Oxa_PracticalOptionsProvider.h"

namespace pelk::oxa::ui::inventory::explorer {

/// The inventory explorer's layout and appearance: both tables' columns, what is shown, the splitter, the font
/// and the partial-availability warning. A process-wide singleton of the GUI thread, read and written by the
/// options coordinator.
class OXA_UI_EXPORT Oxa_InventoryExplorerOptionsProvider : public base::options::Oxa_PracticalOptionsProvider
{
    Q_OBJECT

public:
    /// The provider, a function-local static that lives until the process ends.
    static Oxa_InventoryExplorerOptionsProvider& instance();
    /// The creator to register with the options-provider factory.
    static base::options::Oxa_AbstractOptionsProvider* create();

    QString providerName() override;
    void restoreDefaults() override;
    void setOption(QString key, QVariant value) override;

    /// The media table's columns, stored in this provider's options.
    base::options::Oxa_ColumnHelper columnHelper;
    /// The detail table's columns, stored in this provider's options.
    base::options::Oxa_ColumnHelper detailColumnHelper;

protected:
    void postFromStore() override;

private:
    Oxa_InventoryExplorerOptionsProvider();
    ~Oxa_InventoryExplorerOptionsProvider() override;
};

} // namespace pelk::oxa::ui::inventory::explorer
