#include "AlertPane.h"

#include "AlertDetailsDialog.h"

#include "message/Oxa_AlertListHeaderView.h"
#include "message/Oxa_AlertListModel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

using namespace pelk::oxa::ui;
using message::Oxa_Alert;

struct AlertPane::Impl
{
    message::Oxa_AlertListModel* model = nullptr;
    QTreeView* view = nullptr;
    QPlainTextEdit* details = nullptr;
    QAction* copy = nullptr;
    QAction* showDetails = nullptr;
    // The newest alert of the delivery under way, told once it is over.
    quint32 newestIndex = 0;
    QString newestTitle;
    bool newestPending = false;
    // Whether the list was at its end when the current delivery began changing it.
    bool changing = false;
    bool following = true;
    int topRowBeforeRemoval = -1;
};

AlertPane::AlertPane(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>())
{
    setObjectName(QStringLiteral("m_alertPane"));
    d->model = new message::Oxa_AlertListModel(this);
    d->model->setLastAlertEmphasis(true);
    d->view = new QTreeView;
    d->view->setObjectName(QStringLiteral("m_alertList"));
    d->view->setRootIsDecorated(false);
    d->view->setUniformRowHeights(true);
    d->view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    d->view->setSelectionBehavior(QAbstractItemView::SelectRows);
    d->view->setContextMenuPolicy(Qt::DefaultContextMenu);
    auto* header = new message::Oxa_AlertListHeaderView(d->view);
    d->view->setHeader(header);
    d->view->viewport()->installEventFilter(this);
    d->view->installEventFilter(this);

    d->details = new QPlainTextEdit;
    d->details->setObjectName(QStringLiteral("m_alertDetails"));
    d->details->setReadOnly(true);
    d->details->setPlaceholderText(tr("Select an alert to read all of it."));

    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(d->view);
    split->addWidget(d->details);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    d->copy = new QAction(tr("&Copy Alert Text"), this);
    connect(d->copy, &QAction::triggered, this, &AlertPane::copySelection);
    d->showDetails = new QAction(tr("Alert &Details..."), this);
    connect(d->showDetails, &QAction::triggered, this, [this] { showDetails(d->view->currentIndex().row()); });

    connect(d->view, &QAbstractItemView::activated, this, [this](const QModelIndex& index) { showDetails(index.row()); });

    // Before the first change of a delivery: was the list at its end? Removals at the top move what is
    // shown; unless the list follows the newest alert, it is moved back. Connected before the view is,
    // so that the view is asked what it shows before it hears of the change.
    const auto beginChange = [this] {
        if (d->changing)
            return;
        d->changing = true;
        const QScrollBar* scroll = d->view->verticalScrollBar();
        d->following = scroll->value() >= scroll->maximum();
    };
    connect(d->model, &QAbstractItemModel::rowsAboutToBeInserted, this, beginChange);
    connect(d->model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this, beginChange] {
        beginChange();
        d->topRowBeforeRemoval = d->following ? -1 : d->view->indexAt(QPoint(0, 0)).row();
    });
    connect(d->model, &QAbstractItemModel::modelReset, this, [this] { d->details->clear(); });
    d->view->setModel(d->model);
    header->restoreColumnWidths();
    header->setStretchLastSection(true);
    connect(d->view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &AlertPane::showCurrent);
    // After the view has taken the removal in.
    connect(d->model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                if (d->following || d->topRowBeforeRemoval < 0)
                    return;
                const int top = std::max(0, d->topRowBeforeRemoval - (last - first + 1));
                d->view->scrollTo(d->model->index(top, 0), QAbstractItemView::PositionAtTop);
            });

    // Scrolling lays the whole view out and the status bar repaints at once: under a flood of alerts
    // that would be done per alert. The newest alert is shown once the current delivery is over.
    connect(d->model, &message::Oxa_AlertListModel::inserted, this, [this](const Oxa_Alert& alert) {
        d->newestIndex = alert.getMessageIndex();
        d->newestTitle = alert.getTitle();
        if (d->newestPending)
            return;
        d->newestPending = true;
        QMetaObject::invokeMethod(this, &AlertPane::followOrKeepPlace, Qt::QueuedConnection);
    });
}

AlertPane::~AlertPane() = default;

QTreeView* AlertPane::view() const
{
    return d->view;
}

message::Oxa_AlertListModel* AlertPane::model() const
{
    return d->model;
}

QPlainTextEdit* AlertPane::detailsPane() const
{
    return d->details;
}

void AlertPane::followOrKeepPlace()
{
    d->newestPending = false;
    if (d->following || !d->changing)
        d->view->scrollToBottom();
    d->changing = false;
    Q_EMIT newestAlert(d->newestIndex, d->newestTitle);
}

void AlertPane::showCurrent()
{
    const QModelIndex current = d->view->currentIndex();
    if (!current.isValid()) {
        d->details->clear();
        return;
    }
    d->details->setPlainText(AlertDetailsDialog::describe(d->model->getAlertByIndex(current.row())));
}

void AlertPane::copySelection()
{
    QModelIndexList rows = d->view->selectionModel()->selectedRows();
    if (rows.isEmpty() && d->view->currentIndex().isValid())
        rows << d->view->currentIndex();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList texts;
    for (const QModelIndex& row : std::as_const(rows))
        texts << AlertDetailsDialog::describe(d->model->getAlertByIndex(row.row()));
    if (!texts.isEmpty())
        QApplication::clipboard()->setText(texts.join(QStringLiteral("\n\n")));
}

void AlertPane::showDetails(int row)
{
    if (row < 0 || row >= d->model->rowCount())
        return;
    AlertDetailsDialog dialog(d->model->getAlertByIndex(row), this);
    dialog.exec();
}

bool AlertPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == d->view->viewport() && event->type() == QEvent::ToolTip) {
        // The whole alert, not only the title the list's tooltip role holds.
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = d->view->indexAt(help->pos());
        if (index.isValid())
            QToolTip::showText(help->globalPos(), AlertDetailsDialog::describe(d->model->getAlertByIndex(index.row())),
                               d->view->viewport(), d->view->visualRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    // From the mouse on the viewport, from the keyboard on the view.
    if ((watched == d->view || watched == d->view->viewport()) && event->type() == QEvent::ContextMenu) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        const bool any = d->view->currentIndex().isValid();
        d->copy->setEnabled(any);
        d->showDetails->setEnabled(any);
        QMenu popup(this);
        popup.addAction(d->copy);
        popup.addAction(d->showDetails);
        popup.exec(menu->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
