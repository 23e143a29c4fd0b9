#include "base/Oxa_ExpanderPanel.h"

#include "base/Oxa_ExpanderWidget.h"

#include <QFrame>
#include <QVBoxLayout>

namespace pelk::oxa::ui::base {

struct Oxa_ExpanderPanel::Impl
{
    Oxa_ExpanderWidget* header = nullptr;
    QWidget* content = nullptr;
    QFrame* frame = nullptr;
};

Oxa_ExpanderPanel::Oxa_ExpanderPanel(QFrame* frame, QWidget* content) : QObject(nullptr), d(std::make_unique<Impl>())
{
    d->frame = frame;
    d->content = content;
    content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    content->setParent(frame);
    content->hide();

    d->header = new Oxa_ExpanderWidget(frame);
    d->header->setMinimumHeight(30);
    d->header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* layout = new QVBoxLayout(frame);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->header);
    layout->addWidget(content);
    frame->setMaximumHeight(d->header->height());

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

void Oxa_ExpanderPanel::privateStateChanged(bool expanded)
{
    d->frame->setMaximumHeight(expanded ? d->content->maximumSize().height() : d->header->height());
}

} // namespace pelk::oxa::ui::base
