#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QApplication>

#include <memory>

class QMainWindow;

namespace pelk::oxa::ui::base {

/// The workstation's application object. Every event passes a guard: an exception that escapes a handler
/// becomes an "Unexpected exception" alert (a message box while the virtual machine is gone or shutting
/// down) and the event loop carries on.
class OXA_UI_EXPORT Oxa_ApplicationBase : public QApplication
{
    Q_OBJECT

public:
    /// As QApplication; \a argc and \a argv must outlive the object. Create one per process.
    Oxa_ApplicationBase(int& argc, char** argv);
    ~Oxa_ApplicationBase() override;

    /// Delivers \a event; whatever it throws is caught and reported (see the class), and false is returned.
    bool notify(QObject* receiver, QEvent* event) override;

    /// The window dialogs and alerts use as their parent; null when none is set or it was destroyed.
    static QMainWindow* getPrimaryWindow();
    /// Activates and returns the primary window; null, doing nothing, when none is set.
    static QMainWindow* activatePrimaryWindow();
    /// Sets the primary window; not owned, and forgotten when it is destroyed. Null clears it. GUI thread.
    static void setPrimaryWindow(QMainWindow* window);

    class Impl;

private:
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::base
