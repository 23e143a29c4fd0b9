#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "java/util/EventObject.h"

#include <QEvent>
#include <QString>

namespace pelk::oxa::ui::base {

/// Carries a framework event object from a framework thread into the GUI thread. The name tells the event guard
/// which event was being handled when something failed. Create it on any thread and post it; the receiver's
/// event loop owns and deletes it.
class OXA_UI_EXPORT Oxa_QEventObject : public QEvent
{
public:
    /// An event of type QEvent::User holding a copy of the \a eventObject handle (which may be null).
    Oxa_QEventObject(java::util::EventObject eventObject, QString name);
    ~Oxa_QEventObject() override;

    /// The framework's event, handled on the GUI thread by the receiver.
    const java::util::EventObject m_eventObject;
    /// What the event is, for the guard's report when handling it throws.
    const QString m_name;
};

} // namespace pelk::oxa::ui::base
