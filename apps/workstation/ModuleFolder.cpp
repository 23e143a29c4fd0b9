#include "ModuleFolder.h"

#include "ModuleUnloadProgress.h"

#include "dialog/Oxa_MultiProgressDialog.h"
#include "message/Oxa_Alerter.h"
#include "module/Oxa_IModuleLoader.h"
#include "util/Oxa_JavaString.h"

#include "java/lang/Throwable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QPointer>

#include <cerrno>
#include <cstring>
#include <exception>
#include <sys/stat.h>
#include <unistd.h>

using namespace pelk::oxa::ui;
using message::Oxa_Alert;
using message::Oxa_Alerter;

namespace {

Oxa_Alerter& alerter()
{
    static Oxa_Alerter instance(QStringLiteral("pelk::oxa::ui::workstation::ModuleFolder"));
    return instance;
}

QString iidName(const QString& iid)
{
    return iid.section(QLatin1Char('/'), 0, 0);
}

// Why the folder or file at path may not be trusted with code, or empty. Only the user and root may
// have written it: a file of another user's, or one that group or others may write, could hold anyone's
// code. Not following a link keeps the answer about the entry itself.
QString untrustedBecause(const QString& path, bool folder)
{
    struct stat st{};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return ModuleFolder::tr("cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISLNK(st.st_mode))
        return ModuleFolder::tr("is a symbolic link");
    if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
        return folder ? ModuleFolder::tr("is not a folder") : ModuleFolder::tr("is not a regular file");
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return ModuleFolder::tr("belongs to another user");
    // A sticky folder lets no one rename or remove what others put in it.
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && !(folder && (st.st_mode & S_ISVTX)))
        return ModuleFolder::tr("may be written by others than its owner");
    return QString();
}

// The folder and every folder above it: a folder others may change could have its plugins swapped
// between the check and the load.
QString untrustedFolderBecause(const QString& folder, QString* where)
{
    QString path = QFileInfo(folder).canonicalFilePath();
    if (path.isEmpty()) {
        *where = folder;
        return ModuleFolder::tr("cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(ENOENT)));
    }
    for (;;) {
        const QString why = untrustedBecause(path, true);
        if (!why.isEmpty()) {
            *where = path;
            return why;
        }
        if (path == QLatin1String("/"))
            return QString();
        path = QFileInfo(path).path();
    }
}

// The exception a module's code let escape, as a text.
QString escaped(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const java::lang::Throwable& throwable) {
        return ModuleFolder::tr("Java exception: %1").arg(util::toQString(throwable.getMessage()));
    } catch (const std::exception& exception) {
        return QString::fromLocal8Bit(exception.what());
    } catch (...) {
        return ModuleFolder::tr("an exception of unknown type");
    }
}

} // namespace

struct ModuleFolder::Impl
{
    struct Module
    {
        QString file;
        QString name;
        module::Oxa_IModuleLoader* loader = nullptr;
        QPointer<QObject> root; // owned by the plugin library, which stays
    };

    QString folder;
    bool required = false;
    bool loaded = false;
    bool unloaded = false;
    QVector<Module> modules;
    QVector<module::Oxa_ModuleView> views;
    QStringList refusals;

    void refuse(const QString& path, const QString& why)
    {
        const QString line = tr("%1: %2").arg(QDir::toNativeSeparators(path), why);
        refusals << line;
        alerter().warning(tr("Module not loaded"), line, QStringLiteral("Module not loaded: ") + line,
                          java::lang::Throwable(), Oxa_Alert::WARNING);
    }

    void loadFile(const QString& path);
};

ModuleFolder::ModuleFolder(QString folder, bool required) : d(std::make_unique<Impl>())
{
    d->folder = std::move(folder);
    d->required = required;
}

ModuleFolder::~ModuleFolder()
{
    // Views never handed to a window are the host's to delete; the modules' code is still mapped.
    for (const module::Oxa_ModuleView& view : d->views)
        delete view.widget;
}

QString ModuleFolder::folder() const
{
    return d->folder;
}

QString ModuleFolder::requiredIid()
{
    return QStringLiteral(OXA_MODULE_LOADER_IID);
}

QStringList ModuleFolder::loadedFiles() const
{
    QStringList files;
    for (const Impl::Module& module : d->modules)
        files << module.file;
    return files;
}

QStringList ModuleFolder::refusals() const
{
    return d->refusals;
}

QVector<module::Oxa_ModuleView> ModuleFolder::takeViews()
{
    return std::exchange(d->views, {});
}

void ModuleFolder::load()
{
    if (d->loaded || d->folder.isEmpty())
        return;
    d->loaded = true;
    if (!QFileInfo::exists(d->folder)) {
        if (d->required)
            d->refuse(d->folder, tr("no such folder"));
        return;
    }
    QString where;
    const QString why = untrustedFolderBecause(d->folder, &where);
    if (!why.isEmpty()) {
        d->refuse(where, why + tr("; no module of %1 is loaded").arg(QDir::toNativeSeparators(d->folder)));
        return;
    }
    const QDir dir(d->folder);
    const QStringList names =
        dir.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::LocaleAware);
    for (const QString& name : names) {
        // Only library files are candidates; a README or a plugin's JSON beside them is no module.
        if (QLibrary::isLibrary(name))
            d->loadFile(dir.filePath(name));
    }
}

void ModuleFolder::Impl::loadFile(const QString& path)
{
    const QString untrusted = untrustedBecause(path, false);
    if (!untrusted.isEmpty()) {
        refuse(path, untrusted);
        return;
    }
    // Reading the metadata maps the file but runs none of its code.
    QPluginLoader plugin(path);
    // Every symbol now, so a missing one refuses the module here rather than ending the program later;
    // never unmapped, because the registries keep the module's functions for the life of the process.
    plugin.setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
    const QJsonObject meta = plugin.metaData();
    if (meta.isEmpty()) {
        refuse(path, tr("not a Qt plugin"));
        return;
    }
    const QString iid = meta.value(QLatin1String("IID")).toString();
    const QString wanted = requiredIid();
    if (iid != wanted) {
        if (iidName(iid) == iidName(wanted))
            refuse(path, tr("made for version %1 of the module interface; this workstation takes version %2")
                             .arg(iid.section(QLatin1Char('/'), 1), wanted.section(QLatin1Char('/'), 1)));
        else
            refuse(path, tr("not a workstation module (its plugin interface is \"%1\")").arg(iid));
        return;
    }
    if (!plugin.load()) {
        refuse(path, plugin.errorString());
        return;
    }
    QObject* root = nullptr;
    try {
        root = plugin.instance(); // the plugin's constructor runs here
    } catch (...) {
        refuse(path, tr("its plugin object could not be made: %1").arg(escaped(std::current_exception())));
        return;
    }
    auto* loader = qobject_cast<module::Oxa_IModuleLoader*>(root);
    if (!loader) {
        refuse(path, tr("its plugin object is no module loader"));
        return;
    }
    const QString className = meta.value(QLatin1String("className")).toString();
    const QString name = meta.value(QLatin1String("MetaData")).toObject().value(QLatin1String("name")).toString();
    Module module{path, name.isEmpty() ? className : name, loader, root};
    try {
        loader->load();
    } catch (...) {
        refuse(path, tr("load() failed: %1").arg(escaped(std::current_exception())));
        return;
    }
    QStringList shown;
    if (auto* provider = qobject_cast<module::Oxa_IModuleViewProvider*>(root)) {
        QVector<module::Oxa_ModuleView> taken;
        try {
            taken = provider->takeViews();
        } catch (...) {
            refuse(path, tr("takeViews() failed: %1").arg(escaped(std::current_exception())));
            return;
        }
        for (module::Oxa_ModuleView& view : taken) {
            if (!view.widget)
                continue;
            if (view.objectName.isEmpty())
                view.objectName = module.name + QLatin1String(".view");
            shown << view.title;
            views << view;
        }
    }
    modules << module;
    const QString text = shown.isEmpty() ? tr("%1 from %2").arg(module.name, QDir::toNativeSeparators(path))
                                         : tr("%1 from %2, showing %3")
                                               .arg(module.name, QDir::toNativeSeparators(path),
                                                    shown.join(QLatin1String(", ")));
    alerter().information(tr("Module loaded"), text, QStringLiteral("Module loaded: ") + text, java::lang::Throwable(),
                          Oxa_Alert::INFORMATION);
}

void ModuleFolder::unload(QWidget* parent)
{
    if (d->unloaded || d->modules.isEmpty())
        return;
    d->unloaded = true;
    dialog::Oxa_MultiProgressDialog window(parent, Qt::Dialog);
    window.setWindowTitle(tr("Unloading modules"));
    window.setWindowModality(Qt::ApplicationModal);
    // A module that winds down at once shows no window; one that takes a while shows its steps.
    window.setAppearanceDelay(1000);
    for (auto module = d->modules.crbegin(); module != d->modules.crend(); ++module) {
        ModuleUnloadProgress progress(window, module->name);
        try {
            module->loader->unload(&progress);
        } catch (...) {
            const QString line = tr("%1: unload() failed: %2")
                                     .arg(QDir::toNativeSeparators(module->file), escaped(std::current_exception()));
            d->refusals << line;
            alerter().warning(tr("Module not unloaded"), line, QStringLiteral("Module not unloaded: ") + line,
                              java::lang::Throwable(), Oxa_Alert::WARNING);
        }
    }
}
