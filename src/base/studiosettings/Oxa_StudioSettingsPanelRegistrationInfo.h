#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>
#include <QWidget>

namespace pelk::oxa::ui::base::studiosettings {

/// One studio-settings page: its page path and the function that makes its widget (the caller owns it). The
/// host defines what a studio-settings page is; the library only carries the record. A plain value.
struct OXA_UI_EXPORT Oxa_StudioSettingsPanelRegistrationInfo
{
    using Creator = QWidget* (*)();

    Oxa_StudioSettingsPanelRegistrationInfo() : pagePath(QLatin1String("")) {}
    Oxa_StudioSettingsPanelRegistrationInfo(QString path, Creator make) : pagePath(std::move(path)), creator(make) {}

    QString pagePath;
    Creator creator = nullptr;
};

} // namespace pelk::oxa::ui::base::studiosettings
