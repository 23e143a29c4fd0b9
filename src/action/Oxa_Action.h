#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "action/Oxa_ActionData.h" // the flags an action is made with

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
    /// An action without a parent: set one. \a id is the stable identifier ("::" in it becomes "/" in the
    /// icon's file name); \a name its dotted place in the action tree ("Playlist.Edit.Copy"); \a text the
    /// menu text, prefixed "Diagnostic: " and hidden for Oxa_ActionData::DIAGNOSTIC in \a flags; an empty
    /// \a toolTip leaves Qt's default.
    Oxa_Action(const std::string& id, const QString& name, const QString& text, const QString& toolTip, long flags);

    /// Applies shouldBeVisible and shouldBeEnabled.
    virtual void update();
    /// By default shouldBeVisibleImpl().
    virtual bool shouldBeVisible() const;
    /// Subclasses tie an action to application state here.
    virtual bool shouldBeEnabled() const;
};

/// The record's name; empty when the action's data holds no record. Like the functions below, for any
/// non-null action, Oxa_Action or not, on the GUI thread.
OXA_UI_EXPORT QString getOxaActionName(const QAction* action);
/// The record's name, or the action's text when that is empty.
OXA_UI_EXPORT QString getOxaActionNameForDiagnostics(const QAction* action);
/// The record's flags; 0 without a record.
OXA_UI_EXPORT long getOxaActionFlags(const QAction* action);
/// Diagnostic actions are visible only while diagnostics are shown.
OXA_UI_EXPORT bool shouldBeVisibleImpl(const QAction* action);
/// Oxa_Action::update() for an Oxa_Action; for any other action, its visibility from shouldBeVisibleImpl().
OXA_UI_EXPORT void update(QAction* action);

} // namespace pelk::oxa::ui::action
