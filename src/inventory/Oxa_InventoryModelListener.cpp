/*
 * Defines the listener's defaulted special members out of line, so callers link to these
 * definitions instead of generating their own.
 */
#include "inventory/Oxa_InventoryModelListener.h"

namespace pelk::oxa::ui::inventory {

Oxa_InventoryModelListener::Oxa_InventoryModelListener() = default;
Oxa_InventoryModelListener::Oxa_InventoryModelListener(const Oxa_InventoryModelListener&) = default;
Oxa_InventoryModelListener& Oxa_InventoryModelListener::operator=(const Oxa_InventoryModelListener&) = default;
// Not virtual, so a derived listener must be destroyed as its own type.
Oxa_InventoryModelListener::~Oxa_InventoryModelListener() = default;

} // namespace pelk::oxa::ui::inventory
