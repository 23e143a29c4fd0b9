/*
 * Loads icons from one directory on first request and answers repeated requests from two hashes,
 * one keyed by file name and one by number. The overloads for a number and for a framework value
 * end in the lookup by name, so only that one touches the file system.
 */
#include "util/Oxa_IconMap.h"

#include "util/Oxa_JavaString.h"
#include "util/Oxa_Resource.h"

#include "java/lang/String.h"

#include <QFileInfo>
#include <QHash>

namespace pelk::oxa::ui::util {

struct Oxa_IconMap::Impl
{
    QString directory;
    QHash<QString, QIcon> byName;
    QHash<int, QIcon> byNumber;
};

Oxa_IconMap::Oxa_IconMap(const QString& directory) : d(std::make_unique<Impl>())
{
    d->directory = directory;
}

Oxa_IconMap::~Oxa_IconMap() = default;

QIcon Oxa_IconMap::getIcon(const QString& name)
{
    const auto cached = d->byName.constFind(name);
    if (cached != d->byName.constEnd())
        return *cached;
    const QString path = Oxa_Resource::locate(d->directory + QLatin1Char('/') + name);
    // locate() returns a path even when it found nothing, so this test turns a miss into a null
    // icon, which is then cached like a hit.
    const QIcon icon = QFileInfo(path).isFile() ? QIcon(path) : QIcon();
    d->byName.insert(name, icon);
    return icon;
}

QIcon Oxa_IconMap::getIcon(int number, const QString& name)
{
    const auto cached = d->byNumber.constFind(number);
    if (cached != d->byNumber.constEnd())
        return *cached;
    const QIcon icon = getIcon(name);
    d->byNumber.insert(number, icon);
    return icon;
}

QIcon Oxa_IconMap::getIcon(const java::lang::Object& value)
{
    if (value == xmog_null)
        return QIcon();
    return getIcon(toQString(value.toString()).toLower() + QLatin1String(".png"));
}

} // namespace pelk::oxa::ui::util
