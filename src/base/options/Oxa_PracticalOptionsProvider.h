#pragma once

#include "base/options/Oxa_AbstractOptionsProvider.h"

namespace pelk::oxa::ui::base::options {

/**
 * The provider to derive from: options in a hash, holding exactly the keys the subclass's restoreDefaults gives it.
 * A subclass adds providerName() and its defaults. GUI thread only.
 */
class OXA_UI_EXPORT Oxa_PracticalOptionsProvider : public Oxa_AbstractOptionsProvider
{
    Q_OBJECT

public:
    Oxa_PracticalOptionsProvider();
    ~Oxa_PracticalOptionsProvider() override;

    /** The held value, or @p defaultValue (which is not stored) when the key is not held. */
    QVariant getOption(QString key, QVariant defaultValue) override;
    /** Holds @p value under @p key, adding the key when it is new. No signal follows. */
    void setOption(QString key, QVariant value) override;
    /** Accepted and ignored: a provider's keys are its own. */
    void setOptions(Oxa_OptionsHash options) override;

    /** Calls preToStore(), then writes every held key into @p store. */
    void toStore(Oxa_IOptionsStore& store) override;
    /**
     * Reads every held key from @p store, keeping the held value where the store has none or one that cannot be
     * read as the held value's type (the options file is the operator's and may hold anything), then calls
     * postFromStore(). Keys the provider does not hold are not read.
     */
    void fromStore(Oxa_IOptionsStore& store) override;
    /** Emits applyUpdatedOptions(). */
    void optionsUpdated() override;
    /** Emits gatherOptions(). */
    void captureOptions() override;
    /** Does nothing here; a subclass sets its keys and defaults. */
    void restoreDefaults() override;

Q_SIGNALS:
    /** The options changed: views re-read them. Emitted by optionsUpdated(). */
    void applyUpdatedOptions();
    /** A save is coming: views write their current state into the provider before this returns. */
    void gatherOptions();

protected:
    /** Called first by toStore(); the place to fold view state into the options. Does nothing here. */
    virtual void preToStore();
    /** Called last by fromStore(); the place to derive state from what was read. Does nothing here. */
    virtual void postFromStore();

private:
    Oxa_OptionsHash m_options;
};

} // namespace pelk::oxa::ui::base::options
