#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QTimer>

class QHeaderView;
class QMenu;
class QTreeView;

// Fits a view's columns to what they show (the header's text and the rows in sight) and gives the
// spare width to the column of free text. Columns the operator sized by hand keep their width; the
// others fit again when the font or the content changes. The header's context menu hides and shows
// columns. The view owns the fitter.
class ColumnFitter : public QObject
{
    Q_OBJECT

public:
    ColumnFitter(QTreeView* view, int stretchColumn);

    // The columns the operator sized by hand; set from the kept layout, read back to keep it.
    QSet<int> sizedColumns() const { return m_sized; }
    void setSizedColumns(const QSet<int>& columns);

    // Fits every column not sized by hand: now, or once the events in hand are done.
    void fit();
    void fitLater();

    // Rows inserted within this long of a fit are fit this long after it: a stream of inserted rows
    // fits a few times a second, not once per row.
    static constexpr int kInsertedRowsFitMs = 500;

    // The header menu's entries: one checkable entry per column, shown or hidden.
    void addColumnEntries(QMenu* menu);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHeaderMenu(const QPoint& pos);
    int contentWidth(int section) const;
    // Gives the free-text column what the others leave of the view's width.
    void stretch();
    void stretchLater();
    void fitInsertedRows();

    QTreeView* m_view;
    QHeaderView* m_header;
    QWidget* m_viewport;
    int m_stretch;
    QSet<int> m_sized;
    bool m_fitting = false;
    bool m_fitPending = false;
    bool m_stretchPending = false;
    bool m_dragging = false;
    QElapsedTimer m_sinceFit;
    QTimer m_insertedRowsFit;
};
