#pragma once
// The workstation tests' station: the simulated station with its demonstration content, started the
// way the program starts it (resources, actions, modules; optionally an options file and playout), and
// stopped when the fixture goes. Tests hand `station` to the windows they build.

#include "SimulatedStation.h"
#include "WorkstationActions.h"
#include "WorkstationStartup.h"

#include "util/Oxa_Resource.h"

#include <QString>

struct StationSetup
{
    QString optionsFile; // empty: no options file is installed
    bool playout = false;
};

struct StationFixture
{
    explicit StationFixture(const StationSetup& setup = StationSetup())
    {
        Oxa_Resource::setResourcePath(QStringLiteral(OXA_TEST_SOURCE_DIR "/resources/"));
        station.start();
        SimulatedStationDemo(station).populate();
        WorkstationActions::registerAll();
        if (!setup.optionsFile.isEmpty())
            WorkstationStartup::installOptions(setup.optionsFile);
        WorkstationStartup::loadModules();
        if (setup.playout)
            station.startPlayout();
    }

    StationFixture(const StationFixture&) = delete;
    StationFixture& operator=(const StationFixture&) = delete;

    SimulatedStation station;
};
