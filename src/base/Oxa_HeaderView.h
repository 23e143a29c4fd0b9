#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QHeaderView>

namespace pelk::oxa::ui::base {

/// The base of the library's header views. GUI thread only; set it on a view, which takes it over.
class OXA_UI_EXPORT Oxa_HeaderView : public QHeaderView
{
public:
    /// As QHeaderView's constructor.
    Oxa_HeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~Oxa_HeaderView() override;
};

} // namespace pelk::oxa::ui::base
