#include "util/Oxa_Resource.h"

QString Oxa_Resource::s_resourcePath;

QString Oxa_Resource::getResourcePath()
{
    return s_resourcePath;
}

void Oxa_Resource::setResourcePath(const QString& path)
{
    s_resourcePath = path;
}
