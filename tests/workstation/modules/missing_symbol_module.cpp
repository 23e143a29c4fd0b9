// A module built against a function that no library it links has.
#include "module/Oxa_IModuleLoader.h"
#include "module/Oxa_IModuleUnloadProgress.h"
#include "module/Oxa_IModuleViewProvider.h"

#include <QObject>

void oxaFunctionNoLibraryHas();

using namespace pelk::oxa::ui::module;

class MissingSymbolModule : public QObject, public Oxa_IModuleLoader
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OXA_MODULE_LOADER_IID)
    Q_INTERFACES(pelk::oxa::ui::module::Oxa_IModuleLoader)

public:
    void load() override { oxaFunctionNoLibraryHas(); }
    void unload(Oxa_IModuleUnloadProgress*) override {}
};

#include "missing_symbol_module.moc"
