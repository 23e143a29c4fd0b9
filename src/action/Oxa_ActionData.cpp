/*
 * Moves the action record in and out of QVariant, with the registered meta type as the test for
 * whether a value holds one.
 */
#include "action/Oxa_ActionData.h"

#include <QUuid>
#include <QVariant>

namespace pelk::oxa::ui::action {
namespace {

int registeredType()
{
    // The static runs the registration once; later calls only return the stored id.
    static const int type = qRegisterMetaType<Oxa_ActionData>("pelk_oxa_ui_action_Oxa_ActionData");
    return type;
}

} // namespace

Oxa_ActionData::Oxa_ActionData()
{
    registeredType();
}

Oxa_ActionData::Oxa_ActionData(std::string id, QString name, long flags)
    : m_valid(true), m_id(std::move(id)), m_name(std::move(name)), m_flags(flags)
{
    registeredType();
}

Oxa_ActionData Oxa_ActionData::makeSeparatorData(long flags)
{
    // The store refuses duplicate IDs, so each separator needs its own.
    return Oxa_ActionData(QUuid::createUuid().toString().toStdString(), QStringLiteral("separator"), flags);
}

Oxa_ActionData Oxa_ActionData::fromVariant(const QVariant& value)
{
    // The type must match exactly, with no conversion; an empty variant fails here too.
    if (value.metaType().id() != registeredType())
        return Oxa_ActionData();
    return value.value<Oxa_ActionData>();
}

QVariant Oxa_ActionData::toVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace pelk::oxa::ui::action
