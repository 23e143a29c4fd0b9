// The delayed, step-wise progress window.

#include "dialog/Oxa_MultiProgressDialog.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using pelk::oxa::ui::dialog::Oxa_MultiProgressDialog;

// Covers the window's two independent concerns: when it appears, which depends on the delay and on
// events being processed, and the state of the current step, which works even while the window is
// hidden.
class tst_Oxa_MultiProgressDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldBuildTheFormAsDesigned()
    {
        Oxa_MultiProgressDialog dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("MultiProgressDialog"));
        QCOMPARE(dialog.size(), QSize(459, 91));
        auto* bar = dialog.findChild<QProgressBar*>("progressBar");
        // With the minimum at its default of 0, a maximum of 0 makes QProgressBar a busy indicator
        // without a percentage.
        QCOMPARE(bar->maximum(), 0);
        QVERIFY(!bar->isTextVisible());
        QCOMPARE(dialog.findChild<QPushButton*>("m_btnCancelStep")->text(), QStringLiteral("Cancel this step"));
        QCOMPARE(dialog.getAppearanceDelay(), 4000);
        // Read by name through the meta-object, so the delay must also stay declared as a Qt
        // property.
        QCOMPARE(dialog.property("appearanceDelay").toInt(), 4000);
        QVERIFY(!dialog.isVisible());
    }

    void shouldNeverShowAShortOperation()
    {
        // Steps that report progress for half a second, under the default delay of 4 s.
        Oxa_MultiProgressDialog dialog;
        QElapsedTimer clock;
        clock.start();
        dialog.beginStep("Checking playlists");
        // qSleep() blocks without running events, so update() is what gives the window a chance to
        // appear here. 500 ms is well short of 4000 ms.
        while (clock.elapsed() < 500) {
            dialog.update();
            QTest::qSleep(10);
        }
        dialog.endStep("Done");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.findChild<QLabel*>("m_tfStepText")->text(), QStringLiteral("Done"));
    }

    void shouldShowAtTheNextEventsWithNoDelay()
    {
        Oxa_MultiProgressDialog dialog;
        dialog.setAppearanceDelay(0);
        QVERIFY(!dialog.isVisible());
        // Setting a delay of 0 does not show the window by itself; it appears once update() is
        // called.
        dialog.update();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.getAppearanceDelay(), 0);
    }

    void shouldShowAfterTheDelay()
    {
        Oxa_MultiProgressDialog dialog;
        dialog.setAppearanceDelay(800);
        QTest::qWait(100);
        QVERIFY(!dialog.isVisible());
        // There is no update() call in this case: the events run while waiting must bring the
        // window up, about 700 ms after the check above.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isVisible(), 2000);
    }

    void shouldCancelTheCurrentStepOnce()
    {
        Oxa_MultiProgressDialog dialog;
        QSignalSpy canceled(&dialog, &Oxa_MultiProgressDialog::stepCanceled);
        auto* cancel = dialog.findChild<QPushButton*>("m_btnCancelStep");
        dialog.beginStep("Step 1");
        QVERIFY(!cancel->isEnabled());
        QVERIFY(!dialog.isStepCanceled());
        // Must come before the click, because beginStep() leaves the button disabled and click()
        // does nothing on a disabled button.
        dialog.enableCancel(true);
        cancel->click();
        QVERIFY(dialog.isStepCanceled());
        QCOMPARE(canceled.count(), 1);
        dialog.beginStep("Step 2"); // a new step starts uncancelled
        QVERIFY(!dialog.isStepCanceled());
        QVERIFY(!cancel->isEnabled());
        QCOMPARE(dialog.findChild<QLabel*>("m_tfStepText")->text(), QStringLiteral("Step 2"));
    }

    void shouldStayOpenOnACloseRequest()
    {
        Oxa_MultiProgressDialog dialog;
        dialog.setAppearanceDelay(0);
        dialog.update();
        QVERIFY(dialog.isVisible());
        // QWidget::close() returns false when the close event is ignored, so the window refuses
        // the request and stays up.
        QVERIFY(!dialog.close());
        QVERIFY(dialog.isVisible());
    }
};

QTEST_MAIN(tst_Oxa_MultiProgressDialog)
#include "tst_Oxa_MultiProgressDialog.moc"
