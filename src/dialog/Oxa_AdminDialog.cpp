#include "dialog/Oxa_AdminDialog.h"

#include "com/pelk/automation/news/framework/settings/SettingsProvider.h"
#include "util/Oxa_JavaString.h"

#include <QApplication>
#include <QEventLoop>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <thread>

namespace pelk::oxa::ui::dialog {

namespace settings = com::pelk::automation::news::framework::settings;

namespace {

// Wrong answers since the last right one, in this run: each makes the next prompt wait longer.
int g_wrongAnswers = 0;
std::function<void(int)> g_waitHook;

// Runs work on a thread of its own while the GUI keeps painting, with a busy cursor and no input taken.
template <typename Work>
void whileBusy(Work&& work)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The worker touches no Qt object: only the flag crosses threads, and the GUI thread looks at it.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done.store(true, std::memory_order_release);
    });
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done.load(std::memory_order_acquire))
            loop.quit();
    });
    poll.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    QApplication::restoreOverrideCursor();
}

void waitMs(int ms)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    if (g_waitHook) {
        g_waitHook(ms);
    } else {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    QApplication::restoreOverrideCursor();
}

} // namespace

int Oxa_AdminDialog::delayAfterWrongAnswers(int wrongAnswers)
{
    if (wrongAnswers <= 0)
        return 0;
    return std::min(500 << std::min(wrongAnswers - 1, 5), 15000);
}

void Oxa_AdminDialog::setWaitHookForTesting(std::function<void(int ms)> hook)
{
    g_waitHook = std::move(hook);
}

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
        // The key derivation takes most of a second: off the GUI thread, which keeps painting meanwhile.
        bool valid = false;
        whileBusy([&] {
            valid = settings::SettingsProvider::checkAdministratorPassword(util::toJavaString(password), nullptr,
                                                                            xmog_default_flags);
        });
        // The entered text goes no further than the check.
        password.fill(QLatin1Char('\0'));
        password.clear();
        if (valid) {
            g_wrongAnswers = 0;
            return true;
        }
        // Guessing gets slower with every wrong answer; the prompt still comes back.
        waitMs(delayAfterWrongAnswers(++g_wrongAnswers));
        firstAttempt = false;
    }
}

} // namespace pelk::oxa::ui::dialog
