#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QAbstractButton>

#include <memory>

namespace pelk::oxa::ui::base {

/// A small flat close button drawn from a normal and a pressed image. Its owner reacts to the button signals;
/// it does nothing itself. GUI thread only; owned by its parent.
class OXA_UI_EXPORT Oxa_WidgetCloseButton : public QAbstractButton
{
    Q_OBJECT

public:
    /// Loads the normal and pressed images (Oxa_Resource::locate()); fixed size, so layouts do not stretch it.
    explicit Oxa_WidgetCloseButton(QWidget* parent = nullptr);
    ~Oxa_WidgetCloseButton() override;

    /// Square: the icon at the style's small-icon size plus 2 pixels each side; 4 x 4 with no icon.
    QSize sizeHint() const override;
    /// The size hint: the button never shrinks below its icon.
    QSize minimumSizeHint() const override;

protected:
    /// Draws a tool-button panel under the current icon (greyed when disabled).
    void paintEvent(QPaintEvent* event) override;
    /// Repaints for the hover look when enabled.
    void enterEvent(QEnterEvent* event) override;
    /// Repaints for the hover look when enabled.
    void leaveEvent(QEvent* event) override;

private Q_SLOTS:
    void handlePressed();
    void handleReleased();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::base
