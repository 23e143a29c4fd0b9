#pragma once

#include "module/Oxa_IModuleViewProvider.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace pelk::oxa::ui::module {
class Oxa_IModuleUnloadProgress;
}

// The workstation's module folder: every plugin library in it whose exported object is an
// Oxa_IModuleLoader of the interface version this program takes is loaded, its load() called and its
// views collected for the window. A plugin that cannot be trusted or used (a file others may write, not a
// plugin, another IID or version, a missing symbol, a load() that throws) is refused with an alert naming
// it, and the others still load. Modules stay mapped until the process ends: their registrations hold
// functions of theirs. GUI thread only.
class ModuleFolder
{
    Q_DECLARE_TR_FUNCTIONS(ModuleFolder)

public:
    // required: the folder was asked for (--modules), so a missing one is told; the installed default
    // folder may well not exist.
    explicit ModuleFolder(QString folder, bool required = false);
    ~ModuleFolder();
    ModuleFolder(const ModuleFolder&) = delete;
    ModuleFolder& operator=(const ModuleFolder&) = delete;

    QString folder() const;
    // Loads the folder's plugins in file-name order; a second call loads nothing.
    void load();
    // The loaded modules' files, in load order.
    QStringList loadedFiles() const;
    // One line per refused file or folder: "<path>: <why>", as the alert tells it.
    QStringList refusals() const;
    // The views the loaded modules made, handed over once.
    QVector<pelk::oxa::ui::module::Oxa_ModuleView> takeViews();
    // Unloads the loaded modules, last loaded first, each reporting through a progress shown in
    // one window for all of them (parented to parent, may be null). A second call unloads nothing.
    void unload(QWidget* parent = nullptr);

    // The interface version a module's IID must name after its "/".
    static QString requiredIid();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
