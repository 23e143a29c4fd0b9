// Table columns that fit what they show: the widest text of the header and the rows in sight, the
// spare width to the free-text column, hand-sized columns left alone, columns hidden from the header.

#include "ColumnFitter.h"

#include <QHeaderView>
#include <QMenu>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

namespace {

// Slug (free text), then two columns whose values must not be cut.
std::unique_ptr<QStandardItemModel> rundown()
{
    auto model = std::make_unique<QStandardItemModel>(0, 3);
    model->setHorizontalHeaderLabels({"SLUG", "CHANNEL", "DURATION"});
    const char* rows[][3] = {{"Flood warning for the valley", "VT1", "00:01:22;15"},
                             {"Weather", "GRAPHICS 2", "00:00:40;00"},
                             {"Sport", "VT3", "00:12:03;29"}};
    for (const auto& row : rows)
        model->appendRow({new QStandardItem(row[0]), new QStandardItem(row[1]), new QStandardItem(row[2])});
    return model;
}

int widestText(const QTreeView& view, int column)
{
    int widest = view.header()->fontMetrics().horizontalAdvance(
        view.model()->headerData(column, Qt::Horizontal).toString());
    for (int row = 0; row < view.model()->rowCount(); ++row)
        widest = qMax(widest, view.fontMetrics().horizontalAdvance(view.model()->index(row, column).data().toString()));
    return widest;
}

// Shows the view at a size the fitter can work with, on screen before the test goes on.
bool shown(QTreeView& view, int width = 600)
{
    view.resize(width, 300);
    view.show();
    return QTest::qWaitForWindowExposed(&view);
}

} // namespace

class tst_column_fitter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldFitEveryValueAndStretchTheSlug()
    {
        auto model = rundown();
        QTreeView view;
        view.setModel(model.get());
        view.header()->resizeSection(1, 20); // what a stored layout might say
        view.header()->resizeSection(2, 20);
        auto* fitter = new ColumnFitter(&view, 0);
        QVERIFY(shown(view));
        QTRY_VERIFY(view.header()->sectionSize(2) > widestText(view, 2));
        QVERIFY(view.header()->sectionSize(1) > widestText(view, 1));
        // The slug takes what is left: the columns fill the view, nothing scrolls sideways.
        QCOMPARE(view.header()->length(), view.viewport()->width());
        QVERIFY(view.header()->sectionSize(0) > view.header()->sectionSize(2));
        Q_UNUSED(fitter);
    }

    // A large table is measured by the rows in sight: a long text far below them does not widen its column.
    void shouldMeasureOnlyTheRowsInSight()
    {
        QStandardItemModel model(0, 2);
        model.setHorizontalHeaderLabels({"SLUG", "ID"});
        const QString longId = QStringLiteral("CLIP-WITH-A-VERY-LONG-IDENTIFIER-FROM-THE-ARCHIVE");
        for (int row = 0; row < 400; ++row)
            model.appendRow({new QStandardItem(QStringLiteral("Story %1").arg(row)),
                             new QStandardItem(row == 300 ? longId : QStringLiteral("C%1").arg(row))});
        QTreeView view;
        view.setModel(&model);
        auto* fitter = new ColumnFitter(&view, 0);
        QVERIFY(shown(view));
        fitter->fit();
        const int shortIds = view.fontMetrics().horizontalAdvance(QStringLiteral("C000"));
        QVERIFY(view.header()->sectionSize(1) >= shortIds);
        QVERIFY(view.header()->sectionSize(1) < view.fontMetrics().horizontalAdvance(longId));
        // Scrolled into sight, it counts.
        view.scrollTo(model.index(300, 1));
        fitter->fit();
        QVERIFY(view.header()->sectionSize(1) > view.fontMetrics().horizontalAdvance(longId));
    }

    // Rows inserted soon after a fit are fit a moment later, once for the lot; after a quiet while at once.
    void shouldFitAStreamOfInsertedRowsAMomentLater()
    {
        auto model = rundown();
        QTreeView view;
        view.setModel(model.get());
        auto* fitter = new ColumnFitter(&view, 0);
        QVERIFY(shown(view));
        QTRY_VERIFY(view.header()->sectionSize(2) > widestText(view, 2));
        fitter->fit();
        const int fitted = view.header()->sectionSize(1);
        const QString wide = QStringLiteral("GRAPHICS CHANNEL 12 (BACKUP)");
        model->appendRow({new QStandardItem("Traffic"), new QStandardItem(wide), new QStandardItem("00:00:10;00")});
        QCoreApplication::processEvents();
        QCOMPARE(view.header()->sectionSize(1), fitted);
        QTRY_VERIFY_WITH_TIMEOUT(view.header()->sectionSize(1) > view.fontMetrics().horizontalAdvance(wide), 2000);

        QTest::qWait(ColumnFitter::kInsertedRowsFitMs + 50);
        const QString wider = wide + QStringLiteral(" AND MORE");
        model->appendRow({new QStandardItem("Sport"), new QStandardItem(wider), new QStandardItem("00:00:10;00")});
        QCoreApplication::processEvents();
        QVERIFY(view.header()->sectionSize(1) > view.fontMetrics().horizontalAdvance(wider));
    }

    // On a narrow screen the table scrolls sideways rather than cut the slug down to nothing.
    void shouldKeepEnoughOfTheSlugInANarrowView()
    {
        auto model = rundown();
        QTreeView view;
        view.setModel(model.get());
        new ColumnFitter(&view, 0);
        QVERIFY(shown(view));
        QTRY_VERIFY(view.header()->sectionSize(2) > widestText(view, 2));
        const int wide = view.header()->sectionSize(0);
        view.resize(160, 300);
        QTRY_VERIFY(view.header()->sectionSize(0) < wide);
        QVERIFY(view.header()->sectionSize(0) >= qMin(widestText(view, 0), 150));
        QVERIFY(view.header()->length() > view.viewport()->width());
        view.resize(600, 300);
        QTRY_COMPARE(view.header()->length(), view.viewport()->width());
    }

    void shouldFitAgainForALargerFontButKeepHandSizedColumns()
    {
        auto model = rundown();
        QTreeView view;
        view.setModel(model.get());
        auto* fitter = new ColumnFitter(&view, 0);
        QVERIFY(shown(view, 700));
        fitter->setSizedColumns({1});
        view.header()->resizeSection(1, 90);
        QTRY_VERIFY(view.header()->sectionSize(2) > widestText(view, 2));
        const int before = view.header()->sectionSize(2);
        QFont larger = view.font();
        larger.setPointSize(larger.pointSize() * 2);
        view.setFont(larger);
        QTRY_VERIFY(view.header()->sectionSize(2) > widestText(view, 2));
        QVERIFY(view.header()->sectionSize(2) > before);
        QCOMPARE(view.header()->sectionSize(1), 90);
    }

    void shouldTakeAHeaderDragAsTheOperatorsSizing()
    {
        auto model = rundown();
        QTreeView view;
        view.setModel(model.get());
        auto* fitter = new ColumnFitter(&view, 0);
        QVERIFY(shown(view));
        view.header()->resizeSection(2, 41); // the program's own sizing
        QVERIFY(fitter->sizedColumns().isEmpty());
        QTest::mousePress(view.header()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        view.header()->resizeSection(1, 57);
        QTest::mouseRelease(view.header()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(fitter->sizedColumns(), QSet<int>{1});
        fitter->fit();
        QCOMPARE(view.header()->sectionSize(1), 57);
        QVERIFY(view.header()->sectionSize(2) != 41);
    }

    void shouldHideAndShowColumnsFromTheHeaderMenu()
    {
        auto model = rundown();
        QTreeView view;
        view.setModel(model.get());
        auto* fitter = new ColumnFitter(&view, 0);
        QMenu menu;
        fitter->addColumnEntries(&menu);
        QStringList titles;
        for (QAction* entry : menu.actions())
            titles << entry->text() + (entry->isChecked() ? "+" : "-");
        QCOMPARE(titles.join(','), QStringLiteral("SLUG+,CHANNEL+,DURATION+"));
        menu.actions().at(1)->trigger();
        QVERIFY(view.header()->isSectionHidden(1));
        menu.actions().at(2)->trigger();
        QVERIFY(view.header()->isSectionHidden(2));

        // The last shown column stays: its entry cannot be unticked.
        QMenu again;
        fitter->addColumnEntries(&again);
        QVERIFY(!again.actions().at(0)->isEnabled());
        QVERIFY(again.actions().at(1)->isEnabled());
        again.actions().at(1)->trigger();
        QVERIFY(!view.header()->isSectionHidden(1));
    }
};

QTEST_MAIN(tst_column_fitter)
#include "tst_column_fitter.moc"
