#include "ColumnFitter.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTreeView>

namespace {

// Room beside the widest text for the style's cell margins and the sort indicator.
constexpr int kTextRoom = 8;
// The free-text column takes the spare width, but never less than this much of its text: on a narrow
// screen the table scrolls sideways rather than show slugs as "AIR...".
constexpr int kStretchFloor = 160;

} // namespace

ColumnFitter::ColumnFitter(QTreeView* view, int stretchColumn)
    : QObject(view), m_view(view), m_header(view->header()), m_stretch(stretchColumn)
{
    m_header->setStretchLastSection(false);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    // Measure the rows in sight only: by default a view measures a thousand rows per column, which in
    // a large table costs tens of milliseconds of text layout at every fit.
    m_header->setResizeContentsPrecision(0);
    m_header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_header, &QHeaderView::customContextMenuRequested, this, &ColumnFitter::showHeaderMenu);
    // Only a drag on the header or a double-click on a handle is the operator's own sizing; the view
    // sizes sections too (options applied, the stretch column following the view's width).
    m_header->viewport()->installEventFilter(this);
    connect(m_header, &QHeaderView::sectionResized, this, [this](int section, int, int) {
        if (m_fitting || section == m_stretch)
            return;
        if (m_dragging)
            m_sized.insert(section);
        stretchLater();
    });
    connect(m_header, &QHeaderView::sectionHandleDoubleClicked, this, [this](int section) {
        m_sized.remove(section);
        fitLater();
    });
    m_insertedRowsFit.setSingleShot(true);
    connect(&m_insertedRowsFit, &QTimer::timeout, this, &ColumnFitter::fitLater);
    m_view->installEventFilter(this);
    m_viewport = m_view->viewport();
    m_viewport->installEventFilter(this);
    if (QAbstractItemModel* model = m_view->model()) {
        connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::fitLater);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::fitInsertedRows);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::fitLater);
    }
    fitLater();
}

void ColumnFitter::setSizedColumns(const QSet<int>& columns)
{
    m_sized = columns;
    m_sized.remove(m_stretch);
    fitLater();
}

void ColumnFitter::fit()
{
    m_fitPending = false;
    m_insertedRowsFit.stop();
    m_sinceFit.start();
    m_fitting = true;
    for (int section = 0; section < m_header->count(); ++section) {
        if (section == m_stretch || m_sized.contains(section) || m_header->isSectionHidden(section))
            continue;
        m_header->resizeSection(section, contentWidth(section));
    }
    m_fitting = false;
    stretch();
}

int ColumnFitter::contentWidth(int section) const
{
    const QAbstractItemView* view = m_view;
    return qMax(m_header->sectionSizeHint(section), view->sizeHintForColumn(section)) + kTextRoom;
}

void ColumnFitter::stretch()
{
    m_stretchPending = false;
    if (m_stretch < 0 || m_stretch >= m_header->count() || m_header->isSectionHidden(m_stretch))
        return;
    int others = 0;
    for (int section = 0; section < m_header->count(); ++section) {
        if (section != m_stretch && !m_header->isSectionHidden(section))
            others += m_header->sectionSize(section);
    }
    const int spare = m_viewport->width() - others;
    m_fitting = true;
    m_header->resizeSection(m_stretch, qMax(spare, qMin(contentWidth(m_stretch), kStretchFloor)));
    m_fitting = false;
}

void ColumnFitter::stretchLater()
{
    if (m_stretchPending)
        return;
    m_stretchPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_stretchPending)
                stretch();
        },
        Qt::QueuedConnection);
}

// Coalesced: a burst of inserted rows or a font and a model change together fit once.
void ColumnFitter::fitLater()
{
    if (m_fitPending)
        return;
    m_fitPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_fitPending)
                fit();
        },
        Qt::QueuedConnection);
}

// Each fit measures the rows in sight and makes the view lay out all its rows first: a table that
// the framework fills row by row would otherwise spend its time laying out.
void ColumnFitter::fitInsertedRows()
{
    if (m_fitPending || m_insertedRowsFit.isActive())
        return;
    const qint64 since = m_sinceFit.isValid() ? m_sinceFit.elapsed() : kInsertedRowsFitMs;
    if (since >= kInsertedRowsFitMs)
        fitLater();
    else
        m_insertedRowsFit.start(int(kInsertedRowsFitMs - since));
}

bool ColumnFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::Show)
            fitLater();
    } else if (watched == m_viewport) {
        // Compared by the pointer kept: the view may be half destroyed when its viewport goes.
        if (event->type() == QEvent::Resize)
            stretch();
    } else if (event->type() == QEvent::MouseButtonPress) {
        m_dragging = true;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_dragging = false;
    }
    return false;
}

// One entry per column; the last shown column cannot be hidden, or the header would be lost with it.
void ColumnFitter::addColumnEntries(QMenu* menu)
{
    const int shown = m_header->count() - m_header->hiddenSectionCount();
    for (int section = 0; section < m_header->count(); ++section) {
        const QString title =
            m_view->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString().simplified();
        QAction* entry = menu->addAction(title.isEmpty() ? tr("Column %1").arg(section + 1) : title);
        entry->setCheckable(true);
        entry->setChecked(!m_header->isSectionHidden(section));
        entry->setEnabled(m_header->isSectionHidden(section) || shown > 1);
        connect(entry, &QAction::toggled, this, [this, section](bool on) {
            m_header->setSectionHidden(section, !on);
            fitLater();
        });
    }
}

void ColumnFitter::showHeaderMenu(const QPoint& pos)
{
    QMenu menu(m_header);
    addColumnEntries(&menu);
    menu.exec(m_header->viewport()->mapToGlobal(pos));
}
