#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QIcon>
#include <QString>

#include <memory>

namespace java::lang {
class Object;
}

namespace pelk::oxa::ui::util {

/// Icons of one resource directory, looked up by file name and cached, misses included, so a missing file is
/// looked for only once. Use each map from one thread (the GUI thread for icons); it owns its cache.
class OXA_UI_EXPORT Oxa_IconMap
{
public:
    /// A map of the icons in \a directory, a full path (usually the resource path plus a subdirectory).
    explicit Oxa_IconMap(const QString& directory);
    ~Oxa_IconMap();
    Oxa_IconMap(const Oxa_IconMap&) = delete;
    Oxa_IconMap& operator=(const Oxa_IconMap&) = delete;

    /// The icon of the file \a name in the directory, or the library's compiled-in copy; a null icon when
    /// neither exists.
    QIcon getIcon(const QString& name);
    /// The first name asked for under a number stays that number's icon.
    QIcon getIcon(int number, const QString& name);
    /// The icon named after the value's lower-cased text form plus ".png"; null for a null handle.
    QIcon getIcon(const java::lang::Object& value);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::util
