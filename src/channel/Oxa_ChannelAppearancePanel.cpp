/*
 * Lets the operator pick two tile colours, shown as filled icons on two buttons. fromStore()
 * copies the colours from the channel options into the page, a click changes only that copy, and
 * toStore() writes it back.
 */
#include "channel/Oxa_ChannelAppearancePanel.h"

#include "channel/Oxa_ChannelOptionsProvider.h"

#include "ui_ChannelAppearancePanel.h"

#include <QColorDialog>
#include <QPixmap>

namespace pelk::oxa::ui::channel {

namespace {
// The same key strings are written out in the options provider's defaults and in the status tile,
// so all three places must change together.
constexpr QLatin1String kBackground("tally/bgcolor");
constexpr QLatin1String kText("tally/textcolor");

void paintIcon(QPushButton* button, const QColor& colour)
{
    // The square is twice the button's height, so a button 24 high gets a 48 by 48 pixmap.
    const int side = 2 * button->height();
    QPixmap pixmap(side, side);
    pixmap.fill(colour);
    button->setIcon(QIcon(pixmap));
}
} // namespace

struct Oxa_ChannelAppearancePanel::Impl
{
    explicit Impl(Oxa_ChannelAppearancePanel* panel) : q(panel) {}

    void refreshIcons()
    {
        paintIcon(form.m_btnBGColor, background);
        paintIcon(form.m_btnTextColor, text);
    }

    // The dialog starts on the colour in use and stays with the page's window.
    void choose(QColor* colour)
    {
        const QColor chosen = QColorDialog::getColor(*colour, q);
        // A cancelled dialog returns an invalid colour, and leaving here keeps the previous colour
        // and icon.
        if (!chosen.isValid())
            return;
        *colour = chosen;
        refreshIcons();
    }

    Oxa_ChannelAppearancePanel* q;
    Ui::ChannelAppearancePanel form;
    // Both colours are invalid until fromStore() fills them.
    QColor background;
    QColor text;
};

Oxa_ChannelAppearancePanel::Oxa_ChannelAppearancePanel(QWidget*) : d(std::make_unique<Impl>(this))
{
    d->form.setupUi(this);
    connect(d->form.m_btnBGColor, &QPushButton::clicked, this, &Oxa_ChannelAppearancePanel::onBGColorClick);
    connect(d->form.m_btnTextColor, &QPushButton::clicked, this, &Oxa_ChannelAppearancePanel::onTextColorClick);
}

Oxa_ChannelAppearancePanel::~Oxa_ChannelAppearancePanel() = default;

QString Oxa_ChannelAppearancePanel::getModuleName()
{
    return QStringLiteral("pelk/oxa/ui/channel/Oxa_ChannelOptionsProvider");
}

QColor Oxa_ChannelAppearancePanel::backgroundColor() const
{
    return d->background;
}

QColor Oxa_ChannelAppearancePanel::textColor() const
{
    return d->text;
}

void Oxa_ChannelAppearancePanel::fromStore()
{
    auto& provider = Oxa_ChannelOptionsProvider::instance();
    // The fallback 0 would come back only if the key were missing, and the provider's constructor
    // sets both keys.
    d->background = provider.getOption(kBackground, QVariant(0)).value<QColor>();
    d->text = provider.getOption(kText, QVariant(0)).value<QColor>();
    d->refreshIcons();
}

void Oxa_ChannelAppearancePanel::toStore()
{
    auto& provider = Oxa_ChannelOptionsProvider::instance();
    // setOption() emits no signal, so tiles keep their old colours until the provider's
    // optionsUpdated() runs.
    provider.setOption(kBackground, d->background);
    provider.setOption(kText, d->text);
}

void Oxa_ChannelAppearancePanel::onBGColorClick()
{
    d->choose(&d->background);
}

void Oxa_ChannelAppearancePanel::onTextColorClick()
{
    d->choose(&d->text);
}

} // namespace pelk::oxa::ui::channel
