#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>

/// Where the workstation's image resources live. Users append their sub-paths directly, so the path the
/// application sets ends with a directory separator. Set the path once at start-up on the GUI thread, before
/// any icon or image is looked up; reading it is safe from any thread afterwards.
class OXA_UI_EXPORT Oxa_Resource
{
public:
    /// The directory the library's images are looked up in, as the host set it: empty until then. Widgets
    /// append paths such as "pelk_oxa_ui_base/reveal", so it ends with a separator.
    static QString getResourcePath();
    /// Sets the resource directory; \a path should end with a separator. Call it at start-up on the GUI
    /// thread, before the first widget that draws an image (icon maps keep the directory they were made with).
    static void setResourcePath(const QString& path);

    /// The file to load for \a path, a path under the resource path: \a path itself when it is a file;
    /// otherwise the copy of the same file that is compiled into the library (a resource below
    /// ":/pelk_oxa_ui_infrastructure/"), so the library's own widgets draw with no resource path set, in
    /// Designer for one; otherwise \a path, with one warning per path that the image is found nowhere.
    /// Thread-safe.
    static QString locate(const QString& path);
};
