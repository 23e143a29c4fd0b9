// Column layouts, splitter sizes and font names as options.

#include "base/options/Oxa_ColumnHelper.h"
#include "base/options/Oxa_PracticalOptionsProvider.h"

#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

using namespace pelk::oxa::ui::base::options;

namespace {

// Moves column layouts between a tree's header and an options provider, and checks both the keys
// written and the header that comes back. Each test works on a provider made by init(), which
// reaches the helpers from makeHelper() through the function provider(). A layout is set on a
// Table or stored directly, captured under the prefix "test/column", and applied to the same or a
// second Table. The last tests call the splitter and font-name functions, which use no provider at
// all.
class LayoutProvider : public Oxa_PracticalOptionsProvider
{
public:
    QString providerName() override { return QStringLiteral("pelk/test/Layout"); }
};

// Owned by the fixture: init() allocates it and cleanup() deletes it, so it may be used only while
// a test runs.
LayoutProvider* g_provider = nullptr;

// Looks the provider up at call time, because each test has a new one and a reference kept from an
// earlier test would point at a deleted object.
Oxa_AbstractOptionsProvider& provider()
{
    return *g_provider;
}

// A tree over a three-column model A, B, C.
struct Table
{
    // Declared before the tree so that it is destroyed after it; the view does not outlive the
    // model it shows.
    QStandardItemModel model{2, 3};
    QTreeView tree;
    Table()
    {
        model.setHorizontalHeaderLabels({"A", "B", "C"});
        // The rows start out of alphabetical order on purpose: an ascending sort brings "a" to row
        // 0 and a descending one keeps "x" there, so item(0, 0) tells which sort ran.
        model.setItem(0, 0, new QStandardItem("x"));
        model.setItem(1, 0, new QStandardItem("a"));
        tree.setModel(&model);
        tree.setSortingEnabled(true);
        // A stretched last section would take up the spare width, and column C would then not
        // report the 52 pixels one test stores for it.
        tree.header()->setStretchLastSection(false);
    }
    // Walks the header from left to right and maps each visual position to its model column, so
    // moving C to the front reads "C,A,B" although the model itself is unchanged.
    QString visualOrder() const
    {
        QStringList order;
        for (int v = 0; v < 3; ++v)
            order << model.headerData(tree.header()->logicalIndex(v), Qt::Horizontal).toString();
        return order.join(',');
    }
};

// The names stand in the model's column order, which is what lets index 1 mean "B" in the calls
// that take a number.
Oxa_ColumnHelper makeHelper()
{
    Oxa_ColumnHelper helper;
    helper.setOptionsProviderFn(provider);
    helper.setPrefix("test/column");
    helper.setColumnList({"A", "B", "C"});
    return helper;
}

} // namespace

class tst_Oxa_ColumnHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A new provider for each test keeps stored keys from leaking into tests that expect a key to
    // be absent.
    void init() { g_provider = new LayoutProvider; }
    void cleanup() { delete g_provider; }

    void shouldWriteColumnAndSortKeys()
    {
        Oxa_ColumnHelper helper = makeHelper();
        helper.setColumnOptions("B", 120, false, 2);
        helper.setSortByColumnOption(1, Qt::DescendingOrder);
        // The fallbacks here differ from the stored values, so a key that was not written makes
        // the comparison fail instead of passing by its default.
        QCOMPARE(provider().getOption("test/column/B/width", 0), QVariant(120));
        QCOMPARE(provider().getOption("test/column/B/show", true), QVariant(false));
        QCOMPARE(provider().getOption("test/column/B/order", 0), QVariant(2));
        QCOMPARE(provider().getOption("test/column/_sort/column", 0), QVariant(1));
        // Qt::DescendingOrder has the value 1 and is stored as that integer.
        QCOMPARE(provider().getOption("test/column/_sort/order", 0), QVariant(1));
        QCOMPARE(helper.getOption("C", "width"), QVariant(0)); // never stored: integer zero
        QCOMPARE(helper.getOption(1, "width"), QVariant(120));
    }

    // Qt reports size 0 for a hidden section. Capture stores that 0, so applying has to leave the
    // width alone, or the column would come back with no width.
    void shouldKeepHiddenColumnsHiddenWithTheirWidth()
    {
        Table table;
        table.tree.header()->resizeSection(1, 133);
        table.tree.header()->setSectionHidden(1, true);
        Oxa_ColumnHelper helper = makeHelper();
        helper.setColumnOptions("B", 133, true, 1); // what was stored before it was hidden
        helper.captureOptionsFromTreeView(&table.tree);
        QCOMPARE(helper.getOption("B", "width"), QVariant(0));
        QCOMPARE(helper.getOption("B", "show"), QVariant(false));

        helper.applyOptionsToTreeView(&table.tree); // the stored 0 is not applied
        QVERIFY(table.tree.header()->isSectionHidden(1));
        // The header remembers the size a section had before it was hidden; showing it again
        // brings 133 back only if nothing overwrote it.
        table.tree.header()->setSectionHidden(1, false);
        QCOMPARE(table.tree.header()->sectionSize(1), 133);
    }

    void shouldPlaceColumnsAtTheirStoredPositions_data()
    {
        QTest::addColumn<QList<int>>("orders");
        QTest::addColumn<QString>("expected");
        // Read by column: A asks for place 2, B for 0 and C for 1, which puts B first, then C,
        // then A.
        QTest::newRow("2, 0, 1 gives B, C, A") << QList<int>{2, 0, 1} << "B,C,A";
        // A asks for 7 and B for -3, both outside 0 to 2, so only C moves; A and B keep their
        // order behind it.
        QTest::newRow("outside the range is ignored") << QList<int>{7, -3, 0} << "C,A,B";
        QTest::newRow("identity") << QList<int>{0, 1, 2} << "A,B,C";
    }

    void shouldPlaceColumnsAtTheirStoredPositions()
    {
        QFETCH(QList<int>, orders);
        QFETCH(QString, expected);
        Oxa_ColumnHelper helper = makeHelper();
        const QStringList names{"A", "B", "C"};
        // Widths 50, 51 and 52 go to A, B and C. sectionSize() takes the model column, so column 2
        // must measure 52 wherever it is placed.
        for (int i = 0; i < 3; ++i)
            helper.setColumnOptions(names[i], 50 + i, true, orders[i]);
        Table table;
        helper.applyOptionsToHeader(table.tree.header());
        QCOMPARE(table.visualOrder(), expected);
        QCOMPARE(table.tree.header()->sectionSize(2), 52);
    }

    void shouldRoundTripALayout()
    {
        Table table;
        table.tree.header()->moveSection(2, 0); // C, A, B
        // Section 0 is still A here, although C now stands to its left.
        table.tree.header()->resizeSection(0, 77);
        table.tree.sortByColumn(0, Qt::DescendingOrder);
        Oxa_ColumnHelper helper = makeHelper();
        helper.captureOptionsFromTreeView(&table.tree);
        // A second, untouched table: its order, width and sort indicator can only have come from
        // the captured options.
        Table restored;
        helper.applyOptionsToTreeView(&restored.tree);
        QCOMPARE(restored.visualOrder(), QStringLiteral("C,A,B"));
        QCOMPARE(restored.tree.header()->sectionSize(0), 77);
        QCOMPARE(restored.tree.header()->sortIndicatorSection(), 0);
        QCOMPARE(restored.tree.header()->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(restored.model.item(0, 0)->text(), QStringLiteral("x"));
    }

    // The version becomes part of the position key, as in "order3". A position stored without it
    // is not found and A stays first, while the unversioned "show" key still hides the column.
    void shouldIgnorePositionsOfAnOlderVersion()
    {
        Oxa_ColumnHelper helper = makeHelper();
        helper.setColumnOptions("A", 60, false, 2);
        helper.setColumnVersion(3);
        Table table;
        helper.applyOptionsToHeader(table.tree.header());
        QCOMPARE(table.visualOrder(), QStringLiteral("A,B,C"));
        QVERIFY(table.tree.header()->isSectionHidden(0));
        helper.setColumnOptions("B", 10, true, 0);
        // The fallback -1 tells a stored position 0 from a missing key.
        QVERIFY(provider().getOption("test/column/B/order3", -1) == QVariant(0));
        helper.setColumnVersion(4); // versions do not accumulate
        helper.setColumnOptions("C", 10, true, 1);
        QVERIFY(provider().getOption("test/column/C/order4", -1) == QVariant(1));
    }

    // With no sort column stored the header keeps its own sorting, here column 2 descending. Once
    // column 0 ascending is stored, applying it also reorders the rows.
    void shouldSortOnlyWhenASortColumnIsStored()
    {
        Table table;
        table.tree.sortByColumn(2, Qt::DescendingOrder);
        Oxa_ColumnHelper helper = makeHelper();
        helper.applyOptionsToTreeView(&table.tree);
        QCOMPARE(table.tree.header()->sortIndicatorSection(), 2);
        QCOMPARE(table.tree.header()->sortIndicatorOrder(), Qt::DescendingOrder);
        helper.setSortByColumnOption(0, Qt::AscendingOrder);
        helper.applyOptionsToTreeView(&table.tree);
        QCOMPARE(table.tree.header()->sortIndicatorSection(), 0);
        QCOMPARE(table.model.item(0, 0)->text(), QStringLiteral("a"));
    }

    // Two names cannot be matched to three sections, so no column is captured and the fallback
    // "none" comes back.
    void shouldLeaveMismatchedHeadersAlone()
    {
        Oxa_ColumnHelper helper = makeHelper();
        helper.setColumnList({"A", "B"});
        Table table;
        table.tree.sortByColumn(1, Qt::AscendingOrder);
        helper.captureOptionsFromTreeView(&table.tree);
        QCOMPARE(provider().getOption("test/column/A/width", "none"), QVariant("none"));
        QCOMPARE(provider().getOption("test/column/_sort/column", -1), QVariant(1)); // sort is still captured
    }

    void shouldCaptureAndSetSplitterSizes()
    {
        QSplitter splitter;
        splitter.addWidget(new QLabel("left"));
        splitter.addWidget(new QLabel("right"));
        splitter.resize(300, 100);
        splitter.show();
        SetSplitterSizes(&splitter, {"100", "200"});
        QCOMPARE(CaptureSplitterSizes(&splitter).size(), 2);
        const QList<int> before = splitter.sizes();
        // Three sizes for two widgets: the list is refused as a whole, not applied to the first
        // two.
        SetSplitterSizes(&splitter, {"10", "20", "30"});
        QCOMPARE(splitter.sizes(), before);
        // Text that is not a number counts as 0, which collapses the left widget.
        SetSplitterSizes(&splitter, {"abc", "300"});
        QCOMPARE(splitter.sizes().at(0), 0);
    }

    void shouldNameFontsReadably_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "DejaVu Sans" << false << false << "DejaVu Sans, 10 pt";
        QTest::newRow("bold italic") << "DejaVu Sans" << true << true << "DejaVu Sans, 10 pt, bold, italic";
        QTest::newRow("italic") << "DejaVu Sans" << false << true << "DejaVu Sans, 10 pt, italic";
        // A family name read from the options file is text, not a template.
        QTest::newRow("family with markers") << "Mono %2%3 %1" << true << false << "Mono %2%3 %1, 10 pt, bold";
    }

    void shouldNameFontsReadably()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, expected);
        // The size is fixed at 10, which is where the "10 pt" in each expected name comes from.
        QFont font(family, 10);
        font.setBold(bold);
        font.setItalic(italic);
        QCOMPARE(NiceFontString(font), expected);
    }
};

// Creates the QApplication that the tree views, labels and splitter need.
QTEST_MAIN(tst_Oxa_ColumnHelper)
#include "tst_Oxa_ColumnHelper.moc"
