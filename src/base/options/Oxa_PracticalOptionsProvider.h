#pragma once

#include "base/options/Oxa_AbstractOptionsProvider.h"

namespace pelk::oxa::ui::base::options {

// The provider to derive from: options in a hash, holding exactly the keys the subclass's
// restoreDefaults gives it.
class OXA_UI_EXPORT Oxa_PracticalOptionsProvider : public Oxa_AbstractOptionsProvider
{
    Q_OBJECT

public:
    Oxa_PracticalOptionsProvider();
    ~Oxa_PracticalOptionsProvider() override;

    // The held value, or defaultValue (which is not stored) when the key is not held.
    QVariant getOption(QString key, QVariant defaultValue) override;
    void setOption(QString key, QVariant value) override;
    // Accepted and ignored: a provider's keys are its own.
    void setOptions(Oxa_OptionsHash options) override;

    // Writes every held key.
    void toStore(Oxa_IOptionsStore& store) override;
    // Reads every held key, keeping the held value where the store has none or one that cannot be read
    // as the held value's type.
    void fromStore(Oxa_IOptionsStore& store) override;
    void optionsUpdated() override;
    void captureOptions() override;
    void restoreDefaults() override;

Q_SIGNALS:
    void applyUpdatedOptions();
    void gatherOptions();

protected:
    virtual void preToStore();
    virtual void postFromStore();

private:
    Oxa_OptionsHash m_options;
};

} // namespace pelk::oxa::ui::base::options
