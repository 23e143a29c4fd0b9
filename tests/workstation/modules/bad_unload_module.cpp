// A module whose unload() throws.
#include "module/Oxa_IModuleLoader.h"
#include "module/Oxa_IModuleUnloadProgress.h"
#include "module/Oxa_IModuleViewProvider.h"

#include <QObject>
#include <stdexcept>

using namespace pelk::oxa::ui::module;

// Loads without doing anything, then throws from unload() before it touches the progress object,
// so finished() is never called and the exception is the only sign of the end.
class BadUnloadModule : public QObject, public Oxa_IModuleLoader
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OXA_MODULE_LOADER_IID)
    Q_INTERFACES(pelk::oxa::ui::module::Oxa_IModuleLoader)

public:
    void load() override {}
    void unload(Oxa_IModuleUnloadProgress*) override { throw std::runtime_error("the archive is gone"); }
};

#include "bad_unload_module.moc"
