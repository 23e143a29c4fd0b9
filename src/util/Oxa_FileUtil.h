#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>

namespace pelk::oxa::ui::util {

/// The directory last used in a file dialog, for the next one to start in. Not persisted. Static, for the GUI
/// thread.
class OXA_UI_EXPORT Oxa_FileUtil
{
public:
    /// The home directory until something else is set.
    static QString lastUsedDirectory();
    /// fileName made absolute relative to lastUsedDirectory().
    static QString lastUsedDirectory(QString fileName);
    /// A directory is remembered as it is; any other path remembers the folder that holds it.
    static void setLastUsedDirectory(QString path);
};

} // namespace pelk::oxa::ui::util
