#pragma once
// A drop onto an item view as the mouse makes it: the point on a row where the operator lets go, and the
// enter, move and drop events Qt's drag sends the view's viewport on the way there.

#include <QAbstractItemView>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QModelIndex>
#include <QPoint>
#include <QString>

namespace viewdrop {

// Where on @p row the mouse is let go: "above" just inside its top edge, "below" just inside its bottom
// edge, "on" its middle. An invalid @p row is the empty space just below the view's last row.
inline QPoint pointOn(const QAbstractItemView& view, const QModelIndex& row, const QString& where)
{
    if (!row.isValid()) {
        const QAbstractItemModel* model = view.model();
        const QRect last = view.visualRect(model->index(model->rowCount() - 1, 0));
        return QPoint(last.center().x(), last.bottom() + 6);
    }
    const QRect rect = view.visualRect(row);
    if (where == QLatin1String("above"))
        return QPoint(rect.center().x(), rect.top() + 1);
    if (where == QLatin1String("below"))
        return QPoint(rect.center().x(), rect.bottom() - 1);
    return rect.center();
}

// Drags @p data over @p view to @p at and lets go there; whether the view took the drop.
inline bool drop(QAbstractItemView& view, const QPoint& at, const QMimeData* data,
                 Qt::DropAction action = Qt::CopyAction)
{
    QDragEnterEvent enter(at, action, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    QDragMoveEvent move(at, action, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    QDropEvent dropped(QPointF(at), action, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &dropped);
    return dropped.isAccepted();
}

} // namespace viewdrop
