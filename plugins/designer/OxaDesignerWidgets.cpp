/*
 * Describes three of the library's widgets to Qt Designer. The collection's constructor builds one
 * adapter per widget from a Description record, and customWidgets() hands the adapters to
 * Designer. Each adapter answers Designer's queries straight from its record; the icon is the one
 * answer that is looked up at call time. A new instance starts from the XML that widgetXml()
 * prepared, while createWidget() runs the record's factory function to build the live object.
 */
#include "OxaDesignerWidgets.h"

#include "base/Oxa_ExpanderWidget.h"
#include "base/Oxa_WidgetCloseButton.h"
#include "channel/Oxa_PlayoutChannelStatusWidget.h"

#include "util/Oxa_Resource.h"

#include <QIcon>

using namespace pelk::oxa::ui;

namespace {

// Designer's default geometry and properties for a new instance, in its own XML dialect.
QString widgetXml(const QString& className, const QString& displayName, const QString& objectName, int width,
                  int height, const QString& extraProperties = QString())
{
    // One arg() call with all the strings fills the markers in a single pass, so a percent sign
    // inside a value is not taken for another marker. Markers go by number, not by place: %6
    // stands first in the text but takes the last argument, the display name, which is escaped
    // because it sits inside an attribute. An empty %5 simply adds no further properties after the
    // geometry.
    return QStringLiteral("<ui language=\"c++\" displayname=\"%6\">\n"
                          " <widget class=\"%1\" name=\"%2\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>\n"
                          "  </property>\n"
                          "%5"
                          " </widget>\n"
                          "</ui>\n")
        .arg(className, objectName, QString::number(width), QString::number(height), extraProperties,
             displayName.toHtmlEscaped());
}

} // namespace

OxaDesignerWidget::OxaDesignerWidget(Description description, QObject* parent)
    : QObject(parent), m_description(std::move(description))
{}

QString OxaDesignerWidget::name() const
{
    return m_description.className;
}
QString OxaDesignerWidget::group() const
{
    return QStringLiteral("Pelk Oxa Workstation");
}
QString OxaDesignerWidget::toolTip() const
{
    return m_description.toolTip;
}
QString OxaDesignerWidget::whatsThis() const
{
    return m_description.whatsThis;
}
QString OxaDesignerWidget::includeFile() const
{
    return m_description.includeFile;
}
QIcon OxaDesignerWidget::icon() const
{
    // The record holds only the part below the resource path; the two are joined as they stand,
    // with no separator added between them.
    return QIcon(Oxa_Resource::locate(Oxa_Resource::getResourcePath() + m_description.iconPath));
}
bool OxaDesignerWidget::isContainer() const
{
    return m_description.container;
}
QWidget* OxaDesignerWidget::createWidget(QWidget* parent)
{
    // Called without a check: an empty std::function would throw std::bad_function_call here, so
    // every Description has to set its factory.
    return m_description.create(parent);
}
bool OxaDesignerWidget::isInitialized() const
{
    return m_initialized;
}
void OxaDesignerWidget::initialize(QDesignerFormEditorInterface*)
{
    // The form editor is not used, and a repeated call changes nothing.
    m_initialized = true;
}
QString OxaDesignerWidget::domXml() const
{
    return m_description.domXml;
}

OxaDesignerWidgets::OxaDesignerWidgets(QObject* parent) : QObject(parent)
{
    // The same string becomes name() and the class in the XML. Designer matches the two, so they
    // must stay identical.
    const QString expander = QStringLiteral("pelk::oxa::ui::base::Oxa_ExpanderWidget");
    // The braces fill Description by position, so the values must follow the order of its members.
    // Passing this as parent makes the collection own the adapter.
    m_widgets.append(new OxaDesignerWidget(
        {expander, QStringLiteral("Expander Header"), QStringLiteral("pelk_oxa_ui_base/reveal/RevealButtonDown.png"),
         QStringLiteral("base/Oxa_ExpanderWidget.h"), QStringLiteral("Expander header"),
         QStringLiteral("A header strip with a reveal button and a label that toggles between expanded "
                        "and collapsed. Pair it with a content widget through Oxa_ExpanderPanel in code."),
         widgetXml(expander, QStringLiteral("Expander Header"), QStringLiteral("expander"), 195, 30,
                   QStringLiteral("  <property name=\"label\"><string>Details</string></property>\n")),
         false, [](QWidget* parent) { return new base::Oxa_ExpanderWidget(parent); }},
        this));

    const QString closeButton = QStringLiteral("pelk::oxa::ui::base::Oxa_WidgetCloseButton");
    m_widgets.append(new OxaDesignerWidget(
        {closeButton, QStringLiteral("Close Button"), QStringLiteral("pelk_oxa_ui_base/button_close_normal.png"),
         QStringLiteral("base/Oxa_WidgetCloseButton.h"), QStringLiteral("Close button"),
         QStringLiteral("A small flat close button drawn from a normal and a pressed image."),
         widgetXml(closeButton, QStringLiteral("Close Button"), QStringLiteral("closeButton"), 16, 16), false,
         [](QWidget* parent) { return new base::Oxa_WidgetCloseButton(parent); }},
        this));

    const QString tile = QStringLiteral("pelk::oxa::ui::channel::Oxa_PlayoutChannelStatusWidget");
    m_widgets.append(new OxaDesignerWidget(
        {tile, QStringLiteral("Channel Status Tile"), QStringLiteral("pelk_oxa_ui_channel/channel/playing.png"),
         QStringLiteral("channel/Oxa_PlayoutChannelStatusWidget.h"), QStringLiteral("Playout channel status tile"),
         QStringLiteral("The clickable tile of one playout channel with its device status icons; on air it "
                        "takes the tally colours of the channel options. Feed it statuses and tally in code; "
                        "setChannelName gives a tile placed in a form its text."),
         widgetXml(tile, QStringLiteral("Channel Status Tile"), QStringLiteral("channelTile"), 120, 40), false,
         [](QWidget* parent) {
             // The placeholder text is set by this factory and is not in the XML. Code that uic
             // generates calls the widget's constructor directly, so a tile in a running program
             // does not get it from here.
             auto* w = new channel::Oxa_PlayoutChannelStatusWidget(parent);
             w->setChannelName(QStringLiteral("Channel"));
             return w;
         }},
        this));
}

QList<QDesignerCustomWidgetInterface*> OxaDesignerWidgets::customWidgets() const
{
    // Every call returns the same adapters, which stay owned by the collection.
    return m_widgets;
}
