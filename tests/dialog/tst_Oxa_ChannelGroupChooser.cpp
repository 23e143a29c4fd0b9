// The channel group chooser: the framework's groups in a table, the host's narrowing of them, and the
// row selection taken when OK is pressed.

#include "ChannelFixture.h"
#include "ModalDriver.h"

#include "dialog/Oxa_ChannelGroupChooser.h"
#include "dialog/Oxa_ChannelGroupChooserItemView.h"
#include "dialog/Oxa_ChannelGroupChooserModel.h"
#include "java/util/ArrayList.h"
#include "util/Oxa_JavaString.h"

#include <QAbstractItemModelTester>
#include <QFrame>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QtTest>

using namespace channelfixture;
using pelk::oxa::ui::dialog::Oxa_ChannelGroupChooser;
using pelk::oxa::ui::dialog::Oxa_ChannelGroupChooserItemView;
using pelk::oxa::ui::dialog::Oxa_ChannelGroupChooserModel;
using pelk::oxa::ui::util::toQString;
namespace fw = com::pelk::automation::news::framework;

namespace {

java::util::List listOf(std::initializer_list<java::lang::Object> elements)
{
    java::util::ArrayList list = java::util::ArrayList::create();
    for (const auto& e : elements)
        list.add(e);
    return list;
}

// Joins the names in list order, so one comparison covers content, order and number. An element
// that is null or no channel group appears as "-" and keeps its place.
QString names(const java::util::List& groups)
{
    QStringList out;
    for (int i = 0; i < groups.size(); ++i) {
        const ch::IChannelGroup g = ch::IChannelGroup::dyna_cast(groups.get(i));
        out.append(g.isNull() ? QStringLiteral("-") : toQString(g.getName()));
    }
    return out.join(QLatin1Char(','));
}

// Looks each ID up in the provider again, so the result shows which group it leads to and not just
// that there is one. An ID without a group gives "?".
QString idNames(const java::util::List& ids)
{
    QStringList out;
    for (int i = 0; i < ids.size(); ++i) {
        const fw::AutomationID id = fw::AutomationID::dyna_cast(ids.get(i));
        const ch::IChannelGroup g = ch::ChannelGroupProvider::getInstance().getChannelGroup(id);
        out.append(g.isNull() ? QStringLiteral("?") : toQString(g.getName()));
    }
    return out.join(QLatin1Char(','));
}

// Reads the first column through the model interface, that is, the names as the table shows them
// after any narrowing.
QString rowNames(QAbstractItemModel* model)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out.append(model->index(r, 0).data().toString());
    return out.join(QLatin1Char(','));
}

} // namespace

// The tests drive the chooser's parts together: the model holds the list of groups, the view turns
// selected rows into groups or IDs, and the dialog takes them over when it is accepted. Expected
// values are mostly names joined by commas, which makes order part of the comparison.
class tst_Oxa_ChannelGroupChooser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The station is reset first, because groups left by an earlier test would appear in the
    // table. The order of adding is the order of the rows: Studio A is row 0, Graphics row 1,
    // Browse row 2. Browse has neither channels nor a note.
    void init()
    {
        resetStation();
        buildNewsroom();
        GroupSpec studio = named("Studio A");
        studio.note = "Main studio";
        studio.channels = {channel("VS1-1"), channel("VS1-2")};
        Channels::addGroup(studio);
        GroupSpec graphics = named("Graphics");
        graphics.channels = {channel("CG-1")};
        Channels::addGroup(graphics);
        Channels::addGroup(named("Browse"));
    }

    void shouldOfferTheFrameworksGroupsInItsForm()
    {
        Oxa_ChannelGroupChooser chooser;
        QCOMPARE(chooser.objectName(), QStringLiteral("ChannelGroupChooser"));
        QCOMPARE(chooser.size(), QSize(400, 300));
        QCOMPARE(chooser.windowTitle(), QStringLiteral("Channel Groups"));
        auto* frame = chooser.findChild<QFrame*>("m_pFrameForTreeView");
        QCOMPARE(frame->frameShape(), QFrame::NoFrame);
        QCOMPARE(frame->layout()->contentsMargins(), QMargins());
        QCOMPARE(frame->layout()->spacing(), 0);
        auto* view = frame->findChild<Oxa_ChannelGroupChooserItemView*>();
        QVERIFY(view);
        QCOMPARE(view->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(rowNames(view->model()), QStringLiteral("Studio A,Graphics,Browse"));
        // Each channel name is followed by a space, the last one included, so the expected text
        // ends in one.
        QCOMPARE(view->model()->index(0, 1).data().toString(), QStringLiteral("VS1-1 VS1-2 "));
        QCOMPARE(view->model()->index(0, 2).data().toString(), QStringLiteral("Main studio"));
        // Before OK the dialog answers with empty lists, which can be asked for their size without
        // a null check.
        QCOMPARE(chooser.getSelectedChannelGroups().size(), 0);
        QCOMPARE(chooser.getSelectedChannelGroupIDs().size(), 0);

        chooser.setAcceptButtonText(QStringLiteral("Unlock"), QStringLiteral("Unlock the chosen groups"));
        auto* ok = chooser.findChild<QPushButton*>("okButton");
        QCOMPARE(ok->text(), QStringLiteral("Unlock"));
        QCOMPARE(ok->toolTip(), QStringLiteral("Unlock the chosen groups"));
    }

    // Keeps two states apart: what is selected in the view at the moment, and what the dialog took
    // over at the last OK.
    void shouldReturnOneGroupPerSelectedRowAfterOk()
    {
        Oxa_ChannelGroupChooser chooser;
        // The default mode allows a single row, and this test needs several at a time.
        chooser.setSelectionMode(QAbstractItemView::ExtendedSelection);
        auto* view = chooser.findChild<Oxa_ChannelGroupChooserItemView*>();
        // Watches the model for as long as it lives and reports wrong signals or indexes as test
        // failures.
        QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        view->selectChannelGroupID(Channels::group("Browse").getID());
        // Adds to the selection instead of replacing it, so Browse stays selected. The generated
        // ID belongs to no group and is passed over.
        view->selectChannelGroupIDs(listOf({Channels::group("Studio A").getID(), fw::AutomationID::generate()}));
        // Three cells of each row are selected, one group each.
        QCOMPARE(view->selectionModel()->selectedIndexes().size(), 6);
        // The order is that of selecting, not of the rows: Browse is row 2 and still comes before
        // Studio A in row 0.
        QCOMPARE(names(view->getSelectedChannelGroups()), QStringLiteral("Browse,Studio A"));
        QCOMPARE(idNames(view->getSelectedChannelGroupIDs()), QStringLiteral("Browse,Studio A"));
        // Nothing is taken before OK.
        QCOMPARE(chooser.getSelectedChannelGroups().size(), 0);

        // The driver acts while exec() is running, so Graphics is selected in the open dialog and
        // has to be among the groups taken by the click that follows.
        ModalDriver driver([&](QWidget* modal) {
            view->selectChannelGroupID(Channels::group("Graphics").getID());
            modal->findChild<QPushButton*>("okButton")->click();
        });
        QCOMPARE(chooser.exec(), int(QDialog::Accepted));
        QVERIFY(driver.handled());
        QCOMPARE(names(chooser.getSelectedChannelGroups()), QStringLiteral("Browse,Studio A,Graphics"));
        QCOMPARE(idNames(chooser.getSelectedChannelGroupIDs()), QStringLiteral("Browse,Studio A,Graphics"));

        // Cancel keeps what the last OK took.
        view->clearSelection();
        // The view's selection is empty by now, so the three names found after cancelling can only
        // be those kept from the OK before.
        ModalDriver cancel([](QWidget* modal) { modal->findChild<QPushButton*>("cancelButton")->click(); });
        QCOMPARE(chooser.exec(), int(QDialog::Rejected));
        QCOMPARE(names(chooser.getSelectedChannelGroups()), QStringLiteral("Browse,Studio A,Graphics"));
    }

    void shouldSelectInSingleModeOneRowOnly()
    {
        Oxa_ChannelGroupChooser chooser;
        auto* view = chooser.findChild<Oxa_ChannelGroupChooserItemView*>();
        // Row 1 is Graphics. QItemSelectionModel::Rows widens the single index to the whole row,
        // and accept() then takes the selection as OK does, without the dialog being shown.
        view->selectionModel()->select(view->model()->index(1, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        chooser.accept();
        QCOMPARE(names(chooser.getSelectedChannelGroups()), QStringLiteral("Graphics"));
    }

    // The two ways of removing differ in whose list they change. Removing by group alters the very
    // list the host passed in, while removing by ID narrows the table and leaves the host's list
    // alone. A host that goes on using its list depends on this.
    void shouldLetTheHostNarrowTheGroups()
    {
        const java::util::List hosts = ch::ChannelGroupProvider::getAllChannelGroups();
        Oxa_ChannelGroupChooser chooser;
        auto* view = chooser.findChild<Oxa_ChannelGroupChooserItemView*>();
        QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The chooser keeps working on this list rather than on a copy, which is why the next
        // removal can be seen in hosts.
        chooser.setChannelGroups(hosts);
        chooser.removeChannelGroups(listOf({Channels::group("Graphics")}));
        QCOMPARE(rowNames(view->model()), QStringLiteral("Studio A,Browse"));
        QCOMPARE(names(hosts), QStringLiteral("Studio A,Browse")); // the same list
        // From here on table and host differ: the table shows Browse alone, hosts still holds
        // Studio A and Browse.
        chooser.removeChannelGroupsByID(listOf({Channels::group("Studio A").getID()}));
        QCOMPARE(rowNames(view->model()), QStringLiteral("Browse"));
        QCOMPARE(names(hosts), QStringLiteral("Studio A,Browse")); // left as it was
        // The provider still knows this group, but the table no longer has a row for it, so
        // nothing gets selected.
        view->selectChannelGroupID(Channels::group("Studio A").getID());
        QVERIFY(view->selectionModel()->selectedIndexes().isEmpty());
    }

    void viewWithoutModelShouldSelectNothing()
    {
        Oxa_ChannelGroupChooserItemView view(nullptr);
        // A Qt view without a model has no selection model either, so selecting and reading the
        // selection both have to cope with its absence. The early request isn't the point
        // afterwards: the same ID is selected again once a model is there.
        view.selectChannelGroupID(Channels::group("Browse").getID());
        QCOMPARE(view.getSelectedChannelGroups().size(), 0);
        Oxa_ChannelGroupChooserModel model;
        model.setChannelGroups(ch::ChannelGroupProvider::getAllChannelGroups());
        view.setModel(&model);
        view.selectChannelGroupID(Channels::group("Browse").getID());
        QCOMPARE(names(view.getSelectedChannelGroups()), QStringLiteral("Browse"));
    }

    // However the model reaches the view, the selection maps to the groups of the model shown.
    void shouldMapTheSelectionToTheModelSetThroughTheBaseView()
    {
        Oxa_ChannelGroupChooserModel all;
        all.setChannelGroups(ch::ChannelGroupProvider::getAllChannelGroups());
        Oxa_ChannelGroupChooserModel browseOnly;
        browseOnly.setChannelGroups(listOf({Channels::group("Browse")}));
        Oxa_ChannelGroupChooserItemView view(nullptr);
        view.setModel(&all);
        QAbstractItemView& base = view;
        base.setModel(&browseOnly);
        // Row 0 is Browse in this model but Studio A in the first one. A view that still looked
        // rows up in the model it was given before would answer with Studio A.
        view.selectionModel()->select(browseOnly.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(names(view.getSelectedChannelGroups()), QStringLiteral("Browse"));
        QCOMPARE(idNames(view.getSelectedChannelGroupIDs()), QStringLiteral("Browse"));

        // A model that holds no channel groups yields none.
        QStandardItemModel plain(3, 3);
        base.setModel(&plain);
        // The selection itself is valid here, with a row selected in a table of the same width.
        // The result is empty because the model isn't one that holds channel groups.
        view.selectionModel()->select(plain.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(view.getSelectedChannelGroups().size(), 0);
    }
};

QTEST_MAIN(tst_Oxa_ChannelGroupChooser)
#include "tst_Oxa_ChannelGroupChooser.moc"
