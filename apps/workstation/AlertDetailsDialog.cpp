/*
 * Turns one alert into plain text and shows it in a read-only but selectable view with a Copy
 * button. The constructor fills the view once from describe, which is static so that the text can
 * be had without opening a dialog. describe takes the exception chain from causeLines, one line
 * per link.
 */
#include "AlertDetailsDialog.h"

#include "message/Oxa_Alert.h"
#include "util/Oxa_JavaString.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using pelk::oxa::ui::message::Oxa_Alert;

namespace {

// A cause chain may be long, or even loop: this many links are shown.
constexpr int kCausesShown = 16;

QStringList causeLines(const Oxa_Alert& alert)
{
    QStringList lines;
    java::lang::Throwable cause = alert.getCause();
    // Counts links instead of remembering them, so a chain that loops back on itself ends too: 20
    // linked causes give 16 lines, the outermost first.
    for (int depth = 0; !cause.isNull() && depth < kCausesShown; ++depth) {
        const java::lang::String message = cause.getMessage();
        lines << (message.isNull() ? AlertDetailsDialog::tr("(no message)") : pelk::oxa::ui::util::toQString(message));
        cause = cause.getCause();
    }
    return lines;
}

} // namespace

AlertDetailsDialog::AlertDetailsDialog(const Oxa_Alert& alert, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("m_alertDetailsDialog"));
    // Both values go in through one arg call, so a title that itself contains %1 or %2 is not
    // substituted again.
    setWindowTitle(tr("Alert %1: %2").arg(QString::number(alert.getMessageIndex()), alert.getTitle()));
    m_text = new QPlainTextEdit(describe(alert), this);
    m_text->setObjectName(QStringLiteral("m_alertDetailsText"));
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* copy = buttons->addButton(tr("&Copy"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("m_copyButton"));
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(m_text->toPlainText()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(560, 360);
}

QString AlertDetailsDialog::describe(const Oxa_Alert& alert)
{
    const QLocale locale;
    QStringList lines{alert.getTitle()};
    if (!alert.getText().isEmpty())
        lines << alert.getText();
    lines << QString();
    lines << tr("Level: %1").arg(alert.getLevelAsString());
    lines << tr("Alert number: %1").arg(alert.getMessageIndex());
    lines << tr("Time: %1").arg(locale.toString(alert.getDateTime(), QLocale::LongFormat));
    const QStringList causes = causeLines(alert);
    // The first link is labelled "Cause", later ones "Caused by". An alert without a cause gets
    // neither line, and first() is not called on an empty list.
    if (!causes.isEmpty()) {
        lines << tr("Cause: %1").arg(causes.first());
        for (int i = 1; i < causes.size(); ++i)
            lines << tr("Caused by: %1").arg(causes.at(i));
    }
    return lines.join(QLatin1Char('\n'));
}
