#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "message/Oxa_Alert.h"

#include <QString>

#include <memory>

namespace pelk::oxa::ui::message {

/**
 * Raises alerts for one source: each call builds the alert, queues it (Oxa_AlertQueue::add) and writes it to the
 * native log of the source's name ("::" read as "."). Usable from any thread.
 */
class OXA_UI_EXPORT Oxa_Alerter
{
public:
    /** An alerter for the source @p name, such as "pelk::oxa::ui::workstation". */
    explicit Oxa_Alerter(QString name);
    ~Oxa_Alerter();
    Oxa_Alerter(const Oxa_Alerter&) = delete;
    Oxa_Alerter& operator=(const Oxa_Alerter&) = delete;

    /**
     * Raises an INFORMATION alert. @p englishText is the native log's text (empty: see Oxa_Alert); @p cause may be
     * null; @p displayType chooses the icon.
     */
    void information(const QString& title, const QString& text, const QString& englishText,
                     java::lang::Throwable cause, Oxa_Alert::MessageType displayType);
    /** Raises a WARNING alert, logged at the level WARNING. */
    void warning(const QString& title, const QString& text, const QString& englishText, java::lang::Throwable cause,
                 Oxa_Alert::MessageType displayType);
    /** Raises a CRITICAL alert, logged at the level SEVERE. */
    void critical(const QString& title, const QString& text, const QString& englishText, java::lang::Throwable cause,
                  Oxa_Alert::MessageType displayType);

private:
    void raise(Oxa_Alert::MessageType level, const QString& title, const QString& text, const QString& englishText,
               const java::lang::Throwable& cause, Oxa_Alert::MessageType displayType);

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::message
