// The channel group editor's channel table and the channel group list model, both under Qt's model
// tester through sequences of edits.

#include "ChannelFixture.h"

#include "dialog/Oxa_ChannelGroupChooserModel.h"
#include "dialog/Oxa_ChannelGroupDialogModel.h"
#include "dialog/Oxa_ChannelGroupItemModel.h"
#include "java/util/ArrayList.h"
#include "util/Oxa_JavaString.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace channelfixture;
using pelk::oxa::ui::dialog::Oxa_ChannelGroupChooserModel;
using pelk::oxa::ui::dialog::Oxa_ChannelGroupDialogModel;
using pelk::oxa::ui::dialog::Oxa_ChannelGroupItemModel;
namespace fw = com::pelk::automation::news::framework;

namespace {

// Rows as "a|b|c;d|e|f".
QString rows(const QAbstractItemModel& model)
{
    // Invalid data and empty text both turn into an empty cell here, so a blank row of three
    // columns reads "||". Cases that care about the difference check the QVariant itself.
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells.append(model.index(r, c).data().toString());
        out.append(cells.join(QLatin1Char('|')));
    }
    return out.join(QLatin1Char(';'));
}

// Writes each recorded dataChanged as "top,left-bottom,right", so a change of rows 1 to 2 over
// three columns reads "1,0-2,2". The spy must watch dataChanged, as the first two arguments are
// read as model indexes.
QString spans(const QSignalSpy& spy)
{
    QStringList out;
    for (const QList<QVariant>& args : spy) {
        const auto tl = args.at(0).value<QModelIndex>();
        const auto br = args.at(1).value<QModelIndex>();
        out.append(QStringLiteral("%1,%2-%3,%4").arg(tl.row()).arg(tl.column()).arg(br.row()).arg(br.column()));
    }
    return out.join(QLatin1Char(' '));
}

// Appends one row per name. The ripple group is numbered by position in names and not by row, so a
// second call on the same model would start at R0 again.
void fill(Oxa_ChannelGroupDialogModel& model, const QStringList& names)
{
    model.insertRows(model.rowCount(), static_cast<int>(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        // rowCount() already includes the rows just inserted, so the subtraction gives the first
        // new row: three names in an empty model give 3 - 3 + 0 = 0.
        const int row = model.rowCount() - static_cast<int>(names.size()) + i;
        model.setData(model.index(row, 0), names[i]);
        model.setData(model.index(row, 1), QStringLiteral("Standard"));
        model.setData(model.index(row, 2), QStringLiteral("R%1").arg(i));
    }
}

java::util::List listOf(std::initializer_list<java::lang::Object> elements)
{
    java::util::ArrayList list = java::util::ArrayList::create();
    for (const auto& e : elements)
        list.add(e);
    return list;
}

// Lists the group names in order, with "-" for an element that is not a channel group, since
// dyna_cast() gives a null handle for it.
QString names(const java::util::List& list)
{
    QStringList out;
    for (int i = 0; i < list.size(); ++i) {
        const ch::IChannelGroup g = ch::IChannelGroup::dyna_cast(list.get(i));
        out.append(g.isNull() ? QStringLiteral("-") : pelk::oxa::ui::util::toQString(g.getName()));
    }
    return out.join(QLatin1Char(','));
}

// Makes the indexes a caller could forge for cells the model does not have.
struct ForgingDialogModel : Oxa_ChannelGroupDialogModel
{
    // createIndex() is protected in QAbstractItemModel and does no range check, whereas index()
    // gives an invalid index for cells outside the table.
    QModelIndex forge(int row, int column) const { return createIndex(row, column); }
};

} // namespace

// Most cases attach a QAbstractItemModelTester before editing, so that the model's signals and
// structure are checked during the edits as well as the final contents. Signal spies then count
// announcements, which shows that a refused edit stays silent.
class tst_channel_group_models : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so groups added by
    // one case do not carry over to the next.
    void init()
    {
        resetStation();
        buildNewsroom();
    }

    void dialogModelShouldBeAThreeColumnTableOfTexts()
    {
        Oxa_ChannelGroupDialogModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("NAME"));
        // The vertical header gives the same text as the horizontal one: the section number
        // decides, not the orientation.
        QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("NAME"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("TYPE"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("RIPPLE GROUP"));
        QVERIFY(!model.headerData(3, Qt::Horizontal).isValid());
        QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

        fill(model, {QStringLiteral("VS1-1"), QStringLiteral("VS1-2"), QStringLiteral("VS1-3")});
        QCOMPARE(rows(model), QStringLiteral("VS1-1|Standard|R0;VS1-2|Standard|R1;VS1-3|Standard|R2"));
        // A cell has no children; a table model that returned its own row count for a valid parent
        // would look like an endless tree.
        QCOMPARE(model.rowCount(model.index(0, 0)), 0);
        QVERIFY(!model.index(0, 0).data(Qt::DecorationRole).isValid());
        QVERIFY(!model.index(3, 0).isValid());
        QVERIFY(!model.index(0, 3).isValid());
        // The cells are not editable from a view, although setData() changes them from code.
        QCOMPARE(model.flags(model.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }

    void dialogModelShouldSwapRowsAndAnnounceBothWhicheverComesFirst_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("1 with 2") << 1 << 2;
        QTest::newRow("2 with 1") << 2 << 1;
    }

    void dialogModelShouldSwapRowsAndAnnounceBothWhicheverComesFirst()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        Oxa_ChannelGroupDialogModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fill(model, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        // Created after fill(), whose setData() calls announce changes of their own that would
        // otherwise be counted.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.swapRows(first, second);
        QCOMPARE(rows(model), QStringLiteral("A|Standard|R0;C|Standard|R2;B|Standard|R1"));
        // One signal covers both rows, and its top-left corner is the smaller row for either
        // argument order. Swapping 2 with 1 must not announce the reversed span "2,0-1,2".
        QCOMPARE(spans(changed), QStringLiteral("1,0-2,2"));
    }

    void dialogModelShouldChangeOnlyCellsItHas()
    {
        ForgingDialogModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fill(model, {QStringLiteral("A"), QStringLiteral("B")});
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // Any role replaces the text.
        QVERIFY(model.setData(model.index(1, 2), QStringLiteral("X"), Qt::DisplayRole));
        QCOMPARE(spans(changed), QStringLiteral("1,2-1,2"));
        // A column the model does not have is not a cell: nothing changes, nothing is announced.
        QVERIFY(!model.setData(model.forge(1, 3), QStringLiteral("Y")));
        // Rows are 0 and 1, so row 2 is the first one past the end.
        QVERIFY(!model.setData(model.forge(2, 0), QStringLiteral("Y")));
        QVERIFY(!model.setData(QModelIndex(), QStringLiteral("Y")));
        // Still the one signal from the accepted change; the three refused calls added none.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(rows(model), QStringLiteral("A|Standard|R0;B|Standard|X"));
    }

    void dialogModelShouldInsertAndRemoveOnlyRowsThatCanBe()
    {
        Oxa_ChannelGroupDialogModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy removing(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
        QSignalSpy inserting(&model, &QAbstractItemModel::rowsAboutToBeInserted);
        fill(model, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        QVERIFY(model.insertRows(1, 2));
        // The two blank rows go in before the old row 1, which pushes B and C down to rows 3 and
        // 4.
        QCOMPARE(rows(model), QStringLiteral("A|Standard|R0;||;||;B|Standard|R1;C|Standard|R2"));
        // Five rows exist, so position 9 is beyond the end and is refused, as is a count of 0.
        QVERIFY(!model.insertRows(9, 1));
        QVERIFY(!model.insertRows(0, 0));
        // One from fill() and one from the insertion at row 1. A refused call must not begin an
        // insertion, because attached views would then expect rows that do not come.
        QCOMPARE(inserting.count(), 2);

        QVERIFY(model.removeRow(1));
        // The same row number again: removing the first blank row moves the second one up to row
        // 1.
        QVERIFY(model.removeRow(1));
        // Three rows are left, so 3 is one past the last.
        QVERIFY(!model.removeRow(3));
        QVERIFY(!model.removeRow(-1));
        QCOMPARE(removing.count(), 2);
        QCOMPARE(rows(model), QStringLiteral("A|Standard|R0;B|Standard|R1;C|Standard|R2"));
        QVERIFY(model.removeRow(0));
        // After row 0 is gone the rows are B and C, so this removes C, and the next call removes B
        // from row 0.
        QVERIFY(model.removeRow(1));
        QVERIFY(model.removeRow(0));
        QCOMPARE(model.rowCount(), 0);
    }

    void itemModelShouldShowTheGroupsAsTheFrameworkHasThem()
    {
        GroupSpec studio = named("Studio A");
        studio.note = "Main studio";
        studio.channels = {channel("VS1-1"), channel("VS1-2")};
        Channels::addGroup(studio);
        Channels::addGroup(named("Empty")); // null note
        java::util::List list = ch::ChannelGroupProvider::getAllChannelGroups();
        // A foreign element still takes up a row, so that row numbers match list positions. It
        // shows as a blank row.
        list.add(java::lang::String::fromUtf8("not a group"));

        Oxa_ChannelGroupItemModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        model.setChannelGroups(list);
        // The channel names are each followed by a space, which leaves the one after VS1-2 at the
        // end of the cell.
        QCOMPARE(rows(model), QStringLiteral("Studio A|VS1-1 VS1-2 |Main studio;Empty||;||"));
        QVERIFY(!model.index(1, 2).data().isValid()); // a null note is no text at all
        // Unlike the null note, a group without channels gives a valid but empty string.
        QCOMPARE(model.index(1, 1).data(), QVariant(QString()));
        QVERIFY(!model.index(0, 0).data(Qt::DecorationRole).isValid());
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("CHANNELS"));
        QCOMPARE(model.headerData(2, Qt::Vertical).toString(), QStringLiteral("NOTE"));
        QVERIFY(!model.headerData(3, Qt::Horizontal).isValid());
        QVERIFY(model.getChannelGroup(model.index(2, 0)).isNull());
        QVERIFY(model.getChannelGroup(model.index(0, 0)).isSameObject(Channels::group("Studio A")));
        // Three rows but two identifiers, because the stray string has none to give.
        QCOMPARE(model.getChannelGroupIDs().size(), 2);
    }

    void itemModelWithoutListShouldBeEmptyAndSafe()
    {
        Oxa_ChannelGroupItemModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        // An empty model has no cell at 0, 0, so index() gives an invalid index here and the
        // lookup must answer with a null group.
        QVERIFY(model.getChannelGroup(model.index(0, 0)).isNull());
        QVERIFY(!model.getModelIndexOf(fw::AutomationID::generate()).isValid());
        QCOMPARE(model.getChannelGroupIDs().size(), 0);
        QVERIFY(model.getChannelGroups().isNull());
        QVERIFY(!model.removeRows(0, 1));
        model.removeChannelGroups(listOf({}));
        model.removeChannelGroupsByID(java::util::List());
        // Neither the refused row removal nor the two removals by list may create a list as a side
        // effect.
        QVERIFY(model.getChannelGroups().isNull());
        // An addition to a model without a list starts one of its own.
        model.addChannelGroup(Channels::addGroup(named("Late")));
        QCOMPARE(rows(model), QStringLiteral("Late||"));
    }

    void itemModelShouldFindTheLastRowOfAnIdentifier()
    {
        const ch::IChannelGroup a = Channels::addGroup(named("A"));
        const ch::IChannelGroup b = Channels::addGroup(named("B"));
        Oxa_ChannelGroupItemModel model;
        model.setChannelGroups(listOf({a, b, a}));
        // Group a sits in rows 0 and 2, and the later match wins.
        QCOMPARE(model.getModelIndexOf(a.getID()), model.index(2, 0));
        QCOMPARE(model.getModelIndexOf(b.getID()), model.index(1, 0));
        QVERIFY(!model.getModelIndexOf(fw::AutomationID::generate()).isValid());
        QVERIFY(!model.getModelIndexOf(fw::AutomationID()).isValid());
    }

    // The model works on the very list it is given, so additions and removals show up in the
    // caller's list. Removal by identifier ends this: the model then continues with a new list,
    // and the caller's stays as it was.
    void itemModelShouldChangeTheCallersListUntilRemovalByIdentifier()
    {
        const ch::IChannelGroup a = Channels::addGroup(named("A"));
        const ch::IChannelGroup b = Channels::addGroup(named("B"));
        const ch::IChannelGroup c = Channels::addGroup(named("C"));
        java::util::List callers = listOf({a, b});
        Oxa_ChannelGroupChooserModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

        model.setChannelGroups(callers);
        model.addChannelGroup(c);
        QCOMPARE(names(callers), QStringLiteral("A,B,C"));
        model.addChannelGroup(ch::IChannelGroup());
        model.addChannelGroups(java::util::List());
        // One reset for setting the list and one for adding c. The null group and the null list
        // change nothing and cause no reset.
        QCOMPARE(resets.count(), 2);
        model.addChannelGroups(listOf({a}));
        QCOMPARE(names(callers), QStringLiteral("A,B,C,A"));
        model.removeChannelGroup(a);
        // Of the two entries for A only the first goes: "A,B,C,A" becomes "B,C,A".
        QCOMPARE(names(callers), QStringLiteral("B,C,A"));
        model.removeChannelGroups(listOf({a, c}));
        QCOMPARE(names(callers), QStringLiteral("B"));
        // The two from before, plus one each for the list added, the single group removed and the
        // list of groups removed.
        QCOMPARE(resets.count(), 5);

        model.addChannelGroups(listOf({a, c, java::lang::String::fromUtf8("stray")}));
        model.removeChannelGroupsByID(listOf({a.getID()}));
        // The list was B, A, C and a string. A goes because of its identifier, and the string is
        // dropped along with it.
        QCOMPARE(rows(model), QStringLiteral("B||;C||"));
        QVERIFY(!model.getChannelGroups().isSameObject(callers));
        model.addChannelGroup(a);
        // The caller's list still has A and the string, and the group just added went to the
        // model's own list.
        QCOMPARE(names(callers), QStringLiteral("B,A,C,-"));
        QCOMPARE(names(model.getChannelGroups()), QStringLiteral("B,C,A"));
        // Three more resets: the list added, the removal by identifier and the last addition.
        QCOMPARE(resets.count(), 8);
    }

    void itemModelShouldRemoveOnlyTheRowsItHas()
    {
        const ch::IChannelGroup a = Channels::addGroup(named("A"));
        const ch::IChannelGroup b = Channels::addGroup(named("B"));
        const ch::IChannelGroup c = Channels::addGroup(named("C"));
        Oxa_ChannelGroupItemModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setChannelGroups(listOf({a, b, c}));
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

        // Asked for more rows than there are, it announces and removes those that are there.
        QVERIFY(model.removeRows(1, 5));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(1).toInt(), 1);
        // rowsRemoved carries parent, first and last. Five rows from row 1 would end at row 5, but
        // the range is cut to rows 1 to 2.
        QCOMPARE(removed.at(0).at(2).toInt(), 2);
        QCOMPARE(rows(model), QStringLiteral("A||"));
        // One row is left, so row 1 no longer exists.
        QVERIFY(!model.removeRows(1, 1));
        QVERIFY(!model.removeRows(-1, 1));
        // Row 0 does exist, but the call names a cell as parent, and cells have no rows below
        // them.
        QVERIFY(!model.removeRows(0, 1, model.index(0, 0)));
        QCOMPARE(removed.count(), 1);
    }
};

QTEST_MAIN(tst_channel_group_models)
#include "tst_channel_group_models.moc"
