#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>
#include <QVector>
#include <QtPlugin>

class QWidget;

namespace pelk::oxa::ui::module {

/** A view a module offers its host: a widget with a title, shown in a dock or as a tab of its own. */
struct Oxa_ModuleView
{
    /** Where the host shows the view. */
    enum Placement
    {
        Dock, ///< a dock of its own beside the host's main views
        Tab   ///< a tab among the host's lower docks
    };

    /** A stable, unique name (for example "notes.view"); the host keeps the view's place under it. */
    QString objectName;
    /** The title the operator sees, translated. */
    QString title;
    /** The view, made by the module without a parent; the host takes it over and deletes it. */
    QWidget* widget = nullptr;
    /** Where the host shows it. */
    Placement placement = Dock;
};

/**
 * Implemented beside Oxa_IModuleLoader by a module that has views. The host calls takeViews() once, on the GUI
 * thread, after Oxa_IModuleLoader::load() returned, and shows what it gets; views a module makes later are its
 * own business. A module whose load() failed is never asked.
 */
class OXA_UI_EXPORT Oxa_IModuleViewProvider
{
public:
    /** Deletes nothing it handed over: taken views belong to the host. */
    virtual ~Oxa_IModuleViewProvider() = default;
    /** The views load() made, handed over: a second call returns none. A view without a widget is ignored. */
    virtual QVector<Oxa_ModuleView> takeViews() = 0;
};

} // namespace pelk::oxa::ui::module

/** The plugin interface name of Oxa_IModuleViewProvider, with its version after the "/". */
#define OXA_MODULE_VIEW_PROVIDER_IID "com.pelk.oxa.ui.module.Oxa_IModuleViewProvider/1"

Q_DECLARE_INTERFACE(pelk::oxa::ui::module::Oxa_IModuleViewProvider, OXA_MODULE_VIEW_PROVIDER_IID)
