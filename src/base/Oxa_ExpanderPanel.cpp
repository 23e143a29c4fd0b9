#include "base/Oxa_ExpanderPanel.h"

#include "base/Oxa_ExpanderWidget.h"

#include <QFrame>
#include <QVBoxLayout>

#include <stdexcept>

namespace pelk::oxa::ui::base {

struct Oxa_ExpanderPanel::Impl
{
    Oxa_ExpanderWidget* header = nullptr;
    QWidget* content = nullptr;
    QFrame* frame = nullptr;
};

namespace {

// The frame's own vertical box, or null when it has no layout. A frame laid out in Designer keeps its
// layout (and the content's place in it); any other kind of layout cannot take a header above the content.
QBoxLayout* verticalLayoutOf(const QFrame* frame)
{
    QLayout* layout = frame->layout();
    if (!layout)
        return nullptr;
    auto* box = qobject_cast<QBoxLayout*>(layout);
    if (!box || box->direction() != QBoxLayout::TopToBottom) {
        throw std::invalid_argument(
            QStringLiteral("Oxa_ExpanderPanel: frame \"%1\" has a %2; lay it out vertically (top to bottom) or give it no layout")
                .arg(frame->objectName(), QString::fromLatin1(layout->metaObject()->className()))
                .toStdString());
    }
    return box;
}

} // namespace

Oxa_ExpanderPanel::Oxa_ExpanderPanel(QFrame* frame, QWidget* content) : QObject(nullptr), d(std::make_unique<Impl>())
{
    if (!frame || !content)
        throw std::invalid_argument("Oxa_ExpanderPanel needs a frame and a content widget");
    QBoxLayout* existing = verticalLayoutOf(frame); // checked before anything changes

    d->frame = frame;
    d->content = content;
    content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    content->setParent(frame);
    content->hide();

    d->header = new Oxa_ExpanderWidget(frame);
    d->header->setMinimumHeight(30);
    d->header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    if (existing) {
        existing->insertWidget(0, d->header);
        if (existing->indexOf(content) < 0)
            existing->addWidget(content);
    } else {
        auto* layout = new QVBoxLayout(frame);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(d->header);
        layout->addWidget(content);
    }
    frame->setMaximumHeight(collapsedHeight());

    // The content shows or hides before the frame's height limit changes.
    connect(d->header, &Oxa_ExpanderWidget::stateChanged, content, &QWidget::setVisible);
    connect(d->header, &Oxa_ExpanderWidget::stateChanged, this, &Oxa_ExpanderPanel::privateStateChanged);
}

Oxa_ExpanderPanel::~Oxa_ExpanderPanel() = default;

bool Oxa_ExpanderPanel::expanded() const
{
    return d->header->expanded();
}

QString Oxa_ExpanderPanel::label() const
{
    return d->header->label();
}

Oxa_ExpanderWidget* Oxa_ExpanderPanel::header() const
{
    return d->header;
}

void Oxa_ExpanderPanel::setExpanded(bool exp)
{
    d->header->setExpanded(exp);
}

void Oxa_ExpanderPanel::setLabel(QString lbl)
{
    d->header->setLabel(lbl);
}

int Oxa_ExpanderPanel::collapsedHeight() const
{
    // A layout of the frame's own keeps its margins; the header alone must still fit between them.
    const QMargins margins = d->frame->layout()->contentsMargins();
    return d->header->height() + margins.top() + margins.bottom();
}

void Oxa_ExpanderPanel::privateStateChanged(bool expanded)
{
    d->frame->setMaximumHeight(expanded ? d->content->maximumSize().height() : collapsedHeight());
}

} // namespace pelk::oxa::ui::base
