#pragma once

#include <QWidget>

#include <memory>

namespace pelk::oxa::ui::message {
class Oxa_Alert;
class Oxa_AlertListModel;
}

class QPlainTextEdit;
class QTreeView;

// The workstation's alert window: the library's alert list (level, time, title; the newest alert
// emphasised) beside a pane with the whole of the current alert. The tooltip shows the whole alert
// too; double-click or Enter opens its details, the context menu copies alerts. The list follows the
// newest alert while it is scrolled to the end; otherwise it keeps the alerts it shows, and the
// selection, while the queue's size limit removes the oldest rows.
class AlertPane : public QWidget
{
    Q_OBJECT

public:
    explicit AlertPane(QWidget* parent = nullptr);
    ~AlertPane() override;

    QTreeView* view() const;
    pelk::oxa::ui::message::Oxa_AlertListModel* model() const;
    QPlainTextEdit* detailsPane() const;
    // The alerts of the selected rows, described one after the other, to the clipboard.
    void copySelection();
    // The details dialog of the alert in @p row, modal.
    void showDetails(int row);

Q_SIGNALS:
    // Once per delivery, for the newest alert it brought.
    void newestAlert(quint32 index, const QString& title);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCurrent();
    void followOrKeepPlace();

    struct Impl;
    std::unique_ptr<Impl> d;
};
