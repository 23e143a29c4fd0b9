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
    /// Light green (192, 223, 155): "tally/bgcolor" until the operator picks another.
    static const QColor DEFAULT_TALLY_BACKGROUND;
    /// Black: "tally/textcolor" until the operator picks another.
    static const QColor DEFAULT_TALLY_TEXT;

    /// The provider, a function-local static that lives until the process ends.
    static Oxa_ChannelOptionsProvider& instance();
    /// instance(), as the options provider registry's creator; not owned by the caller.
    static base::options::Oxa_AbstractOptionsProvider* create();

    QString providerName() override;
    void restoreDefaults() override;

private:
    Oxa_ChannelOptionsProvider();
    ~Oxa_ChannelOptionsProvider() override;
};

} // namespace pelk::oxa::ui::channel
