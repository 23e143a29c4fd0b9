#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>
#include <QWidget>

namespace pelk::oxa::ui::base::studiosettings {

/// One studio-settings page: its page path and the function that makes its widget (the caller owns it). The
/// host defines what a studio-settings page is; the library only carries the record. A plain value.
struct OXA_UI_EXPORT Oxa_StudioSettingsPanelRegistrationInfo
{
    /// Returns a new parentless page widget, owned by the caller.
    using Creator = QWidget* (*)();

    /// An empty (not null) path and no creator.
    Oxa_StudioSettingsPanelRegistrationInfo() : pagePath(QLatin1String("")) {}
    /// The page at \a path, made by \a make.
    Oxa_StudioSettingsPanelRegistrationInfo(QString path, Creator make) : pagePath(std::move(path)), creator(make) {}

    QString pagePath;          ///< levels separated by "/", as on the options pages
    Creator creator = nullptr; ///< null in a default entry
};

} // namespace pelk::oxa::ui::base::studiosettings
