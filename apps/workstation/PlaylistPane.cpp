#include "PlaylistPane.h"

#include "PlaylistTreeModel.h"
#include "Station.h"

#include "base/Oxa_FlattenProxyModel.h"
#include "dispatch/Oxa_PlaylistViewManager.h"
#include "playlist/Oxa_PlaylistDropHint.h"
#include "playlist/Oxa_PlaylistMimeFactory.h"
#include "util/Oxa_JavaString.h"

#include "java/util/LinkedList.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

using pelk::oxa::ui::playlist::Oxa_PlaylistMimeFactory;

PlaylistPane::PlaylistPane(Station& station, const QString& title, int initialPlaylist, QWidget* parent)
    : QWidget(parent), m_model(new PlaylistTreeModel(station)), m_view(new QTreeView(this))
{
    auto* chooser = new QComboBox(this);
    const auto playlists = station.playlists();
    for (const auto& playlist : playlists)
        chooser->addItem(pelk::oxa::ui::util::toQString(playlist.getPlaylistInfo().getRoSlug()));

    m_flat = new pelk::oxa::ui::base::Oxa_FlattenProxyModel(m_model, this);
    m_flat->setDropHintReader(&pelk::oxa::ui::playlist::inventoryDropRow);
    m_view->setModel(m_flat);
    m_view->setRootIsDecorated(false);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setDragDropMode(QAbstractItemView::DragDrop);
    m_view->setDefaultDropAction(Qt::CopyAction);
    m_view->setDropIndicatorShown(true);
    m_view->setUniformRowHeights(true);
    m_view->header()->setStretchLastSection(false);
    m_view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_view->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped()), this);
    layout->addWidget(label);
    layout->addWidget(chooser);
    layout->addWidget(m_view);

    const auto show = [this, playlists](int i) {
        using pelk::oxa::ui::dispatch::Oxa_PlaylistViewManager;
        const auto shown = m_model->playlist();
        const auto next = i >= 0 && static_cast<std::size_t>(i) < playlists.size() ? playlists[static_cast<std::size_t>(i)]
                                                                                   : decltype(playlists)::value_type();
        if (shown.isSameObject(next))
            return;
        if (shown != xmog_null)
            Oxa_PlaylistViewManager::instance()->handleViewClosed(shown);
        m_model->setPlaylist(next);
        if (next != xmog_null)
            Oxa_PlaylistViewManager::instance()->handleViewOpened(next);
    };
    connect(chooser, qOverload<int>(&QComboBox::currentIndexChanged), this, show);
    m_chooser = chooser;
    chooser->setCurrentIndex(initialPlaylist < chooser->count() ? initialPlaylist : 0);
    show(chooser->currentIndex());
}

PlaylistPane::~PlaylistPane()
{
    if (m_model->playlist() != xmog_null)
        pelk::oxa::ui::dispatch::Oxa_PlaylistViewManager::instance()->handleViewClosed(m_model->playlist());
}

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
    m_model->insertRecords(QApplication::clipboard()->mimeData(), current.sibling(current.row(), 0), -1);
}

QModelIndex PlaylistPane::treeIndex(const QModelIndex& flatIndex) const
{
    return m_flat->mapToSource(flatIndex.sibling(flatIndex.row(), 0));
}

bool PlaylistPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::FocusIn)
        Q_EMIT activated(this);
    return QWidget::eventFilter(watched, event);
}
