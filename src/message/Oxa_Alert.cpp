/*
 * Numbers and stamps an alert and builds both its log lines once, at construction. The shorter
 * constructors with arguments delegate to the longest, which alone calls build(), so each such
 * alert takes exactly one number from the counter that all threads share.
 */
#include "message/Oxa_Alert.h"

#include <QCoreApplication>
#include <QLocale>

#include <atomic>

namespace pelk::oxa::ui::message {
namespace {

std::atomic<std::uint32_t> g_lastMessageIndex{0};

// Advances the process-wide counter, wrapping from the largest value to 0.
std::uint32_t nextMessageIndex()
{
    std::uint32_t current = g_lastMessageIndex.load(std::memory_order_relaxed);
    std::uint32_t next;
    // A failed exchange reloads current with the counter's latest value, so next is worked out
    // afresh and two threads cannot take the same step. From 7 the counter goes to 8, from
    // 4294967295 to 0.
    do {
        next = current < 4294967295u ? current + 1 : 0;
    } while (!g_lastMessageIndex.compare_exchange_weak(current, next, std::memory_order_relaxed));
    return next;
}

// The C locale (what an unset or POSIX environment gives) speaks English.
bool isEnglishLocale(const QLocale& locale)
{
    return locale.language() == QLocale::English || locale.language() == QLocale::C;
}

} // namespace

Oxa_Alert::Oxa_Alert() = default;

Oxa_Alert::Oxa_Alert(MessageType level, const QString& title, const QString& text, const java::lang::Throwable& cause)
    : Oxa_Alert(level, title, text, QString(), cause, level)
{
}

Oxa_Alert::Oxa_Alert(MessageType level, const QString& title, const QString& text, const java::lang::Throwable& cause,
                     MessageType displayType)
    : Oxa_Alert(level, title, text, QString(), cause, displayType)
{
}

Oxa_Alert::Oxa_Alert(MessageType level, const QString& title, const QString& text, const QString& englishText,
                     const java::lang::Throwable& cause, MessageType displayType)
    : m_level(level), m_displayType(displayType), m_title(title), m_text(text), m_cause(cause)
{
    build(englishText);
}

void Oxa_Alert::build(const QString& englishText)
{
    m_messageIndex = nextMessageIndex();
    m_msecsSinceEpoch = QDateTime::currentMSecsSinceEpoch();
    const QString index = QString::number(m_messageIndex);
    // One arg() call fills all three places in a single pass, so a title that itself contains "%3"
    // stays as it is; chained calls would put the text into it.
    m_altLogMessage = QCoreApplication::translate("pelk::oxa::ui::message", "Alert %1: %2\n%3")
                          .arg(index, m_title, m_text);
    // For alert 7, the English text "Disk full" gives "Alert 7: Disk full"; without one, a German
    // default locale gives just "Alert 7".
    if (!englishText.isEmpty())
        m_englishLogMessage = QStringLiteral("Alert %1: %2").arg(index, englishText);
    else if (isEnglishLocale(QLocale()))
        m_englishLogMessage = m_altLogMessage;
    else
        m_englishLogMessage = QStringLiteral("Alert %1").arg(index);
}

QDateTime Oxa_Alert::getDateTime() const
{
    // Tested before converting, since kNoTime is a marker and not a moment in time.
    if (m_msecsSinceEpoch == kNoTime)
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(m_msecsSinceEpoch, Qt::LocalTime);
}

QString Oxa_Alert::toString(MessageType type)
{
    switch (type) {
    case SUCCESS:
        return QStringLiteral("SUCCESS");
    case INFORMATION:
        return QStringLiteral("INFORMATION");
    case WARNING:
        return QStringLiteral("WARNING");
    case CRITICAL:
        return QStringLiteral("CRITICAL");
    case NULL_TYPE:
        break;
    }
    // Also reached by values outside the enumeration, which match no case.
    return QStringLiteral("NULL_TYPE");
}

QString Oxa_Alert::getLevelAsString() const
{
    return toString(m_level);
}

QString Oxa_Alert::getDisplayTypeAsString() const
{
    return toString(m_displayType);
}

} // namespace pelk::oxa::ui::message
