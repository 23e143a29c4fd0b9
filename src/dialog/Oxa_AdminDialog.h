#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QObject>

class QWidget;

namespace pelk::oxa::ui::dialog {

/// Guards an action reserved to the station's administrators: a plain OK/Cancel confirmation, or a password
/// prompt repeated until the framework accepts the administrator password or the operator cancels. The password
/// is checked by the framework's settings service and kept nowhere here. GUI thread only; the caller owns it
/// (usually on the stack). The password typed is handed to the framework's check and kept nowhere.
class OXA_UI_EXPORT Oxa_AdminDialog : public QObject
{
    Q_OBJECT

public:
    enum Flag
    {
        ConfirmOnly = 0x1 // bit 0: confirmation instead of the password prompt
    };

    static bool showAdminDialog(QWidget* parent, const QString& title, const QString& text, long flags);

private:
    Oxa_AdminDialog();
    ~Oxa_AdminDialog() override;
};

} // namespace pelk::oxa::ui::dialog
