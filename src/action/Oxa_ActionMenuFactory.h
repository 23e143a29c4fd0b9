#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <string>
#include <vector>

class QMenu;
class QWidget;

namespace pelk::oxa::ui::action {

/// Fills menus and widgets from lists of action IDs. "separator" adds a separator; "separator_diagnostics" one
/// that shows only with the diagnostic actions; unknown IDs are skipped. Stateless; use a temporary on the GUI
/// thread. Menus and widgets refer to the stored actions and do not own them.
class OXA_UI_EXPORT Oxa_ActionMenuFactory
{
public:
    static const char SEPARATOR[];
    static const char DIAGNOSTICS_SEPARATOR[];

    void addAction(QWidget* target, const std::string& id);
    void addAction(QMenu* target, const std::string& id);
    void addActions(QWidget* target, const std::vector<std::string>& ids);
    void addActions(QMenu* target, const std::vector<std::string>& ids);
};

} // namespace pelk::oxa::ui::action
