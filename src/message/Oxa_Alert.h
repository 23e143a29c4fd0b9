#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "java/lang/Throwable.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <limits>

// The area, the level type and a few members say "message" (`message::`, `MessageType`, `getMessageIndex`,
// `Oxa_AlertQueue::s_messageQueue`) where everything else says "alert": they are the names modules already
// link against and keep. Both words mean the same thing here: an alert for the operator.
namespace pelk::oxa::ui::message {

/**
 * One message for the operator, with its sequence number, time and the two log lines built from it. A value: copy
 * it freely, on any thread. A default-constructed alert has level and display type NULL_TYPE, empty texts, a null
 * cause, message index 0 and a null date time.
 */
class OXA_UI_EXPORT Oxa_Alert
{
public:
    /** How serious an alert is; also names its icon ("warning.png") and its native log level. */
    enum MessageType : int
    {
        NULL_TYPE = 0,   ///< no alert; logged as INFO
        SUCCESS = 1,     ///< logged as INFO
        INFORMATION = 2, ///< logged as INFO
        WARNING = 3,     ///< logged as WARNING
        CRITICAL = 4     ///< logged as SEVERE
    };

    /** The empty alert described above; it takes no sequence number. */
    Oxa_Alert();
    /**
     * An alert shown as its level. Takes the next sequence number of the process and the current time; @p cause may
     * be null (no cause).
     */
    Oxa_Alert(MessageType level, const QString& title, const QString& text, const java::lang::Throwable& cause);
    /** An alert whose icon shows @p displayType rather than its level. */
    Oxa_Alert(MessageType level, const QString& title, const QString& text, const java::lang::Throwable& cause,
              MessageType displayType);
    /**
     * As above, with an English text for the native log; an empty @p englishText logs the translated text when the
     * locale is English, else the number alone.
     */
    Oxa_Alert(MessageType level, const QString& title, const QString& text, const QString& englishText,
              const java::lang::Throwable& cause, MessageType displayType);

    /** How serious the alert is: decides its native log level. */
    MessageType getLevel() const { return m_level; }
    /** The type its icon shows; the level unless given apart. */
    MessageType getDisplayType() const { return m_displayType; }
    /** The level's name, as toString(). */
    QString getLevelAsString() const;
    /** The display type's name, as toString(). */
    QString getDisplayTypeAsString() const;
    /** The translated one-line summary shown in the alert list. */
    QString getTitle() const { return m_title; }
    /** The translated details; may be empty. */
    QString getText() const { return m_text; }
    /** The cause given at construction; null for none. */
    java::lang::Throwable getCause() const { return m_cause; }
    /** The process-wide sequence number, from 1, wrapping to 0 after the largest value. */
    std::uint32_t getMessageIndex() const { return m_messageIndex; }
    /**
     * Local time; kept as UTC so that building an alert on any thread takes no time-zone lock. Null for a default-
     * constructed alert.
     */
    QDateTime getDateTime() const;
    /**
     * The native log line: `Alert <n>: <English text>`; without an English text, the translated line in an English
     * locale, else `Alert <n>`.
     */
    QString getEnglishLogMessage() const { return m_englishLogMessage; }
    /** The translated log line: `Alert <n>: <title>`, a line break and the text. */
    QString getAltLogMessage() const { return m_altLogMessage; }

    /** "NULL_TYPE" for any value outside SUCCESS..CRITICAL. */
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
