#pragma once

#include "base/options/Oxa_AbstractOptionsPanel.h"

#include <memory>

namespace pelk::oxa::ui::channel {

/// The "Channel/Appearance" preferences page: the on-air tile's background and text colours. GUI thread only;
/// the Preferences dialog owns it.
class OXA_UI_EXPORT Oxa_ChannelAppearancePanel : public base::options::Oxa_AbstractOptionsPanel
{
    Q_OBJECT

public:
    /// Starts without a parent whatever is passed; the dialog that shows it takes it.
    explicit Oxa_ChannelAppearancePanel(QWidget* parent = nullptr);
    ~Oxa_ChannelAppearancePanel() override;

    QString getModuleName() override;
    /// The background colour shown on the page, not yet stored before toStore().
    QColor backgroundColor() const;
    /// The text colour shown on the page, not yet stored before toStore().
    QColor textColor() const;

public Q_SLOTS:
    /// Shows the channel options' colours ("tally/bgcolor", "tally/textcolor").
    void fromStore() override;
    /// Writes the shown colours into the channel options; applyUpdatedOptions() is the coordinator's.
    void toStore() override;
    /// Asks for a background colour; a cancelled dialog keeps the shown one.
    void onBGColorClick();
    /// Asks for a text colour; a cancelled dialog keeps the shown one.
    void onTextColorClick();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::channel
