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
    Oxa_ApplicationBase(int& argc, char** argv);
    ~Oxa_ApplicationBase() override;

    bool notify(QObject* receiver, QEvent* event) override;

    static QMainWindow* getPrimaryWindow();
    /// Activates and returns the primary window; null, doing nothing, when none is set.
    static QMainWindow* activatePrimaryWindow();
    static void setPrimaryWindow(QMainWindow* window);

    class Impl;

private:
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::base
