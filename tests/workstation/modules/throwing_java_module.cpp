// A module whose load() throws a Java exception.
#include "module/Oxa_IModuleLoader.h"
#include "module/Oxa_IModuleUnloadProgress.h"
#include "module/Oxa_IModuleViewProvider.h"

#include "java/lang/Throwable.h"

#include <QObject>

using namespace pelk::oxa::ui::module;

// The object itself is made without trouble; the failure comes only in load(), as a
// java::lang::Throwable thrown by value with a message. Nothing was set up before it, so unload()
// has nothing to undo.
class ThrowingJavaModule : public QObject, public Oxa_IModuleLoader
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OXA_MODULE_LOADER_IID)
    Q_INTERFACES(pelk::oxa::ui::module::Oxa_IModuleLoader)

public:
    void load() override { throw java::lang::Throwable(java::lang::String(u"no framework service")); }
    void unload(Oxa_IModuleUnloadProgress*) override {}
};

#include "throwing_java_module.moc"
