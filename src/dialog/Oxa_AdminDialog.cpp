#include "dialog/Oxa_AdminDialog.h"

#include "com/pelk/automation/news/framework/settings/SettingsProvider.h"
#include "util/Oxa_JavaString.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

namespace pelk::oxa::ui::dialog {

namespace settings = com::pelk::automation::news::framework::settings;

Oxa_AdminDialog::Oxa_AdminDialog() = default;
Oxa_AdminDialog::~Oxa_AdminDialog() = default;

bool Oxa_AdminDialog::showAdminDialog(QWidget* parent, const QString& title, const QString& text, long flags)
{
    if (flags & ConfirmOnly) {
        if (parent)
            parent->activateWindow();
        return QMessageBox::question(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton)
               == QMessageBox::Ok;
    }

    bool firstAttempt = true;
    for (;;) {
        QString prompt;
        if (!firstAttempt)
            prompt += tr("Password incorrect.<br><br>");
        prompt += text;
        prompt += tr("<br>(Requires Tovrex administrator password.)");

        bool accepted = false;
        QString password =
            QInputDialog::getText(parent, title, prompt, QLineEdit::Password, QString(), &accepted, Qt::WindowFlags());
        if (!accepted)
            return false;
        const bool valid = settings::SettingsProvider::checkAdministratorPassword(util::toJavaString(password), nullptr,
                                                                                   xmog_default_flags);
        // The entered text goes no further than the check.
        password.fill(QLatin1Char('\0'));
        password.clear();
        if (valid)
            return true;
        firstAttempt = false;
    }
}

} // namespace pelk::oxa::ui::dialog
