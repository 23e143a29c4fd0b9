#include "action/Oxa_ActionStore.h"

#include "action/Oxa_Action.h"
#include "action/Oxa_ActionData.h"

#include <QAction>
#include <QMutex>
#include <QMutexLocker>
#include <QVariant>

#include <stdexcept>

namespace pelk::oxa::ui::action {
namespace {

// Not recursive: no store operation may call back into the store while holding it.
QMutex& storeMutex()
{
    static QMutex mutex;
    return mutex;
}

// Qt 4 counted a variant holding a null string or a null byte array as null data; Qt 6's isNull() does not.
bool isNullData(const QVariant& data)
{
    if (data.isNull())
        return true;
    switch (data.metaType().id()) {
    case QMetaType::QString:
        return data.toString().isNull();
    case QMetaType::QByteArray:
        return data.toByteArray().isNull();
    default:
        return false;
    }
}

} // namespace

Oxa_ActionStore::Oxa_ActionStore() : m_actions(new std::map<std::string, QPointer<QAction>>) {}

Oxa_ActionStore::~Oxa_ActionStore()
{
    delete m_actions;
}

Oxa_ActionStore* Oxa_ActionStore::getInstance()
{
    QMutexLocker lock(&storeMutex());
    static Oxa_ActionStore* store = new Oxa_ActionStore; // lives until process exit
    return store;
}

void Oxa_ActionStore::add(QAction* action)
{
    {
        QMutexLocker lock(&storeMutex());
        if (!action)
            throw std::invalid_argument("Null action");
        const QVariant data = action->data();
        if (!data.isValid())
            throw std::invalid_argument("Action's data() property is not valid.");
        if (isNullData(data))
            throw std::invalid_argument("Action's data() property is not null.");
        const Oxa_ActionData record = Oxa_ActionData::fromVariant(data);
        if (!record.isValid())
            throw std::invalid_argument("Must first set the action's data() property to a Oxa_ActionData.");
        if (m_actions->count(record.getID()))
            throw std::invalid_argument("Non-unique action ID: '" + record.getID() + "'.");
        (*m_actions)[record.getID()] = action;
    }
    // Outside the lock: reparenting sends events whose handlers may read the store.
    action->setParent(nullptr);
}

void Oxa_ActionStore::addDiagnosticSeparator(QAction* action)
{
    if (action) {
        action->setData(Oxa_ActionData::makeSeparatorData(Oxa_ActionData::DIAGNOSTIC).toVariant());
        action->setVisible(false);
    }
    add(action);
}

QAction* Oxa_ActionStore::getAction(std::string id) const
{
    QMutexLocker lock(&storeMutex());
    const auto found = m_actions->find(id);
    return found == m_actions->end() ? nullptr : found->second.data();
}

std::list<std::string> Oxa_ActionStore::getActionIDs() const
{
    QMutexLocker lock(&storeMutex());
    std::list<std::string> ids;
    for (const auto& entry : *m_actions)
        ids.push_back(entry.first);
    return ids;
}

QList<QPointer<QAction>> Oxa_ActionStore::getActions() const
{
    QMutexLocker lock(&storeMutex());
    QList<QPointer<QAction>> actions;
    actions.reserve(static_cast<qsizetype>(m_actions->size()));
    for (const auto& entry : *m_actions)
        actions.append(entry.second);
    return actions;
}

void Oxa_ActionStore::updateActions() const
{
    // A snapshot taken under the lock; the actions are updated without it, since an update may
    // reach code that reads the store.
    for (const QPointer<QAction>& action : getActions()) {
        if (action)
            action::update(action.data());
    }
}

} // namespace pelk::oxa::ui::action
