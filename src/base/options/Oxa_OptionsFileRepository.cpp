/*
 * Keeps all providers' options in one INI file, whatever the profile. Construction reads the file
 * into a temporary copy and opens QSettings on that copy; reads and writes then touch only the
 * settings object, and a write marks the state dirty. save() flushes the settings into the copy,
 * reads its bytes back and replaces the real file with them. A file that could not be loaded or
 * set aside makes the repository unusable: options still work in memory, but nothing is saved.
 */
#include "base/options/Oxa_OptionsFileRepository.h"

#include "util/Oxa_SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
        // A folder there now and gone at saving was removed on purpose: it is not made again.
        folderExisted = QFileInfo(QFileInfo(fileName).absolutePath()).isDir();
        copy.setFileTemplate(QDir::tempPath() + QLatin1String("/oxa_options_XXXXXX.ini"));
        QString copyError;
        // The copy must be written before QSettings opens it, because the settings are loaded from
        // it. It is written even after a failed read, as an empty file, but then the first error
        // is kept rather than overwritten.
        if (!writeCopy(contents, &copyError) && usable) {
            usable = false;
            errorString = Oxa_SafeFile::tr("%1 cannot be used: its private copy cannot be written: %2.")
                              .arg(QDir::toNativeSeparators(fileName), copyError);
        }
        settings = std::make_unique<QSettings>(copy.fileName(), QSettings::IniFormat);
        if (usable && settings->status() == QSettings::FormatError)
            setAsideDamagedFile();
    }

    // The copy holds exactly these bytes, or the reason why not is in *error.
    bool writeCopy(const QByteArray& contents, QString* error)
    {
        // Closed after each use, the temporary file reopens under the same name, so the second
        // call from setAsideDamagedFile() rewrites the same copy.
        if (!copy.isOpen() && !copy.open()) {
            *error = copy.errorString();
            return false;
        }
        // Flushing here brings out a write error while it can still be reported.
        const bool written = copy.resize(0) && copy.write(contents) == contents.size() && copy.flush();
        if (!written)
            *error = copy.errorString();
        copy.close();
        return written;
    }

    // A file that is not INI is kept under another name for the operator to look at; the options of
    // this run go to a fresh file at the path.
    void setAsideDamagedFile()
    {
        // The old settings object must go before the copy is rewritten, or it could later sync its
        // state over the fresh contents.
        settings.reset();
        const QString shownName = QDir::toNativeSeparators(fileName);
        QString aside = fileName + QLatin1String(".damaged");
        // Tries ".damaged", then ".damaged-2", ".damaged-3" and so on. The link test is needed
        // because exists() follows links and returns false for one whose target is gone.
        for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
            aside = fileName + QLatin1String(".damaged-") + QString::number(n);
        QFile damaged(fileName);
        QString copyError;
        if (!damaged.rename(aside)) {
            usable = false;
            errorString = Oxa_SafeFile::tr("%1 is not a readable options file and cannot be set aside: %2.")
                              .arg(shownName, damaged.errorString());
        } else if (!writeCopy(QByteArray(), &copyError)) {
            usable = false;
            errorString = Oxa_SafeFile::tr("%1 cannot be used: its private copy cannot be written: %2.")
                              .arg(shownName, copyError);
        } else {
            damageReport = Oxa_SafeFile::tr("%1 is not a readable options file (its lines are not in the INI "
                                            "format); it was kept as %2, and this run's options go to a fresh file.")
                               .arg(shownName, QDir::toNativeSeparators(aside));
            // Without this, save() would return early when no option is set, and no fresh file
            // would appear at the path.
            dirty = true;
        }
        // Made again in every branch, since setOption() and getOption() use the pointer without a
        // check.
        settings = std::make_unique<QSettings>(copy.fileName(), QSettings::IniFormat);
    }

    QString fileName;
    // Declared before settings, so it is destroyed after it: QSettings may write its last changes
    // on destruction, and the copy must still be there then.
    QTemporaryFile copy;
    std::unique_ptr<QSettings> settings;
    bool usable = false;
    bool folderExisted = false;
    bool dirty = false;
    bool saveFailed = false; // told to the caller already: the destructor does not try again
    QString errorString;
    QString damageReport;
};

Oxa_OptionsFileRepository::Oxa_OptionsFileRepository(QString fileName) : d(new Impl(fileName)) {}

Oxa_OptionsFileRepository::~Oxa_OptionsFileRepository()
{
    // Only the last holder of the shared state saves, and only when changes are pending.
    if (d.use_count() == 1 && d->usable && d->dirty && !d->saveFailed && !save())
        qWarning("%s", qUtf8Printable(d->errorString));
}

QString Oxa_OptionsFileRepository::settingsKey(const QString& providerName, const QString& key)
{
    // Provider "a/b" and key "tally/bgcolor" give "a/b-tally/bgcolor"; QSettings treats the
    // slashes as group separators.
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

QString Oxa_OptionsFileRepository::getFilePath() const
{
    return d->fileName;
}

bool Oxa_OptionsFileRepository::isUsable() const
{
    return d->usable;
}

bool Oxa_OptionsFileRepository::save()
{
    // Tested before dirty, so an unusable repository reports failure even with nothing to save,
    // and errorString() still gives the reason from construction.
    if (!d->usable)
        return false;
    if (!d->dirty)
        return true;
    d->settings->sync();
    // Opened afresh by name because QSettings may replace the file when it syncs, which would
    // leave the temporary file's own handle on the old contents.
    QFile copy(d->copy.fileName());
    QByteArray bytes;
    QString problem;
    if (d->settings->status() != QSettings::NoError)
        problem = Oxa_SafeFile::tr("its private copy %1 cannot be written").arg(QDir::toNativeSeparators(copy.fileName()));
    else if (!copy.open(QIODevice::ReadOnly))
        problem = copy.errorString();
    else if (bytes = copy.readAll(); copy.error() != QFileDevice::NoError)
        problem = copy.errorString();
    if (!problem.isEmpty()) {
        d->errorString = Oxa_SafeFile::tr("%1 cannot be written: %2.").arg(QDir::toNativeSeparators(d->fileName), problem);
        d->saveFailed = true;
        return false;
    }
    d->saveFailed = !Oxa_SafeFile::replace(d->fileName, bytes, &d->errorString, 0666,
                                           d->folderExisted ? Oxa_SafeFile::Folder::MustExist
                                                            : Oxa_SafeFile::Folder::MakeMissing);
    // dirty stays set after a failure, so another call to save() tries again, while saveFailed
    // keeps the destructor from doing so.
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

QString Oxa_OptionsFileRepository::damageReport() const
{
    return d->damageReport;
}

} // namespace pelk::oxa::ui::base::options
