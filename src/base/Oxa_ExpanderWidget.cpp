/*
 * Runs the expander header and keeps its state, expanded or collapsed, in Impl. A click on the
 * arrow, or on the label through LabelClicks, reaches toggleState(); setExpanded() is the way in
 * from code. Both run Impl::show() for the arrow, then announceState() for screen readers, then
 * emit stateChanged(), so a slot that reads expanded() finds the new value. ExpanderAccessible
 * reads the same state and label back on demand.
 */
#include "base/Oxa_ExpanderWidget.h"

#include "util/Oxa_IconMap.h"
#include "util/Oxa_Resource.h"

#include "ui_ExpanderWidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QResizeEvent>

namespace pelk::oxa::ui::base {
namespace {

util::Oxa_IconMap& revealIcons()
{
    static util::Oxa_IconMap* icons = new util::Oxa_IconMap(Oxa_Resource::getResourcePath()
                                                            + QLatin1String("pelk_oxa_ui_base/reveal"));
    return *icons;
}

// A click on the label toggles as a click on the arrow does: the label is the larger target.
class LabelClicks : public QObject
{
public:
    LabelClicks(QLabel* label, QPushButton* button) : QObject(label), m_button(button)
    {
        label->installEventFilter(this);
        label->setCursor(Qt::PointingHandCursor);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const auto* label = static_cast<QWidget*>(watched);
            // Qt sends the release to the widget that got the press, even when the pointer has
            // left it; the rect test lets the user cancel by dragging away.
            if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
                // Going through click() keeps one path into toggleState(), and a disabled button
                // makes the label inert too.
                m_button->click();
                return true;
            }
        }
        return false;
    }

private:
    QPushButton* m_button;
};

// A screen reader hears the header as a group named by its label that is expanded or collapsed.
class ExpanderAccessible : public QAccessibleWidget
{
public:
    explicit ExpanderAccessible(Oxa_ExpanderWidget* expander) : QAccessibleWidget(expander, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return expander()->label();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = expander()->expanded();
        s.collapsed = !s.expanded;
        return s;
    }

private:
    Oxa_ExpanderWidget* expander() const { return static_cast<Oxa_ExpanderWidget*>(widget()); }
};

QAccessibleInterface* expanderAccessibleFactory(const QString& className, QObject* object)
{
    // The class name match is what permits the cast below; null for any other class lets Qt go on
    // to its other factories.
    if (className == QLatin1String(Oxa_ExpanderWidget::staticMetaObject.className()) && object
        && object->isWidgetType())
        return new ExpanderAccessible(static_cast<Oxa_ExpanderWidget*>(object));
    return nullptr;
}

} // namespace

struct Oxa_ExpanderWidget::Impl
{
    void show(bool value)
    {
        expanded = value;
        form.m_btnReveal->setIcon(revealIcons().getIcon(value ? QStringLiteral("RevealButtonUp.png")
                                                              : QStringLiteral("RevealButtonDown.png")));
        // The arrow is what takes the focus; its checked flag does not follow the state, so it says it.
        form.m_btnReveal->setAccessibleDescription(value ? Oxa_ExpanderWidget::tr("Expanded") : Oxa_ExpanderWidget::tr("Collapsed"));
    }

    void announceState(Oxa_ExpanderWidget* owner)
    {
        if (!QAccessible::isActive())
            return;
        // In this event a set flag means that the flag changed, not its new value. Both flip
        // together, so both are set, and a reader fetches the values from state(), which is why
        // show() has to run first.
        QAccessible::State changed;
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent event(owner, changed);
        QAccessible::updateAccessibility(&event);
    }

    Ui::ExpanderWidget form;
    QString label;
    bool expanded = false;
};

Oxa_ExpanderWidget::Oxa_ExpanderWidget(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>())
{
    d->form.setupUi(this);
    // The comma expression turns the void call into an initializer, so the factory is installed
    // once, by the first header constructed.
    static const bool accessibleInstalled = (QAccessible::installFactory(expanderAccessibleFactory), true);
    Q_UNUSED(accessibleInstalled);
    revealIcons();
    // Called directly because setExpanded(false) would return early, the state being false
    // already, and leave the arrow without its icon and description.
    d->show(false);
    d->label = QStringLiteral("untitled");
    d->form.m_label->setText(d->label);
    d->form.m_btnReveal->setAccessibleName(d->label);
    connect(d->form.m_btnReveal, &QPushButton::clicked, this, &Oxa_ExpanderWidget::toggleState);
    new LabelClicks(d->form.m_label, d->form.m_btnReveal);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

Oxa_ExpanderWidget::~Oxa_ExpanderWidget() = default;

bool Oxa_ExpanderWidget::expanded() const
{
    return d->expanded;
}

QString Oxa_ExpanderWidget::label() const
{
    return d->label;
}

namespace {
// The form's margins around the label: 31 to its left (arrow and gap), 4 to its right; 3 above and below.
constexpr int kLabelLeft = 31;
constexpr int kLabelRight = 4;
constexpr int kHeight = 30;
} // namespace

QSize Oxa_ExpanderWidget::sizeHint() const
{
    // A label text 100 pixels wide asks for 31 + 100 + 4 = 135 by 30.
    return QSize(kLabelLeft + d->form.m_label->sizeHint().width() + kLabelRight, kHeight);
}

QSize Oxa_ExpanderWidget::minimumSizeHint() const
{
    return QSize(kLabelLeft + d->form.m_label->minimumSizeHint().width() + kLabelRight, kHeight);
}

void Oxa_ExpanderWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QRect label = d->form.m_label->geometry();
    // At a width of 200 the label gets 165; below 35 qMax() holds it at 0 instead of a negative
    // width.
    label.setWidth(qMax(0, event->size().width() - kLabelLeft - kLabelRight));
    d->form.m_label->setGeometry(label);
}

void Oxa_ExpanderWidget::setExpanded(bool exp)
{
    if (exp == d->expanded)
        return;
    d->show(exp);
    d->announceState(this);
    Q_EMIT stateChanged(exp);
}

void Oxa_ExpanderWidget::setLabel(QString lbl)
{
    if (lbl == d->label)
        return;
    d->label = lbl;
    d->form.m_label->setText(lbl);
    // sizeHint() depends on the label's text, so a surrounding layout must be told to ask again.
    updateGeometry();
    d->form.m_btnReveal->setAccessibleName(lbl);
}

void Oxa_ExpanderWidget::toggleState(bool)
{
    const bool value = !d->expanded;
    d->show(value);
    d->announceState(this);
    Q_EMIT stateChanged(value);
}

} // namespace pelk::oxa::ui::base
