// The workstation's alert window: every alert shown, the newest one scrolled to and told in the
// status bar, once per delivery rather than once per alert.

#include "SimulatedStation.h"
#include "WorkstationActions.h"
#include "WorkstationWindow.h"

#include "message/Oxa_AlertListModel.h"
#include "message/Oxa_AlertQueue.h"

#include "java/lang/Throwable.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTreeView>
#include <QtTest>

using namespace pelk::oxa::ui::message;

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
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tst_workstation_alerts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_workstation_alerts.moc"
