/*
 * Polls from the event loop until a visible modal widget is active, then gives it to the action
 * once. The pending timers share ownership of flag and clock, so polling continues even if the
 * ModalDriver is gone.
 */
#include "ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

void poll(std::shared_ptr<bool> handled, ModalDriver::Action action, std::shared_ptr<QElapsedTimer> clock,
          int timeoutMs)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible()) {
        *handled = true;
        action(modal);
        return;
    }
    // Past the timeout polling just ends, leaving handled() false.
    if (clock->elapsed() > timeoutMs)
        return;
    QTimer::singleShot(10, [=] { poll(handled, action, clock, timeoutMs); });
}

} // namespace

ModalDriver::ModalDriver(Action action, int timeoutMs) : m_handled(std::make_shared<bool>(false))
{
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto handled = m_handled;
    // The first look waits for the event loop, so construct the driver before the blocking call
    // that opens the dialog.
    QTimer::singleShot(0, [=] { poll(handled, action, clock, timeoutMs); });
}

ModalDriver::Action ModalDriver::clickButton(const QString& buttonText, QString* title, QString* text,
                                             QStringList* buttons, QString* defaultButton)
{
    // Captures the output pointers themselves, so their targets must outlive the polling.
    return [=](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // Another kind of modal is closed with the outputs untouched, yet handled() still becomes
        // true.
        if (!box) {
            modal->close();
            return;
        }
        if (title)
            *title = box->windowTitle();
        if (text)
            *text = box->text();
        if (buttons) {
            buttons->clear();
            for (QAbstractButton* b : box->buttons())
                buttons->append(b->text());
        }
        if (defaultButton)
            *defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        // Compares the whole text, including any '&' mnemonic.
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == buttonText) {
                b->click();
                return;
            }
        }
        box->close();
    };
}
