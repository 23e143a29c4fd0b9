/*
 * Makes the alert list's header horizontal and can return all its sections to resizing by the
 * user.
 */
#include "message/Oxa_AlertListHeaderView.h"

namespace pelk::oxa::ui::message {

Oxa_AlertListHeaderView::Oxa_AlertListHeaderView(QWidget* parent) : base::Oxa_HeaderView(Qt::Horizontal, parent) {}

void Oxa_AlertListHeaderView::restoreColumnWidths()
{
    setSectionResizeMode(QHeaderView::Interactive);
}

} // namespace pelk::oxa::ui::message
