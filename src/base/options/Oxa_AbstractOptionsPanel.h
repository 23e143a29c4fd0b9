#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>
#include <QWidget>

namespace pelk::oxa::ui::base::options {

/**
 * A page of the preferences dialog, editing one options provider's options. Created without a parent by its
 * registration's creator; the dialog takes ownership. GUI thread only.
 */
class OXA_UI_EXPORT Oxa_AbstractOptionsPanel : public QWidget
{
public:
    using QWidget::QWidget;

    /** The providerName() of the provider the page edits; never empty. */
    virtual QString getModuleName() = 0;
    /** Fills the controls from the provider. */
    virtual void fromStore() = 0;
    /** Writes the controls into the provider; saving and announcing are the caller's. */
    virtual void toStore() = 0;
};

} // namespace pelk::oxa::ui::base::options
