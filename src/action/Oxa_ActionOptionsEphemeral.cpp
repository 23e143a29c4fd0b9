/*
 * Holds the flag that shouldBeVisibleImpl() reads and has the store refresh its actions whenever
 * the flag is set or cleared.
 */
#include "action/Oxa_ActionOptionsEphemeral.h"

#include "action/Oxa_ActionStore.h"

#include <QTimer>

namespace pelk::oxa::ui::action {

Oxa_ActionOptionsEphemeral::Oxa_ActionOptionsEphemeral() : m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &Oxa_ActionOptionsEphemeral::hideDiagnosticActions);
}

Oxa_ActionOptionsEphemeral::~Oxa_ActionOptionsEphemeral() = default;

Oxa_ActionOptionsEphemeral* Oxa_ActionOptionsEphemeral::instance()
{
    static Oxa_ActionOptionsEphemeral* options = new Oxa_ActionOptionsEphemeral; // lives until process exit
    return options;
}

bool Oxa_ActionOptionsEphemeral::shouldShowDiagnosticActions() const
{
    return m_showDiagnostics;
}

void Oxa_ActionOptionsEphemeral::showDiagnosticActions(long milliseconds)
{
    m_timer->stop();
    m_showDiagnostics = true;
    // The flag must be set before this, since the update reads it back through instance().
    Oxa_ActionStore::getInstance()->updateActions();
    // Started after the refresh, so the interval does not include it.
    m_timer->start(static_cast<int>(milliseconds));
}

void Oxa_ActionOptionsEphemeral::hideDiagnosticActions()
{
    // Cancels a pending timeout, which would otherwise hide and emit a second time.
    m_timer->stop();
    m_showDiagnostics = false;
    Oxa_ActionStore::getInstance()->updateActions();
    Q_EMIT hideDiagnostics();
}

} // namespace pelk::oxa::ui::action
