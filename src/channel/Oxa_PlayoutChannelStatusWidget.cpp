/*
 * Shows one channel as a clickable tile with status icons for a primary device and, if asked for,
 * a mirror and a preview device. The setters update a label and keep the status in the shared
 * Impl, where the accessibility object reads it on demand. The tally state selects the primary
 * icon set and the palette, whose colours come from the channel options and are read again on
 * applyUpdatedOptions(). Clicks leave as clickedChannel().
 */
#include "channel/Oxa_PlayoutChannelStatusWidget.h"

#include "channel/Oxa_ChannelOptionsProvider.h"
#include "util/Oxa_IconMap.h"
#include "util/Oxa_JavaString.h"
#include "util/Oxa_Resource.h"

#include "ui_PlayoutChannelStatusWidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPaintEvent>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace pelk::oxa::ui::channel {

namespace {

using Status = Oxa_PlayoutChannelStatusWidget::DeviceChannelStatus::Status;

// Built by the first tile that needs them, kept for the rest of the process.
util::Oxa_IconMap& channelIcons()
{
    static util::Oxa_IconMap map(Oxa_Resource::getResourcePath() + QLatin1String("pelk_oxa_ui_channel/channel"));
    return map;
}

util::Oxa_IconMap& tallyIcons()
{
    static util::Oxa_IconMap map(Oxa_Resource::getResourcePath() + QLatin1String("pelk_oxa_ui_channel/tally"));
    return map;
}

// A missing file gives a null icon, hence an empty label.
void showIcon(QLabel* label, const QIcon& icon)
{
    label->setPixmap(icon.pixmap(16, 16, QIcon::Normal, QIcon::Off));
}

QString statusText(const Oxa_PlayoutChannelStatusWidget::DeviceChannelStatus& status)
{
    const Status s = status.getStatus();
    if (s.isSameObject(Status::DEFAULT()))
        return Oxa_PlayoutChannelStatusWidget::tr("not reported");
    if (s.isSameObject(Status::IDLE()))
        return Oxa_PlayoutChannelStatusWidget::tr("idle");
    if (s.isSameObject(Status::CUEING()))
        return Oxa_PlayoutChannelStatusWidget::tr("cueing");
    if (s.isSameObject(Status::CUED()))
        return Oxa_PlayoutChannelStatusWidget::tr("cued");
    if (s.isSameObject(Status::PLAYING()))
        return Oxa_PlayoutChannelStatusWidget::tr("playing");
    if (s.isSameObject(Status::OFFLINE()))
        return Oxa_PlayoutChannelStatusWidget::tr("offline");
    if (s.isSameObject(Status::ERROR()))
        return Oxa_PlayoutChannelStatusWidget::tr("error");
    // A status other than the seven above is read out as its own text in lower case, untranslated,
    // rather than left silent.
    return util::toQString(s.toString()).toLower();
}

} // namespace

struct Oxa_PlayoutChannelStatusWidget::Impl
{
    // Takes the status as an argument instead of reading primary, so setPrimaryStatus() can try it
    // before storing it. On air the icon comes from the tally set, otherwise from the channel set.
    void showPrimary(const DeviceChannelStatus& shown)
    {
        const Status status = shown.getStatus();
        showIcon(form.m_lblStandard, tallyHigh ? tallyIcons().getIcon(status) : channelIcons().getIcon(status));
    }

    Ui::PlayoutChannelStatusWidget form;
    bool hasMirror = false;
    bool hasPreview = false;
    // All three start as DEFAULT, so a tally change or a screen reader finds a readable status
    // before any device has reported.
    DeviceChannelStatus primary{Status::DEFAULT()};
    DeviceChannelStatus mirror{Status::DEFAULT()};
    DeviceChannelStatus preview{Status::DEFAULT()};
    // The name given at construction. setChannelName() changes only the label, so this stays fit
    // to identify the channel in clickedChannel().
    QString channelName;
    TallyState tally;
    // The result of comparing tally with HIGH, kept in step by setTallyState(); any other tally
    // state counts as off air.
    bool tallyHigh = false;
    // Left with no roles set, so applying it gives the tile back the colours it inherits from its
    // parent and the style.
    QPalette normalPalette;
    QPalette tallyPalette;
    bool frameVisible = false;
    int frameWidth = 0;
    QColor frameColor = Qt::black;
};

// What a screen reader says of a tile: the channel (and that it is on air) as its name, the devices'
// statuses as its description. Read when asked, so status updates cost nothing while no reader listens.
class PlayoutChannelStatusAccessible : public QAccessibleWidget
{
public:
    explicit PlayoutChannelStatusAccessible(Oxa_PlayoutChannelStatusWidget* tile)
        : QAccessibleWidget(tile, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto* tile = static_cast<const Oxa_PlayoutChannelStatusWidget*>(widget());
        const auto& d = *tile->d;
        if (t == QAccessible::Name) {
            // Taken from the label, so a suffix added by setChannelName() is spoken too.
            const QString name = d.form.m_lblName->text();
            return d.tallyHigh ? Oxa_PlayoutChannelStatusWidget::tr("%1, on air").arg(name) : name;
        }
        if (t == QAccessible::Description) {
            // With a playing primary, an idle mirror and no preview, this gives "primary device
            // playing, mirror device idle" in the untranslated text.
            QStringList parts{Oxa_PlayoutChannelStatusWidget::tr("primary device %1").arg(statusText(d.primary))};
            if (d.hasMirror)
                parts.append(Oxa_PlayoutChannelStatusWidget::tr("mirror device %1").arg(statusText(d.mirror)));
            if (d.hasPreview)
                parts.append(Oxa_PlayoutChannelStatusWidget::tr("preview device %1").arg(statusText(d.preview)));
            return parts.join(QStringLiteral(", "));
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        return QStringList(pressAction()) << QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        // click() emits clicked just as a mouse press and release does, so the request reaches
        // handleClicked(). A press on a disabled tile goes to the base class instead.
        if (action == pressAction() && widget()->isEnabled())
            static_cast<Oxa_PlayoutChannelStatusWidget*>(widget())->click();
        else
            QAccessibleWidget::doAction(action);
    }
};

namespace {

QAccessibleInterface* tileAccessibleFactory(const QString& className, QObject* object)
{
    // Qt asks with the object's own class name and then with those of its base classes, so a
    // subclass of the tile is matched too. Returning null lets Qt go on to other factories.
    if (className == QLatin1String(Oxa_PlayoutChannelStatusWidget::staticMetaObject.className()) && object
        && object->isWidgetType())
        return new PlayoutChannelStatusAccessible(static_cast<Oxa_PlayoutChannelStatusWidget*>(object));
    return nullptr;
}

} // namespace

Oxa_PlayoutChannelStatusWidget::Oxa_PlayoutChannelStatusWidget(QWidget* parent)
    : Oxa_PlayoutChannelStatusWidget(QString(), false, false, parent)
{
}

Oxa_PlayoutChannelStatusWidget::Oxa_PlayoutChannelStatusWidget(const QString& channelName, bool hasMirror,
                                                               bool hasPreview, QWidget* parent)
    : QAbstractButton(parent), d(std::make_unique<Impl>())
{
    d->form.setupUi(this);
    // The static initialiser installs the factory once, with the first tile; the comma expression
    // only gives the variable a value to hold.
    static const bool accessibleInstalled = (QAccessible::installFactory(tileAccessibleFactory), true);
    Q_UNUSED(accessibleInstalled);
    d->channelName = channelName;
    d->hasMirror = hasMirror;
    d->hasPreview = hasPreview;

    const QString defaultIcon = QStringLiteral("default.png");
    d->form.m_lblName->setText(channelName);
    showIcon(d->form.m_lblStandard, channelIcons().getIcon(defaultIcon));
    if (hasPreview)
        showIcon(d->form.m_lblPreview, channelIcons().getIcon(defaultIcon));
    else
        d->form.m_lblPreview->hide();
    if (hasMirror)
        showIcon(d->form.m_lblMirror, channelIcons().getIcon(defaultIcon));
    else if (hasPreview)
        d->form.m_lblMirror->setText(QStringLiteral(" ")); // keeps the preview icon in its column
    else
        d->form.m_lblMirror->hide();

    // Called directly because the signal reports later changes only; without this, a new tile
    // would go on air with no tally colours until the options next changed.
    applyUpdatedOptions();
    // Passing this as the receiver ends the connection when the tile is destroyed, which matters
    // because the provider outlives the tiles.
    connect(&Oxa_ChannelOptionsProvider::instance(), &Oxa_ChannelOptionsProvider::applyUpdatedOptions, this,
            &Oxa_PlayoutChannelStatusWidget::applyUpdatedOptions);
    connect(this, &QAbstractButton::clicked, this, &Oxa_PlayoutChannelStatusWidget::handleClicked);
}

Oxa_PlayoutChannelStatusWidget::~Oxa_PlayoutChannelStatusWidget() = default;

QString Oxa_PlayoutChannelStatusWidget::getChannelName() const
{
    return d->channelName;
}

bool Oxa_PlayoutChannelStatusWidget::hasPreview() const
{
    return d->hasPreview;
}

void Oxa_PlayoutChannelStatusWidget::setChannelName(QString text)
{
    // The text is appended to the original name, not to what is shown: for channel "One", " A" and
    // then " B" leave "One B".
    d->form.m_lblName->setText(d->channelName + text);
    announceAccessibleChange();
}

void Oxa_PlayoutChannelStatusWidget::setPrimaryToolTip(QString toolTip)
{
    d->form.m_lblStandard->setToolTip(toolTip);
}

void Oxa_PlayoutChannelStatusWidget::setMirrorToolTip(QString toolTip)
{
    d->form.m_lblMirror->setToolTip(toolTip);
}

void Oxa_PlayoutChannelStatusWidget::setPreviewToolTip(QString toolTip)
{
    d->form.m_lblPreview->setToolTip(toolTip);
}

void Oxa_PlayoutChannelStatusWidget::setPrimaryStatus(const DeviceChannelStatus& status)
{
    Q_ASSERT_X(status != xmog_null, "setPrimaryStatus", "null status");
    // Shown first: a status that cannot be read is never stored, so tally changes still find one.
    d->showPrimary(status);
    d->primary = status;
    announceAccessibleChange();
}

void Oxa_PlayoutChannelStatusWidget::setMirrorStatus(const DeviceChannelStatus& status)
{
    // Without a mirror the label is hidden or holds the blank that keeps the preview icon in its
    // column, and an icon would replace that blank. The stored status stays DEFAULT.
    if (!d->hasMirror)
        return;
    Q_ASSERT_X(status != xmog_null, "setMirrorStatus", "null status");
    showIcon(d->form.m_lblMirror, channelIcons().getIcon(status.getStatus()));
    d->mirror = status;
    announceAccessibleChange();
}

void Oxa_PlayoutChannelStatusWidget::setPreviewStatus(const DeviceChannelStatus& status)
{
    if (!d->hasPreview)
        return;
    Q_ASSERT_X(status != xmog_null, "setPreviewStatus", "null status");
    showIcon(d->form.m_lblPreview, channelIcons().getIcon(status.getStatus()));
    d->preview = status;
    announceAccessibleChange();
}

void Oxa_PlayoutChannelStatusWidget::setTallyState(const TallyState& state)
{
    d->tally = state;
    // Set before showPrimary(), which reads it to choose the icon set; the other way round the
    // tile would show the icon of the previous tally state.
    d->tallyHigh = state.isSameObject(TallyState::HIGH());
    d->showPrimary(d->primary);
    // A button fills its background from the palette's Button role, the one applyUpdatedOptions()
    // colours. Off air the fill is switched off again.
    setAutoFillBackground(d->tallyHigh);
    setPalette(d->tallyHigh ? d->tallyPalette : d->normalPalette);
    announceAccessibleChange();
}

const Oxa_PlayoutChannelStatusWidget::DeviceChannelStatus& Oxa_PlayoutChannelStatusWidget::getPrimaryStatus() const
{
    return d->primary;
}

const Oxa_PlayoutChannelStatusWidget::DeviceChannelStatus& Oxa_PlayoutChannelStatusWidget::getMirrorStatus() const
{
    return d->mirror;
}

const Oxa_PlayoutChannelStatusWidget::DeviceChannelStatus& Oxa_PlayoutChannelStatusWidget::getPreviewStatus() const
{
    return d->preview;
}

const Oxa_PlayoutChannelStatusWidget::TallyState& Oxa_PlayoutChannelStatusWidget::getTallyState() const
{
    return d->tally;
}

int Oxa_PlayoutChannelStatusWidget::frameWidth() const
{
    return d->frameWidth;
}

void Oxa_PlayoutChannelStatusWidget::setFrameWidth(int width)
{
    // The width starts at 0, so setting 0 on a new tile returns here and the form's own margins
    // stay.
    if (width == d->frameWidth)
        return;
    d->frameWidth = width;
    // One pixel more than the frame on each side keeps the icons and the name clear of the outline
    // drawn in paintEvent().
    layout()->setContentsMargins(width + 1, width + 1, width + 1, width + 1);
    update();
}

QColor Oxa_PlayoutChannelStatusWidget::frameColor() const
{
    return d->frameColor;
}

void Oxa_PlayoutChannelStatusWidget::setFrameColor(const QColor& colour)
{
    d->frameColor = colour;
    update();
}

bool Oxa_PlayoutChannelStatusWidget::isFrameVisible() const
{
    return d->frameVisible;
}

void Oxa_PlayoutChannelStatusWidget::setFrameVisible(bool visible)
{
    d->frameVisible = visible;
    update();
}

void Oxa_PlayoutChannelStatusWidget::applyUpdatedOptions()
{
    auto& options = Oxa_ChannelOptionsProvider::instance();
    const QColor background = options.getOption(QStringLiteral("tally/bgcolor"), QVariant(0)).value<QColor>();
    const QColor text = options.getOption(QStringLiteral("tally/textcolor"), QVariant(0)).value<QColor>();
    // Colouring all three groups keeps the on-air look the same when the window loses focus or the
    // tile is disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        d->tallyPalette.setBrush(group, QPalette::Button, QBrush(background, Qt::SolidPattern));
        d->tallyPalette.setBrush(group, QPalette::ButtonText, QBrush(text, Qt::SolidPattern));
    }
    // The widget holds its own copy of the palette, so an on-air tile must be given the changed
    // one. Off air it waits for the next setTallyState().
    if (d->tallyHigh)
        setPalette(d->tallyPalette);
}

void Oxa_PlayoutChannelStatusWidget::handleClicked(bool)
{
    Q_EMIT clickedChannel(getChannelName());
}

void Oxa_PlayoutChannelStatusWidget::announceAccessibleChange()
{
    // Spares the events when no assistive client is listening; the texts are built on request, so
    // nothing is lost.
    if (!QAccessible::isActive())
        return;
    // Both events are sent whatever changed: a new label or tally state alters the name, a new
    // device status the description.
    QAccessibleEvent name(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent description(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

void Oxa_PlayoutChannelStatusWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A tile is reached with Tab and pressed with Space: the keyboard's place must show.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    // Comes after the focus rectangle, so a focused tile without a frame still shows where the
    // keyboard is.
    if (!d->frameVisible)
        return;
    // The whole tile's outline, whatever part of it is being repainted; the painter clips to that part.
    const QRect r = rect();
    const int w = d->frameWidth;
    painter.setPen(QPen(QBrush(d->frameColor), w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The pen is centred on the rectangle, hence the inset. In a tile 100 wide with w = 3 the
    // rectangle runs from 2 to 96 and its far line is drawn at 97, so the strokes cover pixels 1
    // to 3 and 96 to 98, inside the 4-pixel margins. With w = 0 the outline falls just outside the
    // tile and nothing shows.
    painter.drawRect(QRect(QPoint(r.left() + w - 1, r.top() + w - 1), QPoint(r.right() - w, r.bottom() - w)));
}

} // namespace pelk::oxa::ui::channel
