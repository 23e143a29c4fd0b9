#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Answers the next modal dialog the code under test opens: waits for it, records what it showed, then
// acts on it. Tests never leave a modal dialog hanging.
class ModalDriver
{
public:
    using Action = std::function<void(QWidget* modal)>;

    // Polls for the active modal widget from the event loop the modal itself runs.
    explicit ModalDriver(Action action, int timeoutMs = 5000);

    bool handled() const { return *m_handled; }

    // Clicks the message box button with the given text, recording title and text first.
    static Action clickButton(const QString& buttonText, QString* title = nullptr, QString* text = nullptr,
                              QStringList* buttons = nullptr, QString* defaultButton = nullptr);

private:
    std::shared_ptr<bool> m_handled;
};
