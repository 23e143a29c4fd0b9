#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

namespace java::lang {
class Object;
}

namespace pelk::oxa::ui::inventory {

/// Hears the inventory manager's notifications meant for the inventory model's owner. Called on the
/// framework thread that delivers them. The model never deletes its listener, and neither may anyone
/// through this interface: the destructor is protected.
class OXA_UI_EXPORT Oxa_InventoryModelListener
{
public:
    Oxa_InventoryModelListener();
    Oxa_InventoryModelListener(const Oxa_InventoryModelListener& other);
    Oxa_InventoryModelListener& operator=(const Oxa_InventoryModelListener& other);

    virtual void inventoryNotification(const java::lang::Object& notification) = 0;

protected:
    ~Oxa_InventoryModelListener();
};

} // namespace pelk::oxa::ui::inventory
