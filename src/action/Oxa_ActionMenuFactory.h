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
    /// "separator": the ID that adds a separator.
    static const char SEPARATOR[];
    /// "separator_diagnostics": the ID of a separator shown only with the diagnostic actions.
    static const char DIAGNOSTICS_SEPARATOR[];

    /// Adds the stored action \a id to \a target (a tool bar, say); a separator ID adds a new separator action
    /// parented to \a target; an unknown or destroyed action adds nothing.
    void addAction(QWidget* target, const std::string& id);
    /// As above, for a menu.
    void addAction(QMenu* target, const std::string& id);
    /// addAction() for each of \a ids, in order.
    void addActions(QWidget* target, const std::vector<std::string>& ids);
    /// addAction() for each of \a ids, in order.
    void addActions(QMenu* target, const std::vector<std::string>& ids);
};

} // namespace pelk::oxa::ui::action
