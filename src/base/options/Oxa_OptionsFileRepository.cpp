#include "base/options/Oxa_OptionsFileRepository.h"

#include "util/Oxa_SafeFile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryFile>

#include <memory>

namespace pelk::oxa::ui::base::options {

using util::Oxa_SafeFile;

// The settings object works on a private copy of the file, so that it never opens, locks or renames
// anything at the operator's path itself; the copy goes to the file only through Oxa_SafeFile.
struct Oxa_OptionsFileRepository::Impl
{
    explicit Impl(const QString& name) : fileName(name)
    {
        QByteArray contents;
        bool exists = false;
        usable = Oxa_SafeFile::readAll(fileName, MaxFileSize, &contents, &exists, &errorString);
        if (!usable)
            contents.clear();
        copy.setFileTemplate(QDir::tempPath() + QLatin1String("/oxa_options_XXXXXX.ini"));
        if (copy.open()) {
            copy.write(contents);
            copy.close();
        } else if (usable) {
            usable = false;
            errorString = Oxa_SafeFile::tr("%1 cannot be used: %2.").arg(QDir::toNativeSeparators(fileName),
                                                                          copy.errorString());
        }
        settings = std::make_unique<QSettings>(copy.fileName(), QSettings::IniFormat);
    }

    QString fileName;
    QTemporaryFile copy;
    std::unique_ptr<QSettings> settings;
    bool usable = false;
    bool dirty = false;
    bool saveFailed = false; // told to the caller already: the destructor does not try again
    QString errorString;
};

Oxa_OptionsFileRepository::Oxa_OptionsFileRepository(QString fileName) : d(new Impl(fileName)) {}

Oxa_OptionsFileRepository::~Oxa_OptionsFileRepository()
{
    if (d.use_count() == 1 && d->usable && d->dirty && !d->saveFailed && !save())
        qWarning("%s", qUtf8Printable(d->errorString));
}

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
    d->settings->setValue(settingsKey(providerName, key), value);
    d->dirty = true;
}

QVariant Oxa_OptionsFileRepository::getOption(QString providerName, QString, QString key, QVariant defaultValue)
{
    const QString settingsKey = Oxa_OptionsFileRepository::settingsKey(providerName, key);
    return d->settings->contains(settingsKey) ? d->settings->value(settingsKey) : defaultValue;
}

QString Oxa_OptionsFileRepository::getFileName() const
{
    return d->fileName;
}

bool Oxa_OptionsFileRepository::isUsable() const
{
    return d->usable;
}

bool Oxa_OptionsFileRepository::save()
{
    if (!d->usable)
        return false;
    if (!d->dirty)
        return true;
    d->settings->sync();
    QFile copy(d->copy.fileName());
    if (d->settings->status() != QSettings::NoError || !copy.open(QIODevice::ReadOnly)) {
        d->errorString = Oxa_SafeFile::tr("%1 cannot be written: %2.")
                             .arg(QDir::toNativeSeparators(d->fileName), copy.errorString());
        d->saveFailed = true;
        return false;
    }
    d->saveFailed = !Oxa_SafeFile::replace(d->fileName, copy.readAll(), &d->errorString);
    if (d->saveFailed)
        return false;
    d->errorString.clear();
    d->dirty = false;
    return true;
}

QString Oxa_OptionsFileRepository::errorString() const
{
    return d->errorString;
}

} // namespace pelk::oxa::ui::base::options
