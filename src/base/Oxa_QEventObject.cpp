#include "base/Oxa_QEventObject.h"

#include "base/ThreadHandoff_p.h"

namespace pelk::oxa::ui::base {

Oxa_QEventObject::Oxa_QEventObject(java::util::EventObject eventObject, QString name)
    : QEvent(QEvent::User), m_eventObject(std::move(eventObject)), m_name(std::move(name))
{
    detail::publishHandoff(this); // complete: it may be posted to another thread now
}

Oxa_QEventObject::~Oxa_QEventObject() = default;

} // namespace pelk::oxa::ui::base
