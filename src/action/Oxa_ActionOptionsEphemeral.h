#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QObject>

class QTimer;

namespace pelk::oxa::ui::action {

/// The switch that shows diagnostic actions for a while. Not persisted: every run starts hidden. A process-wide
/// object of the GUI thread (instance()); it owns its timer.
class OXA_UI_EXPORT Oxa_ActionOptionsEphemeral : public QObject
{
    Q_OBJECT

public:
    /// The process's switch, made on first use on the GUI thread and never deleted.
    static Oxa_ActionOptionsEphemeral* instance();

    /// Whether diagnostic actions are shown now; false at start.
    bool shouldShowDiagnosticActions() const;
    /// Shows them now and hides them after the interval; a second call restarts the interval.
    void showDiagnosticActions(long milliseconds);

public Q_SLOTS:
    /// Hides them now (also when the interval ends), updates every stored action, then emits hideDiagnostics().
    void hideDiagnosticActions();

Q_SIGNALS:
    /// Diagnostic actions were hidden; emitted on every hideDiagnosticActions(), shown or not.
    void hideDiagnostics();

private:
    Oxa_ActionOptionsEphemeral();
    ~Oxa_ActionOptionsEphemeral() override;

    bool m_showDiagnostics = false;
    QTimer* m_timer;
};

} // namespace pelk::oxa::ui::action
