/*
 * Turns a module's calls while it unloads into text in a progress window and into alerts. A step
 * begun or ended goes through stepText and show to the window, and a cancel press comes back
 * through a signal into a flag the module polls with isCancelled. Once finished() has run, the
 * other calls leave the window alone.
 */
#include "ModuleUnloadProgress.h"

#include "dialog/Oxa_MultiProgressDialog.h"
#include "message/Oxa_Alerter.h"

#include "java/lang/Throwable.h"

#include <QObject>

using pelk::oxa::ui::dialog::Oxa_MultiProgressDialog;
using pelk::oxa::ui::message::Oxa_Alert;
using pelk::oxa::ui::message::Oxa_Alerter;

namespace {

Oxa_Alerter& alerter()
{
    static Oxa_Alerter instance(QStringLiteral("pelk::oxa::ui::workstation::ModuleUnloadProgress"));
    return instance;
}

} // namespace

ModuleUnloadProgress::ModuleUnloadProgress(Oxa_MultiProgressDialog& window, QString module)
    : m_window(window), m_module(std::move(module))
{
    // A cancel press stays a wish for the whole module, not only for the step it came in.
    QObject::connect(&m_window, &Oxa_MultiProgressDialog::stepCanceled, &m_window, [this] { m_cancelled = true; });
}

// The connection's context is the window, which lives on after this object, so without this a
// later press would call the lambda with a dangling this.
ModuleUnloadProgress::~ModuleUnloadProgress()
{
    QObject::disconnect(&m_window, &Oxa_MultiProgressDialog::stepCanceled, &m_window, nullptr);
}

void ModuleUnloadProgress::setStepCount(int steps)
{
    if (m_finished)
        return;
    m_steps = qMax(0, steps);
}

// With 3 steps announced, the second reads "step 2 of 3"; with 2 announced, the third reads "step
// 3 of 3".
QString ModuleUnloadProgress::stepText(const QString& description) const
{
    // A module that announced fewer steps than it takes still shows a sensible count.
    const int of = qMax(m_steps, m_begun);
    if (of <= 0)
        return description.isEmpty() ? tr("Unloading %1").arg(m_module) : tr("%1: %2").arg(m_module, description);
    return description.isEmpty() ? tr("%1: step %2 of %3").arg(m_module).arg(m_begun).arg(of)
                                 : tr("%1: step %2 of %3: %4").arg(m_module).arg(m_begun).arg(of).arg(description);
}

void ModuleUnloadProgress::show(const QString& text, bool begin)
{
    m_shown << text;
    if (begin) {
        m_window.beginStep(text);
        m_window.enableCancel(true);
    } else {
        m_window.endStep(text);
    }
}

void ModuleUnloadProgress::beginStep(const QString& description)
{
    if (m_finished)
        return;
    // Closing the open step before counting lets its end text keep its own number.
    if (m_inStep)
        endStep();
    ++m_begun;
    m_inStep = true;
    m_description = description;
    show(stepText(description), true);
}

void ModuleUnloadProgress::endStep()
{
    if (m_finished || !m_inStep)
        return;
    m_inStep = false;
    ++m_ended;
    show(stepText(m_description), false);
}

void ModuleUnloadProgress::reportWarning(const QString& text)
{
    if (m_finished)
        return;
    alerter().warning(tr("Module warning"), tr("%1: %2").arg(m_module, text),
                      QStringLiteral("Module %1 while unloading: %2").arg(m_module, text), java::lang::Throwable(),
                      Oxa_Alert::WARNING);
}

// Once a press is seen, this returns true for good and no longer updates the window.
bool ModuleUnloadProgress::isCancelled() const
{
    // A module asks while it waits: the window gets its events, so a press can arrive.
    if (!m_cancelled && !m_finished)
        m_window.update();
    return m_cancelled;
}

void ModuleUnloadProgress::finished()
{
    if (m_finished)
        return;
    // Must come before m_finished is set, as endStep() does nothing after that.
    if (m_inStep)
        endStep();
    m_finished = true;
}
