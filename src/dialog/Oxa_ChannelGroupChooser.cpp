/*
 * Shows a list of channel groups in a dialog and keeps what was selected at the moment of
 * acceptance. The constructor fills the model from the framework's provider, and the set and
 * remove calls pass straight on to that model, which the view displays. Only accept() copies the
 * view's selection into the stored list, and both getters read that list, not the live selection.
 */
#include "dialog/Oxa_ChannelGroupChooser.h"

#include "com/pelk/automation/news/framework/channel/ChannelGroupProvider.h"
#include "dialog/Oxa_ChannelGroupChooserItemView.h"
#include "dialog/Oxa_ChannelGroupChooserModel.h"
#include "java/util/ArrayList.h"

#include "ui_ChannelGroupChooser.h"

#include <QPointer>
#include <QVBoxLayout>

namespace pelk::oxa::ui::dialog {

namespace ch = com::pelk::automation::news::framework::channel;

namespace {
constexpr int F = xmog_default_flags;
}

struct Oxa_ChannelGroupChooser::Impl
{
    Ui::ChannelGroupChooser form;
    // Becomes null by itself if the view is deleted first, which is why the destructor tests it.
    QPointer<Oxa_ChannelGroupChooserItemView> view;
    Oxa_ChannelGroupChooserModel model;
    // Starts as an empty list, not a null handle, so the getters work before OK was ever pressed.
    java::util::List selectedGroups = java::util::ArrayList::create();
};

Oxa_ChannelGroupChooser::Oxa_ChannelGroupChooser(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), d(std::make_unique<Impl>())
{
    d->model.setChannelGroups(ch::ChannelGroupProvider::getAllChannelGroups(nullptr, F));
    d->form.setupUi(this);
    d->view = new Oxa_ChannelGroupChooserItemView(this);
    auto* layout = new QVBoxLayout(d->form.m_pFrameForTreeView);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the view to the layout reparents it from the dialog to the frame; it is still deleted
    // with the dialog's widget tree.
    layout->addWidget(d->view);
    d->view->setModel(&d->model);
    connect(d->form.okButton, &QPushButton::clicked, this, &Oxa_ChannelGroupChooser::accept);
    // Cancelling leaves the stored choice alone: a dialog accepted earlier and then cancelled
    // still returns the earlier choice.
    connect(d->form.cancelButton, &QPushButton::clicked, this, &Oxa_ChannelGroupChooser::reject);
}

Oxa_ChannelGroupChooser::~Oxa_ChannelGroupChooser()
{
    // The view goes with the dialog's children, after Impl's model: let it forget the model first.
    if (d->view)
        d->view->setModel(static_cast<Oxa_ChannelGroupChooserModel*>(nullptr));
}

void Oxa_ChannelGroupChooser::setAcceptButtonText(const QString& text, const QString& toolTip)
{
    d->form.okButton->setText(text);
    d->form.okButton->setToolTip(toolTip);
}

void Oxa_ChannelGroupChooser::setChannelGroups(const java::util::List& list)
{
    d->model.setChannelGroups(list);
}

void Oxa_ChannelGroupChooser::removeChannelGroups(const java::util::List& list)
{
    d->model.removeChannelGroups(list);
}

void Oxa_ChannelGroupChooser::removeChannelGroupsByID(const java::util::List& ids)
{
    d->model.removeChannelGroupsByID(ids);
}

void Oxa_ChannelGroupChooser::setSelectionMode(QAbstractItemView::SelectionMode mode)
{
    d->view->setSelectionMode(mode);
}

java::util::List Oxa_ChannelGroupChooser::getSelectedChannelGroups() const
{
    return d->selectedGroups;
}

java::util::List Oxa_ChannelGroupChooser::getSelectedChannelGroupIDs() const
{
    java::util::ArrayList ids = java::util::ArrayList::create();
    for (auto it = d->selectedGroups.iterator(nullptr, F); it.hasNext(nullptr, F);) {
        const ch::IChannelGroup group = ch::IChannelGroup::dyna_cast(it.next(nullptr, F));
        // An entry that is not a channel group is skipped, so three entries with one such give two
        // identifiers.
        if (group != xmog_null)
            ids.add(group.getID(nullptr, F), nullptr, F);
    }
    return ids;
}

void Oxa_ChannelGroupChooser::accept()
{
    // Stored before the base call, which emits accepted() and finished(): slots connected to those
    // already read the new choice.
    d->selectedGroups = d->view->getSelectedChannelGroups();
    QDialog::accept();
}

} // namespace pelk::oxa::ui::dialog
