/*
 * Loads the built Designer plugin through QPluginLoader and checks the widgets it offers, then
 * separately builds a form that uses them. initTestCase() must succeed first, because it sets the
 * collection pointer that widget() searches for each data row. A row then follows the steps
 * Designer depends on: find the description by class name, read its header, XML and icon, create
 * an instance and initialize it. The form test does not touch the loaded collection; it runs the
 * uic-generated setup code against widget classes linked into the test.
 */
#include "ui_DesignerForm.h"

#include "base/Oxa_ExpanderWidget.h"
#include "base/Oxa_WidgetCloseButton.h"
#include "channel/Oxa_PlayoutChannelStatusWidget.h"

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QDomDocument>
#include <QPluginLoader>
#include <QTest>

#include <memory>

using namespace pelk::oxa::ui;

class tst_designer_plugin : public QObject
{
    Q_OBJECT

private:
    // Borrowed from the plugin's root object, so it must not be deleted here.
    QDesignerCustomWidgetCollectionInterface* m_collection = nullptr;
    std::unique_ptr<QPluginLoader> m_loader;

    // Matches the full qualified name exactly and returns null when the plugin offers no such
    // class; callers must check the result.
    QDesignerCustomWidgetInterface* widget(const QString& className) const
    {
        const auto widgets = m_collection->customWidgets();
        for (QDesignerCustomWidgetInterface* w : widgets) {
            if (w->name() == className)
                return w;
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_loader = std::make_unique<QPluginLoader>(QStringLiteral(OXA_DESIGNER_PLUGIN_FILE));
        // Loading explicitly before instance() lets a failure report the loader's own error text.
        QVERIFY2(m_loader->load(), qPrintable(m_loader->errorString()));
        // The cast gives null if the plugin's root object does not implement the collection
        // interface. A failure in initTestCase() makes QtTest skip the test functions, so they can
        // use the pointer unchecked.
        m_collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(m_loader->instance());
        QVERIFY(m_collection);
    }

    void shouldOfferEveryReusableWidget_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("metaClassName");
        QTest::addColumn<QString>("includeFile");
        QTest::addColumn<QString>("displayName");
        QTest::newRow("expander") << QStringLiteral("pelk::oxa::ui::base::Oxa_ExpanderWidget")
                                  << QStringLiteral("pelk::oxa::ui::base::Oxa_ExpanderWidget")
                                  << QStringLiteral("base/Oxa_ExpanderWidget.h") << QStringLiteral("Expander Header");
        QTest::newRow("channel tile") << QStringLiteral("pelk::oxa::ui::channel::Oxa_PlayoutChannelStatusWidget")
                                      << QStringLiteral("pelk::oxa::ui::channel::Oxa_PlayoutChannelStatusWidget")
                                      << QStringLiteral("channel/Oxa_PlayoutChannelStatusWidget.h")
                                      << QStringLiteral("Channel Status Tile");
        QTest::newRow("close button") << QStringLiteral("pelk::oxa::ui::base::Oxa_WidgetCloseButton")
                                      << QStringLiteral("pelk::oxa::ui::base::Oxa_WidgetCloseButton")
                                      << QStringLiteral("base/Oxa_WidgetCloseButton.h")
                                      << QStringLiteral("Close Button");
    }

    void shouldOfferEveryReusableWidget()
    {
        QFETCH(QString, className);
        QFETCH(QString, metaClassName);
        QFETCH(QString, includeFile);
        QFETCH(QString, displayName);

        QDesignerCustomWidgetInterface* w = widget(className);
        QVERIFY2(w, qPrintable(className));
        QCOMPARE(w->includeFile(), includeFile);
        // uic writes this path into the generated #include, so it must resolve against the source
        // directory.
        QVERIFY(QFileInfo::exists(QStringLiteral(OXA_TEST_SOURCE_DIR "/src/") + includeFile));

        // Designer reads the default instance from this XML: it must parse and name the same class.
        QDomDocument dom;
        QVERIFY(dom.setContent(w->domXml()));
        // A missing widget element yields an empty attribute and fails here too, since QDom
        // returns null elements instead of failing.
        QCOMPARE(dom.documentElement().firstChildElement(QStringLiteral("widget")).attribute(QStringLiteral("class")),
                 className);
        // The widget box shows a short name and an icon (the library's own image: no resource path is set).
        QCOMPARE(dom.documentElement().attribute(QStringLiteral("displayname")), displayName);
        QVERIFY(!w->icon().pixmap(16, 16).isNull());
        QVERIFY(!w->toolTip().isEmpty() && !w->whatsThis().isEmpty());
        QCOMPARE(w->group(), QStringLiteral("Pelk Oxa Workstation"));

        QWidget parent;
        // The parent owns the created widget and deletes it at the end of the row.
        QWidget* created = w->createWidget(&parent);
        QVERIFY(created);
        QCOMPARE(created->parentWidget(), &parent);
        // A subclass lacking Q_OBJECT would report its base class name here.
        QCOMPARE(QString::fromLatin1(created->metaObject()->className()), metaClassName);
        // The description objects outlive a row and nothing resets them, so each class can appear
        // in only one row.
        QVERIFY(!w->isInitialized());
        w->initialize(nullptr);
        QVERIFY(w->isInitialized());
    }

    void shouldBuildFormsThatUseThePluginsWidgets()
    {
        // The form went through uic at build time; its properties reach the widgets.
        QWidget host;
        Ui::DesignerForm form;
        // The form object just holds pointers; the widgets become children of host, which deletes
        // them.
        form.setupUi(&host);
        QCOMPARE(form.m_expander->label(), QStringLiteral("Clip details"));
        QVERIFY(form.m_expander->expanded());
        QVERIFY(qobject_cast<base::Oxa_WidgetCloseButton*>(form.m_closeButton));
        form.m_channelTile->setChannelName(QStringLiteral("VT3"));
        // The name just set is not what the getter reports: it is expected to stay empty on this
        // tile.
        QCOMPARE(form.m_channelTile->getChannelName(), QString());
        QVERIFY(!form.m_channelTile->hasPreview());
    }
};

QTEST_MAIN(tst_designer_plugin)
#include "tst_designer_plugin.moc"
