#pragma once

#include <QDialog>

namespace pelk::oxa::ui::message {
class Oxa_Alert;
}

class QPlainTextEdit;

// Everything one alert says, as selectable text the operator can copy: its title and text, level,
// number, date and time, and the chain of exceptions behind it.
class AlertDetailsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AlertDetailsDialog(const pelk::oxa::ui::message::Oxa_Alert& alert, QWidget* parent = nullptr);

    // The whole of an alert as plain text: what the dialog shows, the pane's tooltip and its copy.
    static QString describe(const pelk::oxa::ui::message::Oxa_Alert& alert);

    QPlainTextEdit* textView() const { return m_text; }

private:
    QPlainTextEdit* m_text = nullptr;
};
