/*
 * Shows one playlist as a flat list of stories and items, with a chooser above it, and lets the
 * operator copy, paste, drop and delete rows. The view works on a flattening proxy over a tree
 * model, so positions from the view pass through treeIndex before the model or the station sees
 * them. A choice in the chooser goes to the playlist hub and comes back as a signal that ends in
 * openPlaylist, or goes there directly while no open flags are set. openPlaylist also keeps the
 * view manager's opened and closed calls in pairs, and the destructor closes the last one.
 */
#include "PlaylistPane.h"

#include "PasteProgress.h"
#include "PlaylistTreeModel.h"
#include "Station.h"
#include "WorkstationActions.h"

#include "action/Oxa_ActionMenuFactory.h"
#include "action/Oxa_ActionStore.h"
#include "message/Oxa_Alerter.h"

#include "base/Oxa_FlattenProxyModel.h"
#include "dispatch/Oxa_ItemViewDispatcher.h"
#include "dispatch/Oxa_PlaylistDispatcher.h"
#include "dispatch/Oxa_PlaylistViewManager.h"
#include "playlist/Oxa_PlaylistDropHint.h"
#include "playlist/Oxa_PlaylistMimeFactory.h"
#include "util/Oxa_JavaString.h"

#include "java/lang/Throwable.h"
#include "java/util/LinkedList.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QEvent>
#include <QMenu>
#include <QSet>
#include <QSignalBlocker>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using pelk::oxa::ui::playlist::Oxa_PlaylistMimeFactory;
namespace pl = com::pelk::automation::news::framework::playlist;

namespace {

// Where a drop at pos lands: the rule by which the view draws its drop indicator, so that the copies
// arrive where the line was shown.
PlaylistPane::DropPosition dropPosition(const QAbstractItemView* view, const QModelIndex& index, const QPoint& pos)
{
    if (!index.isValid())
        return PlaylistPane::DropPosition::End;
    const QRect rect = view->visualRect(index);
    // A row 22 pixels high has a margin of 4. With its top at 100 and bottom at 121, y 100 to 103
    // is Above, 118 to 121 is Below, and what lies between is On if the row takes drops.
    const int margin = qBound(2, qRound(qreal(rect.height()) / 5.5), 12);
    if (pos.y() - rect.top() < margin)
        return PlaylistPane::DropPosition::Above;
    if (rect.bottom() - pos.y() < margin)
        return PlaylistPane::DropPosition::Below;
    if (index.flags() & Qt::ItemIsDropEnabled)
        return PlaylistPane::DropPosition::On;
    // A row that takes no drops is split at its middle instead.
    return pos.y() < rect.center().y() ? PlaylistPane::DropPosition::Above : PlaylistPane::DropPosition::Below;
}

// A flat playlist view whose drops land where the drop event shows them, whichever pane was active
// and whatever the drag source guessed.
class PlaylistView : public QTreeView
{
public:
    explicit PlaylistView(PlaylistPane* pane) : QTreeView(pane), m_pane(pane) {}

protected:
    void dropEvent(QDropEvent* event) override
    {
        const QPoint pos = event->position().toPoint();
        const QModelIndex at = indexAt(pos);
        const PlaylistPane::DropPosition position = dropPosition(this, at, pos);
        // The base class's dropEvent is not called, so the end of the drag is handled here:
        // scrolling stops, the state is reset and the drop indicator is painted away.
        stopAutoScroll();
        setState(NoState);
        viewport()->update();
        if (m_pane->dropRecords(event->mimeData(), at, position) > 0) {
            // Reported as a copy even if a move was proposed, since a source that is told of a
            // move may remove its own rows.
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
    }

    // A changed row off screen needs no repaint, but QTreeView would search its list of rows for it
    // (a walk through up to all of them per change) to find that out: in the flat list of uniform
    // rows the rows on screen follow from the scroll position, so only those are passed on.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override
    {
        int first = 0;
        int last = 0;
        // With rows 49 to 71 as the shown range, a change of rows 0 to 60 is passed on as 49 to
        // 60, and one of rows 80 to 90 is dropped. Child rows, and views whose range cannot be
        // told, take the ordinary way below.
        if (topLeft.isValid() && !topLeft.parent().isValid() && shownRows(&first, &last)) {
            first = std::max(first, topLeft.row());
            last = std::min(last, bottomRight.row());
            if (first > last)
                return;
            QTreeView::dataChanged(topLeft.siblingAtRow(first), bottomRight.siblingAtRow(last), roles);
            return;
        }
        QTreeView::dataChanged(topLeft, bottomRight, roles);
    }

    void changeEvent(QEvent* event) override
    {
        // Both can change the height of a row, so it is measured again at the next use.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_rowHeight = 0;
        QTreeView::changeEvent(event);
    }

    void reset() override
    {
        m_rowHeight = 0;
        QTreeView::reset();
    }

private:
    // The top-level rows the viewport may show, a row more on either side; false when they cannot be
    // told that way (rows of their own heights, children shown, an editor or assistive technology
    // that follows every row).
    bool shownRows(int* first, int* last)
    {
        // Each of these breaks the reckoning from scroll position to row number, or needs to hear
        // of changes off screen as well.
        if (!uniformRowHeights() || rootIsDecorated() || rootIndex().isValid() || state() == EditingState
            || QAccessible::isActive() || !model() || model()->rowCount() == 0)
            return false;
        // Heights are uniform, so the first row stands for all of them.
        if (m_rowHeight <= 0)
            m_rowHeight = indexRowSizeHint(model()->index(0, 0));
        if (m_rowHeight <= 0)
            return false;
        const int offset = verticalScrollBar()->value();
        // The scroll bar counts rows in one mode and pixels in the other: with rows of 20 pixels,
        // a pixel offset of 1000 is row 50. A viewport of 400 pixels then gives rows 49 to 71. The
        // range may run past either end of the list, which the caller's clipping evens out.
        const int top = verticalScrollMode() == ScrollPerItem ? offset : offset / m_rowHeight;
        *first = top - 1;
        *last = top + viewport()->height() / m_rowHeight + 1;
        return true;
    }

    PlaylistPane* const m_pane;
    // Zero means not measured yet.
    int m_rowHeight = 0;
};

} // namespace

PlaylistPane::PlaylistPane(Station& station, const QString& title, int initialPlaylist, QWidget* parent)
    : QWidget(parent), m_station(station), m_model(new PlaylistTreeModel(station)), m_view(new PlaylistView(this))
{
    m_model->setPasteProgress(PasteProgress::window(this));
    auto* chooser = new QComboBox(this);
    // Taken once; the chooser's entries and m_playlists must keep the same order, as an index into
    // one is used for the other.
    const auto playlists = station.playlists();
    for (const auto& playlist : playlists)
        chooser->addItem(pelk::oxa::ui::util::toQString(playlist.getPlaylistInfo().getRoSlug()));

    m_flat = new pelk::oxa::ui::base::Oxa_FlattenProxyModel(m_model, this);
    // Drops on the view land where the drop event shows them; the hint counts only for records handed
    // to the proxy directly by a source that knows this pane's rows.
    m_flat->setDropHintReader(&pelk::oxa::ui::playlist::inventoryDropRow);
    m_view->setModel(m_flat);
    m_view->setRootIsDecorated(false);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setDragDropMode(QAbstractItemView::DragDrop);
    m_view->setDefaultDropAction(Qt::CopyAction);
    m_view->setDropIndicatorShown(true);
    // The view's shortcut for changed rows depends on this and on the undecorated root set above.
    m_view->setUniformRowHeights(true);
    m_view->header()->setStretchLastSection(false);
    m_view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_view->installEventFilter(this);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The menu is a child of the pane, but deleting it here keeps used menus from piling up
        // until the pane goes.
        std::unique_ptr<QMenu> menu(contextMenu(pos));
        menu->exec(m_view->viewport()->mapToGlobal(pos));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped()), this);
    layout->addWidget(label);
    layout->addWidget(chooser);
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("playlistGoneNotice"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->hide();
    layout->addWidget(m_notice);
    layout->addWidget(m_view);

    // The operator's choice goes through the playlist hub, which any module may use to open a
    // playlist; the pane hears its own requests back (or, placed by no window, opens directly).
    m_playlists = playlists;
    // Connected only after the chooser was filled, so that adding the first entry opens nothing.
    // An index of -1 stands for no playlist.
    connect(chooser, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        const auto chosen = i >= 0 && static_cast<std::size_t>(i) < m_playlists.size() ? m_playlists[static_cast<std::size_t>(i)]
                                                                                       : pl::IPlaylist();
        if (m_openFlags == 0)
            openPlaylist(chosen);
        else
            pelk::oxa::ui::dispatch::Oxa_PlaylistDispatcher::getInstance()->emitOpenPlaylist(chosen, m_openFlags);
    });
    auto* hub = pelk::oxa::ui::dispatch::Oxa_PlaylistDispatcher::getInstance();
    connect(hub, &pelk::oxa::ui::dispatch::Oxa_PlaylistDispatcher::openPlaylist, this,
            [this](const pl::IPlaylist& playlist, long flags) {
                // The flags must match exactly, so a request meant for another pane is ignored
                // here.
                if (m_openFlags != 0 && flags == m_openFlags)
                    openPlaylist(playlist);
            });
    connect(hub, &pelk::oxa::ui::dispatch::Oxa_PlaylistDispatcher::deletePlaylist, this, &PlaylistPane::forgetPlaylist);
    // The selected item is announced for whatever shows items.
    const auto announce = [this] {
        // One click can raise both signals below, and the first may come while the current row and
        // the selection still disagree. currentItem() wants both to agree, and m_announced stops
        // the second signal from announcing the same item again.
        const pl::IItem item = currentItem();
        if (item == xmog_null || item.isSameObject(m_announced))
            return;
        m_announced = item;
        pelk::oxa::ui::dispatch::Oxa_ItemViewDispatcher::getInstance()->emitDisplayItem(item);
    };
    // The selection model belongs to the model set above; connecting before setModel() would
    // listen to one that is replaced.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, announce);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, announce);
    // openPlaylist() uses the chooser, so this must be set before the call below.
    m_chooser = chooser;
    openPlaylist(playlists.empty() ? pl::IPlaylist()
                                   : playlists[static_cast<std::size_t>(
                                         initialPlaylist >= 0 && initialPlaylist < int(playlists.size()) ? initialPlaylist : 0)]);
}

// Zero makes the chooser open playlists directly and the pane deaf to the hub's open requests.
void PlaylistPane::setOpenFlags(long flags)
{
    m_openFlags = flags;
}

void PlaylistPane::openPlaylist(const pl::IPlaylist& playlist)
{
    using pelk::oxa::ui::dispatch::Oxa_PlaylistViewManager;
    // Stays -1 for a null playlist or one the chooser does not list, and the chooser then shows no
    // entry.
    int index = -1;
    for (std::size_t i = 0; i < m_playlists.size(); ++i) {
        if (m_playlists[i].isSameObject(playlist))
            index = static_cast<int>(i);
    }
    {
        // Without the blocker, setting the index would count as a new choice and send another open
        // request.
        const QSignalBlocker quiet(m_chooser);
        m_chooser->setCurrentIndex(index);
    }
    const auto shown = m_model->playlist();
    // Nothing is reloaded and the view manager hears nothing when the playlist is already shown;
    // the chooser has been brought into line by then.
    if (shown.isSameObject(playlist))
        return;
    // Opening nothing leaves the notice alone, so the one about a deleted playlist stays until
    // another playlist is opened.
    if (playlist != xmog_null)
        m_notice->hide();
    if (shown != xmog_null)
        Oxa_PlaylistViewManager::instance()->handleViewClosed(shown);
    // Forgotten so that the first item selected in the new playlist is announced in any case.
    m_announced = pl::IItem();
    m_model->setPlaylist(playlist);
    if (playlist != xmog_null)
        Oxa_PlaylistViewManager::instance()->handleViewOpened(playlist);
}

PlaylistPane::~PlaylistPane()
{
    if (m_model->playlist() != xmog_null)
        pelk::oxa::ui::dispatch::Oxa_PlaylistViewManager::instance()->handleViewClosed(m_model->playlist());
}

void PlaylistPane::forgetPlaylist(const com::pelk::automation::news::framework::AutomationID& id)
{
    // The hub tells of every deletion, so most of the work below depends on whether this pane
    // lists or shows that playlist.
    if (id == xmog_null)
        return;
    for (std::size_t i = 0; i < m_playlists.size(); ++i) {
        if (m_playlists[i].getID().equals(id)) {
            // Removing the current entry moves the chooser to a neighbour, which would otherwise
            // be opened as if the operator had chosen it.
            const QSignalBlocker quiet(m_chooser);
            m_playlists.erase(m_playlists.begin() + static_cast<std::ptrdiff_t>(i));
            m_chooser->removeItem(static_cast<int>(i));
            break;
        }
    }
    // Checked apart from the list, because a playlist opened through the hub may be shown without
    // being in the chooser.
    const auto shown = m_model->playlist();
    if (shown == xmog_null || !shown.getID().equals(id))
        return;
    const QString slug = pelk::oxa::ui::util::toQString(shown.getPlaylistInfo().getRoSlug());
    // This also sets the chooser to no entry, so that picking any of the remaining ones is a
    // change and opens it.
    openPlaylist(pl::IPlaylist());
    m_notice->setText(tr("The station deleted the playlist %1. Choose another one above.").arg(slug));
    m_notice->show();
}

// Takes the same way as the operator's choice, through the chooser's signal; an index that is
// already current does nothing.
void PlaylistPane::showPlaylist(int index)
{
    m_chooser->setCurrentIndex(index);
}

void PlaylistPane::copySelection()
{
    auto nodes = java::util::LinkedList::create();
    for (const QModelIndex& index : m_view->selectionModel()->selectedRows())
        nodes.add(m_model->nodeAt(treeIndex(index)));
    Oxa_PlaylistMimeFactory factory;
    factory.toClipboard(factory.toMimeVector(nodes, false));
}

void PlaylistPane::paste()
{
    const QModelIndex current = treeIndex(m_view->currentIndex());
    // The same parent and row as a drop on the current row.
    m_model->insertRecords(QApplication::clipboard()->mimeData(), current.sibling(current.row(), 0), -1);
}

// Translates the place of a drop into the parent and row insertRecords takes and returns its
// result, which the view reads as accepted when above zero. A row of -1 names no place among the
// parent's children.
int PlaylistPane::dropRecords(const QMimeData* data, const QModelIndex& at, DropPosition position)
{
    const QModelIndex tree = at.isValid() ? treeIndex(at) : QModelIndex();
    PlaylistTreeModel* model = m_model.get();
    QModelIndex parent;
    int row = -1;
    switch (position) {
    case DropPosition::On:
        parent = tree;
        break;
    case DropPosition::Above:
        // Above the item in row 2 of a story gives that story and row 2; below it gives row 3.
        if (tree.parent().isValid()) {
            parent = tree.parent();
            row = tree.row();
        } else if (tree.row() > 0) {
            // Between the story before and this one: items end the story before, stories come here.
            parent = model->index(tree.row() - 1, 0);
            // Above the fourth story, when the third has 5 items, gives the third story and row 5.
            row = model->rowCount(parent);
        } else {
            // Nothing comes before the first story, so the parent stays the playlist itself.
            row = 0;
        }
        break;
    case DropPosition::Below:
        if (tree.parent().isValid()) {
            parent = tree.parent();
            row = tree.row() + 1;
        } else {
            parent = tree; // the story's first row
            row = 0;
        }
        break;
    case DropPosition::End:
        // Below the last row: items end the last story, stories end the playlist.
        if (const int stories = model->rowCount(); stories > 0)
            parent = model->index(stories - 1, 0);
        break;
    }
    // A position relative to a row means nothing without one, so nothing is inserted.
    if (!tree.isValid() && position != DropPosition::End)
        return 0;
    return model->insertRecords(data, parent, row);
}

void PlaylistPane::deleteSelection()
{
    // A story goes with its items: items of a selected story are not deleted twice.
    std::vector<pl::IPlaylistNode> doomed;
    std::vector<pl::IPlaylistNode> parents;
    const QModelIndexList selected = m_view->selectionModel()->selectedRows();
    // Gathered in a pass of its own, since an item may come before its story in the selection.
    QSet<QModelIndex> stories;
    for (const QModelIndex& index : selected) {
        const QModelIndex tree = treeIndex(index);
        if (!tree.parent().isValid())
            stories.insert(tree);
    }
    for (const QModelIndex& index : selected) {
        const QModelIndex tree = treeIndex(index);
        if (tree.parent().isValid() && stories.contains(tree.parent()))
            continue;
        // Nodes are collected before anything is removed, because removals can shift the indexes
        // they are found by.
        doomed.push_back(m_model->nodeAt(tree));
        // A story has no parent index; its parent node is the playlist.
        parents.push_back(tree.parent().isValid() ? m_model->nodeAt(tree.parent()) : pl::IPlaylistNode(m_model->playlist()));
    }
    QStringList refused;
    for (const pl::IPlaylistNode& node : doomed) {
        // Caught row by row, so that one refusal does not keep the others from being deleted.
        try {
            m_station.removeNode(node);
        } catch (const java::lang::Throwable& failure) {
            refused << pelk::oxa::ui::util::toQString(failure.getMessage());
        }
    }
    // Refreshed only after all removals. No parent here is itself a deleted story, as items of
    // selected stories were skipped above.
    for (const pl::IPlaylistNode& parent : parents)
        m_model->refreshChildren(parent);
    if (!refused.isEmpty()) {
        refused.removeDuplicates();
        pelk::oxa::ui::message::Oxa_Alerter(QStringLiteral("pelk::oxa::ui::workstation"))
            .warning(tr("Delete incomplete"), tr("%n of the selected rows could not be deleted: %1", nullptr, int(doomed.size()))
                                                  .arg(refused.join(QStringLiteral("; "))),
                     QStringLiteral("delete refused"), java::lang::Throwable(),
                     pelk::oxa::ui::message::Oxa_Alert::WARNING);
    }
}

pl::IItem PlaylistPane::currentItem() const
{
    const QModelIndex current = m_view->currentIndex();
    // A row can stay current after it was deselected, with a Ctrl click for instance; it then
    // counts as no item.
    if (!current.isValid() || !m_view->selectionModel()->isSelected(current.siblingAtColumn(0)))
        return {};
    // A story is no item, so the cast gives null, which callers test for.
    return pl::IItem::dyna_cast(m_model->nodeAt(treeIndex(current)));
}

// The caller owns the menu and has to delete it.
QMenu* PlaylistPane::contextMenu(const QPoint& pos)
{
    // The row under the mouse is the one the menu acts on.
    const QModelIndex at = m_view->indexAt(pos);
    // A click inside the selection keeps all its rows, one on another row selects just that row,
    // and one below the last row changes nothing.
    if (at.isValid() && !m_view->selectionModel()->isRowSelected(at.row(), at.parent()))
        m_view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Q_EMIT activated(this);
    using namespace pelk::oxa::ui::action;
    auto* store = Oxa_ActionStore::getInstance();
    const bool any = m_view->selectionModel()->hasSelection();
    const bool item = currentItem() != xmog_null;
    // The actions come from a shared store, not from this menu, so their state is set afresh from
    // this pane's selection each time.
    store->getAction(WorkstationActions::Copy)->setEnabled(any);
    store->getAction(WorkstationActions::Delete)->setEnabled(any);
    store->getAction(WorkstationActions::ShowItem)->setEnabled(item);
    store->getAction(WorkstationActions::FindInInventory)->setEnabled(item);
    auto* menu = new QMenu(this);
    Oxa_ActionMenuFactory().addActions(menu, {WorkstationActions::Copy, WorkstationActions::Paste,
                                              WorkstationActions::Delete, Oxa_ActionMenuFactory::SEPARATOR,
                                              WorkstationActions::ShowItem, WorkstationActions::FindInInventory});
    return menu;
}

// Takes column 0 whatever column was given, so that indexes of one row compare equal, as
// deleteSelection() needs for its set of stories.
QModelIndex PlaylistPane::treeIndex(const QModelIndex& flatIndex) const
{
    return m_flat->mapToSource(flatIndex.sibling(flatIndex.row(), 0));
}

bool PlaylistPane::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed; the view still gets it.
    if (watched == m_view && event->type() == QEvent::FocusIn)
        Q_EMIT activated(this);
    return QWidget::eventFilter(watched, event);
}
