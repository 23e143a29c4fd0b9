// The workstation's preferences dialog and layout persistence, end to end on a real options file.

#include "ModalDriver.h"

#include "ColumnFitter.h"
#include "PreferencesDialog.h"
#include "SimulatedStation.h"
#include "StationSidePanel.h"
#include "WorkstationActions.h"
#include "WorkstationOptionsProvider.h"
#include "WorkstationStartup.h"
#include "WorkstationWindow.h"

#include "base/options/Oxa_OptionsCoordinator.h"
#include "channel/Oxa_ChannelAppearancePanel.h"
#include "channel/Oxa_ChannelOptionsProvider.h"
#include "inventory/explorer/Oxa_InventoryExplorerOptionsProvider.h"
#include "inventory/explorer/Oxa_InventoryOptionsPanel.h"


#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFontDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <cstdio>

using namespace pelk::oxa::ui;
using base::options::Oxa_OptionsCoordinator;

namespace {

// What a start on the file would show: the stored colour and font point size.
QString storedAppearance()
{
    // The fallbacks passed here are empty, so this helper adds no default of its own that could
    // pass for a stored value.
    const QColor colour =
        channel::Oxa_ChannelOptionsProvider::instance().getOption("tally/bgcolor", QVariant()).value<QColor>();
    const QFont font = inventory::explorer::Oxa_InventoryExplorerOptionsProvider::instance()
                           .getOption("inventoryexplorer/font", QVariant())
                           .value<QFont>();
    // Gives for example "#c0df9b 8": red 192 is c0, green 223 is df, blue 155 is 9b, and the font
    // has 8 points.
    return colour.name() + ' ' + QString::number(font.pointSize());
}

// Stands for a program start inside this one process. The options live in singletons that keep the
// values of the case before, so they are set back to the defaults before the file is applied. In
// the other order the defaults would overwrite what was just read from the file.
void startOn(const QString& file)
{
    WorkstationStartup::installOptions(file);
    WorkstationStartup::loadModules();
    Oxa_OptionsCoordinator::instance().restoreDefaults();
    WorkstationStartup::applyStoredOptions();
}

// Picks the first page of the wanted type, or null when the dialog has none.
template <class T>
T* page(PreferencesDialog& dialog)
{
    for (auto* p : dialog.pages()) {
        if (auto* typed = qobject_cast<T*>(p))
            return typed;
    }
    return nullptr;
}

// Describes the columns from left to right as "logical index:width", a hidden one with "h" and
// width 0, then the sort column with "a" or "d". Order, widths, hiding and sorting can so be
// compared in one string, such as "2:100 0:44 1h:0 sort 2d".
QString headerLayout(QTreeView* tree)
{
    QStringList out;
    QHeaderView* header = tree->header();
    for (int v = 0; v < header->count(); ++v) {
        // The loop counts positions on the screen, while the size and hidden state are asked for
        // by logical index.
        const int section = header->logicalIndex(v);
        out << QString::number(section) + (header->isSectionHidden(section) ? "h" : "") + ':'
                   + QString::number(header->isSectionHidden(section) ? 0 : header->sectionSize(section));
    }
    return out.join(' ') + " sort " + QString::number(header->sortIndicatorSection())
           + (header->sortIndicatorOrder() == Qt::DescendingOrder ? "d" : "a");
}

} // namespace

// Drives the preferences dialog and the main window against options files in one temporary folder,
// a different file for each case. Every case begins with startOn() and detaches the repository
// before it ends, because the coordinator is shared by the whole process and would stay tied to
// that file. A restart is played by a second startOn() and a new window; where a separate process
// is needed, the program starts itself again and main() prints what is stored.
class tst_workstation_options : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    SimulatedStation m_station;

private Q_SLOTS:
    void initTestCase()
    {
        m_station.start();
        SimulatedStationDemo(m_station).populate();
        WorkstationActions::registerAll();
    }

    void shouldSaveWhatThePagesChanged()
    {
        const QString file = m_dir.filePath("preferences.ini");
        startOn(file);
        // A new file gives the defaults, so the values found later can only come from the dialog.
        QCOMPARE(storedAppearance(), QStringLiteral("#c0df9b 8"));

        PreferencesDialog dialog;
        dialog.show();
        auto* channelPage = page<channel::Oxa_ChannelAppearancePanel>(dialog);
        auto* inventoryPage = page<inventory::explorer::Oxa_InventoryOptionsPanel>(dialog);
        QVERIFY(channelPage && inventoryPage);
        QCOMPARE(dialog.pages().size(), 2);
        // Both pages were filled before showing.
        QCOMPARE(channelPage->backgroundColor(), QColor(192, 223, 155));
        QVERIFY(inventoryPage->findChild<QLineEdit*>("txtFont")->text().endsWith(", 8 pt"));

        QVERIFY(dialog.selectPage("Channel/Appearance"));
        // The driver stands ready before the click, because the picker is answered while the click
        // is still being handled.
        ModalDriver colour([](QWidget* modal) {
            auto* picker = qobject_cast<QColorDialog*>(modal);
            picker->setCurrentColor(QColor(0x33, 0x66, 0x99));
            picker->accept();
        });
        channelPage->findChild<QPushButton*>("m_btnBGColor")->click();
        // Tells a picker that never opened from one whose choice was lost on the way.
        QVERIFY(colour.handled());

        QVERIFY(dialog.selectPage("Inventory"));
        ModalDriver font([](QWidget* modal) {
            auto* picker = qobject_cast<QFontDialog*>(modal);
            // Starts from the font already chosen and changes the size alone, so the family stays
            // as it was.
            QFont f = picker->currentFont();
            f.setPointSize(13);
            picker->setCurrentFont(f);
            picker->accept();
        });
        inventoryPage->findChild<QPushButton*>("btnFont")->click();
        QVERIFY(font.handled());

        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        Oxa_OptionsCoordinator::instance().setRepository(nullptr); // the file is on disk now

        QSettings onDisk(file, QSettings::IniFormat);
        // The key is the provider's name with slashes, a dash, and the option's own name. Renaming
        // any of these parts would orphan the values users have already stored.
        QCOMPARE(onDisk.value("pelk/oxa/ui/channel/Oxa_ChannelOptionsProvider-tally/bgcolor").value<QColor>(),
                 QColor(0x33, 0x66, 0x99));
        QCOMPARE(onDisk.value("pelk/oxa/ui/inventory/explorer/Oxa_InventoryExplorerOptionsProvider-inventoryexplorer/font")
                     .value<QFont>()
                     .pointSize(),
                 13);

        // A second start on the file shows them.
        QProcess second;
        // A separate process shares neither the singletons nor any settings cached in this one.
        // Its answer differs from the defaults "#c0df9b 8", so it has to come from the file.
        second.start(QCoreApplication::applicationFilePath(), {"--show-stored", file});
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(QString::fromUtf8(second.readAllStandardOutput()).trimmed(), QStringLiteral("#336699 13"));
    }

    void shouldKeepTheAlertTableLayoutAcrossRestarts()
    {
        const QString file = m_dir.filePath("layout.ini");
        QString before;
        {
            startOn(file);
            WorkstationWindow window(m_station);
            QTreeView* alerts = window.alertList();
            // A stretched last column takes its width from the window, which would make the two
            // layouts differ for a reason that has nothing to do with saving.
            alerts->header()->setStretchLastSection(false);
            alerts->header()->resizeSection(0, 44);
            // moveSection() takes positions on the screen; the calls around it take logical
            // indexes. Column 2 goes to the front, so the order becomes 2, 0, 1 and then the rest.
            alerts->header()->moveSection(2, 0);
            alerts->header()->setSectionHidden(1, true);
            alerts->header()->setSortIndicator(2, Qt::DescendingOrder);
            before = headerLayout(alerts);
            WorkstationStartup::saveOptions();
            // Detached before the scope ends, so that nothing the closing window does reaches the
            // saved file.
            Oxa_OptionsCoordinator::instance().setRepository(nullptr);
        }
        startOn(file);
        WorkstationWindow restarted(m_station);
        restarted.alertList()->header()->setStretchLastSection(false);
        // Applied once more now that stretching is off, so the last column gets its stored width
        // and not the one that fills the view.
        restarted.applyOptions();
        QCOMPARE(headerLayout(restarted.alertList()), before);
        // Two untouched layouts would be equal as well. These three checks show that the saved one
        // really had column 2 in front, column 1 hidden and a descending sort on column 2.
        QVERIFY(before.startsWith("2:"));
        QVERIFY(before.contains("1h:0"));
        QVERIFY(before.endsWith("sort 2d"));
        Oxa_OptionsCoordinator::instance().setRepository(nullptr);
    }

    // The colour dialog opens on the colour in use, inside the Preferences window.
    void shouldOpenTheColourDialogOnTheCurrentColour()
    {
        startOn(m_dir.filePath("colour.ini"));
        PreferencesDialog dialog;
        dialog.show();
        auto* channelPage = page<channel::Oxa_ChannelAppearancePanel>(dialog);
        QVERIFY(dialog.selectPage("Channel/Appearance"));
        QColor opened;
        QWidget* owner = nullptr;
        ModalDriver colour([&](QWidget* modal) {
            auto* picker = qobject_cast<QColorDialog*>(modal);
            opened = picker->currentColor();
            // The picker's parent may be a page or a button deep in the dialog; window() climbs to
            // the top-level window, which is what the case compares.
            owner = picker->parentWidget() ? picker->parentWidget()->window() : nullptr;
            // Closes the picker without choosing, which lets the click below return.
            picker->reject();
        });
        channelPage->findChild<QPushButton*>("m_btnBGColor")->click();
        QVERIFY(colour.handled());
        QCOMPARE(opened, QColor(192, 223, 155));
        QCOMPARE(owner, &dialog);
        Oxa_OptionsCoordinator::instance().setRepository(nullptr);
    }

    // Apply saves at once (a crash after it loses nothing); Restore Defaults changes only the controls.
    void shouldSaveOnApplyAndRestoreThePagesDefaults()
    {
        const QString file = m_dir.filePath("apply.ini");
        startOn(file);
        PreferencesDialog dialog;
        dialog.show();
        auto* channelPage = page<channel::Oxa_ChannelAppearancePanel>(dialog);
        QVERIFY(dialog.selectPage("Channel/Appearance"));
        ModalDriver colour([](QWidget* modal) {
            auto* picker = qobject_cast<QColorDialog*>(modal);
            picker->setCurrentColor(QColor(0x12, 0x34, 0x56));
            picker->accept();
        });
        channelPage->findChild<QPushButton*>("m_btnBGColor")->click();
        QVERIFY(colour.handled());
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        buttons->button(QDialogButtonBox::Apply)->click();
        // Apply must leave the dialog open, unlike OK.
        QVERIFY(dialog.isVisible());
        const QString key = "pelk/oxa/ui/channel/Oxa_ChannelOptionsProvider-tally/bgcolor";
        // Read while the dialog is still open, so the value was written by Apply and not by
        // closing.
        QCOMPARE(QSettings(file, QSettings::IniFormat).value(key).value<QColor>(), QColor(0x12, 0x34, 0x56));

        buttons->button(QDialogButtonBox::RestoreDefaults)->click();
        QCOMPARE(channelPage->backgroundColor(), QColor(192, 223, 155));
        // Takes the colour out of a text such as "#123456 8". The control already shows the
        // default while the option keeps the applied colour.
        QCOMPARE(storedAppearance().section(' ', 0, 0), QStringLiteral("#123456")); // not until OK or Apply
        buttons->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(QSettings(file, QSettings::IniFormat).value(key).value<QColor>(), QColor(192, 223, 155));
        Oxa_OptionsCoordinator::instance().setRepository(nullptr);
    }

    // OK announces the changed options; the window must not put its columns back where the last save had them.
    void shouldKeepTheWindowsLayoutThroughPreferences()
    {
        startOn(m_dir.filePath("through.ini"));
        WorkstationWindow window(m_station);
        QHeaderView* header = window.alertList()->header();
        header->setStretchLastSection(false);
        // This case does not save the new width, so a window that applied its stored options again
        // on OK would lose it.
        header->resizeSection(0, 61);
        PreferencesDialog dialog(&window);
        dialog.show();
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(header->sectionSize(0), 61);
        Oxa_OptionsCoordinator::instance().setRepository(nullptr);
    }

    void shouldOpenFirstWithTheChannelsShownAndTheWindowOnTheScreen()
    {
        startOn(m_dir.filePath("first.ini"));
        WorkstationWindow window(m_station);
        // The file is new, so this is the state of a first start. The case on window geometry sets
        // both panels the other way round to prove that they are restored.
        QVERIFY(window.sidePanel()->isExpanded(StationSidePanel::Channels));
        QVERIFY(!window.sidePanel()->isExpanded(StationSidePanel::Operations));
        // The available geometry leaves out desktop panels and task bars.
        const QRect available = window.screen()->availableGeometry();
        QVERIFY2(available.contains(window.geometry()),
                 qPrintable(
                     QString("%1,%2 %3x%4").arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height())));
        Oxa_OptionsCoordinator::instance().setRepository(nullptr);
    }

    // The open Operations panel shows its button whole, whatever the desktop's font.
    void shouldNotCutTheOperationsButton()
    {
        startOn(m_dir.filePath("operations.ini"));
        const QFont usual = QApplication::font();
        // The application font is shared by all cases, so it is put back even when a check fails
        // and returns early.
        auto restore = qScopeGuard([usual] { QApplication::setFont(usual); });
        QFont larger = usual;
        larger.setPointSize(usual.pointSize() + 6);
        // Set before the window is built, so every size is worked out with the larger font from
        // the start.
        QApplication::setFont(larger);
        WorkstationWindow window(m_station);
        window.setWindowState(Qt::WindowNoState);
        window.resize(1000, 1000); // room enough: what is measured is the panel's own limit
        window.sidePanel()->expandAll();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* check = window.findChild<QPushButton*>("m_btnCheckPlaylists");
        QVERIFY(check);
        // The layout settles through events after the window is shown, hence the polling. A height
        // below the hint means that part of the button is cut off.
        QTRY_VERIFY2(check->height() >= check->sizeHint().height(),
                     qPrintable(QString("%1 < %2").arg(check->height()).arg(check->sizeHint().height())));
        Oxa_OptionsCoordinator::instance().setRepository(nullptr);
    }

    // A 1024 x 600 screen with a title bar and a panel leaves about 1000 x 520 to the window.
    void shouldFitItsLayoutOnASmallScreen()
    {
        startOn(m_dir.filePath("small.ini"));
        WorkstationWindow window(m_station);
        // With every panel open the window asks for the most room.
        window.sidePanel()->expandAll();
        // The layout's own minimum and an explicitly set one both bind, so the larger is taken in
        // each direction: 900x400 and 800x500 give 900x500.
        const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
        QVERIFY2(least.width() <= 1000 && least.height() <= 520,
                 qPrintable(QString("%1x%2").arg(least.width()).arg(least.height())));
        Oxa_OptionsCoordinator::instance().setRepository(nullptr);
    }

    void shouldKeepTheWindowGeometryDocksAndPanelsAcrossRestarts()
    {
        const QString file = m_dir.filePath("window.ini");
        const QRect placed(40, 30, 700, 500);
        {
            startOn(file);
            WorkstationWindow window(m_station);
            // The window may open maximized, and the geometry set next is meant for its normal
            // state.
            window.setWindowState(Qt::WindowNoState);
            window.setGeometry(placed);
            window.findChild<QDockWidget*>("m_inventoryDock")->setFloating(true);
            // Both panels are set against their first-start state, so the checks after the restart
            // cannot pass on defaults.
            window.sidePanel()->setExpanded(StationSidePanel::Channels, false);
            window.sidePanel()->setExpanded(StationSidePanel::Operations, true);
            window.inventoryColumns()->setSizedColumns({2, 5});
            QVERIFY(WorkstationStartup::saveOptions());
            Oxa_OptionsCoordinator::instance().setRepository(nullptr);
        }
        startOn(file);
        WorkstationWindow restarted(m_station);
        // No applyOptions() call comes before this: building the window has to restore the
        // geometry by itself.
        QCOMPARE(restarted.geometry(), placed);
        QVERIFY(!restarted.isMaximized());
        QVERIFY(restarted.findChild<QDockWidget*>("m_inventoryDock")->isFloating());
        QVERIFY(!restarted.sidePanel()->isExpanded(StationSidePanel::Channels));
        QVERIFY(restarted.sidePanel()->isExpanded(StationSidePanel::Operations));
        QCOMPARE(restarted.inventoryColumns()->sizedColumns(), (QSet<int>{2, 5}));
        Oxa_OptionsCoordinator::instance().setRepository(nullptr);
    }
};

// Written out by hand because the program has two uses. With "--show-stored" and a file it prints
// the stored appearance and ends before the test library sees the arguments; otherwise it runs the
// cases.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--show-stored") == 0) {
        // The argument comes in the system's local encoding.
        startOn(QString::fromLocal8Bit(argv[2]));
        std::printf("%s\n", qPrintable(storedAppearance()));
        return 0;
    }
    tst_workstation_options test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_workstation_options.moc"
