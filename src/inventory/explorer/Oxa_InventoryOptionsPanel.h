#pragma once

#include "base/options/Oxa_AbstractOptionsPanel.h"

#include <memory>

namespace pelk::oxa::ui::inventory::explorer {

/// The "Inventory" preferences page: the explorer's font and the partial-availability warning. GUI thread only;
/// the Preferences dialog owns it.
class OXA_UI_EXPORT Oxa_InventoryOptionsPanel : public base::options::Oxa_AbstractOptionsPanel
{
    Q_OBJECT

public:
    /// Starts without a parent whatever is passed; the dialog that shows it takes it.
    explicit Oxa_InventoryOptionsPanel(QWidget* parent = nullptr);
    ~Oxa_InventoryOptionsPanel() override;

    QString getModuleName() override;

public Q_SLOTS:
    /// Shows the explorer options' font and warning switch.
    void fromStore() override;
    /// Writes the shown font and warning switch into the explorer options.
    void toStore() override;
    /// Asks for a font; a cancelled dialog keeps the shown one.
    void onFontClick();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::inventory::explorer
