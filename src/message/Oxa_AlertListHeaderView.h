#pragma once

#include "base/Oxa_HeaderView.h"

namespace pelk::oxa::ui::message {

/** The horizontal header of the alert list. GUI thread only. */
class OXA_UI_EXPORT Oxa_AlertListHeaderView : public base::Oxa_HeaderView
{
public:
    /** A horizontal header; set it on the alert list's view, which takes it over. */
    explicit Oxa_AlertListHeaderView(QWidget* parent = nullptr);

    /** Every section back to interactive resizing. */
    void restoreColumnWidths();
};

} // namespace pelk::oxa::ui::message
