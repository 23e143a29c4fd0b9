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
    static Oxa_ActionOptionsEphemeral* instance();

    bool shouldShowDiagnosticActions() const;
    /// Shows them now and hides them after the interval; a second call restarts the interval.
    void showDiagnosticActions(long milliseconds);

public Q_SLOTS:
    void hideDiagnosticActions();

Q_SIGNALS:
    void hideDiagnostics();

private:
    Oxa_ActionOptionsEphemeral();
    ~Oxa_ActionOptionsEphemeral() override;

    bool m_showDiagnostics = false;
    QTimer* m_timer;
};

} // namespace pelk::oxa::ui::action
