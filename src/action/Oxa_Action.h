#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QAction>
#include <QString>

#include <string>

namespace pelk::oxa::ui::action {

/// A workstation action: its record, its icon found by ID under the actions' resource folder, and diagnostic
/// actions marked and hidden until diagnostics are shown. Create it on the GUI thread and give it a parent that
/// outlives every menu showing it; enter it in Oxa_ActionStore, which keeps only a guarded pointer.
class OXA_UI_EXPORT Oxa_Action : public QAction
{
    Q_OBJECT

public:
    Oxa_Action(const std::string& id, const QString& name, const QString& text, const QString& toolTip, long flags);

    /// Applies shouldBeVisible and shouldBeEnabled.
    virtual void update();
    virtual bool shouldBeVisible() const;
    /// Subclasses tie an action to application state here.
    virtual bool shouldBeEnabled() const;
};

/// Free functions on any action; an action whose data holds no record counts as one without record.
OXA_UI_EXPORT QString getOxaActionName(const QAction* action);
/// The record's name, or the action's text when that is empty.
OXA_UI_EXPORT QString getOxaActionNameForDiagnostics(const QAction* action);
OXA_UI_EXPORT long getOxaActionFlags(const QAction* action);
/// Diagnostic actions are visible only while diagnostics are shown.
OXA_UI_EXPORT bool shouldBeVisibleImpl(const QAction* action);
OXA_UI_EXPORT void update(QAction* action);

} // namespace pelk::oxa::ui::action
