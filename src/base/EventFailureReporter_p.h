#pragma once

#include "java/lang/Throwable.h"

#include <QString>

class QObject;

namespace pelk::oxa::ui::base {

// Where the event guard sends a failure while the framework runs. The alert side implements it and
// installs it when the library loads: it comes after this layer, so the guard cannot name it.
class EventFailureReporter
{
public:
    virtual ~EventFailureReporter() = default;

    // On the thread that delivered the event to @p receiver; @p cause is null for a non-Java exception.
    virtual void reportEventFailure(const QObject* receiver, const QString& title, const QString& operatorText,
                                    const QString& logText, const java::lang::Throwable& cause) = 0;

    // Any thread. Null until a reporter is installed.
    static EventFailureReporter* installed();
    // Installed once, before any event is delivered; the reporter lives until the process ends.
    static void install(EventFailureReporter* reporter);
};

} // namespace pelk::oxa::ui::base
