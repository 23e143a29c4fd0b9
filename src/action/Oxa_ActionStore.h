#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QList>
#include <QPointer>

#include <list>
#include <map>
#include <string>

class QAction;

namespace pelk::oxa::ui::action {

/// Every workstation action by its stable identifier. Entries only accumulate; a destroyed action's entry reads
/// as null. Readers may run on any thread. A process-wide singleton (getInstance()); it never owns the actions,
/// whose parents do. Adding and updateActions() belong to the GUI thread.
class OXA_UI_EXPORT Oxa_ActionStore
{
public:
    /// The process's store, made on first use and never deleted.
    static Oxa_ActionStore* getInstance();

    /// Throws std::invalid_argument for an action without a valid record or with an identifier
    /// already stored; nothing is entered then.
    void add(QAction* action);
    /// Gives the action a fresh diagnostic separator record, hides it and enters it.
    void addDiagnosticSeparator(QAction* action);

    /// The action stored under \a id; null for an unknown ID or a destroyed action.
    QAction* getAction(std::string id) const;
    /// Every stored ID, destroyed actions' included, in ascending order.
    std::list<std::string> getActionIDs() const;
    /// Every entry in ID order; a destroyed action's pointer is null.
    QList<QPointer<QAction>> getActions() const;
    /// GUI thread: refreshes visibility (and enabled state) of every live action, in ID order.
    void updateActions() const;

private:
    Oxa_ActionStore();
    ~Oxa_ActionStore();

    std::map<std::string, QPointer<QAction>>* m_actions;
};

} // namespace pelk::oxa::ui::action
