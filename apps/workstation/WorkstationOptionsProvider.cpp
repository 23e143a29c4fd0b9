#include "WorkstationOptionsProvider.h"

#include <QByteArray>

using pelk::oxa::ui::base::options::Oxa_AbstractOptionsProvider;

namespace {
WorkstationOptionsProvider* g_self = nullptr; // set before the first helper call, read through instance() later
Oxa_AbstractOptionsProvider& self()
{
    return *g_self;
}
} // namespace

WorkstationOptionsProvider::WorkstationOptionsProvider()
{
    g_self = this;
    alertColumns.setOptionsProviderFn(self);
    alertColumns.setPrefix(QStringLiteral("workstation/alertcolumn"));
    alertColumns.setColumnList({QStringLiteral("level"), QStringLiteral("time"), QStringLiteral("title")});
    alertColumns.setColumnVersion(1);
    restoreDefaults();
}

WorkstationOptionsProvider& WorkstationOptionsProvider::instance()
{
    static WorkstationOptionsProvider provider;
    return provider;
}

Oxa_AbstractOptionsProvider* WorkstationOptionsProvider::create()
{
    return &instance();
}

QString WorkstationOptionsProvider::providerName()
{
    return QStringLiteral("pelk/oxa/ui/workstation/WorkstationOptionsProvider");
}

void WorkstationOptionsProvider::restoreDefaults()
{
    const struct
    {
        const char* name;
        int width;
    } columns[] = {{"level", 28}, {"time", 80}, {"title", 400}};
    int order = 0;
    for (const auto& c : columns)
        alertColumns.setColumnOptions(QLatin1String(c.name), c.width, true, order++);
    setOption(QStringLiteral("workstation/splittersizes"), QStringList());
    setOption(QStringLiteral("workstation/playlistsplitter"), QStringList());
    // Empty: the window has never been closed, and opens placed on the screen.
    setOption(QStringLiteral("workstation/window/geometry"), QByteArray());
    setOption(QStringLiteral("workstation/window/state"), QByteArray());
    // The on-air tiles are what an operator looks at first.
    setOption(QStringLiteral("workstation/panel/channels/expanded"), true);
    setOption(QStringLiteral("workstation/panel/operations/expanded"), false);
    // The inventory columns the operator sized by hand (section numbers); the others fit their content.
    setOption(QStringLiteral("workstation/inventory/sizedcolumns"), QStringList());
}
