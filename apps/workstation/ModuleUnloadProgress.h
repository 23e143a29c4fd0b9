#pragma once

#include "module/Oxa_IModuleUnloadProgress.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace pelk::oxa::ui::dialog {
class Oxa_MultiProgressDialog;
}

// How the workstation shows one module's unloading: its steps in the shared progress window ("Notes:
// step 2 of 3: Saving the notes"), its warnings as alerts naming it, and the window's cancel button as
// the operator's wish to stop waiting for it. Calls after finished() change nothing.
class ModuleUnloadProgress : public pelk::oxa::ui::module::Oxa_IModuleUnloadProgress
{
    Q_DECLARE_TR_FUNCTIONS(ModuleUnloadProgress)

public:
    // window: shown after its delay, outlives this object; module: the name the operator knows it by.
    ModuleUnloadProgress(pelk::oxa::ui::dialog::Oxa_MultiProgressDialog& window, QString module);
    ~ModuleUnloadProgress() override;

    void setStepCount(int steps) override;
    void beginStep(const QString& description) override;
    void endStep() override;
    void reportWarning(const QString& text) override;
    bool isCancelled() const override;
    void finished() override;

    bool isFinished() const { return m_finished; }
    int stepsEnded() const { return m_ended; }
    // The texts the window showed, in order.
    QStringList shownTexts() const { return m_shown; }

private:
    QString stepText(const QString& description) const;
    void show(const QString& text, bool begin);

    pelk::oxa::ui::dialog::Oxa_MultiProgressDialog& m_window;
    QString m_module;
    QString m_description;
    QStringList m_shown;
    int m_steps = 0;
    int m_begun = 0;
    int m_ended = 0;
    bool m_inStep = false;
    bool m_cancelled = false;
    bool m_finished = false;
};
