#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QImage>
#include <QString>

#include <memory>

namespace pelk::oxa::ui::util {

/// Images of one resource directory, preferring the copy in the subdirectory named after the default locale.
/// Read from disk on every call. Stateless apart from its directory; safe to use from any thread.
class OXA_UI_EXPORT Oxa_ImageMap
{
public:
    /// A map of the images in \a baseDirectory and its subdirectory named after the default locale.
    explicit Oxa_ImageMap(QString baseDirectory);
    ~Oxa_ImageMap();
    Oxa_ImageMap(const Oxa_ImageMap&) = delete;
    Oxa_ImageMap& operator=(const Oxa_ImageMap&) = delete;

    /// The image \a name from the locale's subdirectory, else from the base directory; null when in
    /// neither or unreadable.
    QImage getImage(QString name);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::util
