#include "message/Oxa_AlertListModel.h"

#include "message/Oxa_AlertQueue.h"
#include "util/Oxa_IconMap.h"
#include "util/Oxa_Resource.h"

#include <QColor>
#include <QLocale>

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

    // The queue's row of a row of this model. While an insertion is announced the queue is already one
    // step ahead: the rows being removed have left it.
    int queueRow(int row) const { return row + offset; }

    bool emphasis = false;
    // The rows announced to views; equal to the queue's size except while an insertion is announced,
    // or after the queue was cleared behind the model's back (then the next insertion repairs it).
    int rows = 0;
    int offset = 0;
};

Oxa_AlertListModel::Oxa_AlertListModel(QObject* parent) : QAbstractItemModel(parent), d(std::make_unique<Impl>())
{
    levelIcons();
    auto& queue = Oxa_AlertQueue::getInstance();
    d->rows = queue.size();
    connect(&queue, &Oxa_AlertQueue::inserted, this, &Oxa_AlertListModel::handleQueueAlertInserted);
    connect(&queue, &Oxa_AlertQueue::contentsReset, this, &Oxa_AlertListModel::handleQueueContentsReset);
}

Oxa_AlertListModel::~Oxa_AlertListModel() = default;

int Oxa_AlertListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : d->rows;
}

int Oxa_AlertListModel::columnCount(const QModelIndex&) const
{
    return 3;
}

QModelIndex Oxa_AlertListModel::index(int row, int column, const QModelIndex&) const
{
    // Out of range gives an invalid index, as views and proxies expect of a model.
    if (row < 0 || column < 0 || row >= rowCount() || column >= 3)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex Oxa_AlertListModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

QVariant Oxa_AlertListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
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
    return Oxa_AlertQueue::getInstance().getAlertByIndex(d->queueRow(row));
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
    d->rows = Oxa_AlertQueue::getInstance().size();
    d->offset = 0;
    endResetModel();
}

void Oxa_AlertListModel::handleQueueContentsReset()
{
    reset();
}

void Oxa_AlertListModel::handleQueueAlertInserted(const Oxa_Alert& alert)
{
    // The queue has appended the alert and dropped its oldest beyond the maximum; the alert itself is
    // gone at once only when the queue keeps nothing.
    const int queueSize = Oxa_AlertQueue::getInstance().size();
    const int added = queueSize > 0 ? 1 : 0;
    const int removed = d->rows + added - queueSize;
    if (removed < 0 || removed > d->rows) {
        // Not one step from what the views know (alerts inserted from a nested event loop before this
        // slot ran): start again from the queue.
        reset();
    } else {
        if (removed > 0) {
            d->offset = -removed;
            beginRemoveRows(QModelIndex(), 0, removed - 1);
            d->rows -= removed;
            d->offset = 0;
            endRemoveRows();
        }
        if (added) {
            beginInsertRows(QModelIndex(), d->rows, d->rows);
            ++d->rows;
            endInsertRows();
            // The emphasis moves from the former newest row to the new one.
            if (d->emphasis && d->rows > 1)
                Q_EMIT dataChanged(index(d->rows - 2, 0), index(d->rows - 2, 2), {Qt::BackgroundRole});
        }
    }
    Q_EMIT inserted(alert);
}

} // namespace pelk::oxa::ui::message

#include "Oxa_AlertListModel.moc"
