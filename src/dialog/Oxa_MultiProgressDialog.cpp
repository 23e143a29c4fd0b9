/*
 * Reports a long operation's progress while that operation occupies the GUI thread. The operation
 * calls beginStep(), allows cancelling if it can, then alternates work with update() and
 * isStepCanceled(), and finishes with endStep(). Clicks and the appearance timer are handled when
 * events are processed, so without these calls the window would neither appear nor react.
 */
#include "dialog/Oxa_MultiProgressDialog.h"

#include "ui_MultiProgressDialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>

namespace pelk::oxa::ui::dialog {

struct Oxa_MultiProgressDialog::Impl
{
    Ui::MultiProgressDialog form;
    QTimer* appearance = nullptr;
    int appearanceDelay = 4000;
    bool stepCanceled = false;
};

Oxa_MultiProgressDialog::Oxa_MultiProgressDialog(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), d(std::make_unique<Impl>())
{
    d->form.setupUi(this);
    connect(d->form.m_btnCancelStep, &QPushButton::clicked, this, &Oxa_MultiProgressDialog::handleCancelStepClicked);
    d->appearance = new QTimer(this);
    d->appearance->setSingleShot(true);
    d->appearance->start(d->appearanceDelay);
    connect(d->appearance, &QTimer::timeout, this, &Oxa_MultiProgressDialog::handleAppearanceDelayTimeout);
}

Oxa_MultiProgressDialog::~Oxa_MultiProgressDialog() = default;

void Oxa_MultiProgressDialog::beginStep(const QString& text)
{
    // Reset before events are processed below, so a request from the previous step cannot cancel
    // this one.
    d->stepCanceled = false;
    d->form.m_btnCancelStep->setEnabled(false);
    d->form.m_tfStepText->setText(text);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Oxa_MultiProgressDialog::endStep(const QString& text)
{
    d->form.m_tfStepText->setText(text);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Hides QWidget::update(): through this class the call processes events and does not schedule a
// repaint.
void Oxa_MultiProgressDialog::update()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Oxa_MultiProgressDialog::enableCancel(bool enable)
{
    d->form.m_btnCancelStep->setEnabled(enable);
}

bool Oxa_MultiProgressDialog::isStepCanceled() const
{
    return d->stepCanceled;
}

int Oxa_MultiProgressDialog::getAppearanceDelay() const
{
    return d->appearanceDelay;
}

void Oxa_MultiProgressDialog::setAppearanceDelay(int milliseconds)
{
    d->appearanceDelay = milliseconds;
    d->appearance->stop();
    d->appearance->start(milliseconds);
}

void Oxa_MultiProgressDialog::handleCancelStepClicked()
{
    // Set before the signal, so a directly connected slot already reads isStepCanceled() as true.
    d->stepCanceled = true;
    Q_EMIT stepCanceled();
}

void Oxa_MultiProgressDialog::handleAppearanceDelayTimeout()
{
    show();
}

void Oxa_MultiProgressDialog::closeEvent(QCloseEvent* event)
{
    // An ignored close event leaves the window as it is; hiding or deleting it ends the display.
    event->ignore();
}

} // namespace pelk::oxa::ui::dialog
