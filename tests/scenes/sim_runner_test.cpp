#include "scenes/sim_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Recorded {
  SimSummary summary;
  std::string history;
};

Recorded Simulate(SimOptions options) {
  Recorded out;
  options.record = [&out](const std::string& line) { out.history += line + "\n"; };
  out.summary = RunSimulation(options);
  return out;
}

TEST(SimRunner, SkippingIdleFramesWritesTheSameHistoryAsSteppingEveryFrame) {
  struct Case {
    std::string mode;
    std::string flow;
    std::string diff;
    std::uint64_t seed;
  };
  for (const Case& c :
       {Case{"team", "clock", "relax", 1}, Case{"solo", "anticlock", "competative", 7}}) {
    SimOptions options;
    options.matches = 6;
    options.seed = c.seed;
    options.mode = c.mode;
    options.flow = c.flow;
    options.diff = c.diff;
    options.skipIdleFrames = true;
    const Recorded skipping = Simulate(options);
    options.skipIdleFrames = false;
    const Recorded stepping = Simulate(options);

    EXPECT_FALSE(skipping.summary.stalled);
    EXPECT_EQ(skipping.history, stepping.history) << c.mode;
    EXPECT_EQ(skipping.summary.frames, stepping.summary.frames);
    // Skipping must actually have skipped something.
    EXPECT_LT(skipping.summary.framesStepped, stepping.summary.framesStepped);
    EXPECT_EQ(skipping.summary.matches, 6);
    EXPECT_EQ(skipping.summary.deals, 6);
    EXPECT_NE(skipping.history.find("\"mode\":\"" + c.mode + "\",\"diff\":\"" + c.diff + "\""),
              std::string::npos);
    EXPECT_NE(skipping.history.find("\"flow\":\"" + c.flow + "\""), std::string::npos);
  }
}

TEST(SimRunner, TheSameSeedPlaysTheSameMatchesAndAnotherSeedOthers) {
  SimOptions options;
  options.matches = 3;
  const Recorded first = Simulate(options);
  const Recorded again = Simulate(options);
  options.seed = 2;
  const Recorded other = Simulate(options);
  EXPECT_EQ(first.history, again.history);
  EXPECT_NE(first.history, other.history);
}

TEST(SimRunner, StoredOptionsReachTheMatch) {
  SimOptions options;
  options.matches = 2;
  options.mode = "solo";
  options.length = 1;
  options.mercy = 0;
  const Recorded run = Simulate(options);
  EXPECT_NE(run.history.find("\"mode\":\"solo\",\"diff\":\"relax\",\"length\":1,\"target\":240,"
                             "\"nil\":100,\"flow\":\"clock\",\"mercy\":0"),
            std::string::npos)
      << run.history.substr(0, 300);
  EXPECT_EQ(run.summary.abandoned, 1);
}

TEST(SimRunner, SummaryIsOneJsonLine) {
  SimOptions options;
  options.matches = 2;
  const SimSummary summary = RunSimulation(options);
  const std::string line = SimSummaryJson(summary, options, 0.25);
  EXPECT_EQ(line.front(), '{');
  EXPECT_EQ(line.back(), '}');
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_NE(line.find("\"matches\":2,\"deals\":2"), std::string::npos) << line;
  EXPECT_NE(line.find("\"wallSeconds\":0.250"), std::string::npos) << line;
}

}  // namespace
