#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/seam.h"
#include "tools/spades-sim/sim_loop.h"

namespace {

// With the match loop complete, the only calls still going through seams are those into
// components that are not on the table yet; there are none left, so any name here means a
// component lost its wiring.
const std::set<std::string> kStillToCome = {};

TEST(RemainingSeams, WholeMatchesReachOnlyComponentsStillToCome) {
  for (bool chaos : {false, true}) {
    ResetSeams();
    SimOptions options;
    options.matches = 3;
    options.seed = chaos ? 11 : 5;
    options.chaos = chaos;
    const SimSummary summary = RunSimulation(options);
    ASSERT_FALSE(summary.stalled);
    EXPECT_GT(summary.roundEvents, 0);
    for (const std::string& name : SeamsCalled())
      EXPECT_TRUE(kStillToCome.count(name) == 1) << "unexpected seam: " << name;
  }
}

}  // namespace
