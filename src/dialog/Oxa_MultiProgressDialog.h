#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QWidget>

#include <memory>

namespace pelk::oxa::ui::dialog {

/// The progress window of a long operation the GUI thread runs in steps: the step's text, a busy bar, and a
/// button to cancel the current step. It appears only after a delay, so short operations never flash a window,
/// and it keeps the interface alive by processing events whenever progress is reported. GUI thread only; the
/// caller owns it (usually on the stack) for the length of the operation.
class OXA_UI_EXPORT Oxa_MultiProgressDialog : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int appearanceDelay READ getAppearanceDelay WRITE setAppearanceDelay)

public:
    /// Hidden; starts the appearance delay (4 seconds by default).
    explicit Oxa_MultiProgressDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Oxa_MultiProgressDialog() override;

    /// Clears the cancel request and disables cancelling until enableCancel(true).
    void beginStep(const QString& text);
    /// Shows \a text as the step's outcome and processes pending events.
    void endStep(const QString& text);
    /// Processes pending events once; call it while working.
    void update();
    /// Enables or disables the cancel button of the current step.
    void enableCancel(bool enable);
    /// Whether the operator cancelled the current step; poll it between pieces of work.
    bool isStepCanceled() const;

    /// Milliseconds from construction (or the last setAppearanceDelay()) to the window's appearance.
    int getAppearanceDelay() const;
    /// The window appears this long after the call.
    void setAppearanceDelay(int milliseconds);

Q_SIGNALS:
    /// The operator pressed cancel; isStepCanceled() is true from now until the next beginStep().
    void stepCanceled();

public Q_SLOTS:
    /// Marks the step cancelled and emits stepCanceled(); the cancel button's slot.
    void handleCancelStepClicked();
    /// Shows the window; the appearance timer's slot.
    void handleAppearanceDelayTimeout();

protected:
    /// The operation decides when the window goes, not the window system.
    void closeEvent(QCloseEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::dialog
