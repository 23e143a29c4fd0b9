#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "java/lang/Throwable.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <limits>

namespace pelk::oxa::ui::message {

// One message for the operator, with its sequence number, time and the two log lines built from it.
class OXA_UI_EXPORT Oxa_Alert
{
public:
    enum MessageType : int
    {
        NULL_TYPE = 0,
        SUCCESS = 1,
        INFORMATION = 2,
        WARNING = 3,
        CRITICAL = 4
    };

    Oxa_Alert();
    Oxa_Alert(MessageType level, const QString& title, const QString& text, const java::lang::Throwable& cause);
    Oxa_Alert(MessageType level, const QString& title, const QString& text, const java::lang::Throwable& cause,
              MessageType displayType);
    Oxa_Alert(MessageType level, const QString& title, const QString& text, const QString& englishText,
              const java::lang::Throwable& cause, MessageType displayType);

    MessageType getLevel() const { return m_level; }
    MessageType getDisplayType() const { return m_displayType; }
    QString getLevelAsString() const;
    QString getDisplayTypeAsString() const;
    QString getTitle() const { return m_title; }
    QString getText() const { return m_text; }
    java::lang::Throwable getCause() const { return m_cause; }
    std::uint32_t getMessageIndex() const { return m_messageIndex; }
    // Local time; kept as UTC so that building an alert on any thread takes no time-zone lock.
    QDateTime getDateTime() const;
    QString getEnglishLogMessage() const { return m_englishLogMessage; }
    QString getAltLogMessage() const { return m_altLogMessage; }

    // "NULL_TYPE" for any value outside SUCCESS..CRITICAL.
    static QString toString(MessageType type);

private:
    friend class Oxa_AlertQueue; // weighs waiting alerts by their texts

    void build(const QString& englishText);

    static constexpr qint64 kNoTime = std::numeric_limits<qint64>::min();

    MessageType m_level = NULL_TYPE;
    MessageType m_displayType = NULL_TYPE;
    QString m_title;
    QString m_text;
    java::lang::Throwable m_cause;
    std::uint32_t m_messageIndex = 0;
    qint64 m_msecsSinceEpoch = kNoTime;
    QString m_englishLogMessage;
    QString m_altLogMessage;
};

} // namespace pelk::oxa::ui::message

Q_DECLARE_METATYPE(pelk::oxa::ui::message::Oxa_Alert)
