/*
 * Defines a header view that hands orientation and parent to QHeaderView unchanged.
 */
#include "base/Oxa_HeaderView.h"

namespace pelk::oxa::ui::base {

Oxa_HeaderView::Oxa_HeaderView(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

Oxa_HeaderView::~Oxa_HeaderView() = default;

} // namespace pelk::oxa::ui::base
