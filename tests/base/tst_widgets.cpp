// The expander widget and panel, the close button, the flow layout and the header views.

#include "base/Oxa_ExpanderPanel.h"
#include "base/Oxa_ExpanderWidget.h"
#include "base/Oxa_WidgetCloseButton.h"
#include "message/Oxa_AlertListHeaderView.h"
#include "util/Oxa_FlowLayout.h"
#include "util/Oxa_Resource.h"
#include "FocusFrameRecorder.h"

#include <QAccessible>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace pelk::oxa::ui;

namespace {

// A fixed-size item for the flow layout.
class Box : public QLayoutItem
{
public:
    // The size hint, minimum and maximum are the same size, so a layout has no room to stretch or
    // shrink the item and the expected positions follow from plain sums.
    explicit Box(QSize size) : m_size(size) {}
    QSize sizeHint() const override { return m_size; }
    QSize minimumSize() const override { return m_size; }
    QSize maximumSize() const override { return m_size; }
    Qt::Orientations expandingDirections() const override { return {}; }
    // Records the rectangle the layout hands out, so a test can compare it through the public
    // field afterwards.
    void setGeometry(const QRect& r) override { placed = r; }
    QRect geometry() const override { return placed; }
    bool isEmpty() const override { return false; }
    QRect placed;

private:
    QSize m_size;
};

// Every pixel has the one colour, so sampling a single pixel of an icon tells which file it was
// loaded from.
QImage solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

// Qt Test runs each private slot as a test on one shared instance. The temporary directory is a
// member so that the icon files last through all tests; it is removed with the instance.
class tst_widgets : public QObject
{
    Q_OBJECT

    QTemporaryDir m_resources;

private Q_SLOTS:
    // Qt Test calls this slot once, before the first test. It writes the icons and then points the
    // resource path at them, because the widgets built later are checked against these colours.
    void initTestCase()
    {
        // QImage::save does not create missing directories, so the whole path has to exist first.
        QDir().mkpath(m_resources.filePath("pelk_oxa_ui_base/reveal"));
        QVERIFY(solid({12, 12}, Qt::red).save(m_resources.filePath("pelk_oxa_ui_base/reveal/RevealButtonUp.png")));
        QVERIFY(solid({12, 12}, Qt::blue).save(m_resources.filePath("pelk_oxa_ui_base/reveal/RevealButtonDown.png")));
        QVERIFY(solid({16, 12}, Qt::gray).save(m_resources.filePath("pelk_oxa_ui_base/button_close_normal.png")));
        QVERIFY(solid({16, 12}, Qt::black).save(m_resources.filePath("pelk_oxa_ui_base/button_close_pressed.png")));
        // QTemporaryDir::path() ends without a slash, so one is appended here.
        Oxa_Resource::setResourcePath(m_resources.path() + '/');
    }

    // The expected numbers add up to the fixed width: the button spans 3 to 27, the label starts 4
    // pixels later at 31 and is 160 wide, which leaves 4 of the 195 pixels at the right.
    void shouldBuildTheExpanderHeaderAsDesigned()
    {
        base::Oxa_ExpanderWidget expander;
        QCOMPARE(expander.objectName(), QStringLiteral("ExpanderWidget"));
        QCOMPARE(expander.size(), QSize(195, 30));
        // The children are found by object name, here and in the tests below. Renaming one in the
        // widget makes findChild return null, and the next line would dereference it.
        auto* button = expander.findChild<QPushButton*>("m_btnReveal");
        QCOMPARE(button->geometry(), QRect(3, 3, 24, 24));
        QVERIFY(button->isCheckable() && button->isFlat());
        QCOMPARE(expander.findChild<QLabel*>("m_label")->geometry(), QRect(31, 3, 160, 24));
        QCOMPARE(expander.label(), QStringLiteral("untitled"));
        QCOMPARE(expander.findChild<QLabel*>("m_label")->text(), QStringLiteral("untitled"));
        QVERIFY(!expander.expanded());
        QCOMPARE(button->icon().pixmap(12).toImage().pixelColor(5, 5), QColor(Qt::blue)); // collapsed icon
        QVERIFY(expander.metaObject()->indexOfProperty("expanded") >= 0);
        QVERIFY(expander.metaObject()->indexOfProperty("label") >= 0);
    }

    // Setting the state it already has must emit nothing; a real change emits once and carries the
    // new state.
    void shouldSignalOnlyRealChanges()
    {
        base::Oxa_ExpanderWidget expander;
        QSignalSpy changed(&expander, &base::Oxa_ExpanderWidget::stateChanged);
        expander.setExpanded(false);
        QCOMPARE(changed.count(), 0);
        expander.setExpanded(true);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toBool(), true);
        QCOMPARE(expander.findChild<QPushButton*>("m_btnReveal")->icon().pixmap(12).toImage().pixelColor(5, 5),
                 QColor(Qt::red));
        // The first click checks the button, yet flips the state to collapsed.
        expander.findChild<QPushButton*>("m_btnReveal")->click();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toBool(), false);
    }

    // Starting collapsed, the first click must report true and the second false, so each click
    // flips the current state.
    void shouldFlipOnEveryClick()
    {
        base::Oxa_ExpanderWidget expander;
        QSignalSpy changed(&expander, &base::Oxa_ExpanderWidget::stateChanged);
        auto* button = expander.findChild<QPushButton*>("m_btnReveal");
        button->click();
        button->click();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).toBool(), true);
        QCOMPARE(changed.at(1).at(0).toBool(), false);
    }

    // The right click sits between two left clicks: if it toggled too, there would be three
    // signals and the header would end up expanded.
    void shouldToggleOnAClickOnTheLabel()
    {
        base::Oxa_ExpanderWidget expander;
        QSignalSpy changed(&expander, &base::Oxa_ExpanderWidget::stateChanged);
        auto* label = expander.findChild<QLabel*>("m_label");
        QTest::mouseClick(label, Qt::LeftButton);
        QTest::mouseClick(label, Qt::RightButton); // not a toggle
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).toBool(), true);
        QCOMPARE(changed.at(1).at(0).toBool(), false);
        QVERIFY(!expander.expanded());
    }

    void shouldShowNewLabelsOnly()
    {
        base::Oxa_ExpanderWidget expander;
        auto* label = expander.findChild<QLabel*>("m_label");
        // Writing to the label directly makes it differ from the stored text. That exposes whether
        // setLabel compares with its stored value, since otherwise a skipped update and a repeated
        // one would look alike.
        label->setText("changed behind its back");
        expander.setLabel("untitled"); // already stored: nothing happens
        QCOMPARE(label->text(), QStringLiteral("changed behind its back"));
        expander.setLabel("Clips");
        QCOMPARE(label->text(), QStringLiteral("Clips"));
        QCOMPARE(expander.label(), QStringLiteral("Clips"));
    }

    // Covers a frame that has no layout of its own. The panel limits the frame's maximum height to
    // the header's 30 pixels while collapsed, and takes over the content's maximum height when
    // expanded.
    void shouldCollapseAndOpenThePanelsFrame()
    {
        QFrame frame;
        auto* content = new QLabel("content");
        base::Oxa_ExpanderPanel panel(&frame, content);
        // isVisible() is false for any child of a window that is not shown. Showing the frame
        // first makes the checks below depend on the content's own hidden state.
        frame.show();
        // The label was created without a parent, so this shows that the panel has put it under
        // the frame, which then deletes it.
        QCOMPARE(content->parent(), &frame);
        QVERIFY(!content->isVisible());
        QVERIFY(!panel.expanded());
        QCOMPARE(frame.maximumHeight(), 30);
        panel.setExpanded(true);
        QVERIFY(content->isVisible());
        QCOMPARE(frame.maximumHeight(), QWIDGETSIZE_MAX); // a content without a height limit
        // The new limit is set while the panel is open and checked after a collapse and a
        // reopening. The frame then gets exactly 120, with nothing added for the header.
        content->setMaximumHeight(120);
        panel.setExpanded(false);
        QCOMPARE(frame.maximumHeight(), panel.header()->height());
        panel.setExpanded(true);
        QCOMPARE(frame.maximumHeight(), 120);
        panel.setLabel("Media");
        QCOMPARE(panel.label(), QStringLiteral("Media"));
    }

    // Qt Test pairs this with the test of the same name without the suffix and runs that test once
    // for each row.
    void shouldPutTheHeaderIntoAFramesOwnLayout_data()
    {
        QTest::addColumn<bool>("contentInLayout");
        QTest::newRow("laid out with the content") << true;
        QTest::newRow("laid out without the content") << false;
    }

    void shouldPutTheHeaderIntoAFramesOwnLayout()
    {
        QFETCH(bool, contentInLayout);
        // Qt only prints a warning when a second layout is set on a widget that already has one.
        // Matching on QLayout turns such a message into a test failure.
        QTest::failOnWarning(QRegularExpression("QLayout"));
        QFrame frame;
        auto* layout = new QVBoxLayout(&frame); // what Designer's "Lay Out Vertically" gives
        layout->setContentsMargins(9, 7, 9, 5);
        auto* content = new QLabel("content", &frame);
        if (contentInLayout)
            layout->addWidget(content);
        base::Oxa_ExpanderPanel panel(&frame, content);
        QCOMPARE(frame.layout(), layout);
        // Both rows must end with the same two items: content already laid out is not added twice,
        // and content outside the layout is taken in below the header.
        QCOMPARE(layout->count(), 2);
        QCOMPARE(layout->itemAt(0)->widget(), panel.header());
        QCOMPARE(layout->itemAt(1)->widget(), content);
        QCOMPARE(frame.maximumHeight(), 30 + 7 + 5); // the header fits between the frame's margins

        frame.resize(300, 200);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        panel.setExpanded(true);
        QVERIFY(content->isVisible());
        // Applies the pending layout at once, so the geometries below are up to date without
        // waiting for the event loop.
        layout->activate();
        QCOMPARE(panel.header()->geometry().top(), 7);
        // QRect::bottom() is the last row inside the rectangle. A 30 pixel header at 7 ends at 36,
        // so content starting at 37 passes and content starting at 36 fails.
        QVERIFY2(panel.header()->geometry().bottom() < content->geometry().top(), "the header covers the content");
        QVERIFY(content->height() > 0);
        panel.setExpanded(false);
        QVERIFY(!content->isVisible());
        QCOMPARE(frame.maximumHeight(), 30 + 7 + 5);
    }

    void shouldRefuseAFrameLaidOutAnotherWay_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("grid") << "grid";
        QTest::newRow("horizontal box") << "hbox";
    }

    // The header has to go above the content, so a frame with a grid or a horizontal box is
    // refused with an exception. The message must name the frame, so that the caller can find it.
    void shouldRefuseAFrameLaidOutAnotherWay()
    {
        QFETCH(QString, kind);
        QFrame frame;
        frame.setObjectName("detailsFrame");
        auto* content = new QLabel("content", &frame);
        if (kind == "grid")
            (new QGridLayout(&frame))->addWidget(content, 0, 0);
        else
            (new QHBoxLayout(&frame))->addWidget(content);
        try {
            base::Oxa_ExpanderPanel panel(&frame, content);
            QFAIL("a frame that cannot take the header was accepted");
        } catch (const std::invalid_argument& e) {
            QVERIFY2(QString::fromStdString(e.what()).contains("\"detailsFrame\""), e.what());
        }
        QVERIFY(!frame.findChild<base::Oxa_ExpanderWidget*>()); // nothing changed on the refused frame
        // The one remaining item is the content added above, so the refusal came before the layout
        // was touched.
        QCOMPARE(frame.layout()->count(), 1);
    }

    void shouldSizeTheCloseButtonFromItsIcon()
    {
        base::Oxa_WidgetCloseButton button;
        const int extent = button.style()->pixelMetric(QStyle::PM_SmallIconSize);
        const QSize pixmap = button.icon().pixmap(QSize(extent, extent)).size();
        // The button is a square around the longer side of the pixmap plus 4 pixels. The 16 by 12
        // icon gives 16 + 4 = 20 both ways.
        const int side = qMax(pixmap.width(), pixmap.height()) + 4;
        QCOMPARE(button.sizeHint(), QSize(side, side));
        QCOMPARE(pixmap, QSize(16, 12)); // at the usual small-icon size of 16
        QCOMPARE(button.sizeHint(), QSize(20, 20));
        QCOMPARE(button.minimumSizeHint(), button.sizeHint());
        // An empty icon yields a pixmap of size 0 by 0, so only the 4 extra pixels remain.
        button.setIcon(QIcon());
        QCOMPARE(button.sizeHint(), QSize(4, 4));
    }

    // Laid out in a form, the header keeps its height and its label the row's width, and the close
    // button keeps its icon's size.
    void shouldBehaveInLayouts()
    {
        QWidget form;
        auto* rows = new QVBoxLayout(&form);
        auto* expander = new base::Oxa_ExpanderWidget;
        auto* closeButton = new base::Oxa_WidgetCloseButton;
        rows->addWidget(expander);
        rows->addWidget(closeButton);
        // The stretch takes up the spare height of the form, so the two widgets above it are not
        // pulled taller to fill the window.
        rows->addStretch();
        expander->setLabel(QStringLiteral("A label long enough to need more than the form's 160 pixels"));
        form.resize(600, 300);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(expander->height(), 30);
        QCOMPARE(expander->sizeHint().height(), 30);
        QVERIFY(expander->minimumSizeHint().width() > 31);
        auto* label = expander->findChild<QLabel*>("m_label");
        // The label keeps its left edge at 31 and a right margin of 4, hence the 35. At the
        // default width of 195 this gives the designed 160.
        QCOMPARE(label->geometry(), QRect(31, 3, expander->width() - 35, 24));
        QVERIFY(label->width() > 160);
        QCOMPARE(closeButton->size(), closeButton->sizeHint());
    }

    // Press and release are sent separately, since the dark icon shows only between them and a
    // combined click would leave no moment to look.
    void shouldSwapTheCloseIconWhilePressed()
    {
        base::Oxa_WidgetCloseButton button;
        QSignalSpy clicked(&button, &QAbstractButton::clicked);
        // Asks the button for its icon on each call, because the press and the release replace it.
        const auto colour = [&] { return button.icon().pixmap(QSize(16, 12)).toImage().pixelColor(3, 3); };
        QCOMPARE(colour(), QColor(Qt::gray));
        QTest::mousePress(&button, Qt::LeftButton);
        QCOMPARE(colour(), QColor(Qt::black));
        QTest::mouseRelease(&button, Qt::LeftButton);
        QCOMPARE(colour(), QColor(Qt::gray));
        QCOMPARE(clicked.count(), 1);
        button.resize(button.sizeHint());
        QVERIFY(!button.grab().isNull()); // paints without a crash
    }

    // The interfaces are fetched once and queried again after each change, so they must report the
    // live state. The arrow button has to follow the header too, with its label as name and its
    // state as description.
    void shouldTellScreenReadersTheExpandersLabelAndState()
    {
        base::Oxa_ExpanderWidget header;
        header.setLabel(QStringLiteral("Channels"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&header);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Grouping);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Channels"));
        QVERIFY(iface->state().expandable);
        QVERIFY(iface->state().collapsed);
        QVERIFY(!iface->state().expanded);
        auto* reveal = header.findChild<QPushButton*>(QStringLiteral("m_btnReveal"));
        QAccessibleInterface* arrow = QAccessible::queryAccessibleInterface(reveal);
        QCOMPARE(arrow->text(QAccessible::Name), QStringLiteral("Channels"));
        QCOMPARE(arrow->text(QAccessible::Description), QStringLiteral("Collapsed"));

        reveal->click();
        QVERIFY(iface->state().expanded);
        QVERIFY(!iface->state().collapsed);
        QCOMPARE(arrow->text(QAccessible::Description), QStringLiteral("Expanded"));
        header.setExpanded(false);
        QVERIFY(iface->state().collapsed);
        header.setLabel(QStringLiteral("Operations"));
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Operations"));
        QCOMPARE(arrow->text(QAccessible::Name), QStringLiteral("Operations"));
    }

    void shouldNameTheCloseButtonForScreenReaders()
    {
        base::Oxa_WidgetCloseButton button;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&button);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Close"));
    }

    // Reached with Tab, the button shows where the keyboard is, and Space presses it.
    void shouldFrameTheFocusedCloseButton()
    {
        FocusFrameRecorder style; // outlives the widgets that use it
        QWidget window;
        auto* before = new QPushButton(QStringLiteral("before"), &window);
        auto* button = new base::Oxa_WidgetCloseButton(&window);
        button->move(0, 40);
        button->resize(24, 24);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        style.watched = button;
        button->setStyle(&style);
        before->setFocus(Qt::TabFocusReason);
        // grab() paints the button immediately through its style. The first grab, with the focus
        // elsewhere, gives the baseline of no frames for the later comparison.
        button->grab();
        QCOMPARE(style.frames, 0);
        // Tab follows the order in which the children were created, so the focus moves from the
        // first button to the close button.
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(button->hasFocus());
        button->grab();
        QVERIFY(style.frames > 0);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(clicked.count(), 1);
    }

    void shouldBreakFlowLinesExactly_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Items are 50 wide with gaps of 6, so they start at 0, 56 and 112. The third would end at
        // 161, past the right edge 159, and breaks: 20 + 6 + 20 = 46.
        QTest::newRow("three in 160") << 3 << 160 << 46;
        // The second item would end at 105. In a width of 106 that is the right edge itself, which
        // already forces a break; in 107 the edge is 106 and it stays.
        QTest::newRow("two in 106: ends on the edge, breaks") << 2 << 106 << 46;
        QTest::newRow("two in 107") << 2 << 107 << 20;
        // The first item of a line is placed even when it does not fit, since a break before it
        // would gain nothing.
        QTest::newRow("one far too wide stays") << 1 << 10 << 20;
    }

    void shouldBreakFlowLinesExactly()
    {
        QFETCH(int, items);
        QFETCH(int, width);
        QFETCH(int, height);
        util::Oxa_FlowLayout layout(6);
        for (int i = 0; i < items; ++i)
            layout.addItem(new Box({50, 20}));
        QVERIFY(layout.hasHeightForWidth());
        QCOMPARE(layout.heightForWidth(width), height);
    }

    void shouldPlaceItemsFromTheTopLeftCorner()
    {
        util::Oxa_FlowLayout layout(6);
        auto* a = new Box({50, 20});
        auto* b = new Box({50, 20});
        auto* c = new Box({50, 20});
        layout.addItem(a);
        layout.addItem(b);
        layout.addItem(c);
        // The first item lands on the corner of the rectangle, and the second follows at 10 + 50 +
        // 6 = 66. The wrapped third goes back to x 10, at y 5 + 20 + 6 = 31.
        layout.setGeometry(QRect(10, 5, 160, 100));
        QCOMPARE(a->placed, QRect(10, 5, 50, 20));
        QCOMPARE(b->placed, QRect(66, 5, 50, 20));
        QCOMPARE(c->placed, QRect(10, 31, 50, 20)); // would end at 171, past the right edge 169
        layout.setGeometry(QRect(0, 0, 172, 100));
        QCOMPARE(c->placed, QRect(112, 0, 50, 20)); // ends at 161, inside 171
    }

    void shouldReportEmptyFlowSizes()
    {
        QWidget host;
        auto* layout = new util::Oxa_FlowLayout(&host, 7, 3);
        // The margin is 7 and the spacing 3. An empty layout adds both margins to a default QSize,
        // which is -1 by -1, so -1 + 14 = 13.
        QCOMPARE(layout->minimumSize(), QSize(13, 13));
        QCOMPARE(layout->sizeHint(), QSize(13, 13));
        QCOMPARE(layout->heightForWidth(300), 0);
        QCOMPARE(layout->expandingDirections(), Qt::Orientations());
        layout->addItem(new Box({30, 40}));
        layout->addItem(new Box({60, 10}));
        // The widest and the tallest item count separately: 60 + 14 = 74 and 40 + 14 = 54. Spacing
        // plays no part.
        QCOMPARE(layout->minimumSize(), QSize(74, 54));
        // An index below or beyond the range returns null and removes nothing, as the unchanged
        // count of 2 confirms.
        QVERIFY(!layout->takeAt(-1));
        QVERIFY(!layout->takeAt(layout->count()));
        QCOMPARE(layout->count(), 2);
        QVERIFY(!layout->itemAt(2));
        // takeAt hands the item over to the caller, so the unique_ptr deletes it.
        std::unique_ptr<QLayoutItem> taken(layout->takeAt(0));
        QCOMPARE(taken->sizeHint(), QSize(30, 40));
        QCOMPARE(layout->count(), 1);
    }

    void shouldMakeAlertHeadersInteractive()
    {
        message::Oxa_AlertListHeaderView header;
        QCOMPARE(header.orientation(), Qt::Horizontal);
        QStandardItemModel model(1, 3);
        // Sections exist only once a model with columns is attached, so this comes before the
        // resize modes are set and read.
        header.setModel(&model);
        // Interactive is the default mode of a header. Switching to Stretch first ensures that the
        // check passes only if restoreColumnWidths sets the mode itself.
        header.setSectionResizeMode(QHeaderView::Stretch);
        header.restoreColumnWidths();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(header.sectionResizeMode(i), QHeaderView::Interactive);
    }
};

// Generates a main() that creates a QApplication, which widgets need, and runs the slots. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(tst_widgets)
#include "tst_widgets.moc"
