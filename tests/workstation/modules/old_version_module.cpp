// A module made for an older version of the module interface.
#include "module/Oxa_IModuleLoader.h"
#include "module/Oxa_IModuleUnloadProgress.h"
#include "module/Oxa_IModuleViewProvider.h"

#include <QObject>

using namespace pelk::oxa::ui::module;

class OldVersionModule : public QObject, public Oxa_IModuleLoader
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.pelk.oxa.ui.module.Oxa_IModuleLoader/0")
    Q_INTERFACES(pelk::oxa::ui::module::Oxa_IModuleLoader)

public:
    void load() override {}
    void unload(Oxa_IModuleUnloadProgress*) override {}
};

#include "old_version_module.moc"
