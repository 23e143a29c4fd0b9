#include "WorkstationOptionsProvider.h"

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
    alertColumns.setColumnList({"index", "time", "level", "title", "message"});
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
    } columns[] = {{"index", 40}, {"time", 70}, {"level", 100}, {"title", 160}, {"message", 400}};
    int order = 0;
    for (const auto& c : columns)
        alertColumns.setColumnOptions(QLatin1String(c.name), c.width, true, order++);
    alertColumns.setSortByColumnOption(0, Qt::AscendingOrder);
    setOption(QStringLiteral("workstation/splittersizes"), QStringList());
    setOption(QStringLiteral("workstation/playlistsplitter"), QStringList());
}
