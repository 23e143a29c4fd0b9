#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "java/lang/Throwable.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <cstdint>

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
    QDateTime getDateTime() const { return m_dateTime; }
    QString getEnglishLogMessage() const { return m_englishLogMessage; }
    QString getAltLogMessage() const { return m_altLogMessage; }

    // "NULL_TYPE" for any value outside SUCCESS..CRITICAL.
    static QString toString(MessageType type);

private:
    void build(const QString& englishText);

    MessageType m_level = NULL_TYPE;
    MessageType m_displayType = NULL_TYPE;
    QString m_title;
    QString m_text;
    java::lang::Throwable m_cause;
    std::uint32_t m_messageIndex = 0;
    QDateTime m_dateTime;
    QString m_englishLogMessage;
    QString m_altLogMessage;
};

} // namespace pelk::oxa::ui::message

Q_DECLARE_METATYPE(pelk::oxa::ui::message::Oxa_Alert)
