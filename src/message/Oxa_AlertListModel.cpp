#include "message/Oxa_AlertListModel.h"

#include "message/Oxa_AlertQueue.h"
#include "util/Oxa_IconMap.h"
#include "util/Oxa_Resource.h"

#include <QColor>
#include <QLocale>
#include <QScopeGuard>

#include <utility>

namespace pelk::oxa::ui::message {
namespace {

util::Oxa_IconMap& levelIcons()
{
    static util::Oxa_IconMap* icons =
        new util::Oxa_IconMap(Oxa_Resource::getResourcePath() + QLatin1String("pelk_oxa_ui_message/level"));
    return *icons;
}

const QColor kEmphasisRed(176, 73, 76);

} // namespace

class Oxa_AlertListModel::Impl : public QObject
{
    Q_OBJECT

public:
    static QString headerText(int section)
    {
        switch (section) {
        case 1:
            return tr("TIME");
        case 2:
            return tr("TITLE");
        default:
            return QString();
        }
    }

    bool emphasis = false;
    // The rows announced to views: the queue's alerts numbered [first, first + rows). The queue moves
    // ahead of them during a delivery slice (or when it is cleared behind the model's back); each
    // slice's end announces the difference at once: one removal at the top, one insertion at the end.
    quint64 first = 0;
    int rows = 0;
    quint64 slices = 0; // announcements begun, so that one knows whether another came inside it
    // Alerts taken in but not yet announced, and whether they are being re-emitted (a receiver's
    // nested event loop may end another slice meanwhile: its alerts are re-emitted after these).
    QList<Oxa_Alert> unannounced;
    QList<Oxa_Alert> reemitted;
    bool reemitting = false;
};

Oxa_AlertListModel::Oxa_AlertListModel(QObject* parent) : QAbstractItemModel(parent), d(std::make_unique<Impl>())
{
    levelIcons();
    auto& queue = Oxa_AlertQueue::getInstance();
    quint64 end = 0;
    queue.keptSequence(&d->first, &end);
    d->rows = int(end - d->first);
    connect(&queue, &Oxa_AlertQueue::inserted, this, &Oxa_AlertListModel::handleQueueAlertInserted);
    connect(&queue, &Oxa_AlertQueue::contentsReset, this, &Oxa_AlertListModel::handleQueueContentsReset);
    queue.setSliceObserver(this, [this] { announceSlice(); });
}

Oxa_AlertListModel::~Oxa_AlertListModel()
{
    Oxa_AlertQueue::getInstance().setSliceObserver(this, {});
}

int Oxa_AlertListModel::rowCount(const QModelIndex& parent) const
{
    Q_ASSERT(checkIndex(parent));
    return parent.isValid() ? 0 : d->rows;
}

int Oxa_AlertListModel::columnCount(const QModelIndex& parent) const
{
    Q_ASSERT(checkIndex(parent));
    return 3;
}

QModelIndex Oxa_AlertListModel::index(int row, int column, const QModelIndex& parent) const
{
    Q_ASSERT(checkIndex(parent));
    // Out of range gives an invalid index, as views and proxies expect of a model.
    if (row < 0 || column < 0 || row >= rowCount() || column >= 3)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex Oxa_AlertListModel::parent(const QModelIndex& child) const
{
    Q_ASSERT(checkIndex(child, CheckIndexOption::DoNotUseParent));
    return QModelIndex();
}

QVariant Oxa_AlertListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    Q_ASSERT(checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const Oxa_Alert alert = getAlertByIndex(index.row());
        if (index.column() == 1)
            return QLocale::system().toString(alert.getDateTime().time(), QLocale::ShortFormat);
        if (index.column() == 2)
            return alert.getTitle();
        return QVariant();
    }
    case Qt::DecorationRole:
        if (index.column() != 0)
            return QVariant();
        return levelIcons().getIcon(getAlertByIndex(index.row()).getDisplayTypeAsString().toLower() + QLatin1String(".png"));
    case Qt::BackgroundRole: {
        if (!d->emphasis || index.row() != d->rows - 1)
            return QVariant();
        const Oxa_Alert::MessageType level = getAlertByIndex(index.row()).getLevel();
        return level == Oxa_Alert::WARNING || level == Oxa_Alert::CRITICAL ? kEmphasisRed : QColor(Qt::white);
    }
    default:
        return QVariant();
    }
}

QVariant Oxa_AlertListModel::headerData(int section, Qt::Orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    return Impl::headerText(section);
}

Oxa_Alert Oxa_AlertListModel::getAlertByIndex(int row) const
{
    if (row < 0 || row >= d->rows)
        return Oxa_Alert();
    return Oxa_AlertQueue::getInstance().getAlertBySequence(d->first + quint64(row));
}

void Oxa_AlertListModel::clearAlerts()
{
    Oxa_AlertQueue::getInstance().clear();
    reset();
}

void Oxa_AlertListModel::setLastAlertEmphasis(bool emphasis)
{
    d->emphasis = emphasis;
}

void Oxa_AlertListModel::reset()
{
    beginResetModel();
    quint64 end = 0;
    Oxa_AlertQueue::getInstance().keptSequence(&d->first, &end);
    d->rows = int(end - d->first);
    endResetModel();
}

void Oxa_AlertListModel::handleQueueContentsReset()
{
    reset();
}

void Oxa_AlertListModel::handleQueueAlertInserted(const Oxa_Alert& alert)
{
    // Announced with the rest of its slice, when the queue has delivered the slice to everyone.
    d->unannounced.append(alert);
}

void Oxa_AlertListModel::announceSlice()
{
    const quint64 slice = ++d->slices;
    quint64 first = 0;
    quint64 end = 0;
    Oxa_AlertQueue::getInstance().keptSequence(&first, &end);
    const quint64 announcedEnd = d->first + quint64(d->rows);
    // Rows the queue has dropped since (all of them when it was cleared) leave the top.
    const int removed = int(qMin<quint64>(first > d->first ? first - d->first : 0, quint64(d->rows)));
    if (removed > 0) {
        beginRemoveRows(QModelIndex(), 0, removed - 1);
        d->first += quint64(removed);
        d->rows -= removed;
        endRemoveRows();
    }
    if (d->rows == 0)
        d->first = first;
    const quint64 from = qMax(announcedEnd, d->first);
    if (end > from) {
        const int added = int(end - from);
        const int formerLast = d->rows - 1;
        beginInsertRows(QModelIndex(), d->rows, d->rows + added - 1);
        d->rows += added;
        endInsertRows();
        // The emphasis moves from the former newest row to the new one.
        if (d->emphasis && formerLast >= 0)
            Q_EMIT dataChanged(index(formerLast, 0), index(formerLast, 2), {Qt::BackgroundRole});
    }
    // The rows now mirror what the queue kept when this slice ended, unless a receiver's event loop
    // announced a later slice meanwhile.
    Q_ASSERT(slice != d->slices || (d->first == first && d->first + quint64(d->rows) == end));

    if (d->reemitting)
        return;
    d->reemitting = true;
    const auto done = qScopeGuard([this] { d->reemitting = false; });
    // Swapped with a spare list that keeps its room: a flood refills it every slice.
    while (!d->unannounced.isEmpty()) {
        d->reemitted.swap(d->unannounced);
        for (const Oxa_Alert& alert : std::as_const(d->reemitted))
            Q_EMIT inserted(alert);
        d->reemitted.clear();
    }
}

} // namespace pelk::oxa::ui::message

#include "Oxa_AlertListModel.moc"
