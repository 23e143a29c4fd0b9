/*
 * Makes the callback through which a paste job reports its phases and learns whether to go on. All
 * calls share one state: a large paste opens the window, taking records back changes its text, and
 * the finish closes it, leaving the callback ready for the next paste.
 */
#include "PasteProgress.h"

#include "dialog/Oxa_MultiProgressDialog.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

using pelk::oxa::ui::dialog::Oxa_MultiProgressDialog;

namespace {
// Smaller pastes are over before a window would be seen.
constexpr qsizetype kWindowFrom = 500;

class Texts
{
    Q_DECLARE_TR_FUNCTIONS(PasteProgress)

public:
    static QString pasting(qsizetype records) { return tr("Pasting %1 records").arg(records); }
    static QString takingBack() { return tr("Taking the pasted records back"); }
};
} // namespace

PlaylistPasteJob::Progress PasteProgress::window(QWidget* parent)
{
    struct State
    {
        // Becomes null if the parent goes first; the dialog then opens without one.
        QPointer<QWidget> parent;
        std::unique_ptr<Oxa_MultiProgressDialog> dialog;
        bool takingBack = false;
    };
    auto state = std::make_shared<State>();
    state->parent = parent;
    return [state](PlaylistPasteJob::Phase phase, qsizetype, qsizetype total) {
        using Phase = PlaylistPasteJob::Phase;
        if (phase == Phase::Finished) {
            state->dialog.reset();
            state->takingBack = false;
            return true;
        }
        // A paste of 499 records gets no window, one of 500 does. Taking back never opens one.
        if (!state->dialog && total >= kWindowFrom && phase != Phase::TakingBack) {
            state->dialog = std::make_unique<Oxa_MultiProgressDialog>(state->parent.data(), Qt::Tool);
            state->dialog->setWindowModality(Qt::ApplicationModal);
            state->dialog->beginStep(Texts::pasting(total));
            state->dialog->enableCancel(true);
        }
        if (phase == Phase::TakingBack && state->dialog && !state->takingBack) {
            state->takingBack = true;
            state->dialog->beginStep(Texts::takingBack());
            // Taking back has to run to its end, so it cannot be cancelled.
            state->dialog->enableCancel(false);
        }
        if (!state->dialog) {
            QCoreApplication::processEvents();
            return true;
        }
        state->dialog->update(); // lets the event loop turn
        // False asks the job to stop. While records are taken back the earlier press still stands
        // in the dialog, so it must not count again.
        return state->takingBack || !state->dialog->isStepCanceled();
    };
}
