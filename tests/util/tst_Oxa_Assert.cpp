// The assertion reporter: dialog, signal, then the exception.

#include "ModalDriver.h"

#include "util/Oxa_Assert.h"
#include "util/Oxa_AssertionException.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pelk::oxa::ui::util;

// Runs failed assertions through the process-wide reporter and checks what the operator sees and
// what the caller gets. A ModalDriver is set up before each failure, because the dialog is modal
// and needs a click on OK before the reporter can go on. All tests share the one reporter
// instance, so connections made to it must not outlive the test that made them.
class tst_Oxa_Assert : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldBeOneReporter() { QCOMPARE(Oxa_Assert::instance(), Oxa_Assert::instance()); }

    void shouldShowDialogThenSignalThenThrow()
    {
        const QString details = QStringLiteral("    Assertion failure:\n    a != 0\n    in sourcefile: f\n    at line: 12");
        const QString intro = QStringLiteral("The application is in an unexpected state. It needs to be restarted.\n"
                                             "Please send the details below to Pelk customer service.\n");
        QString title, text, defaultButton;
        QStringList buttons;
        ModalDriver driver(ModalDriver::clickButton(QStringLiteral("OK"), &title, &text, &buttons, &defaultButton));

        QStringList order;
        bool dialogClosedBeforeSignal = false;
        // Runs inside handleFailedAssert, at the moment the signal is emitted, so it records
        // whether the dialog was already gone by then.
        connect(Oxa_Assert::instance(), &Oxa_Assert::assertionFailed, this, [&] {
            order << "signal";
            dialogClosedBeforeSignal = driver.handled() && !QApplication::activeModalWidget();
        });
        QSignalSpy failed(Oxa_Assert::instance(), &Oxa_Assert::assertionFailed);

        try {
            Oxa_Assert::instance()->handleFailedAssert("a != 0", "f", 12);
            QFAIL("handleFailedAssert returned");
        } catch (const Oxa_AssertionException& e) {
            order << "thrown";
            QCOMPARE(e.getMessage(), details);
        }
        QCOMPARE(order, (QStringList{"signal", "thrown"}));
        QVERIFY(dialogClosedBeforeSignal);
        QCOMPARE(title, QStringLiteral("Assertion Failure"));
        // The intro ends in one line break and two more follow, so two empty lines stand between
        // it and the details.
        QCOMPARE(text, intro + "\n\n" + details);
        QCOMPARE(buttons, QStringList{"OK"});
        QCOMPARE(defaultButton, QStringLiteral("OK"));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), intro + "\n\n" + details);
        // The reporter outlives this test, and the lambda holds references to its local variables;
        // a failure in a later test would otherwise write to them.
        disconnect(Oxa_Assert::instance(), nullptr, this, nullptr);
    }

    void shouldReportAnExpressionThatHoldsPlaceMarkersAsItIs()
    {
        QString text;
        ModalDriver driver(ModalDriver::clickButton(QStringLiteral("OK"), nullptr, &text));
        try {
            // Building the text with chained QString::arg calls would fill the %1 of the
            // expression with a later value, such as the file name.
            Oxa_Assert::instance()->handleFailedAssert("QString(\"%1\").arg(n).isEmpty()", "%2.cpp", 7);
            QFAIL("handleFailedAssert returned");
        } catch (const Oxa_AssertionException& e) {
            QCOMPARE(e.getMessage(), QStringLiteral("    Assertion failure:\n    QString(\"%1\").arg(n).isEmpty()\n"
                                                    "    in sourcefile: %2.cpp\n    at line: 7"));
        }
        QVERIFY(text.endsWith(QStringLiteral("in sourcefile: %2.cpp\n    at line: 7")));
    }

    void shouldReportAnyNumberOfFailures()
    {
        for (int line : {1, 2}) {
            // A new driver each round, so handled() speaks for that round's dialog alone.
            ModalDriver driver(ModalDriver::clickButton(QStringLiteral("OK")));
            QVERIFY_THROWS_EXCEPTION(Oxa_AssertionException,
                                     Oxa_Assert::instance()->handleFailedAssert("ok()", "m.cpp", line));
            QVERIFY(driver.handled());
        }
    }
};

QTEST_MAIN(tst_Oxa_Assert)
#include "tst_Oxa_Assert.moc"
