// A plugin that claims the module interface but whose object does not implement it.
#include "module/Oxa_IModuleLoader.h"
#include "module/Oxa_IModuleUnloadProgress.h"
#include "module/Oxa_IModuleViewProvider.h"

#include <QObject>

using namespace pelk::oxa::ui::module;

class NoLoaderModule : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OXA_MODULE_LOADER_IID)

};

#include "no_loader_module.moc"
