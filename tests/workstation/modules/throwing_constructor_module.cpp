// A module whose object cannot be made: its constructor throws.
#include "module/Oxa_IModuleLoader.h"
#include "module/Oxa_IModuleUnloadProgress.h"
#include "module/Oxa_IModuleViewProvider.h"

#include <QObject>
#include <stdexcept>

using namespace pelk::oxa::ui::module;

// The exception leaves the constructor, so there is never a finished object on which load() or
// unload() could be called. The QObject base is already built by then and is destroyed as the
// exception passes.
class ThrowingConstructorModule : public QObject, public Oxa_IModuleLoader
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OXA_MODULE_LOADER_IID)
    Q_INTERFACES(pelk::oxa::ui::module::Oxa_IModuleLoader)

public:
    ThrowingConstructorModule() { throw std::runtime_error("no licence for this module"); }
    void load() override {}
    void unload(Oxa_IModuleUnloadProgress*) override {}
};

#include "throwing_constructor_module.moc"
