// What the inventory model's data() costs over the framework's own answers: every cell and role of a
// screenful of rows, through the model and as the bare framework calls those cells need. The rows of
// each round are spread over the whole table (another spread each round), and the two passes run
// interleaved, each round in the other order; the figures are medians of the rounds.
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

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using pelk::oxa::ui::inventory::Oxa_InventoryModel;
namespace model = com::pelk::automation::framework::inventorymanager::model;

namespace {

// Times the same cells through an Oxa_InventoryModel and through a bare QTModel over one simulated
// inventory. Both models are loaded and settled first; then main() fills the shared rows vector
// for each round, and two lambdas walk it, one calling frameworkCell(), the other the adapter's
// data(). Both take roles from the front of this list, so DisplayRole has to stay first: the date
// passes ask for one role only and get the first entry. Every result goes into one sum, printed at
// the end.
const int kRoles[] = {Qt::DisplayRole,
                      Qt::DecorationRole,
                      Qt::EditRole,
                      Qt::ToolTipRole,
                      Oxa_InventoryModel::StateRole,
                      Oxa_InventoryModel::MismatchRole,
                      Oxa_InventoryModel::StateTextRole,
                      Oxa_InventoryModel::InfoTextRole};

// Sorts its own copy, so the caller's samples keep their order. With an even count it takes the
// upper of the two middle values: of 4 samples, index 2, the third smallest. The vector must not
// be empty.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The order matters: the framework's threads finish first, so that whatever they posted to the GUI
// thread is already queued when the posted events are delivered.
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
        // A cell without a value ends here, before the cast and toString() below, which need an
        // object.
        if (value.isNull())
            return 0;
        if (column == Oxa_InventoryModel::LastModifiedColumn)
            return java::util::Date::dyna_cast(value).getTime();
        return value.toString().length();
    }
    case Qt::DecorationRole:
        // The second question is asked only when the row is not transferring, so the number of
        // framework calls depends on the row's state.
        if (column == 0)
            return fm.isTransferring(row) || fm.isPartiallyAvailable(row);
        return column == 1 ? fm.getCompositeProtection(row) : 0;
    case Qt::ToolTipRole:
        if (column == 0)
            return fm.isPartiallyAvailable(row) && fm.hasMismatch(row);
        return column == 1 ? fm.getCompositeProtection(row) : 0;
    // The model's own roles are matched by number from here on, so these cases must stay in step
    // with the values of StateRole, MismatchRole, StateTextRole and InfoTextRole. A role that
    // matches no case falls to the default, which asks the framework nothing and would flatter its
    // figure.
    case Qt::UserRole:
        return column == 0 ? fm.isPartiallyAvailable(row) : column == 1 ? fm.getCompositeProtection(row) : 0;
    case Qt::UserRole + 1:
        return column == 0 ? fm.hasMismatch(row) : 0;
    case Qt::UserRole + 2:
        return column == 0 ? fm.getAvailabilityText(row).length() : column == 1 ? fm.getProtectionText(row).length() : 0;
    case Qt::UserRole + 3:
        // There is no column check here: the row's text is fetched again for each of the nine
        // columns.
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
    // Silent ignores changesPending(), so nothing else applies the changes for this model; it is
    // done by hand once the framework's threads have drained.
    framework.applyPendingChanges();
    std::printf("inventory of %d media: adapter %d rows, framework %d rows; %d visible rows x 9 columns x %zu roles\n",
                media, adapter.rowCount(), framework.getRowCount(), visible, std::size(kRoles));

    // Divisor for the full passes: 40 visible rows x 9 columns x 8 roles make 2880 questions. The
    // 9 must match the length of allColumns.
    const int cells = visible * 9 * int(std::size(kRoles));
    // Both models are asked for rows picked from the adapter's count, so the two counts printed
    // above should agree.
    const int rowCount = adapter.rowCount();
    // The fixed seed gives the same row offsets on every run with the same table size and
    // arguments.
    std::mt19937 random(7);
    std::vector<int> rows(static_cast<std::size_t>(visible));
    std::vector<double> frameworkTimes;
    std::vector<double> adapterTimes;
    std::vector<double> frameworkDates;
    std::vector<double> adapterDates;
    // Collects something from every call, so the compiler cannot drop the timed work as unused.
    long long sink = 0;
    const auto frameworkPass = [&](const std::vector<int>& columns, int roleCount) {
        QElapsedTimer clock;
        clock.start();
        for (int row : rows)
            for (int column : columns)
                for (int r = 0; r < roleCount; ++r)
                    sink += frameworkCell(framework, row, column, kRoles[r]);
        return double(clock.nsecsElapsed());
    };
    const auto adapterPass = [&](const std::vector<int>& columns, int roleCount) {
        QElapsedTimer clock;
        clock.start();
        // As a view paints: one index per cell, asked for each role.
        for (int row : rows)
            for (int column : columns) {
                // Building the index is part of the timed work. A full pass spreads it over eight
                // roles, while a date pass charges it to a single one.
                const QModelIndex cell = adapter.index(row, column);
                for (int r = 0; r < roleCount; ++r)
                    sink += adapter.data(cell, kRoles[r]).isValid();
            }
        return double(clock.nsecsElapsed());
    };
    const std::vector<int> allColumns{0, 1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<int> dateColumn{Oxa_InventoryModel::LastModifiedColumn};
    for (int round = 0; round < rounds; ++round) {
        // With 50000 rows and 40 visible, the stride is 1250 and the offset 0 to 1249, so the last
        // row is at most 1249 + 39 x 1250 = 49999. The modulo below wraps only when the table has
        // fewer rows than are visible; rows then repeat.
        const int stride = std::max(1, rowCount / std::max(1, visible));
        const int offset = int(random() % unsigned(std::max(1, stride)));
        for (int i = 0; i < visible; ++i)
            rows[std::size_t(i)] = (offset + i * stride) % std::max(1, rowCount);
        // Both passes of a round read the same rows, so the second may find data the first has
        // already brought into the processor's caches. Swapping the order shares that advantage
        // between them.
        if (round % 2 == 0) {
            frameworkTimes.push_back(frameworkPass(allColumns, int(std::size(kRoles))) / cells);
            adapterTimes.push_back(adapterPass(allColumns, int(std::size(kRoles))) / cells);
            // One column and one role per row, so the divisor is the row count alone.
            frameworkDates.push_back(frameworkPass(dateColumn, 1) / visible);
            adapterDates.push_back(adapterPass(dateColumn, 1) / visible);
        } else {
            adapterTimes.push_back(adapterPass(allColumns, int(std::size(kRoles))) / cells);
            frameworkTimes.push_back(frameworkPass(allColumns, int(std::size(kRoles))) / cells);
            adapterDates.push_back(adapterPass(dateColumn, 1) / visible);
            frameworkDates.push_back(frameworkPass(dateColumn, 1) / visible);
        }
    }
    const double frameworkNs = median(frameworkTimes);
    const double adapterNs = median(adapterTimes);
    std::printf("per cell and role, rows spread over the table, medians of %d interleaved rounds:\n"
                "  framework alone %.0f ns, through the model's data() %.0f ns (%.2fx); one screenful %.1f us\n"
                "  date cells (display role): framework %.0f ns, model %.0f ns (%.2fx)\n",
                rounds, frameworkNs, adapterNs, adapterNs / frameworkNs, adapterNs * cells / 1000.0,
                median(frameworkDates), median(adapterDates), median(adapterDates) / median(frameworkDates));
    std::printf("(checksum %lld)\n", sink);
    // Disposed while the station still runs and while the listener it was given, a local of
    // main(), still exists.
    framework.dispose();
    pelk::sim::Station::stop();
    return 0;
}
