#include "message/Oxa_Alerter.h"

#include "message/Oxa_AlertQueue.h"
#include "util/Oxa_JavaString.h"
#include "util/Oxa_LogUtil.h"

#include "com/pelk/workgroup/framework/logging/NativeLogger.h"
#include "java/util/logging/Level.h"

namespace pelk::oxa::ui::message {

using com::pelk::workgroup::framework::logging::NativeLogger;
using java::util::logging::Level;

namespace {

// The framework's level constants never change: looked up once, not for every alert (a look-up, and
// a count shared by every thread that logs, each time).
const Level& logLevelOf(Oxa_Alert::MessageType level)
{
    // Never destroyed: an alert may be logged while the process ends.
    static const Level* const warning = new Level(Level::WARNING());
    static const Level* const severe = new Level(Level::SEVERE());
    static const Level* const info = new Level(Level::INFO());
    return level == Oxa_Alert::WARNING ? *warning : level == Oxa_Alert::CRITICAL ? *severe : *info;
}

} // namespace

struct Oxa_Alerter::Impl
{
    QString name;
    NativeLogger logger;
};

Oxa_Alerter::Oxa_Alerter(QString name) : d(std::make_unique<Impl>())
{
    d->name = name.replace(QLatin1String("::"), QLatin1String("."));
    d->logger = NativeLogger::getLogger(util::toJavaString(d->name), nullptr, xmog_default_flags);
}

Oxa_Alerter::~Oxa_Alerter() = default;

void Oxa_Alerter::information(const QString& title, const QString& text, const QString& englishText,
                              java::lang::Throwable cause, Oxa_Alert::MessageType displayType)
{
    raise(Oxa_Alert::INFORMATION, title, text, englishText, cause, displayType);
}

void Oxa_Alerter::warning(const QString& title, const QString& text, const QString& englishText,
                          java::lang::Throwable cause, Oxa_Alert::MessageType displayType)
{
    raise(Oxa_Alert::WARNING, title, text, englishText, cause, displayType);
}

void Oxa_Alerter::critical(const QString& title, const QString& text, const QString& englishText,
                           java::lang::Throwable cause, Oxa_Alert::MessageType displayType)
{
    raise(Oxa_Alert::CRITICAL, title, text, englishText, cause, displayType);
}

void Oxa_Alerter::raise(Oxa_Alert::MessageType level, const QString& title, const QString& text,
                        const QString& englishText, const java::lang::Throwable& cause,
                        Oxa_Alert::MessageType displayType)
{
    const Oxa_Alert alert(level, title, text, englishText, cause, displayType);
    Oxa_AlertQueue::getInstance().add(alert);

    // Without an English text the log line carries the translated one, not the bare number: then one
    // Java string serves as both.
    const java::lang::String altLine = util::toJavaString(alert.getAltLogMessage());
    const java::lang::String logLine =
        englishText.isEmpty() ? altLine : util::toJavaString(alert.getEnglishLogMessage());
    d->logger.logNative(logLevelOf(level), logLine, altLine, util::Oxa_LogUtil::getThreadID(), java::lang::String(),
                        java::lang::String(), alert.getCause());
}

} // namespace pelk::oxa::ui::message
