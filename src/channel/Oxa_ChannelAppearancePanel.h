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
    QColor backgroundColor() const;
    QColor textColor() const;

public Q_SLOTS:
    void fromStore() override;
    void toStore() override;
    void onBGColorClick();
    void onTextColorClick();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::channel
