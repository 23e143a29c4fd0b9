/*
 * Holds the two on-air colours of a channel tile in the hash inherited from the base class, filled
 * with defaults at construction.
 */
#include "channel/Oxa_ChannelOptionsProvider.h"

namespace pelk::oxa::ui::channel {

const QColor Oxa_ChannelOptionsProvider::DEFAULT_TALLY_BACKGROUND(192, 223, 155, 255);
const QColor Oxa_ChannelOptionsProvider::DEFAULT_TALLY_TEXT(Qt::black);

Oxa_ChannelOptionsProvider::Oxa_ChannelOptionsProvider()
{
    // The keys must exist before the first fromStore(), because the base class reads only keys it
    // already holds and would otherwise skip the saved colours.
    restoreDefaults();
}

Oxa_ChannelOptionsProvider::~Oxa_ChannelOptionsProvider() = default;

Oxa_ChannelOptionsProvider& Oxa_ChannelOptionsProvider::instance()
{
    static Oxa_ChannelOptionsProvider provider;
    return provider;
}

base::options::Oxa_AbstractOptionsProvider* Oxa_ChannelOptionsProvider::create()
{
    return &instance();
}

QString Oxa_ChannelOptionsProvider::providerName()
{
    return QStringLiteral("pelk/oxa/ui/channel/Oxa_ChannelOptionsProvider");
}

void Oxa_ChannelOptionsProvider::restoreDefaults()
{
    setOption(QStringLiteral("tally/bgcolor"), DEFAULT_TALLY_BACKGROUND);
    setOption(QStringLiteral("tally/textcolor"), DEFAULT_TALLY_TEXT);
}

} // namespace pelk::oxa::ui::channel
