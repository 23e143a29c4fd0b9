/*
 * Turns a failed check into a message box, then a signal, then an exception, in that order, so
 * control does not return normally to the caller.
 */
#include "util/Oxa_Assert.h"

#include "util/Oxa_AssertionException.h"

#include <QMessageBox>
#include <QPushButton>

namespace pelk::oxa::ui::util {

Oxa_Assert* Oxa_Assert::instance()
{
    static Oxa_Assert* reporter = new Oxa_Assert; // lives until process exit
    return reporter;
}

void Oxa_Assert::handleFailedAssert(const char* expression, const char* file, int line)
{
    const QString title = tr("Assertion Failure");
    const QString intro = tr("The application is in an unexpected state. It needs to be restarted.\n"
                             "Please send the details below to Pelk customer service.\n");
    // One substitution for all three: an expression may itself hold "%1".
    const QString details = QStringLiteral("    Assertion failure:\n    %1\n    in sourcefile: %2\n    at line: %3")
                                .arg(QString::fromLatin1(expression), QString::fromLatin1(file), QString::number(line));
    const QString text = intro + QLatin1String("\n\n") + details;

    QMessageBox box(QMessageBox::Critical, title, text);
    QPushButton* ok = box.addButton(tr("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // Blocks in a nested event loop until the operator closes the box, so listeners hear of the
    // failure only afterwards.
    box.exec();

    Q_EMIT assertionFailed(text);
    // Carries the expression, file and line, without the introduction that the box and the signal
    // include.
    throw Oxa_AssertionException(details);
}

} // namespace pelk::oxa::ui::util
