// The channel module loader, the channel options and their appearance page.

#include "ModalDriver.h"

#include "base/options/Oxa_OptionsPanelProviderFactory.h"
#include "base/options/Oxa_OptionsProviderFactory.h"
#include "channel/Oxa_ChannelAppearancePanel.h"
#include "channel/Oxa_ChannelModuleLoader.h"
#include "channel/Oxa_ChannelOptionsProvider.h"

#include <QColorDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

using namespace pelk::oxa::ui;
using base::options::Oxa_OptionsPanelProviderFactory;
using base::options::Oxa_OptionsProviderFactory;
using channel::Oxa_ChannelOptionsProvider;

namespace {

// The same id is looked up in both factories, so the options provider and its panel provider are
// registered under one key.
const char kChannel[] = "pelk/oxa/ui/channel/Oxa_ChannelOptionsProvider";

// Renders the icon at 8 by 8 and samples pixel (4, 4), away from the edges, so a border drawn
// around the swatch does not affect the result.
QColor iconColour(QPushButton* button)
{
    return button->icon().pixmap(8, 8).toImage().pixelColor(4, 4);
}

} // namespace

class tst_channel_options : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldLoadTheChannelModuleOnce()
    {
        // QtTest runs slots in declaration order, and this check needs a process in which nothing
        // has loaded the module yet, so this test has to stay first.
        QVERIFY(!Oxa_OptionsProviderFactory::hasProvider(kChannel));
        channel::Oxa_ChannelModuleLoader::instance()->load();
        // A repeated load() must add nothing: the id still occurs once in each factory, not twice.
        channel::Oxa_ChannelModuleLoader::instance()->load();
        QCOMPARE(Oxa_OptionsProviderFactory::registeredIds().count(kChannel), 1);
        QCOMPARE(Oxa_OptionsPanelProviderFactory::registeredIds().count(kChannel), 1);
        QCOMPARE(Oxa_OptionsProviderFactory::getProvider(kChannel), &Oxa_ChannelOptionsProvider::instance());
        // Unloading leaves the provider registered, and the next line holds the loader to that.
        channel::Oxa_ChannelModuleLoader::instance()->unload(nullptr);
        QVERIFY(Oxa_OptionsProviderFactory::hasProvider(kChannel));
    }

    void shouldStartTheChannelProviderOnItsDefaults()
    {
        auto& p = Oxa_ChannelOptionsProvider::instance();
        QCOMPARE(p.getOption("tally/bgcolor", QVariant()).value<QColor>(), QColor(192, 223, 155, 255));
        QCOMPARE(p.getOption("tally/textcolor", QVariant()).value<QColor>(), QColor(Qt::black));
    }

    void shouldPickTallyColoursStartingAtTheCurrentOne()
    {
        auto& p = Oxa_ChannelOptionsProvider::instance();
        // The provider is a singleton shared by the tests, so the colours are reset before the
        // panel reads them.
        p.restoreDefaults();
        channel::Oxa_ChannelAppearancePanel panel;
        QCOMPARE(panel.objectName(), QStringLiteral("ChannelAppearancePanel"));
        QCOMPARE(panel.findChild<QGroupBox*>("groupBox")->title(), QStringLiteral("Tally High"));
        panel.resize(406, 184);
        panel.show();
        panel.fromStore();
        auto* background = panel.findChild<QPushButton*>("m_btnBGColor");
        QCOMPARE(iconColour(background), QColor(192, 223, 155));

        QColor initial;
        // The driver has to exist before click(): handled() is checked straight afterwards, so the
        // dialog must open and close within the click.
        ModalDriver cancel([&](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            initial = dialog->currentColor();
            dialog->reject();
        });
        background->click();
        QVERIFY(cancel.handled());
        QCOMPARE(initial, QColor(192, 223, 155));
        // Rejecting the dialog must change neither the panel's colour nor the swatch on the
        // button.
        QCOMPARE(panel.backgroundColor(), QColor(192, 223, 155));
        QCOMPARE(iconColour(background), QColor(192, 223, 155));

        ModalDriver pick([](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            dialog->setCurrentColor(QColor(10, 20, 200));
            dialog->accept();
        });
        panel.findChild<QPushButton*>("m_btnTextColor")->click();
        QVERIFY(pick.handled());
        QCOMPARE(panel.textColor(), QColor(10, 20, 200));
        QCOMPARE(iconColour(panel.findChild<QPushButton*>("m_btnTextColor")), QColor(10, 20, 200));
        // The picked colour reaches the provider through toStore(); the option is read back only
        // after it.
        panel.toStore();
        QCOMPARE(p.getOption("tally/textcolor", QVariant()).value<QColor>(), QColor(10, 20, 200));
        p.restoreDefaults();
    }
};

QTEST_MAIN(tst_channel_options)
#include "tst_channel_options.moc"
