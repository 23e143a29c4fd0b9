// What the inventory model's data() costs over the framework's own answers: every cell and role of the
// rows a view shows (the first screenful of a large inventory), once through the model and once as the
// bare framework calls those cells need.
//   QT_QPA_PLATFORM=offscreen bench_inventory_data [media] [visible rows] [rounds]

#include "inventory/Oxa_InventoryModel.h"
#include "util/Oxa_Resource.h"

#include "com/pelk/automation/framework/inventorymanager/model/QTModel.h"
#include "java/util/ArrayList.h"
#include "java/util/Date.h"
#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/InventorySim.h"
#include "pelk/sim/NativeLog.h"
#include "pelk/sim/Station.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

using pelk::oxa::ui::inventory::Oxa_InventoryModel;
namespace model = com::pelk::automation::framework::inventorymanager::model;

namespace {

const int kRoles[] = {Qt::DisplayRole,  Qt::DecorationRole, Qt::EditRole,     Qt::ToolTipRole,
                      Qt::UserRole,     Qt::UserRole + 1,   Qt::UserRole + 2, Qt::UserRole + 3};

void settle()
{
    pelk::sim::FrameworkThreads::drain();
    QCoreApplication::sendPostedEvents();
}

// The framework calls the model's data() makes for one cell and role, without turning them into Qt values.
long long frameworkCell(const model::QTModel& fm, int row, int column, int role)
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        // The value and its text (or, for the date, its time): what the model turns into a QVariant.
        const java::lang::Object value = fm.getValueAt(row, column);
        if (value.isNull())
            return 0;
        if (column == 6)
            return java::util::Date::dyna_cast(value).getTime();
        return value.toString().length();
    }
    case Qt::DecorationRole:
        if (column == 0)
            return fm.isTransferring(row) || fm.isPartiallyAvailable(row);
        return column == 1 ? fm.getCompositeProtection(row) : 0;
    case Qt::ToolTipRole:
        if (column == 0)
            return fm.isPartiallyAvailable(row) && fm.hasMismatch(row);
        return column == 1 ? fm.getCompositeProtection(row) : 0;
    case Qt::UserRole:
        return column == 0 ? fm.isPartiallyAvailable(row) : column == 1 ? fm.getCompositeProtection(row) : 0;
    case Qt::UserRole + 1:
        return column == 0 ? fm.hasMismatch(row) : 0;
    case Qt::UserRole + 2:
        return column == 0 ? fm.getAvailabilityText(row).length() : column == 1 ? fm.getProtectionText(row).length() : 0;
    case Qt::UserRole + 3:
        return fm.getInfoText(row).length();
    default:
        return 0;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int media = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int visible = argc > 2 ? std::atoi(argv[2]) : 40;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 2000;
    Oxa_Resource::setResourcePath(QStringLiteral(OXA_BENCH_RESOURCE_DIR));
    pelk::sim::NativeLog::setSink({});
    pelk::sim::Station::start("BENCH", 2);
    pelk::sim::Inventory::addChannelGroup("VDS", 3, false, true);
    pelk::sim::Inventory::addChannelGroup("SRV", 2, false, false);
    pelk::sim::Inventory::addChannelGroup("GFX", 2, true, false);
    pelk::sim::Inventory::populate(media, 1);

    Oxa_InventoryModel adapter(QStringLiteral("*"), nullptr);
    adapter.initialize();
    settle();
    // The framework's own model over the same inventory, asked directly.
    struct Silent : com_pelk_automation_framework_inventorymanager_model_IQTModelListenerCB
    {
        void beginInsertRows(const java::lang::Integer&, const java::lang::Integer&) override {}
        void endInsertRows() override {}
        void beginRemoveRows(const java::lang::Integer&, const java::lang::Integer&) override {}
        void endRemoveRows() override {}
        void dataChanged(const java::lang::Integer&, const java::lang::Integer&, const java::lang::Integer&,
                         const java::lang::Integer&) override
        {
        }
        void reset() override {}
        void changesPending() override {}
        void deleteFailed(const java::lang::Object&) override {}
        void renameFailed(const java::lang::String&) override {}
        void serviceAvailabilityChanged(bool) override {}
        void forwardNotification(const java::lang::Object&) override {}
        void searchCompleted(const java::lang::Object&) override {}
    } silent;
    auto all = java::util::ArrayList::create();
    model::QTModel framework(all, &silent);
    framework.start();
    pelk::sim::FrameworkThreads::drain();
    framework.applyPendingChanges();
    std::printf("inventory of %d media: adapter %d rows, framework %d rows; %d visible rows x 9 columns x %zu roles\n",
                media, adapter.rowCount(), framework.getRowCount(), visible, std::size(kRoles));

    const int cells = visible * 9 * int(std::size(kRoles));
    QElapsedTimer clock;
    long long sink = 0;
    clock.start();
    for (int round = 0; round < rounds; ++round) {
        for (int row = 0; row < visible; ++row)
            for (int column = 0; column < 9; ++column)
                for (int role : kRoles)
                    sink += frameworkCell(framework, row, column, role);
    }
    const double frameworkNs = double(clock.nsecsElapsed()) / (double(rounds) * cells);
    clock.restart();
    for (int round = 0; round < rounds; ++round) {
        for (int row = 0; row < visible; ++row)
            for (int column = 0; column < 9; ++column)
                for (int role : kRoles)
                    sink += adapter.data(adapter.index(row, column), role).isValid();
    }
    const double adapterNs = double(clock.nsecsElapsed()) / (double(rounds) * cells);
    std::printf("per cell and role: framework alone %.0f ns, through the model's data() %.0f ns (%.2fx); "
                "one screenful %.1f us\n",
                frameworkNs, adapterNs, adapterNs / frameworkNs, adapterNs * cells / 1000.0);
    std::printf("(checksum %lld)\n", sink);
    framework.dispose();
    pelk::sim::Station::stop();
    return 0;
}
