/*
 * Looks an image up in two directories fixed at construction, the locale's first, and loads it
 * afresh on each call.
 */
#include "util/Oxa_ImageMap.h"

#include <QFileInfo>
#include <QLocale>

namespace pelk::oxa::ui::util {

struct Oxa_ImageMap::Impl
{
    QString baseDirectory;
    QString localizedDirectory;
};

Oxa_ImageMap::Oxa_ImageMap(QString baseDirectory) : d(std::make_unique<Impl>())
{
    // Must come before the move below empties baseDirectory; "/img" under locale de_DE gives
    // "/img/de_DE".
    d->localizedDirectory = baseDirectory + QLatin1Char('/') + QLocale().name();
    d->baseDirectory = std::move(baseDirectory);
}

Oxa_ImageMap::~Oxa_ImageMap() = default;

QImage Oxa_ImageMap::getImage(QString name)
{
    for (const QString* directory : {&d->localizedDirectory, &d->baseDirectory}) {
        const QString path = *directory + QLatin1Char('/') + name;
        if (QFileInfo::exists(path))
            return QImage(path);
    }
    return QImage();
}

} // namespace pelk::oxa::ui::util
