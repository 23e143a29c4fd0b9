#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QObject>

#include <functional>

class QWidget;

namespace pelk::oxa::ui::dialog {

/// Guards an action reserved to the station's administrators: a plain OK/Cancel confirmation, or a password
/// prompt repeated until the framework accepts the administrator password or the operator cancels. The password
/// is checked by the framework's settings service and kept nowhere here. GUI thread only; the caller owns it
/// (usually on the stack). The password typed is handed to the framework's check and kept nowhere. The check
/// runs off the GUI thread (it may take most of a second) under a busy cursor, and each wrong answer makes the
/// next prompt wait longer (delayAfterWrongAnswers()) until a right one is given.
class OXA_UI_EXPORT Oxa_AdminDialog : public QObject
{
    Q_OBJECT

public:
    /// How showAdminDialog() asks.
    enum Flag
    {
        ConfirmOnly = 0x1 ///< bit 0: confirmation instead of the password prompt
    };

    /// Asks as \a flags say, modal over \a parent (may be null); true once confirmed or the password is
    /// accepted, false when cancelled. \a title and \a text are shown as given (translate them).
    static bool showAdminDialog(QWidget* parent, const QString& title, const QString& text, long flags);

    /// The wait, in milliseconds, before the prompt comes back after that many wrong answers in a row: none
    /// for none, then doubling from half a second up to 15 seconds.
    static int delayAfterWrongAnswers(int wrongAnswers);
    /// Test seam: the hook is called with each wait instead of waiting; null waits for real.
    static void setWaitHookForTesting(std::function<void(int ms)> hook);

private:
    Oxa_AdminDialog();
    ~Oxa_AdminDialog() override;
};

} // namespace pelk::oxa::ui::dialog
