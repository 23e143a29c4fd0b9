#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>

// Where the workstation's image resources live. Users append their sub-paths directly, so the path the
// application sets ends with a directory separator.
class OXA_UI_EXPORT Oxa_Resource
{
public:
    static QString getResourcePath();
    static void setResourcePath(const QString& path);

private:
    static QString s_resourcePath;
};
