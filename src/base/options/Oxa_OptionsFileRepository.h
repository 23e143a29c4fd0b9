#pragma once

#include "base/options/Oxa_AbstractOptionsRepository.h"

#include <boost/shared_ptr.hpp>

namespace pelk::oxa::ui::base::options {

/**
 * The options in one INI file, one settings key `<provider name>-<option key>` per option. Keys no provider holds
 * are kept as they are when the file is written back. GUI thread only.
 *
 * The file's path is the operator's to choose, so the repository treats what it finds there with care: it reads
 * and replaces only a regular file (or a link to one of the user's own), never blocks on what is not one, and
 * replaces the file whole or not at all. A path it refuses leaves the repository on the providers' defaults for the
 * session, writing nothing. Saving is explicit and tells its outcome; the destructor saves what is left unsaved as
 * a last resort. A folder that was there when the file was read and is gone at saving was removed on purpose: it is
 * not made again, and the save fails and says so.
 */
class OXA_UI_EXPORT Oxa_OptionsFileRepository : public Oxa_AbstractOptionsRepository
{
public:
    /** Options files larger than this are refused rather than read. */
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    /** The repository of the file @p fileName, which need not exist yet. */
    explicit Oxa_OptionsFileRepository(QString fileName);
    ~Oxa_OptionsFileRepository() override;

    /** Always empty: the file holds one set of options, whatever the profile. */
    QStringList profileList() override;
    /** Sets the file's key for the provider and option; @p profile is ignored. */
    void setOption(QString providerName, QString profile, QString key, QVariant value) override;
    /** The file's value, or @p defaultValue when the file has no such key; @p profile is ignored. */
    QVariant getOption(QString providerName, QString profile, QString key, QVariant defaultValue) override;

    /** The settings key of a provider's option: the provider name, "-" and the option key. */
    static QString settingsKey(const QString& providerName, const QString& key);

    /** The path given at construction. */
    QString getFilePath() const;
    /** False when the path was refused at construction; errorString() says why. */
    bool isUsable() const;
    /**
     * Writes the options to the file now when they changed since it was read or last saved. False when the path is
     * refused or the write failed, with the reason in errorString(); the file is then as it was before.
     */
    bool save();
    /** Why the path is refused or why the last save failed (translated); empty otherwise. */
    QString errorString() const;
    /**
     * Empty, or (translated) which file could not be read as options and under which name it was kept: such a file
     * is renamed, not deleted, and the repository starts from no options, to be saved in a fresh file.
     */
    QString damageReport() const;

private:
    struct Impl;
    boost::shared_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::base::options
