/*
 * Edits a private copy of a channel group and hands it back through getResult(). Impl holds that
 * copy, the form, the table model and the device lists behind the boxes. Row r of the table stands
 * for data.channels[r], so the slots that add, move or delete a channel change both. Channel edits
 * go into the copy at once, while name, note and the other plain settings stay in their widgets
 * until getResult() collects them. When the current row changes, selectChannel() refills the
 * detail boxes, and these in turn act on the current row.
 */
#include "dialog/Oxa_ChannelGroupDialog.h"

#include "com/pelk/automation/news/framework/channel/ChannelDeviceInfoProvider.h"
#include "dialog/Oxa_ChannelGroupDialogModel.h"
#include "dialog/Oxa_GPOTransportDialog.h"
#include "dialog/Oxa_GPONames_p.h"
#include "java/util/ArrayList.h"
#include "java/util/LinkedList.h"
#include "util/Oxa_JavaString.h"

#include "ui_ChannelGroupDialog.h"

#include <QCoreApplication>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>

#include <algorithm>

namespace pelk::oxa::ui::dialog {

namespace fw = com::pelk::automation::news::framework;
namespace ch = com::pelk::automation::news::framework::channel;
namespace dev = com::pelk::automation::framework::device;
using util::toQString;

namespace {

constexpr int F = xmog_default_flags;
// Used by the delay field's validator and by the clamp in getResult(), which have to agree.
constexpr int kMaxEjectDelay = 20000;
// The limit a QLineEdit starts with. showWhole() does not go below it, so a short text can still
// be lengthened.
constexpr int kLineEditDefaultMaxLength = 32767;

// A line edit cuts a longer text to its maximum length: the field would then hand back a changed text
// although nobody typed in it.
void showWhole(QLineEdit* edit, const QString& text)
{
    // The limit has to be raised before setText(), which would cut at the old one. A text of 40000
    // characters gets a limit of 40000; one of 10 characters keeps 32767.
    edit->setMaxLength(std::max(kLineEditDefaultMaxLength, static_cast<int>(text.size())));
    edit->setText(text);
}

// The texts of the type box, in box order; position i stands for typeOf(i).
QString typeText(int position)
{
    // The context string is part of the key under which Qt looks up the translation, so changing
    // it alone would lose the translated text.
    switch (position) {
    case 0:
        return QCoreApplication::translate("pelk::oxa::ui::dialog::Oxa_ChannelGroupDialog::Impl", "Standard");
    case 1:
        return QCoreApplication::translate("pelk::oxa::ui::dialog::Oxa_ChannelGroupDialog::Impl", "Browse");
    default:
        return QCoreApplication::translate("pelk::oxa::ui::dialog::Oxa_ChannelGroupDialog::Impl", "Hotswap");
    }
}

// Must keep the order of typeText(), since the position chosen in the type box is passed straight
// in. The default branch serves position 2; doSelectChannelType() lets only 0 to 2 through.
ch::ChannelType typeOf(int position)
{
    switch (position) {
    case 0:
        return ch::ChannelType::PLAYOUT();
    case 1:
        return ch::ChannelType::BROWSE();
    default:
        return ch::ChannelType::HOTSWAP();
    }
}

// Unlike a plain equality, two nulls do not match: an unset mirror must not pass for the same
// device as an unset preview.
bool sameId(const ch::IChannelDeviceInfo& a, const ch::IChannelDeviceInfo& b)
{
    return a != xmog_null && b != xmog_null && a.getID(nullptr, F).equals(b.getID(nullptr, F), nullptr, F);
}

dev::AutomationDeviceCategory categoryOf(const ch::IChannelDeviceInfo& device)
{
    return device.getDeviceLookupArgs(nullptr, F).getDeviceCategory(nullptr, F);
}

// "name : server(index)": what identifies a device in the Primary, Mirror and Preview boxes.
QString deviceDisplayName(const ch::IChannelDeviceInfo& device)
{
    // A device A on server S with index 2 reads "A : S(2)"; without a server name it reads "A :
    // (2)". The boxes are searched for this exact text, so filling and searching must both use
    // this function.
    const dev::AutomationDeviceName server = device.getDeviceLookupArgs(nullptr, F).getDeviceName(nullptr, F);
    return toQString(device.getName(nullptr, F)) + QStringLiteral(" : ")
           + (server == xmog_null ? QString() : toQString(server.toString(nullptr, F)))
           + QStringLiteral("(%1)").arg(device.getDeviceChannelIndex(nullptr, F));
}

} // namespace

// The dialog's state and the helpers that bring the widgets in line with it. The slots change data
// first and then call the helpers, which read data and the boxes.
struct Oxa_ChannelGroupDialog::Impl
{
    using ChannelEntry = ChannelGroupData::ChannelEntry;

    explicit Impl(const ChannelGroupData& d, Oxa_ChannelGroupDialog* o) : data(d), owner(o) {}

    // The edited copy. Its channels decide what the group contains; the table model only shows
    // texts for them.
    ChannelGroupData data;
    Ui::ChannelGroupDialog form;
    // The texts in the workstation list, held as a set to find duplicates quickly. Whatever adds,
    // removes or renames a list item has to update this too, as getResult() and accept() read the
    // set and not the widget.
    std::set<QString> listedAliases;
    Oxa_ChannelGroupDialog* owner;
    // Read once in initialise(), so device availability is worked out from the same list for as
    // long as the dialog lives.
    java::util::List allDevices;
    // The devices behind the Primary box in box order: position i is element i.
    java::util::LinkedList primaryChoices = java::util::LinkedList::create();
    // The devices behind the Mirror and Preview boxes. Position 0 there is "None", so position i
    // is element i - 1.
    java::util::LinkedList mirrorPreviewChoices = java::util::LinkedList::create();
    // The current workstation's text before an edit. The itemChanged signal delivers the item with
    // its new text only, so the old one has to be remembered here.
    QString editOriginalText;
    Oxa_ChannelGroupDialogModel model;

    int channelCount() const { return static_cast<int>(data.channels.size()); }

    // The channel row the tree view has current; -1 without one.
    int currentRow() const
    {
        const QModelIndex current = form.m_treeView->currentIndex();
        // Checking against the data as well as the index lets callers use any result from 0 up
        // directly as an index into data.channels.
        return current.isValid() && current.row() < channelCount() ? current.row() : -1;
    }

    void initialise();
    int collectAvailableDevices(java::util::List& list, int ignoredRow) const;
    void updateAddButton();
    void updateGpoGroup();
    void refreshMirrorPreviewCombos();
    void selectChannel(int row);
    void showMirrorAndPreview(const ChannelEntry& entry);
    void fillWorkstationList();
    void updateRemoveWorkstation();
    void setModelText(int row, int column, const QString& text)
    {
        model.setData(model.index(row, column), text, Qt::EditRole);
    }
};

// Creates the widgets and fills them from data. The steps build on each other: the devices must be
// read before updateAddButton() can look for free ones.
void Oxa_ChannelGroupDialog::Impl::initialise()
{
    form.setupUi(owner);
    form.m_treeView->setModel(&model);

    showWhole(form.m_nameEdit, data.getName());
    showWhole(form.m_notesEdit, data.getNote());
    form.m_autocueDisabled->setChecked(data.getAutocueDisabled());

    if (channelCount() > 0) {
        // The rows have to exist before setModelText() can address their cells.
        model.insertRows(0, channelCount());
        for (int i = 0; i < channelCount(); ++i) {
            const ChannelEntry& entry = data.channels[i];
            setModelText(i, Oxa_ChannelGroupDialogModel::NAME, toQString(entry.channelDevice.getName(nullptr, F)));
            setModelText(i, Oxa_ChannelGroupDialogModel::TYPE, toQString(entry.type.toString(nullptr, F)));
            setModelText(i, Oxa_ChannelGroupDialogModel::RIPPLE_GROUP, entry.rippleGroup);
        }
    }

    allDevices = ch::ChannelDeviceInfoProvider::getAllChannels(nullptr, F);
    // The details stay disabled until selectChannel() has a channel to show in them.
    form.m_channelDetails->setEnabled(false);

    for (int i = 0; i < 3; ++i)
        form.m_channelTypeCombo->addItem(typeText(i));

    const QStringList names = gpoNames(GPOSelection::GroupOutputs);
    fillGPOCombo(form.m_playGPOCombo, names, data.getPlayGPO());
    fillGPOCombo(form.m_ejectGPOCombo, names, data.getEjectGPO());

    // The dialog is the validator's parent and deletes it.
    form.m_ejectGPODelayEdit->setValidator(new QIntValidator(0, kMaxEjectDelay, owner));
    form.m_ejectGPODelayEdit->setText(QString::number(data.getEjectGPODelay()));

    updateAddButton();
    updateGpoGroup();

    form.m_lockBySpecificWS->setChecked(data.getRestricWS());
    fillWorkstationList();
    updateRemoveWorkstation();
}

// Fills list with the devices that no channel uses as primary, mirror or preview, leaving
// ignoredRow out of account (-1 ignores none). Returns the position at which a new channel should
// pick its device: the first free one after the last channel's primary, or 0 if there is none.
int Oxa_ChannelGroupDialog::Impl::collectAvailableDevices(java::util::List& list, int ignoredRow) const
{
    list.clear(nullptr, F);
    int mark = 0;
    const int last = channelCount() - 1;
    for (auto it = allDevices.iterator(nullptr, F); it.hasNext(nullptr, F);) {
        const ch::IChannelDeviceInfo device = ch::IChannelDeviceInfo::dyna_cast(it.next(nullptr, F));
        if (device == xmog_null)
            continue;
        bool inUse = false;
        for (int r = 0; r <= last; ++r) {
            // The ignored row's own devices count as free, so the channel being edited can keep
            // them or exchange them among its boxes.
            if (r == ignoredRow)
                continue;
            const ChannelEntry& entry = data.channels[r];
            if (sameId(entry.channelDevice, device)) {
                inUse = true;
                // The list's size at this moment is the position the next free device will take.
                // With devices A, B, C, D and a last channel on B, the list holds only A, so mark
                // is 1 and ends up pointing at C in A, C, D.
                if (r == last)
                    mark = list.size(nullptr, F);
            } else if (sameId(entry.mirrorDevice, device) || sameId(entry.previewDevice, device)) {
                inUse = true;
            }
        }
        if (!inUse)
            list.add(device, nullptr, F);
    }
    // If the last channel has D, the final device, mark is 3 while A, B, C make a size of 3:
    // nothing follows, and the choice wraps to 0. An empty list gives 0 too, so callers must check
    // the size before using the position.
    return mark < list.size(nullptr, F) ? mark : 0;
}

// Adding needs a free primary device, so the button follows the free list. Mirror and preview
// devices count as used, which is why the slots that change them call this.
void Oxa_ChannelGroupDialog::Impl::updateAddButton()
{
    java::util::List free = java::util::LinkedList::create();
    collectAvailableDevices(free, -1);
    form.m_addButton->setEnabled(!free.isEmpty(nullptr, F));
}

// The group's GPO fields are open only if there is at least one channel and every channel's
// primary device is of category CG. A single other device closes them, hence the early return.
void Oxa_ChannelGroupDialog::Impl::updateGpoGroup()
{
    form.m_gpo->setEnabled(false);
    if (channelCount() == 0)
        return;
    const dev::AutomationDeviceCategory cg = dev::AutomationDeviceCategory::CG();
    for (const ChannelEntry& entry : data.channels) {
        if (!categoryOf(entry.channelDevice).isSameObject(cg))
            return;
    }
    form.m_gpo->setEnabled(true);
}

// Rebuilds the Mirror and Preview boxes from the type box, the Primary box and primaryChoices, so
// those three must be up to date before the call. Both boxes end on "None" or empty;
// showMirrorAndPreview() then puts the entry's devices back.
void Oxa_ChannelGroupDialog::Impl::refreshMirrorPreviewCombos()
{
    form.m_mirrorCombo->clear();
    form.m_previewCombo->clear();
    form.m_mirrorCombo->setEnabled(false);
    form.m_previewCombo->setEnabled(false);
    // Only position 0, the standard type, has a mirror and a preview. With a single primary choice
    // nothing is left to offer, as that one is the primary itself.
    if (form.m_channelTypeCombo->currentIndex() >= 1 || primaryChoices.size(nullptr, F) <= 1)
        return;
    mirrorPreviewChoices.clear(nullptr, F);
    const int selected = form.m_primaryCombo->currentIndex();
    const QString none = QCoreApplication::translate("pelk::oxa::ui::dialog::Oxa_ChannelGroupDialog::Impl", "None");
    form.m_mirrorCombo->addItem(none);
    form.m_previewCombo->addItem(none);
    const int count = primaryChoices.size(nullptr, F);
    for (int i = 0; i < count; ++i) {
        // The primary cannot be its own mirror or preview. With choices A, B, C and B selected,
        // the boxes read None, A, C, and position 2 leads to element 1, which is C.
        if (i == selected)
            continue;
        const ch::IChannelDeviceInfo device = ch::IChannelDeviceInfo::dyna_cast(primaryChoices.get(i, nullptr, F));
        mirrorPreviewChoices.add(device, nullptr, F);
        const QString text = deviceDisplayName(device);
        form.m_mirrorCombo->addItem(text);
        form.m_previewCombo->addItem(text);
    }
    form.m_mirrorCombo->setEnabled(true);
    form.m_previewCombo->setEnabled(true);
}

// Sets the boxes to the entry's devices by display name. An unset device, or one the box does not
// offer, leaves its box as refreshMirrorPreviewCombos() left it.
void Oxa_ChannelGroupDialog::Impl::showMirrorAndPreview(const ChannelEntry& entry)
{
    const auto place = [](QComboBox* combo, const ch::IChannelDeviceInfo& device) {
        if (device == xmog_null)
            return;
        const int position = combo->findText(deviceDisplayName(device), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (position >= 0)
            combo->setCurrentIndex(position);
    };
    place(form.m_mirrorCombo, entry.mirrorDevice);
    place(form.m_previewCombo, entry.previewDevice);
}

// Shows a channel's details and sets the buttons to suit its row. Rows outside the data are
// ignored, including the -1 that arrives when the view loses its current row, so doDelete() has to
// disable the details itself.
void Oxa_ChannelGroupDialog::Impl::selectChannel(int row)
{
    if (row < 0 || row >= channelCount())
        return;
    const int n = channelCount();
    // With three channels, row 0 can only go down, row 1 both ways and row 2 only up; a single
    // channel cannot move at all.
    form.m_upButton->setEnabled(!(row == 0 || n < 2));
    form.m_downButton->setEnabled(!(row == n - 1 || n < 2));
    form.m_deleteButton->setEnabled(true);
    form.m_channelDetails->setEnabled(true);

    const ChannelEntry& entry = data.channels[row];
    const int value = entry.type == xmog_null ? -1 : entry.type.getValue(nullptr, F);
    if (value == ch::ChannelType::PLAYOUT_VALUE)
        form.m_channelTypeCombo->setCurrentIndex(0);
    else if (value == ch::ChannelType::BROWSE_VALUE)
        form.m_channelTypeCombo->setCurrentIndex(1);
    else if (value == ch::ChannelType::HOTSWAP_VALUE)
        form.m_channelTypeCombo->setCurrentIndex(2);

    form.m_primaryCombo->clear();
    // Passing the row as the ignored one keeps its own primary, mirror and preview among the
    // choices; otherwise the lookup below would not find the present primary.
    collectAvailableDevices(primaryChoices, row);
    const int count = primaryChoices.size(nullptr, F);
    for (int i = 0; i < count; ++i)
        form.m_primaryCombo->addItem(
            deviceDisplayName(ch::IChannelDeviceInfo::dyna_cast(primaryChoices.get(i, nullptr, F))));
    const int primary =
        form.m_primaryCombo->findText(deviceDisplayName(entry.channelDevice), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (primary >= 0)
        form.m_primaryCombo->setCurrentIndex(primary);

    // Needs the type and the primary set above, and must itself run before showMirrorAndPreview(),
    // which searches the boxes filled here.
    refreshMirrorPreviewCombos();
    // Transport GPOs can be set up only for a channel whose primary device is of category VIDEO.
    form.m_GPOButton->setEnabled(categoryOf(entry.channelDevice).isSameObject(dev::AutomationDeviceCategory::VIDEO()));
    showMirrorAndPreview(entry);
    showWhole(form.m_rippleGroupEdit, entry.rippleGroup);
}

// Rebuilds the list and listedAliases together from data. As data holds the aliases in a set, the
// items come out sorted and without duplicates.
void Oxa_ChannelGroupDialog::Impl::fillWorkstationList()
{
    form.m_workstationList->clear();
    listedAliases.clear();
    for (const QString& alias : data.workstationAliases) {
        auto* item = new QListWidgetItem(alias);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
        form.m_workstationList->addItem(item);
        listedAliases.insert(alias);
    }
}

void Oxa_ChannelGroupDialog::Impl::updateRemoveWorkstation()
{
    form.m_removeWorkstation->setEnabled(form.m_workstationList->currentRow() >= 0);
}

// Starts from a default-constructed copy, which already carries a newly generated identifier.
Oxa_ChannelGroupDialog::Oxa_ChannelGroupDialog(QWidget* parent)
    : Oxa_ChannelGroupDialog(ChannelGroupData(), parent)
{
}

Oxa_ChannelGroupDialog::Oxa_ChannelGroupDialog(const ChannelGroupData& data, QWidget* parent)
    : QDialog(parent, Qt::WindowFlags()), d(std::make_unique<Impl>(data, this))
{
    // Has to come before the connections: it creates the widgets and gives the tree view its
    // model, and with it the selection model that is connected below.
    d->initialise();

    const Ui::ChannelGroupDialog& f = d->form;
    connect(f.m_upButton, &QPushButton::clicked, this, &Oxa_ChannelGroupDialog::doUp);
    connect(f.m_downButton, &QPushButton::clicked, this, &Oxa_ChannelGroupDialog::doDown);
    connect(f.m_addButton, &QPushButton::clicked, this, &Oxa_ChannelGroupDialog::doAdd);
    connect(f.m_deleteButton, &QPushButton::clicked, this, &Oxa_ChannelGroupDialog::doDelete);
    connect(f.m_treeView, &QTreeView::clicked, this, &Oxa_ChannelGroupDialog::doSelectChannel);
    // The buttons act on the current row, which the keyboard moves too: the details follow it.
    connect(f.m_treeView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { d->selectChannel(current.row()); });
    // QComboBox emits activated only when the user chooses an item, so the helpers can refill and
    // set the boxes without these slots writing back into the data.
    connect(f.m_channelTypeCombo, &QComboBox::activated, this, &Oxa_ChannelGroupDialog::doSelectChannelType);
    connect(f.m_primaryCombo, &QComboBox::activated, this, &Oxa_ChannelGroupDialog::doSelectPrimary);
    connect(f.m_mirrorCombo, &QComboBox::activated, this, &Oxa_ChannelGroupDialog::doSelectMirror);
    connect(f.m_previewCombo, &QComboBox::activated, this, &Oxa_ChannelGroupDialog::doSelectPreview);
    connect(f.m_rippleGroupEdit, &QLineEdit::editingFinished, this, &Oxa_ChannelGroupDialog::editedRippleGroup);
    connect(f.m_GPOButton, &QPushButton::clicked, this, &Oxa_ChannelGroupDialog::doGPOSettings);
    connect(f.m_addWorkstation, &QPushButton::clicked, this, &Oxa_ChannelGroupDialog::handleAddWorkstation);
    connect(f.m_removeWorkstation, &QPushButton::clicked, this, &Oxa_ChannelGroupDialog::handleRemoveWorkstation);
    connect(f.m_workstationList, &QListWidget::currentRowChanged, this, &Oxa_ChannelGroupDialog::handleWSListClick);
    connect(f.m_workstationList, &QListWidget::itemChanged, this, &Oxa_ChannelGroupDialog::handleWSEdit);
    // Leads to the validating accept() below, which leaves the dialog open when it refuses.
    connect(f.m_okButton, &QPushButton::clicked, this, &Oxa_ChannelGroupDialog::accept);
    connect(f.m_cancelButton, &QPushButton::clicked, this, &Oxa_ChannelGroupDialog::reject);
}

// Defaulted here because the unique_ptr needs the complete Impl to delete it.
Oxa_ChannelGroupDialog::~Oxa_ChannelGroupDialog() = default;

// Collects the fields that stay in their widgets until now and returns the copy; the channels in
// it are already up to date. It does not validate the name or the aliases, which accept() does.
Oxa_ChannelGroupDialog::ChannelGroupData Oxa_ChannelGroupDialog::getResult()
{
    const Ui::ChannelGroupDialog& f = d->form;
    d->data.setName(f.m_nameEdit->text());
    d->data.setNote(f.m_notesEdit->text());
    d->data.setAutocueDisabled(f.m_autocueDisabled->isChecked());
    d->data.setPlayGPO(f.m_playGPOCombo->currentText());
    d->data.setEjectGPO(f.m_ejectGPOCombo->currentText());
    // The validator lets a number past the limit stand while it is typed; the framework never gets one.
    bool ok = false;
    const int delay = f.m_ejectGPODelayEdit->text().toInt(&ok);
    // An input of 25000 becomes 20000. Text that is no int, such as an empty field or a number too
    // large for one, gives 0.
    d->data.setEjectGPODelay(ok ? std::clamp(delay, 0, kMaxEjectDelay) : 0);
    d->data.setRestricWS(f.m_lockBySpecificWS->isChecked());
    d->data.workstationAliases = d->listedAliases;
    return d->data;
}

// Closes the dialog only with a name and, if locking is restricted to certain workstations, at
// least one alias. On refusal the focus moves to the widget that can mend the input.
void Oxa_ChannelGroupDialog::accept()
{
    if (d->form.m_nameEdit->text().isEmpty()) {
        QMessageBox::warning(this, tr("Validation failed"), tr("Please provide a name for the channel group."),
                             QMessageBox::Ok);
        d->form.m_nameEdit->setFocus();
        return;
    }
    if (d->form.m_lockBySpecificWS->isChecked() && d->listedAliases.empty()) {
        QMessageBox::warning(this, tr("Validation failed"),
                             tr("You must identify at least one workstation with Lock/Unlock privileges. Please "
                                "enter a workstation alias or disable this setting."),
                             QMessageBox::Ok);
        d->form.m_addWorkstation->setFocus();
        return;
    }
    QDialog::accept();
}

// Moves the current channel one place up, in the data and in the table alike, and keeps it
// current.
void Oxa_ChannelGroupDialog::doUp()
{
    const int r = d->currentRow();
    if (r < 1)
        return;
    // The data are swapped before the current row changes, because that change runs
    // selectChannel(), which reads the entry at the new row.
    d->data.channels.swapItemsAt(r, r - 1);
    d->model.swapRows(r, r - 1);
    d->form.m_treeView->setCurrentIndex(d->model.index(r - 1, 0));
    if (r == 1)
        d->form.m_upButton->setEnabled(false);
    d->form.m_downButton->setEnabled(true);
}

void Oxa_ChannelGroupDialog::doDown()
{
    const int r = d->currentRow();
    const int n = d->channelCount();
    // Both no current row (-1) and the last row end here, so r + 1 is a valid index below.
    if (r < 0 || r >= n - 1)
        return;
    d->data.channels.swapItemsAt(r, r + 1);
    d->model.swapRows(r, r + 1);
    d->form.m_treeView->setCurrentIndex(d->model.index(r + 1, 0));
    // From row n - 2 the channel has just reached the last place; with three channels that is a
    // move from row 1 to row 2.
    if (r == n - 2)
        d->form.m_downButton->setEnabled(false);
    d->form.m_upButton->setEnabled(true);
}

// Appends a standard channel on the next free device, makes it current and opens the Primary box
// so that another device can be chosen at once.
void Oxa_ChannelGroupDialog::doAdd()
{
    java::util::List free = java::util::LinkedList::create();
    // With -1 no row is ignored: a device used by any channel is not offered. The position is a
    // valid index once the list is known not to be empty.
    const int position = d->collectAvailableDevices(free, -1);
    const int freeCount = free.size(nullptr, F);
    if (freeCount == 0)
        return;
    Impl::ChannelEntry entry;
    entry.type = ch::ChannelType::PLAYOUT();
    entry.channelDevice = ch::IChannelDeviceInfo::dyna_cast(free.get(position, nullptr, F));
    // The entry goes into the data before the table gets its row, since selectChannel() ignores
    // rows the data do not have yet.
    d->data.channels.append(entry);
    d->updateGpoGroup();

    const int row = d->channelCount() - 1;
    d->model.insertRows(row, 1);
    d->setModelText(row, Oxa_ChannelGroupDialogModel::NAME, toQString(entry.channelDevice.getName(nullptr, F)));
    d->setModelText(row, Oxa_ChannelGroupDialogModel::TYPE, typeText(0));
    d->form.m_treeView->setCurrentIndex(d->model.index(row, 0));
    d->selectChannel(row);
    // The count was taken before the new channel took its device, so 1 means that none is left.
    if (freeCount == 1)
        d->form.m_addButton->setEnabled(false);
    d->form.m_primaryCombo->showPopup();
}

// Removes the current channel and returns the dialog to the state without a selected channel. The
// devices it used become free for other channels.
void Oxa_ChannelGroupDialog::doDelete()
{
    const int r = d->currentRow();
    if (r < 0)
        return;
    // No current row after a deletion, as the disabled details say; the view would otherwise move it
    // to a neighbour while the row is still in the model but no longer in the data.
    d->form.m_treeView->setCurrentIndex(QModelIndex());
    d->data.channels.removeAt(r);
    d->model.removeRow(r);
    // selectChannel() does nothing without a row, so the buttons and details are switched off by
    // hand.
    d->form.m_upButton->setEnabled(false);
    d->form.m_downButton->setEnabled(false);
    d->form.m_deleteButton->setEnabled(false);
    d->form.m_channelDetails->setEnabled(false);
    d->form.m_primaryCombo->clear();
    d->form.m_mirrorCombo->clear();
    d->form.m_previewCombo->clear();
    d->form.m_addButton->setEnabled(true);
    d->updateGpoGroup();
}

// Also serves a click on the row that is already current, for which currentRowChanged is not
// emitted.
void Oxa_ChannelGroupDialog::doSelectChannel(QModelIndex index)
{
    d->selectChannel(index.row());
}

// Stores the chosen type in the current channel, then updates the table and the boxes that depend
// on the type.
void Oxa_ChannelGroupDialog::doSelectChannelType(int index)
{
    const int r = d->currentRow();
    if (index < 0 || index > 2 || r < 0)
        return;
    Impl::ChannelEntry& entry = d->data.channels[r];
    entry.type = typeOf(index);
    // Only the standard type has a mirror and a preview; keeping them would hold their devices in
    // use although the boxes are disabled.
    if (index != 0) {
        entry.mirrorDevice = ch::IChannelDeviceInfo();
        entry.previewDevice = ch::IChannelDeviceInfo();
    }
    d->setModelText(r, Oxa_ChannelGroupDialogModel::TYPE, toQString(entry.type.toString(nullptr, F)));
    d->refreshMirrorPreviewCombos();
    // Standard again keeps the devices: the boxes show them rather than "None".
    d->showMirrorAndPreview(entry);
}

// Makes the chosen device the current channel's primary. The box position is used directly as an
// index into primaryChoices, which selectChannel() filled in the same order.
void Oxa_ChannelGroupDialog::doSelectPrimary(int index)
{
    const int r = d->currentRow();
    if (index < 0 || r < 0 || index >= d->primaryChoices.size(nullptr, F))
        return;
    const ch::IChannelDeviceInfo device = ch::IChannelDeviceInfo::dyna_cast(d->primaryChoices.get(index, nullptr, F));
    Impl::ChannelEntry& entry = d->data.channels[r];
    entry.channelDevice = device;
    d->setModelText(r, Oxa_ChannelGroupDialogModel::NAME, toQString(device.getName(nullptr, F)));
    // The choices include the channel's own mirror and preview. One that is picked as primary
    // gives up its former role, so that a device is not used twice in one channel.
    if (sameId(entry.mirrorDevice, device))
        entry.mirrorDevice = ch::IChannelDeviceInfo();
    if (sameId(entry.previewDevice, device))
        entry.previewDevice = ch::IChannelDeviceInfo();
    // The list of possible mirrors and previews leaves out the primary, so it has to be rebuilt
    // for the new one before the remaining devices are shown again.
    d->refreshMirrorPreviewCombos();
    d->updateGpoGroup();
    d->form.m_GPOButton->setEnabled(categoryOf(device).isSameObject(dev::AutomationDeviceCategory::VIDEO()));
    d->showMirrorAndPreview(entry);
}

// Stores the chosen mirror; position 0 is "None" and clears it. The size itself is a valid
// position because of that extra item: two devices make positions 0 to 2.
void Oxa_ChannelGroupDialog::doSelectMirror(int index)
{
    const int r = d->currentRow();
    if (index < 0 || r < 0 || index > d->mirrorPreviewChoices.size(nullptr, F))
        return;
    Impl::ChannelEntry& entry = d->data.channels[r];
    if (index == 0) {
        entry.mirrorDevice = ch::IChannelDeviceInfo();
    } else {
        entry.mirrorDevice = ch::IChannelDeviceInfo::dyna_cast(d->mirrorPreviewChoices.get(index - 1, nullptr, F));
        // One device cannot be mirror and preview at once. The newer choice wins, and the Preview
        // box goes back to "None" to match the data.
        if (sameId(entry.previewDevice, entry.mirrorDevice)) {
            entry.previewDevice = ch::IChannelDeviceInfo();
            d->form.m_previewCombo->setCurrentIndex(0);
        }
    }
    // A mirror counts as used, so this choice may take the last free device or release one.
    d->updateAddButton();
}

// The counterpart of doSelectMirror() with the roles exchanged: here the new preview takes the
// device from the mirror.
void Oxa_ChannelGroupDialog::doSelectPreview(int index)
{
    const int r = d->currentRow();
    if (index < 0 || r < 0 || index > d->mirrorPreviewChoices.size(nullptr, F))
        return;
    Impl::ChannelEntry& entry = d->data.channels[r];
    if (index == 0) {
        entry.previewDevice = ch::IChannelDeviceInfo();
    } else {
        entry.previewDevice = ch::IChannelDeviceInfo::dyna_cast(d->mirrorPreviewChoices.get(index - 1, nullptr, F));
        if (sameId(entry.mirrorDevice, entry.previewDevice)) {
            entry.mirrorDevice = ch::IChannelDeviceInfo();
            d->form.m_mirrorCombo->setCurrentIndex(0);
        }
    }
    d->updateAddButton();
}

// Runs when editing ends, on Return or loss of focus, and copies the text to the current channel
// and its table cell.
void Oxa_ChannelGroupDialog::editedRippleGroup()
{
    const int r = d->currentRow();
    if (r < 0)
        return;
    d->data.channels[r].rippleGroup = d->form.m_rippleGroupEdit->text();
    d->setModelText(r, Oxa_ChannelGroupDialogModel::RIPPLE_GROUP, d->data.channels[r].rippleGroup);
}

// Edits the current channel's three GPO texts in a dialog of their own; they are written back only
// if it is accepted.
void Oxa_ChannelGroupDialog::doGPOSettings()
{
    const int r = d->currentRow();
    if (r < 0)
        return;
    Impl::ChannelEntry& entry = d->data.channels[r];
    Oxa_GPOTransportDialog dialog({entry.gpoCued, entry.gpoPlaying, entry.gpoRemote}, nullptr);
    dialog.setWindowTitle(QCoreApplication::translate("pelk::oxa::ui::dialog::Oxa_ChannelGroupDialog::Impl", "Setup GPO"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Oxa_GPOTransportDialog::GPOTransportData result = dialog.getResult();
    // The dialog ran a nested event loop: the channel may be gone.
    if (r >= d->channelCount())
        return;
    // The entry is looked up anew because the list may have changed while the dialog ran, which
    // would leave the earlier reference dangling.
    Impl::ChannelEntry& edited = d->data.channels[r];
    edited.gpoCued = result.gpoCued;
    edited.gpoPlaying = result.gpoPlaying;
    edited.gpoRemote = result.gpoRemote;
}

// Adds an alias under the first unused name. If "Workstation" and "Workstation 1" are listed, the
// loop tries both and stops at "Workstation 2".
void Oxa_ChannelGroupDialog::handleAddWorkstation()
{
    QString name = QCoreApplication::translate("pelk::oxa::ui::dialog::Oxa_ChannelGroupDialog::Impl", "Workstation");
    for (int n = 1; d->listedAliases.count(name) != 0; ++n)
        name = QCoreApplication::translate("pelk::oxa::ui::dialog::Oxa_ChannelGroupDialog::Impl", "Workstation %1").arg(n);
    d->listedAliases.insert(name);
    auto* item = new QListWidgetItem(name);
    // The flags are set before the item joins the list, so this does not emit itemChanged.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    d->form.m_workstationList->addItem(item);
    d->updateRemoveWorkstation();
}

void Oxa_ChannelGroupDialog::handleRemoveWorkstation()
{
    QListWidget* list = d->form.m_workstationList;
    // The button is disabled without a current row; a queued click must still not take a row that is not there.
    const int row = list->currentRow();
    if (row < 0) {
        d->updateRemoveWorkstation();
        return;
    }
    // takeItem() hands the item over to the caller, so the unique_ptr deletes it at the end of the
    // method.
    std::unique_ptr<QListWidgetItem> item(list->takeItem(row));
    if (item)
        d->listedAliases.erase(item->text());
    d->updateRemoveWorkstation();
}

// Remembers the text of the new current item, the starting point for handleWSEdit(). Without a
// current item the old text is kept.
void Oxa_ChannelGroupDialog::handleWSListClick(int idx)
{
    d->updateRemoveWorkstation();
    if (idx >= 0 && d->form.m_workstationList->currentItem())
        d->editOriginalText = d->form.m_workstationList->currentItem()->text();
}

// Keeps the aliases unique when an item is renamed. It relies on handleWSListClick() having stored
// the text the item had before.
void Oxa_ChannelGroupDialog::handleWSEdit(QListWidgetItem* item)
{
    if (!item)
        return;
    const QString text = item->text();
    // Also ends the second call that setText() below causes, since the text is then the original
    // again.
    if (text == d->editOriginalText)
        return;
    if (d->listedAliases.count(text) != 0) {
        // With A and B listed, renaming B to A puts B back, and listedAliases stays as it was.
        item->setText(d->editOriginalText);
        return;
    }
    d->listedAliases.erase(d->editOriginalText);
    d->listedAliases.insert(text);
    // The renamed item stays current, so no row change would refresh the remembered text before a
    // second edit.
    d->editOriginalText = text;
}

} // namespace pelk::oxa::ui::dialog
