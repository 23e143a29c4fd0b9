// A Qt plugin of another kind.
#include "module/Oxa_IModuleLoader.h"
#include "module/Oxa_IModuleUnloadProgress.h"
#include "module/Oxa_IModuleViewProvider.h"

#include <QObject>

using namespace pelk::oxa::ui::module;

// Declares an interface ID of its own instead of OXA_MODULE_LOADER_IID, and its object implements
// no loader.
class OtherPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.example.ImageFormat/1")

};

#include "other_iid_module.moc"
