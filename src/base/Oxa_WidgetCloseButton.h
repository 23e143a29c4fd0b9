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
    explicit Oxa_WidgetCloseButton(QWidget* parent = nullptr);
    ~Oxa_WidgetCloseButton() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private Q_SLOTS:
    void handlePressed();
    void handleReleased();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::base
