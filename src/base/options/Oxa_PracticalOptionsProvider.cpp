#include "base/options/Oxa_PracticalOptionsProvider.h"

namespace pelk::oxa::ui::base::options {
namespace {

// The stored answer as the held value's type. The options file is the operator's: a value that
// cannot be read as that type (a word where a colour belongs) must not replace a usable one.
bool readAsHeldType(const QVariant& held, QVariant* answer)
{
    if (!held.isValid() || answer->metaType() == held.metaType())
        return true;
    if (!answer->isValid())
        return false; // what the INI format writes for an empty list, among others
    QVariant converted = *answer;
    if (!converted.convert(held.metaType()))
        return false;
    *answer = converted;
    return true;
}

} // namespace

Oxa_PracticalOptionsProvider::Oxa_PracticalOptionsProvider() = default;

Oxa_PracticalOptionsProvider::~Oxa_PracticalOptionsProvider() = default;

QVariant Oxa_PracticalOptionsProvider::getOption(QString key, QVariant defaultValue)
{
    const auto found = m_options.constFind(key);
    return found == m_options.constEnd() ? defaultValue : found.value();
}

void Oxa_PracticalOptionsProvider::setOption(QString key, QVariant value)
{
    m_options.insert(key, value);
}

void Oxa_PracticalOptionsProvider::setOptions(Oxa_OptionsHash) {}

void Oxa_PracticalOptionsProvider::toStore(Oxa_IOptionsStore& store)
{
    preToStore();
    const QStringList keys = m_options.keys();
    for (const QString& key : keys)
        store.setOption(key, m_options.value(key));
}

void Oxa_PracticalOptionsProvider::fromStore(Oxa_IOptionsStore& store)
{
    const QStringList keys = m_options.keys();
    for (const QString& key : keys) {
        const QVariant held = m_options.value(key);
        QVariant answer = store.getOption(key, held);
        if (!readAsHeldType(held, &answer))
            answer = held;
        setOption(key, answer);
    }
    postFromStore();
}

void Oxa_PracticalOptionsProvider::optionsUpdated()
{
    Q_EMIT applyUpdatedOptions();
}

void Oxa_PracticalOptionsProvider::captureOptions()
{
    Q_EMIT gatherOptions();
}

void Oxa_PracticalOptionsProvider::restoreDefaults() {}

void Oxa_PracticalOptionsProvider::preToStore() {}

void Oxa_PracticalOptionsProvider::postFromStore() {}

} // namespace pelk::oxa::ui::base::options
