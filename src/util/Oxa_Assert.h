#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QObject>
#include <QString>

namespace pelk::oxa::ui::util {

/// The process-wide reporter of failed consistency checks in the workstation's modules: tells the operator,
/// announces the failure, then throws Oxa_AssertionException. A process-wide object; a report shows a message
/// box, so the failing check must run on the GUI thread.
class OXA_UI_EXPORT Oxa_Assert : public QObject
{
    Q_OBJECT

public:
    /// The process's reporter, made on first use and never deleted.
    static Oxa_Assert* instance();

    /// Shows the "Assertion Failure" box, emits assertionFailed once it is closed, then throws.
    [[noreturn]] void handleFailedAssert(const char* expression, const char* file, int line);

Q_SIGNALS:
    /// The text the box showed, after the operator closed it and before the throw.
    void assertionFailed(QString text);

private:
    Oxa_Assert() = default;
};

} // namespace pelk::oxa::ui::util
