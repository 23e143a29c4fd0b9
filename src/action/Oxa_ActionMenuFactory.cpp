/*
 * Turns action IDs into entries of a widget. All overloads end in the QWidget version of
 * addAction(), which creates separators itself and looks everything else up in the store.
 */
#include "action/Oxa_ActionMenuFactory.h"

#include "action/Oxa_ActionStore.h"

#include <QAction>
#include <QMenu>

namespace pelk::oxa::ui::action {

const char Oxa_ActionMenuFactory::SEPARATOR[] = "separator";
const char Oxa_ActionMenuFactory::DIAGNOSTICS_SEPARATOR[] = "separator_diagnostics";

void Oxa_ActionMenuFactory::addAction(QWidget* target, const std::string& id)
{
    if (id == SEPARATOR || id == DIAGNOSTICS_SEPARATOR) {
        auto* separator = new QAction(target);
        separator->setSeparator(true);
        target->addAction(separator);
        // The store gives it a diagnostic record and hides it, so updateActions() can later switch
        // it together with the diagnostic actions.
        if (id == DIAGNOSTICS_SEPARATOR)
            Oxa_ActionStore::getInstance()->addDiagnosticSeparator(separator);
        return;
    }
    if (QAction* action = Oxa_ActionStore::getInstance()->getAction(id))
        target->addAction(action);
}

void Oxa_ActionMenuFactory::addAction(QMenu* target, const std::string& id)
{
    // The cast selects the QWidget overload; without it this function would call itself without
    // end.
    addAction(static_cast<QWidget*>(target), id);
}

void Oxa_ActionMenuFactory::addActions(QWidget* target, const std::vector<std::string>& ids)
{
    for (const std::string& id : ids)
        addAction(target, id);
}

void Oxa_ActionMenuFactory::addActions(QMenu* target, const std::vector<std::string>& ids)
{
    addActions(static_cast<QWidget*>(target), ids);
}

} // namespace pelk::oxa::ui::action
