#pragma once

#include <QObject>

// Throws from its event handler on request, so an operator can watch the application's event guard
// turn the failure into an alert while the program keeps running.
class FaultInjector : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Posts an event whose handler throws a standard C++ exception.
    void injectCppException();
    // Posts a named framework event whose handler throws a Java exception.
    void injectJavaException();

protected:
    bool event(QEvent* event) override;
};
