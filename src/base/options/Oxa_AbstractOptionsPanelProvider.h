#pragma once

#include "base/options/Oxa_OptionsPanelRegistrationInfo.h"

#include <QVector>

namespace pelk::oxa::ui::base::options {

/**
 * A module's list of preferences pages. Made by its registered creator for each preferences dialog and deleted by
 * the caller after registerPanels(). GUI thread only.
 */
class OXA_UI_EXPORT Oxa_AbstractOptionsPanelProvider
{
public:
    virtual ~Oxa_AbstractOptionsPanelProvider() = default;
    /**
     * The module's pages, in the order they are shown; empty when it has none. Each entry's creator makes a new
     * page on every call.
     */
    virtual QVector<Oxa_OptionsPanelRegistrationInfo> registerPanels() = 0;
};

} // namespace pelk::oxa::ui::base::options
