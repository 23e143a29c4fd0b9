// Built into the library for ThreadSanitizer runs only (OXA_TSAN). Debian's Qt is not instrumented,
// so the hand-over of a posted event, from the thread that posts it to the thread that receives it,
// happens under locks ThreadSanitizer cannot see, and everything the event carries looks unordered.
// This tells it about exactly that edge and no other: every QCoreApplication::postEvent made by this
// project's code (the link wraps the symbol) releases the event, and Qt's delivery of an event
// acquires it. Events Qt posts inside itself (queued signals) are not seen here.

#include <QCoreApplication>
#include <QEvent>

#include <sanitizer/tsan_interface.h>

#define OXA_POST_EVENT _ZN16QCoreApplication9postEventEP7QObjectP6QEventi
#define OXA_CONCAT(a, b) a##b
#define OXA_WRAPPED(prefix, name) OXA_CONCAT(prefix, name)

extern "C" {
void OXA_WRAPPED(__real_, OXA_POST_EVENT)(QObject* receiver, QEvent* event, int priority);

__attribute__((visibility("default"))) void OXA_WRAPPED(__wrap_, OXA_POST_EVENT)(QObject* receiver, QEvent* event,
                                                                                int priority)
{
    __tsan_release(event);
    OXA_WRAPPED(__real_, OXA_POST_EVENT)(receiver, event, priority);
}
}

namespace {

bool acquireDeliveredEvent(void** data)
{
    // data: receiver, event, result. False: the event is delivered as usual.
    __tsan_acquire(data[1]);
    return false;
}

const bool g_registered = QInternal::registerCallback(QInternal::EventNotifyCallback, acquireDeliveredEvent);

} // namespace
