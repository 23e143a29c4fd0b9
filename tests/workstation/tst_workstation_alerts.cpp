// The workstation's alert window: every alert shown, the newest one scrolled to and told in the
// status bar, once per delivery rather than once per alert.

#include "AlertDetailsDialog.h"
#include "AlertPane.h"
#include "PlaylistFixture.h"
#include "SimulatedStation.h"
#include "WorkstationActions.h"
#include "WorkstationWindow.h"

#include "dispatch/Oxa_PlaylistViewManager.h"
#include "message/Oxa_AlertListModel.h"
#include "message/Oxa_AlertQueue.h"
#include "util/Oxa_JavaString.h"

#include "java/lang/Throwable.h"

#include <QClipboard>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTreeView>
#include <QtTest>

using namespace pelk::oxa::ui::message;
using pelk::oxa::ui::util::toJavaString;

namespace {

void raiseAlerts(int count, const QString& title)
{
    for (int i = 0; i < count; ++i)
        Oxa_AlertQueue::getInstance().add(Oxa_Alert(Oxa_Alert::WARNING, title.arg(i), QStringLiteral("x"),
                                                    java::lang::Throwable()));
}

// The message index of the alert shown in the view's top row.
quint32 topAlert(QTreeView* view, const Oxa_AlertListModel* model)
{
    return model->getAlertByIndex(view->indexAt(QPoint(0, 0)).row()).getMessageIndex();
}

} // namespace

class tst_workstation_alerts : public QObject
{
    Q_OBJECT

    // Not started: the window needs no station threads for its alerts.
    SimulatedStation m_station;

private Q_SLOTS:
    void initTestCase()
    {
        // The window's menus are built from the registered actions, as in the program.
        WorkstationActions::registerAll();
    }

    void shouldShowTheNewestOfABurstOnce()
    {
        auto& queue = Oxa_AlertQueue::getInstance();
        queue.clear();
        WorkstationWindow window(m_station);
        window.resize(900, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* model = qobject_cast<Oxa_AlertListModel*>(window.alertList()->model());
        QVERIFY(model);
        QSignalSpy inserted(model, &Oxa_AlertListModel::inserted);
        QSignalSpy messages(window.statusBar(), &QStatusBar::messageChanged);

        for (int i = 0; i < 300; ++i)
            queue.add(Oxa_Alert(Oxa_Alert::WARNING, QStringLiteral("burst %1").arg(i), QStringLiteral("x"),
                                java::lang::Throwable()));
        QTRY_COMPARE(inserted.count(), 300);
        const Oxa_Alert newest = queue.getAlerts().constLast();
        const QString told = QStringLiteral("Alert %1: burst 299").arg(newest.getMessageIndex());
        QTRY_COMPARE(window.statusBar()->currentMessage(), told);
        QCOMPARE(model->rowCount(), 128);
        QCOMPARE(model->index(127, 2).data().toString(), QStringLiteral("burst 299"));
        QScrollBar* scroll = window.alertList()->verticalScrollBar();
        QVERIFY(scroll->maximum() > 0);
        QCOMPARE(scroll->value(), scroll->maximum());
        // The queue delivers in batches (one, on an idle machine; a few when a loaded or instrumented
        // run stretches its time slice): the status bar is told once per batch, not 300 times.
        QVERIFY2(messages.count() >= 1 && messages.count() < 30, qPrintable(QString::number(messages.count())));
    }

    void shouldShowTheWholeAlert()
    {
        // Two alerts with one title: the pane beside the list, the tooltip and the details dialog show
        // the text and cause that tell them apart, and the dialog's text can be copied.
        auto& queue = Oxa_AlertQueue::getInstance();
        queue.clear();
        AlertPane pane;
        pane.resize(900, 300);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        const java::lang::Throwable cause(toJavaString("disk full"), java::lang::Throwable(toJavaString("no space")));
        queue.add(Oxa_Alert(Oxa_Alert::WARNING, "Unexpected exception", "thrown from the first handler",
                            java::lang::Throwable()));
        queue.add(Oxa_Alert(Oxa_Alert::WARNING, "Unexpected exception", "thrown from the second handler", cause));
        QTRY_COMPARE(pane.model()->rowCount(), 2);
        const Oxa_Alert second = queue.getAlertByIndex(1);
        const QString whole = AlertDetailsDialog::describe(second);
        for (const char* part : {"Unexpected exception\nthrown from the second handler\n", "Level: WARNING",
                                 "Cause: disk full\nCaused by: no space"})
            QVERIFY2(whole.contains(QLatin1String(part)), qPrintable(whole));
        QVERIFY(whole.contains(QStringLiteral("Alert number: %1").arg(second.getMessageIndex())));
        QVERIFY(!AlertDetailsDialog::describe(queue.getAlertByIndex(0)).contains(QLatin1String("Cause")));

        // The list keeps the library's columns and roles: the title, and the title as its tooltip.
        const QModelIndex title = pane.model()->index(1, 2);
        QCOMPARE(title.data(Qt::ToolTipRole).toString(), QStringLiteral("Unexpected exception"));

        pane.view()->setCurrentIndex(title);
        QCOMPARE(pane.detailsPane()->toPlainText(), whole);

        const QRect cell = pane.view()->visualRect(title);
        QHelpEvent help(QEvent::ToolTip, cell.center(), pane.view()->viewport()->mapToGlobal(cell.center()));
        QCoreApplication::sendEvent(pane.view()->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), whole);
        QToolTip::hideText();

        QString shown;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = pane.findChild<AlertDetailsDialog*>();
            QVERIFY(dialog);
            shown = dialog->textView()->toPlainText();
            QVERIFY(dialog->textView()->isReadOnly());
            QApplication::clipboard()->clear();
            dialog->findChild<QPushButton*>(QStringLiteral("m_copyButton"))->click();
            dialog->reject();
        });
        Q_EMIT pane.view()->activated(title);
        QCOMPARE(shown, whole);
        QCOMPARE(QApplication::clipboard()->text(), whole);
    }

    void shouldCopyTheSelectedAlertsInOrder()
    {
        auto& queue = Oxa_AlertQueue::getInstance();
        queue.clear();
        AlertPane pane;
        raiseAlerts(3, QStringLiteral("copy %1"));
        QTRY_COMPARE(pane.model()->rowCount(), 3);
        auto* selection = pane.view()->selectionModel();
        selection->select(pane.model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selection->select(pane.model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        pane.copySelection();
        QCOMPARE(QApplication::clipboard()->text(),
                 AlertDetailsDialog::describe(queue.getAlertByIndex(0)) + QStringLiteral("\n\n")
                     + AlertDetailsDialog::describe(queue.getAlertByIndex(2)));
    }

    void shouldKeepWhatItShowsWhileTheOldestAlertsGo()
    {
        // Scrolled away from the newest alert, with one selected: a burst that pushes the oldest alerts
        // out of the queue leaves the same alerts in view and the same one selected.
        auto& queue = Oxa_AlertQueue::getInstance();
        queue.clear();
        AlertPane pane;
        pane.resize(600, 300);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        raiseAlerts(128, QStringLiteral("old %1"));
        QTRY_COMPARE(pane.model()->rowCount(), 128);
        QCoreApplication::processEvents();
        QTreeView* view = pane.view();
        view->scrollTo(pane.model()->index(60, 0), QAbstractItemView::PositionAtTop);
        view->setCurrentIndex(pane.model()->index(62, 0));
        const quint32 top = topAlert(view, pane.model());
        const quint32 selected = pane.model()->getAlertByIndex(62).getMessageIndex();
        QSignalSpy removed(pane.model(), &QAbstractItemModel::rowsRemoved);

        raiseAlerts(20, QStringLiteral("new %1"));
        QTRY_VERIFY(!removed.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(pane.model()->rowCount(), 128);
        QCOMPARE(topAlert(view, pane.model()), top);
        QCOMPARE(pane.model()->getAlertByIndex(view->currentIndex().row()).getMessageIndex(), selected);
        QCOMPARE(view->selectionModel()->selectedRows().size(), 1);

        // Back at the end, it follows the newest alert again.
        view->scrollToBottom();
        raiseAlerts(20, QStringLiteral("newer %1"));
        QTRY_COMPARE(pane.model()->getAlertByIndex(127).getTitle(), QStringLiteral("newer 19"));
        QCoreApplication::processEvents();
        QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
    }

    void shouldTellOfPlaylistViewsInTheStatusBarOnly()
    {
        // Opening and closing views of a playlist is news of the moment, not an alert.
        auto& queue = Oxa_AlertQueue::getInstance();
        queue.clear();
        WorkstationWindow window(m_station);
        fixture::Rundown rundown;
        auto* views = pelk::oxa::ui::dispatch::Oxa_PlaylistViewManager::instance();
        views->handleViewOpened(rundown.playlist);
        QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("First view of Evening opened"));
        views->handleViewClosed(rundown.playlist);
        QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Last view of Evening closed"));
        QCoreApplication::processEvents();
        QCOMPARE(queue.size(), 0);
    }
};


int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tst_workstation_alerts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_workstation_alerts.moc"
