// The workstation's module folder: a working plugin loads and hands over its views, every broken or
// untrusted one is refused with an alert naming it while the others still load, and unloading reports
// through the progress window.

#include "ModuleFolder.h"
#include "ModuleUnloadProgress.h"
#include "SimulatedStation.h"
#include "WorkstationActions.h"
#include "WorkstationWindow.h"

#include "dialog/Oxa_MultiProgressDialog.h"
#include "message/Oxa_AlertQueue.h"

#include "java/lang/Throwable.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace pelk::oxa::ui;
using message::Oxa_AlertQueue;

namespace {

// The directory is a string macro set by the build and joined to the literal at compile time:
// "good_module" gives <directory>/liboxa_test_good_module.so.
QString builtModule(const QString& name)
{
    return QStringLiteral(OXA_TEST_MODULE_DIR "/liboxa_test_%1.so").arg(name);
}

// Copies a built test module into folder under its own name; the copy keeps the build's permissions.
QString putModule(const QString& folder, const QString& name)
{
    // The copy loses the oxa_test_ part of the built name: "good_module" becomes libgood_module.so
    // in the folder. Tests that depend on load order rely on these names.
    const QString target = QDir(folder).filePath(QStringLiteral("lib%1.so").arg(name));
    // QFile::copy does not overwrite, so a second copy of the same module into one folder fails
    // like a missing build does. An empty string reports either case to the caller.
    if (!QFile::copy(builtModule(name), target))
        return QString();
    return target;
}

// The alerts raised since mark, as "title: text".
QStringList alertsSince(int mark)
{
    // Reads the queue afresh on each call, so QTRY_COMPARE can call it repeatedly while alerts are
    // still arriving. A mark equal to the number of alerts gives an empty list.
    QStringList out;
    const auto alerts = Oxa_AlertQueue::getInstance().getAlerts();
    for (int i = mark; i < alerts.size(); ++i)
        out << alerts.at(i).getTitle() + QLatin1String(": ") + alerts.at(i).getText();
    return out;
}

// Where the alerts of what follows begin: after a marker alert, so none still on its way from before
// counts.
int alertMark()
{
    // The counter lives as long as the process, so titles run "marker 1", "marker 2" and a marker
    // left by an earlier test is never taken for the new one.
    static int markers = 0;
    const QString marker = QStringLiteral("marker %1").arg(++markers);
    Oxa_AlertQueue::getInstance().add(
        message::Oxa_Alert(message::Oxa_Alert::INFORMATION, marker, QString(), java::lang::Throwable()));
    QElapsedTimer waited;
    waited.start();
    // The marker need not be in the list as soon as add() returns, so events are processed until
    // it shows up, for ten seconds at most.
    while (waited.elapsed() < 10000) {
        const auto alerts = Oxa_AlertQueue::getInstance().getAlerts();
        // Searched from the newest end, where the marker is expected. Found at index 7 it gives 8,
        // so alertsSince(8) begins with the alert after the marker.
        for (int i = alerts.size() - 1; i >= 0; --i) {
            if (alerts.at(i).getTitle() == marker)
                return i + 1;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The marker did not arrive in time; -1 is no usable start for alertsSince().
    return -1;
}

} // namespace

// Most loading tests follow one path: copy built modules into a temporary folder, take an alert
// mark, run ModuleFolder over the folder, then compare its loaded files, refusals and alerts with
// what is expected. The alert queue is shared by the whole process, which is why each test that
// compares alerts takes a mark of its own first. Views taken from a folder belong to the test,
// which deletes their widgets. The remaining tests give views straight to a window or drive the
// unload progress without a module.
class tst_module_folder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Marks are positions in the alert list, so they hold only while no older alert is dropped
        // from the front. The high limit leaves room for the alerts of all tests here.
        Oxa_AlertQueue::getInstance().setMaxSize(10000);
        WorkstationActions::registerAll();
    }

    // Adds one view of each placement and one without a widget. The last must produce no dock at
    // all, not an empty one.
    void shouldShowAModulesViewsInDocksOfTheirOwnOrAsTabs()
    {
        SimulatedStation station; // not started: the window needs no station threads here
        WorkstationWindow window(station);
        // Created without a parent: once a label is the widget of a dock, the dock owns it, so the
        // test deletes neither label.
        auto* notes = new QLabel(QStringLiteral("notes"));
        auto* clips = new QLabel(QStringLiteral("clips"));
        window.addModuleView({QStringLiteral("notes.view"), QStringLiteral("Notes"), notes, module::Oxa_ModuleView::Dock});
        window.addModuleView({QStringLiteral("clips.view"), QStringLiteral("Clips"), clips, module::Oxa_ModuleView::Tab});
        window.addModuleView({QStringLiteral("empty.view"), QStringLiteral("Empty"), nullptr, module::Oxa_ModuleView::Dock});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto* notesDock = window.findChild<QDockWidget*>(QStringLiteral("notes.view"));
        auto* clipsDock = window.findChild<QDockWidget*>(QStringLiteral("clips.view"));
        auto* inventory = window.findChild<QDockWidget*>(QStringLiteral("m_inventoryDock"));
        // Stops the test before the pointers are used below if a dock was not created or goes by
        // another object name.
        QVERIFY(notesDock && clipsDock && inventory);
        QVERIFY(!window.findChild<QDockWidget*>(QStringLiteral("empty.view")));
        QCOMPARE(notesDock->widget(), notes);
        QCOMPARE(notesDock->windowTitle(), QStringLiteral("Notes"));
        QCOMPARE(window.dockWidgetArea(notesDock), Qt::RightDockWidgetArea);
        // Laid out in the window, not only parented to it.
        QTRY_VERIFY(notes->isVisible());
        QVERIFY(!notesDock->geometry().isEmpty());
        // The dock, the central widget and the menu bar are all children of the window, so their
        // geometries share one coordinate system and can be compared directly.
        QVERIFY(window.rect().contains(notesDock->geometry()));
        QVERIFY(!notesDock->geometry().intersects(window.centralWidget()->geometry()));
        QVERIFY(!notesDock->geometry().intersects(window.menuBar()->geometry()));
        QCOMPARE(clipsDock->widget(), clips);
        // A tab placement still creates a dock widget, but one stacked with the inventory dock;
        // this list holds the docks that share its tab group.
        QVERIFY(window.tabifiedDockWidgets(inventory).contains(clipsDock));
    }

    // Plays two sessions with two windows: the first moves the dock and stores its options, the
    // second must bring the dock up in the same place.
    void shouldPutAModulesDockWhereTheOperatorLeftIt()
    {
        SimulatedStation station;
        {
            // The block ends the first session: its window is destroyed before the second one is
            // constructed, so the layout can travel only through the stored options.
            WorkstationWindow window(station);
            window.addModuleView({QStringLiteral("notes.view"), QStringLiteral("Notes"), new QLabel(QStringLiteral("notes")),
                                  module::Oxa_ModuleView::Dock});
            auto* dock = window.findChild<QDockWidget*>(QStringLiteral("notes.view"));
            QVERIFY(dock);
            window.addDockWidget(Qt::LeftDockWidgetArea, dock); // the operator drags it to the left
            // Maximised, the restored layout waits for the window's final size before it is applied.
            window.showMaximized();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Has to run while the window is still maximised with the dock on the left, because
            // both facts are checked in the second session.
            window.captureOptions();
        }
        WorkstationWindow window(station); // the next session restores the layout before the modules' docks exist
        auto* notes = new QLabel(QStringLiteral("notes"));
        // Announced with the same object name and placement as before. Qt matches saved docks by
        // object name, so another name would put the dock in its default place, the right-hand
        // area seen in the test above.
        window.addModuleView({QStringLiteral("notes.view"), QStringLiteral("Notes"), notes, module::Oxa_ModuleView::Dock});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // This window was opened with plain show(), so being maximised can only come from the
        // stored options.
        QVERIFY(window.isMaximized());
        auto* dock = window.findChild<QDockWidget*>(QStringLiteral("notes.view"));
        QVERIFY(dock);
        QCOMPARE(window.dockWidgetArea(dock), Qt::LeftDockWidgetArea);
        QTRY_VERIFY(notes->isVisible());
        QVERIFY(window.rect().contains(dock->geometry()) && !dock->geometry().isEmpty());
        // In the window's layout, not a child drawn over it.
        QVERIFY(!dock->geometry().intersects(window.centralWidget()->geometry()));
        QVERIFY(!dock->geometry().intersects(window.menuBar()->geometry()));
        // A dock on the left must end before the central widget begins; the area reported by the
        // window alone would not prove that it was laid out there.
        QVERIFY(dock->geometry().right() < window.centralWidget()->geometry().left());
    }

    void shouldLoadAWorkingModuleAndHandOverItsViews()
    {
        QTemporaryDir dir;
        const QString good = putModule(dir.path(), QStringLiteral("good_module"));
        QVERIFY(!good.isEmpty());
        // Not library files: no candidates, no refusals.
        QFile readme(dir.filePath(QStringLiteral("README")));
        QVERIFY(readme.open(QIODevice::WriteOnly));
        readme.write("modules live here\n");
        readme.close();

        const int mark = alertMark();
        // The second argument marks the folder as explicitly asked for. It makes a difference when
        // the folder is missing, as shouldTellAMissingFolderOnlyWhenAskedFor() shows.
        ModuleFolder folder(dir.path(), true);
        folder.load();
        QCOMPARE(folder.loadedFiles(), QStringList{good});
        QCOMPARE(folder.refusals(), QStringList());
        // The alert may reach the queue after load() has returned, hence the retrying comparison.
        // Comparing the whole list also proves that the README raised no alert.
        QTRY_COMPARE(alertsSince(mark), QStringList{QStringLiteral("Module loaded: Good from %1, showing Good").arg(good)});

        const auto views = folder.takeViews();
        QCOMPARE(views.size(), 1);
        QCOMPARE(views.at(0).objectName, QStringLiteral("good.view"));
        QCOMPARE(views.at(0).placement, module::Oxa_ModuleView::Tab);
        QVERIFY(qobject_cast<QLabel*>(views.at(0).widget));
        // takeViews() hands the views over once: the second call finds nothing, so no widget can
        // end up with two owners.
        QVERIFY(folder.takeViews().isEmpty());
        // No window took this widget, so the test has to delete it.
        delete views.at(0).widget;

        // A second load() must neither load the file again nor list it twice.
        folder.load(); // once only
        QCOMPARE(folder.loadedFiles(), QStringList{good});
    }

    // Each row describes one broken file and a piece of the refusal it must cause. The file is
    // either a copied test module or raw bytes, with optional permission bits on top.
    void shouldRefuseABrokenModuleAndStillLoadTheOthers_data()
    {
        QTest::addColumn<QString>("module");   // the test module copied in, or empty
        QTest::addColumn<QByteArray>("bytes"); // else these bytes as a file
        QTest::addColumn<int>("extraMode");    // permission bits added to the file
        QTest::addColumn<QString>("why");      // what the refusal says

        QTest::newRow("missing symbol") << "missing_symbol_module" << QByteArray() << 0 << "undefined symbol";
        QTest::newRow("older interface version")
            << "old_version_module" << QByteArray() << 0
            << "made for version 0 of the module interface; this workstation takes version 1";
        QTest::newRow("another kind of plugin")
            << "other_iid_module" << QByteArray() << 0
            << "not a workstation module (its plugin interface is \"org.example.ImageFormat/1\")";
        QTest::newRow("object without the interface")
            << "no_loader_module" << QByteArray() << 0 << "its plugin object is no module loader";
        QTest::newRow("load() throws") << "throwing_module" << QByteArray() << 0
                                       << "load() failed: the notes server is away";
        QTest::newRow("constructor throws") << "throwing_constructor_module" << QByteArray() << 0
                                            << "its plugin object could not be made: no licence for this module";
        QTest::newRow("load() throws a Java exception")
            << "throwing_java_module" << QByteArray() << 0 << "load() failed: Java exception: no framework service";
        QTest::newRow("a library but no plugin") << "not_a_plugin" << QByteArray() << 0 << "not a Qt plugin";
        // The null module name selects the branch that writes the bytes, so the file has a
        // library's name but a shell script's content.
        QTest::newRow("not a library at all") << QString() << QByteArray("#!/bin/sh\necho hello\n") << 0
                                              << "not a Qt plugin";
        // This row and the next use the working module, so the added permission bit is the only
        // possible reason for a refusal. The cast is needed because the column holds int, and Qt
        // Test insists on the exact type.
        QTest::newRow("others may write it")
            << "good_module" << QByteArray() << int(QFile::WriteOther) << "may be written by others than its owner";
        QTest::newRow("the group may write it")
            << "good_module" << QByteArray() << int(QFile::WriteGroup) << "may be written by others than its owner";
    }

    // Surrounds the broken file with two working copies and expects exactly one refusal, one alert
    // for it, and both copies loaded.
    void shouldRefuseABrokenModuleAndStillLoadTheOthers()
    {
        QFETCH(QString, module);
        QFETCH(QByteArray, bytes);
        QFETCH(int, extraMode);
        QFETCH(QString, why);

        QTemporaryDir dir;
        // Named to sort on both sides of the broken one: a refusal stops nothing after it.
        const QString first = QDir(dir.path()).filePath(QStringLiteral("liba_good.so"));
        const QString last = QDir(dir.path()).filePath(QStringLiteral("libz_good.so"));
        QVERIFY(QFile::copy(builtModule(QStringLiteral("good_module")), first));
        QVERIFY(QFile::copy(builtModule(QStringLiteral("good_module")), last));
        // Sorts between its neighbours: liba_good.so, libm_broken.so, libz_good.so.
        const QString broken = QDir(dir.path()).filePath(QStringLiteral("libm_broken.so"));
        if (!module.isEmpty()) {
            QVERIFY(QFile::copy(builtModule(module), broken));
        } else {
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        // The bits are added to the permissions the file already has, so it stays readable and is
        // refused for the extra bit, not for being unreadable.
        if (extraMode)
            QVERIFY(QFile::setPermissions(broken, QFile::permissions(broken) | QFile::Permissions(extraMode)));

        const int mark = alertMark();
        ModuleFolder folder(dir.path());
        folder.load();
        // The order counts as well: files load by name, and the broken one in the middle leaves no
        // gap or placeholder.
        QCOMPARE(folder.loadedFiles(), (QStringList{first, last}));
        QCOMPARE(folder.refusals().size(), 1);
        // Taking the first entry is valid because the line above ended the test unless there was
        // exactly one.
        const QString refusal = folder.refusals().constFirst();
        QVERIFY2(refusal.startsWith(broken + QLatin1String(": ")) && refusal.contains(why), qPrintable(refusal));
        // Looks for one alert among several, since the two working copies raise "Module loaded"
        // alerts of their own.
        QTRY_VERIFY(alertsSince(mark).contains(QLatin1String("Module not loaded: ") + refusal));
        for (const auto& view : folder.takeViews())
            delete view.widget;
    }

    // The link points to a module that loads when copied, so being a link is the only reason left
    // to refuse it. The refusal names the link, not its target.
    void shouldRefuseALinkInTheFolder()
    {
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString target = putModule(elsewhere.path(), QStringLiteral("good_module"));
        const QString link = QDir(dir.path()).filePath(QStringLiteral("libgood.so"));
        QVERIFY(QFile::link(target, link));
        ModuleFolder folder(dir.path());
        folder.load();
        QVERIFY(folder.loadedFiles().isEmpty());
        QCOMPARE(folder.refusals(), QStringList{link + QLatin1String(": is a symbolic link")});
    }

    void shouldLoadNothingFromAFolderOthersMayChange()
    {
        QTemporaryDir dir;
        QVERIFY(!putModule(dir.path(), QStringLiteral("good_module")).isEmpty());
        // The module keeps its normal permissions; only the folder gains write access for others.
        // That must be enough to load nothing from it.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::WriteOther));
        const int mark = alertMark();
        ModuleFolder folder(dir.path());
        folder.load();
        QVERIFY(folder.loadedFiles().isEmpty());
        QCOMPARE(folder.refusals().size(), 1);
        // The folder is reported by its resolved path, which differs from dir.path() when the
        // temporary directory is reached through a link.
        QVERIFY2(folder.refusals().constFirst().startsWith(QFileInfo(dir.path()).canonicalFilePath()
                                                           + QLatin1String(": may be written by others")),
                 qPrintable(folder.refusals().constFirst()));
        // One alert for the folder as a whole, and none for the module inside it.
        QTRY_COMPARE(alertsSince(mark).size(), 1);
    }

    void shouldTellAMissingFolderOnlyWhenAskedFor()
    {
        const QString missing = QDir::temp().filePath(QStringLiteral("oxa-no-such-module-folder"));
        // With the second argument left at its default, a missing folder counts as "no modules
        // installed" and stays silent.
        ModuleFolder installed(missing);
        installed.load();
        QCOMPARE(installed.refusals(), QStringList());
        ModuleFolder asked(missing, true);
        asked.load();
        QCOMPARE(asked.refusals(), QStringList{missing + QLatin1String(": no such folder")});
    }

    // Uses two modules that both complain on unload, so that the order of their alerts shows the
    // order of unloading.
    void shouldUnloadLastLoadedFirstAndGoOnPastAThrowingUnload()
    {
        QTemporaryDir dir;
        QVERIFY(!putModule(dir.path(), QStringLiteral("good_module")).isEmpty());
        const QString bad = putModule(dir.path(), QStringLiteral("bad_unload_module"));
        ModuleFolder folder(dir.path());
        folder.load();
        QCOMPARE(folder.loadedFiles().size(), 2);
        // The widgets came from the modules, so they are deleted before the modules are unloaded.
        for (const auto& view : folder.takeViews())
            delete view.widget;

        // Taken after load(), so the alerts about the two loaded modules are not counted below.
        const int mark = alertMark();
        folder.unload();
        // libbad_unload_module.so sorts first, so it is unloaded last, after the good one's warning.
        QTRY_COMPARE(alertsSince(mark),
                     (QStringList{QStringLiteral("Module warning: Good: careful"),
                                  QStringLiteral("Module not unloaded: %1: unload() failed: the archive is gone").arg(bad)}));
        // The count must stay at two: a repeated unload() does not call the modules again.
        folder.unload(); // once only
        QCOMPARE(alertsSince(mark).size(), 2);
    }

    // unload() blocks this function until the module is done or cancelled, so the cancel press has
    // to come from a timer set up beforehand.
    void shouldStopWaitingForAModuleWhenTheOperatorCancels()
    {
        QTemporaryDir dir;
        QVERIFY(!putModule(dir.path(), QStringLiteral("slow_module")).isEmpty());
        ModuleFolder folder(dir.path());
        folder.load();
        QCOMPARE(folder.loadedFiles().size(), 1);

        // The window appears after its delay; the operator presses its cancel button.
        bool pressed = false;
        QTimer press;
        connect(&press, &QTimer::timeout, this, [&pressed] {
            // The progress window is created inside unload(), so the test has no pointer to it and
            // searches the top-level widgets at every tick.
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* window = qobject_cast<dialog::Oxa_MultiProgressDialog*>(top);
                auto* cancel = window ? window->findChild<QPushButton*>(QStringLiteral("m_btnCancelStep")) : nullptr;
                // The timer keeps firing every 50 ms, before the window appears and after the
                // press. These conditions skip the early ticks, and the flag limits the test to
                // one click.
                if (window && window->isVisible() && cancel && cancel->isEnabled() && !pressed) {
                    pressed = true;
                    cancel->click();
                }
            }
        });
        press.start(50);
        const int mark = alertMark();
        QElapsedTimer took;
        took.start();
        folder.unload();
        // Fails if unload() returned without the window having been shown, or without processing
        // events while it waited, since the timer could not have clicked then.
        QVERIFY(pressed);
        QVERIFY2(took.elapsed() < 25000, "the module waited for its own time limit");
        // The warning comes from the module itself, which shows that the cancel reached it and
        // that unload() did not merely give up on it.
        QTRY_COMPARE(alertsSince(mark), QStringList{QStringLiteral("Module warning: SlowModule: stopped waiting when asked")});
    }

    // Records a text both when a step begins and when it ends, so three steps leave six entries,
    // in pairs.
    void shouldShowEachStepWithTheModulesName()
    {
        dialog::Oxa_MultiProgressDialog window;
        ModuleUnloadProgress progress(window, QStringLiteral("Notes"));
        // Two steps are announced but three will begin, which tests how the total follows.
        progress.setStepCount(2);
        progress.beginStep(QStringLiteral("Keeping the notes"));
        progress.endStep();
        // A step without a description shows only its number: "Notes: step 2 of 2", with no
        // trailing colon.
        progress.beginStep(QString());
        progress.beginStep(QStringLiteral("one more than announced")); // ends the step before
        // Ends the third step, which is still open, and closes the progress: the beginStep() after
        // it adds no text and no step.
        progress.finished();
        progress.beginStep(QStringLiteral("after finished"));
        // Trace: step 1 begins and ends (two equal texts), step 2 begins and is ended by the next
        // beginStep(), and step 3 raises the total from 2 to 3 and is ended by finished().
        QCOMPARE(progress.shownTexts(),
                 (QStringList{QStringLiteral("Notes: step 1 of 2: Keeping the notes"),
                              QStringLiteral("Notes: step 1 of 2: Keeping the notes"), QStringLiteral("Notes: step 2 of 2"),
                              QStringLiteral("Notes: step 2 of 2"), QStringLiteral("Notes: step 3 of 3: one more than announced"),
                              QStringLiteral("Notes: step 3 of 3: one more than announced")}));
        QCOMPARE(progress.stepsEnded(), 3);
        QVERIFY(progress.isFinished());
        // The window keeps showing the last real step; the ignored one did not overwrite it.
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("m_tfStepText"))->text(),
                 QStringLiteral("Notes: step 3 of 3: one more than announced"));
    }

    // The window's cancel flag covers one step, while ModuleUnloadProgress must remember the press
    // for all later steps of the same module.
    void shouldKeepTheOperatorsCancelForTheWholeModule()
    {
        dialog::Oxa_MultiProgressDialog window;
        ModuleUnloadProgress progress(window, QStringLiteral("Notes"));
        progress.beginStep(QStringLiteral("first"));
        QVERIFY(!progress.isCancelled());
        auto* cancel = window.findChild<QPushButton*>(QStringLiteral("m_btnCancelStep"));
        QVERIFY(cancel->isEnabled());
        cancel->click();
        QVERIFY(progress.isCancelled());
        progress.beginStep(QStringLiteral("second")); // the window forgets; the module's progress does not
        // The two flags now differ. A module that asks only between steps would miss the
        // operator's wish if it were read from the window.
        QVERIFY(!window.isStepCanceled());
        QVERIFY(progress.isCancelled());
    }
};

QTEST_MAIN(tst_module_folder)
#include "tst_module_folder.moc"
