/*
 * Lists the station's channel groups and lets the operator create, edit, delete them or copy
 * settings between them. Each of these actions works on the current row (except New), passes
 * authorise before anything is written, and writes straight to the station's group objects. It
 * then announces the change through the event dispatcher, whose signal is connected to reload, so
 * the list is refreshed the same way for changes made here or elsewhere. A refused write becomes a
 * warning through reportFailure. The two preview methods open the same dialogs without
 * authorisation and save nothing.
 */
#include "ChannelGroupsWindow.h"

#include "WindowPlacement.h"
#include "WorkstationActions.h"

#include "Station.h"

#include "action/Oxa_ActionStore.h"
#include "dialog/Oxa_AdminDialog.h"
#include "dialog/Oxa_ChannelGroupChooser.h"
#include "dialog/Oxa_ChannelGroupItemModel.h"
#include "dispatch/Oxa_ChannelGroupEventDispatcher.h"
#include "java/util/ArrayList.h"
#include "message/Oxa_Alerter.h"
#include "util/Oxa_JavaString.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace pelk::oxa::ui;
namespace fw = com::pelk::automation::news::framework;
namespace ch = com::pelk::automation::news::framework::channel;

namespace {
constexpr int F = xmog_default_flags;

QString nameOf(const ch::IChannelGroup& group)
{
    return util::toQString(group.getName(nullptr, F));
}
} // namespace

// The model is held by value, so it is destroyed with Impl, before the QWidget base deletes the
// view that shows it.
struct ChannelGroupsWindow::Impl
{
    explicit Impl(Station& s) : station(s) {}

    Station& station;
    QTreeView* view = nullptr;
    dialog::Oxa_ChannelGroupItemModel model;
    QPushButton* newButton = nullptr;
    QPushButton* editButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* copyButton = nullptr;
    bool placed = false;
    message::Oxa_Alerter alerter{QStringLiteral("pelk::oxa::ui::workstation::ChannelGroupsWindow")};
};

ChannelGroupsWindow::ChannelGroupsWindow(Station& station, QWidget* parent)
    : QWidget(parent, Qt::Window), d(std::make_unique<Impl>(station))
{
    setObjectName(QStringLiteral("ChannelGroupsWindow"));
    setWindowTitle(tr("Channel Groups"));
    resize(640, 320);

    d->view = new QTreeView(this);
    d->view->setObjectName(QStringLiteral("m_groupList"));
    d->view->setRootIsDecorated(false);
    d->view->setUniformRowHeights(true);
    // Must come before the reload at the end of the constructor: the view has no selection model
    // to connect to until it has a model.
    d->view->setModel(&d->model);
    d->view->header()->setStretchLastSection(true);

    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    d->newButton = button("m_newButton", tr("&New..."));
    d->editButton = button("m_editButton", tr("&Edit..."));
    d->deleteButton = button("m_deleteButton", tr("&Delete..."));
    d->copyButton = button("m_copyButton", tr("&Copy Settings To..."));
    auto* close = button("m_closeButton", tr("Close"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {d->newButton, d->editButton, d->deleteButton, d->copyButton})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(d->view, 1);
    layout->addLayout(buttons);

    connect(d->newButton, &QPushButton::clicked, this, &ChannelGroupsWindow::newGroup);
    connect(d->editButton, &QPushButton::clicked, this, &ChannelGroupsWindow::editGroup);
    connect(d->deleteButton, &QPushButton::clicked, this, &ChannelGroupsWindow::deleteGroup);
    connect(d->copyButton, &QPushButton::clicked, this, &ChannelGroupsWindow::copySettings);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // A window of its own, yet part of the program: Escape closes it, the program's Quit works here too.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // The Quit action has to be in the store by the time this window is built; otherwise the
    // window does without it.
    if (QAction* quit = pelk::oxa::ui::action::Oxa_ActionStore::getInstance()->getAction(WorkstationActions::Quit))
        addAction(quit);
    // editGroup takes no index from the signal; it relies on the double-clicked row having become
    // the current one.
    connect(d->view, &QTreeView::doubleClicked, this, &ChannelGroupsWindow::editGroup);
    // Any module's change of the groups, this window's own included, shows here.
    connect(dispatch::Oxa_ChannelGroupEventDispatcher::getInstance(),
            &dispatch::Oxa_ChannelGroupEventDispatcher::channelGroupsChanged, this, &ChannelGroupsWindow::reload);

    reload();
}

ChannelGroupsWindow::~ChannelGroupsWindow() = default;

void ChannelGroupsWindow::showEvent(QShowEvent* event)
{
    // Over the main window the first time; after that where the operator put it.
    if (!d->placed) {
        d->placed = true;
        WindowPlacement::centreOver(this, parentWidget());
    }
    QWidget::showEvent(event);
}

// The editor's form is taller than a 600-pixel screen allows: it then scrolls above OK and Cancel.
void ChannelGroupsWindow::placeEditor(QDialog& editor) const
{
    // The layout is looked up by its object name in the editor's form. If it is renamed there,
    // findChild returns null.
    WindowPlacement::fitDialog(&editor, editor.findChild<QLayout*>(QStringLiteral("hboxLayout2")), this);
}

QTreeView* ChannelGroupsWindow::view() const
{
    return d->view;
}

dialog::Oxa_ChannelGroupItemModel* ChannelGroupsWindow::model() const
{
    return &d->model;
}

void ChannelGroupsWindow::selectRow(int row)
{
    d->view->setCurrentIndex(d->model.index(row, 0));
}

// Remembers the current group by its ID, not its row, because rows may shift when the list is
// replaced. If that group is gone, the index is invalid and no row is restored.
void ChannelGroupsWindow::reload()
{
    const ch::IChannelGroup current = currentGroup();
    const fw::AutomationID id = current == xmog_null ? fw::AutomationID() : current.getID(nullptr, F);
    d->model.setChannelGroups(ch::ChannelGroupProvider::getAllChannelGroups(nullptr, F));
    for (int c = 0; c < d->model.columnCount(); ++c)
        d->view->resizeColumnToContents(c);
    const QModelIndex again = d->model.getModelIndexOf(id);
    if (again.isValid())
        d->view->setCurrentIndex(again);
    // The selection model went with the reset's rows; buttons follow the new one.
    connect(d->view->selectionModel(), &QItemSelectionModel::currentChanged, this, &ChannelGroupsWindow::updateButtons,
            Qt::UniqueConnection);
    // Called directly as well, because the number of groups can change while the current row stays
    // the same, and the Copy button depends on both.
    updateButtons();
}

void ChannelGroupsWindow::updateButtons()
{
    const bool selected = currentGroup() != xmog_null;
    d->editButton->setEnabled(selected);
    d->deleteButton->setEnabled(selected);
    // makeCopyChooser leaves the source out of the targets, so a single group has nowhere to copy
    // to: one row disables the button, two enable it.
    d->copyButton->setEnabled(selected && d->model.rowCount() > 1);
}

ch::IChannelGroup ChannelGroupsWindow::currentGroup() const
{
    return d->model.getChannelGroup(d->view->currentIndex());
}

// With no administrator password set, the action is refused with an explanation instead of being
// let through. Nothing is remembered here between calls, so each action asks anew.
bool ChannelGroupsWindow::authorise(const QString& title, const QString& text)
{
    if (!d->station.hasAdministratorPassword()) {
        QMessageBox::information(this, title, Station::noAdministratorPasswordText());
        return false;
    }
    return dialog::Oxa_AdminDialog::showAdminDialog(this, title, text, 0);
}

void ChannelGroupsWindow::reportFailure(const QString& groupName, const java::lang::Throwable& failure)
{
    const QString reason = util::toQString(failure.getMessage(nullptr, F));
    // The first two texts are translated for the operator; the third is a fixed, untranslated
    // wording of the same failure.
    d->alerter.warning(tr("Channel group not saved"),
                       tr("The station refused a change of %1: %2. The list shows what the station holds now.")
                           .arg(groupName, reason),
                       QStringLiteral("Channel group %1 not saved: %2").arg(groupName, reason), failure,
                       message::Oxa_Alert::WARNING);
}

// Writes the differences between the data the editor opened with and what it returned. An
// unchanged result returns true without a write or an event. The writes are separate steps: if
// setNote throws, an earlier setName has already gone through, and the settings and channels are
// not attempted.
bool ChannelGroupsWindow::saveEdit(ch::IChannelGroup group, const ChannelGroupData& previous,
                                   const ChannelGroupData& result)
{
    if (result == previous)
        return true;
    bool saved = true;
    try {
        if (result.getName() != previous.getName())
            group.setName(util::toJavaString(result.getName()), nullptr, F);
        if (result.getNote() != previous.getNote())
            group.setNote(util::toJavaString(result.getNote()), nullptr, F);
        result.writeSettingsTo(group);
        result.writeChannelsTo(group, previous);
    } catch (const java::lang::Throwable& failure) {
        // Reported under the previous name, the one the operator opened, since the new name may be
        // the very thing refused.
        reportFailure(previous.getName(), failure);
        saved = false;
    }
    // Even a refused write may have changed part of the group: every view re-reads it.
    dispatch::Oxa_ChannelGroupEventDispatcher::getInstance()->emitChannelGroupsChanged();
    return saved;
}

// The group must exist before its note, settings and channels can be written. If one of those
// later writes throws, the created group stays, and the event below makes the list show it.
bool ChannelGroupsWindow::saveNew(const ChannelGroupData& result)
{
    bool saved = true;
    try {
        ch::IChannelGroup group = ch::ChannelGroupProvider::getInstance(nullptr, F)
                                      .createChannelGroup(util::toJavaString(result.getName()), nullptr, F);
        if (!result.getNote().isEmpty())
            group.setNote(util::toJavaString(result.getNote()), nullptr, F);
        result.writeSettingsTo(group);
        result.writeChannelsTo(group);
        // Refreshed here, ahead of the event, because the new row must be in the model before it
        // can be made current. A later reload then keeps it current by its ID.
        d->model.setChannelGroups(ch::ChannelGroupProvider::getAllChannelGroups(nullptr, F));
        d->view->setCurrentIndex(d->model.getModelIndexOf(group.getID(nullptr, F)));
    } catch (const java::lang::Throwable& failure) {
        reportFailure(result.getName(), failure);
        saved = false;
    }
    dispatch::Oxa_ChannelGroupEventDispatcher::getInstance()->emitChannelGroupsChanged();
    return saved;
}

void ChannelGroupsWindow::newGroup()
{
    if (!authorise(tr("New Channel Group"), tr("Create a channel group.")))
        return;
    dialog::Oxa_ChannelGroupDialog editor(this);
    placeEditor(editor);
    if (editor.exec() == QDialog::Accepted)
        saveNew(editor.getResult());
}

void ChannelGroupsWindow::editGroup()
{
    // The group is fixed before the prompt opens, so a reload that moves the current row meanwhile
    // does not change which group is edited.
    ch::IChannelGroup group = currentGroup();
    if (group == xmog_null)
        return;
    const QString name = nameOf(group);
    // Escaped so that a character such as < in a group name stays text and does not form markup.
    if (!authorise(tr("Edit Channel Group"), tr("Edit the channel group %1.").arg(name.toHtmlEscaped())))
        return;
    // Read after the prompt: the station may have changed while it was open.
    ChannelGroupData previous;
    previous.readFrom(group);
    dialog::Oxa_ChannelGroupDialog editor(previous, this);
    placeEditor(editor);
    if (editor.exec() == QDialog::Accepted)
        saveEdit(group, previous, editor.getResult());
}

void ChannelGroupsWindow::deleteGroup()
{
    const ch::IChannelGroup group = currentGroup();
    if (group == xmog_null)
        return;
    // The name is read before the deletion, for the prompt and for a possible failure report.
    const QString name = nameOf(group);
    if (!authorise(tr("Delete Channel Group"), tr("Delete the channel group %1.").arg(name.toHtmlEscaped())))
        return;
    try {
        ch::ChannelGroupProvider::getInstance(nullptr, F).deleteChannelGroup(group.getID(nullptr, F), nullptr, F);
    } catch (const java::lang::Throwable& failure) {
        reportFailure(name, failure);
    }
    // Sent after a refusal too, so the list again matches what the station holds.
    dispatch::Oxa_ChannelGroupEventDispatcher::getInstance()->emitChannelGroupsChanged();
}

// Targets are chosen before authorisation because the prompt states how many groups will be
// changed. An empty choice ends here without a prompt.
void ChannelGroupsWindow::copySettings()
{
    ch::IChannelGroup source = currentGroup();
    if (source == xmog_null)
        return;
    const QString name = nameOf(source);
    const std::unique_ptr<dialog::Oxa_ChannelGroupChooser> chooser = makeCopyChooser(source);
    if (chooser->exec() != QDialog::Accepted)
        return;
    const java::util::List targets = chooser->getSelectedChannelGroups();
    if (targets.isEmpty(nullptr, F))
        return;
    if (!authorise(tr("Copy Channel Group Settings"),
                   tr("Copy the settings of %1 to %n channel group(s).", nullptr, targets.size(nullptr, F))
                       .arg(name.toHtmlEscaped())))
        return;
    // Read once, after the prompt, so that all targets receive the same settings even if the
    // source changes during the loop.
    ChannelGroupData settings;
    settings.readFrom(source);
    for (auto it = targets.iterator(nullptr, F); it.hasNext(nullptr, F);) {
        ch::IChannelGroup target = ch::IChannelGroup::dyna_cast(it.next(nullptr, F));
        if (target == xmog_null)
            continue;
        // The try is inside the loop so that one refusal does not stop the rest: with three
        // targets and the second refused, the first and third are still written and one warning
        // appears.
        try {
            settings.writeSettingsTo(target);
        } catch (const java::lang::Throwable& failure) {
            reportFailure(nameOf(target), failure);
        }
    }
    // One event for the whole batch, not one per target.
    dispatch::Oxa_ChannelGroupEventDispatcher::getInstance()->emitChannelGroupsChanged();
}

std::unique_ptr<dialog::Oxa_ChannelGroupChooser> ChannelGroupsWindow::makeCopyChooser(const ch::IChannelGroup& source)
{
    auto chooser = std::make_unique<dialog::Oxa_ChannelGroupChooser>(this);
    // The form's title names the list; this use of it copies settings.
    chooser->setWindowTitle(tr("Copy Settings To"));
    chooser->setSelectionMode(QAbstractItemView::ExtendedSelection);
    chooser->setAcceptButtonText(tr("Copy"),
                                 tr("Copy the autocue, GPO and locking settings of %1").arg(nameOf(source)));
    // The chooser removes groups by a list of IDs, so the single source ID is wrapped in one. This
    // keeps a group from being copied onto itself.
    java::util::ArrayList sourceId = java::util::ArrayList::create();
    sourceId.add(source.getID(nullptr, F), nullptr, F);
    chooser->removeChannelGroupsByID(sourceId);
    return chooser;
}

void ChannelGroupsWindow::previewEditor(int row)
{
    ch::IChannelGroup group = d->model.getChannelGroup(d->model.index(row, 0));
    if (group == xmog_null)
        return;
    ChannelGroupData data;
    data.readFrom(group);
    dialog::Oxa_ChannelGroupDialog editor(data, this);
    placeEditor(editor);
    // The result is ignored: accepting the editor here saves nothing.
    editor.exec();
}

void ChannelGroupsWindow::previewChooser(int row)
{
    const ch::IChannelGroup group = d->model.getChannelGroup(d->model.index(row, 0));
    // The temporary pointer lives to the end of the statement, so the chooser is deleted only
    // after exec returns.
    if (group != xmog_null)
        makeCopyChooser(group)->exec();
}
