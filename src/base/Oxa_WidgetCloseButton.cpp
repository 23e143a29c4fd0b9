/*
 * Draws a small icon-only close button with the current style's tool button panel. The constructor
 * loads two icons and connects the button's own pressed and released signals to slots that swap
 * them. Painting reads the button's live state, so the enter and leave handlers only ask for a
 * repaint. The size hint and the painting share a margin of 2 pixels per side and must change
 * together.
 */
#include "base/Oxa_WidgetCloseButton.h"

#include "util/Oxa_Resource.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionToolButton>

namespace pelk::oxa::ui::base {

struct Oxa_WidgetCloseButton::Impl
{
    QIcon normal;
    QIcon pressed;
};

Oxa_WidgetCloseButton::Oxa_WidgetCloseButton(QWidget* parent) : QAbstractButton(parent), d(std::make_unique<Impl>())
{
    d->normal = QIcon(Oxa_Resource::locate(Oxa_Resource::getResourcePath()
                                           + QLatin1String("pelk_oxa_ui_base/button_close_normal.png")));
    d->pressed = QIcon(Oxa_Resource::locate(Oxa_Resource::getResourcePath()
                                            + QLatin1String("pelk_oxa_ui_base/button_close_pressed.png")));
    setIcon(d->normal);
    // Its size is its icon's: a layout must not stretch it across a row.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(tr("Close")); // an icon alone says nothing to a screen reader
    connect(this, &QAbstractButton::pressed, this, &Oxa_WidgetCloseButton::handlePressed);
    connect(this, &QAbstractButton::released, this, &Oxa_WidgetCloseButton::handleReleased);
}

Oxa_WidgetCloseButton::~Oxa_WidgetCloseButton() = default;

QSize Oxa_WidgetCloseButton::sizeHint() const
{
    // Polishing first lets the style settle before its icon metric is read.
    ensurePolished();
    if (icon().isNull())
        return QSize(4, 4);
    const int extent = style()->pixelMetric(QStyle::PM_SmallIconSize);
    const QSize pixmap = icon().pixmap(QSize(extent, extent), QIcon::Normal, QIcon::Off).size();
    // The 4 is the 2-pixel margin paintEvent() trims from each side: a 16x12 pixmap gives a 20x20
    // button.
    const int side = qMax(pixmap.width(), pixmap.height()) + 4;
    return QSize(side, side);
}

QSize Oxa_WidgetCloseButton::minimumSizeHint() const
{
    return sizeHint();
}

// paintEvent() raises the panel by underMouse(), so crossing the edge needs a repaint; a disabled
// button is never raised.
void Oxa_WidgetCloseButton::enterEvent(QEnterEvent* event)
{
    if (isEnabled())
        update();
    QAbstractButton::enterEvent(event);
}

void Oxa_WidgetCloseButton::leaveEvent(QEvent* event)
{
    if (isEnabled())
        update();
    QAbstractButton::leaveEvent(event);
}

void Oxa_WidgetCloseButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect r = rect();
    QStyleOption option(1);
    option.initFrom(this);
    // Auto-raise lets the style keep the panel flat at rest; hovering raises it unless the button
    // is checked or down.
    option.state |= QStyle::State_AutoRaise;
    if (isEnabled() && underMouse() && !isChecked() && !isDown())
        option.state |= QStyle::State_Raised;
    if (isChecked())
        option.state |= QStyle::State_On;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
    r.adjust(2, 2, -2, -2);
    const int extent = style()->pixelMetric(QStyle::PM_SmallIconSize);
    const QPixmap pixmap = icon().pixmap(QSize(extent, extent), isEnabled() ? QIcon::Normal : QIcon::Disabled,
                                         QIcon::Off);
    style()->drawItemPixmap(&painter, r, Qt::AlignCenter, pixmap);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void Oxa_WidgetCloseButton::handlePressed()
{
    setIcon(d->pressed);
}

// Also runs when the pointer is dragged off the held button, so the pressed icon does not stick.
void Oxa_WidgetCloseButton::handleReleased()
{
    setIcon(d->normal);
}

} // namespace pelk::oxa::ui::base
