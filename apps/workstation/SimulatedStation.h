#pragma once

// The demonstration content of the simulated station: channel groups and two rundowns.
namespace SimulatedStation {
void populate();
}
