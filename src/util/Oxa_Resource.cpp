#include "util/Oxa_Resource.h"

namespace {
// Null until the application sets it; made on first use, so no other static's start-up depends on it.
QString& resourcePath()
{
    static QString path;
    return path;
}
} // namespace

QString Oxa_Resource::getResourcePath()
{
    return resourcePath();
}

void Oxa_Resource::setResourcePath(const QString& path)
{
    resourcePath() = path;
}
