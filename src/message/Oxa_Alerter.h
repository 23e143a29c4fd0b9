#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "message/Oxa_Alert.h"

#include <QString>

#include <memory>

namespace pelk::oxa::ui::message {

// Raises alerts for one source: each call builds the alert, queues it and writes it to the native log
// of the source's name ("::" read as "."). Usable from any thread.
class OXA_UI_EXPORT Oxa_Alerter
{
public:
    explicit Oxa_Alerter(QString name);
    ~Oxa_Alerter();
    Oxa_Alerter(const Oxa_Alerter&) = delete;
    Oxa_Alerter& operator=(const Oxa_Alerter&) = delete;

    void information(const QString& title, const QString& text, const QString& englishText,
                     java::lang::Throwable cause, Oxa_Alert::MessageType displayType);
    void warning(const QString& title, const QString& text, const QString& englishText, java::lang::Throwable cause,
                 Oxa_Alert::MessageType displayType);
    void critical(const QString& title, const QString& text, const QString& englishText, java::lang::Throwable cause,
                  Oxa_Alert::MessageType displayType);

private:
    void raise(Oxa_Alert::MessageType level, const QString& title, const QString& text, const QString& englishText,
               const java::lang::Throwable& cause, Oxa_Alert::MessageType displayType);

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::message
