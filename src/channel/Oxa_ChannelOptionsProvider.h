#pragma once

#include "base/options/Oxa_PracticalOptionsProvider.h"

#include <QColor>

namespace pelk::oxa::ui::channel {

/// The colours of a channel tile while its channel is on air. A process-wide singleton of the GUI thread; the
/// options coordinator reads and writes it, and applyUpdatedOptions() tells the tiles to repaint.
class OXA_UI_EXPORT Oxa_ChannelOptionsProvider : public base::options::Oxa_PracticalOptionsProvider
{
    Q_OBJECT

public:
    static const QColor DEFAULT_TALLY_BACKGROUND;
    static const QColor DEFAULT_TALLY_TEXT;

    static Oxa_ChannelOptionsProvider& instance();
    static base::options::Oxa_AbstractOptionsProvider* create();

    QString providerName() override;
    void restoreDefaults() override;

private:
    Oxa_ChannelOptionsProvider();
    ~Oxa_ChannelOptionsProvider() override;
};

} // namespace pelk::oxa::ui::channel
