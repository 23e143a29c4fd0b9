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
    /// Copies nothing: a listener has no state of its own here.
    Oxa_InventoryModelListener(const Oxa_InventoryModelListener& other);
    /// Copies nothing, as the copy constructor.
    Oxa_InventoryModelListener& operator=(const Oxa_InventoryModelListener& other);

    /// One notification of the manager (never null); on the framework's thread: post to the GUI thread for
    /// anything that touches widgets or models.
    virtual void inventoryNotification(const java::lang::Object& notification) = 0;

protected:
    ~Oxa_InventoryModelListener();
};

} // namespace pelk::oxa::ui::inventory
