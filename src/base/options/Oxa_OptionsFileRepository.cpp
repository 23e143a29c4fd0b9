#include "base/options/Oxa_OptionsFileRepository.h"

#include <QSettings>

namespace pelk::oxa::ui::base::options {

struct Oxa_OptionsFileRepository::Impl
{
    explicit Impl(const QString& name) : fileName(name), settings(name, QSettings::IniFormat) {}
    QString fileName;
    QSettings settings;
};

Oxa_OptionsFileRepository::Oxa_OptionsFileRepository(QString fileName) : d(new Impl(fileName)) {}

Oxa_OptionsFileRepository::~Oxa_OptionsFileRepository() = default;

QString Oxa_OptionsFileRepository::settingsKey(const QString& providerName, const QString& key)
{
    return QStringLiteral("%1-%2").arg(providerName, key);
}

QStringList Oxa_OptionsFileRepository::profileList()
{
    return {};
}

void Oxa_OptionsFileRepository::setOption(QString providerName, QString, QString key, QVariant value)
{
    d->settings.setValue(settingsKey(providerName, key), value);
}

QVariant Oxa_OptionsFileRepository::getOption(QString providerName, QString, QString key, QVariant defaultValue)
{
    const QString settingsKey = Oxa_OptionsFileRepository::settingsKey(providerName, key);
    return d->settings.contains(settingsKey) ? d->settings.value(settingsKey) : defaultValue;
}

} // namespace pelk::oxa::ui::base::options
