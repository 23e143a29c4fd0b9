#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>

namespace pelk::oxa::ui::util {

/// Thrown by the assertion reporter to abandon the operation whose check failed. Thrown by value; catch it by
/// reference.
class OXA_UI_EXPORT Oxa_AssertionException
{
public:
    /// \a message is the text the assertion box showed.
    explicit Oxa_AssertionException(const QString& message) : m_message(message) {}

    /// The failed check as reported: expression, file and line.
    const QString& getMessage() const { return m_message; }

private:
    QString m_message;
};

} // namespace pelk::oxa::ui::util
