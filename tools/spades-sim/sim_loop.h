#pragma once

#include "tools/spades-sim/sim_options.h"
#include "tools/spades-sim/sim_summary.h"

// The core of spades-sim: plays the real "Game" scene headless on the virtual clock, as
// fast as the CPU allows, one match after another, with the autopilot tapping for seat A.
// Every line written is checked against the rules the history must follow (by the history
// checker); broken rules are counted in the summary. A match left with nothing to do, or
// one that runs away, is ended by the simulator through the new-game path of the match
// driver.
SimSummary RunSimulation(const SimOptions& options);
