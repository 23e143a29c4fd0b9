// What one administrator password check costs: the framework's check (read the station settings file,
// derive the key, compare) at the iteration count new passwords get and at the count of older files.
// Each count is timed over several checks, interleaved, and the median reported.

#include "SimulatedStation.h"

#include "com/pelk/automation/news/framework/settings/SettingsProvider.h"
#include "pelk/sim/StationSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace settings = com::pelk::automation::news::framework::settings;
using pelk::sim::StationSettings;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    SimulatedStation station;
    const QString password = QStringLiteral("Ed1tor-in-Ch1ef!");
    const std::vector<int> counts{10000, 100000, StationSettings::kMaxIterations};
    std::vector<std::vector<double>> ms(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i) {
        station.setStationSettingsFile(dir.filePath(QStringLiteral("station-%1.ini").arg(counts[i])));
        StationSettings::setIterations(counts[i]);
        if (!station.setAdministratorPassword(password).isEmpty())
            return 1;
    }
    for (int round = 0; round < 5; ++round) {
        for (std::size_t i = 0; i < counts.size(); ++i) {
            station.setStationSettingsFile(dir.filePath(QStringLiteral("station-%1.ini").arg(counts[i])));
            QElapsedTimer timer;
            timer.start();
            const bool ok = settings::SettingsProvider::checkAdministratorPassword(
                java::lang::String::fromUtf8(password.toStdString()));
            ms[i].push_back(timer.nsecsElapsed() / 1e6);
            if (!ok)
                return 1;
        }
    }
    for (std::size_t i = 0; i < counts.size(); ++i) {
        std::sort(ms[i].begin(), ms[i].end());
        std::printf("check at %7d iterations: median %.1f ms (min %.1f, max %.1f) over %zu checks\n", counts[i],
                    ms[i][ms[i].size() / 2], ms[i].front(), ms[i].back(), ms[i].size());
    }
    return 0;
}
