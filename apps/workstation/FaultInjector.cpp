/*
 * Turns each request into a posted event and throws only when that event is delivered, so the
 * exception leaves through Qt's event loop after the requesting call has returned.
 */
#include "FaultInjector.h"

#include "base/Oxa_QEventObject.h"
#include "util/Oxa_JavaString.h"

#include "java/lang/Throwable.h"

#include <QCoreApplication>

#include <stdexcept>

namespace {
constexpr auto kCppFault = QEvent::Type(QEvent::User + 1);
}

void FaultInjector::injectCppException()
{
    // Must be a heap object: postEvent takes ownership and Qt deletes it after delivery.
    QCoreApplication::postEvent(this, new QEvent(kCppFault));
}

void FaultInjector::injectJavaException()
{
    using pelk::oxa::ui::base::Oxa_QEventObject;
    QCoreApplication::postEvent(this, new Oxa_QEventObject(java::util::EventObject(java::lang::String::fromUtf8("fault")),
                                                           QStringLiteral("FaultInjector.javaFault")));
}

bool FaultInjector::event(QEvent* event)
{
    if (event->type() == kCppFault)
        throw std::runtime_error("injected fault");
    // Recognised by its class, not by a type number.
    if (dynamic_cast<pelk::oxa::ui::base::Oxa_QEventObject*>(event))
        throw java::lang::NullPointerException(pelk::oxa::ui::util::toJavaString(QStringLiteral("injected fault")));
    return QObject::event(event);
}
