#include "tools/spades-sim/sim_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Recorded {
  SimSummary summary;
  std::string history;
  std::vector<std::string> lines;
};

Recorded Simulate(SimOptions options) {
  Recorded out;
  options.record = [&out](const std::string& line) {
    out.history += line + "\n";
    out.lines.push_back(line);
    return true;
  };
  out.summary = RunSimulation(options);
  return out;
}

// Small readers for the flat history lines, written apart from the simulator's own.
std::string EventOf(const std::string& line) {
  const std::string key = "\"event\":\"";
  const auto at = line.find(key);
  if (at == std::string::npos)
    return {};
  const auto end = line.find('"', at + key.size());
  return line.substr(at + key.size(), end - at - key.size());
}

int IntOf(const std::string& line, const std::string& field) {
  const std::string key = "\"" + field + "\":";
  const auto at = line.find(key);
  if (at == std::string::npos)
    return -100;
  return std::stoi(line.substr(at + key.size()));
}

// The first line where two histories part, for a readable failure.
std::string FirstDifference(const Recorded& a, const Recorded& b) {
  for (std::size_t i = 0; i < std::max(a.lines.size(), b.lines.size()); ++i) {
    const std::string left = i < a.lines.size() ? a.lines[i] : "(end)";
    const std::string right = i < b.lines.size() ? b.lines[i] : "(end)";
    if (left != right)
      return "line " + std::to_string(i + 1) + ":\n  " + left.substr(0, 160) + "\n  " +
             right.substr(0, 160);
  }
  return "none";
}

TEST(SimRunner, SkippingIdleFramesWritesTheSameHistoryAsSteppingEveryFrame) {
  struct Case {
    std::string mode;
    std::string flow;
    std::string diff;
    std::uint64_t seed;
    bool chaos;
  };
  for (const Case& c : {Case{"team", "clock", "relax", 1, false},
                        Case{"solo", "anticlock", "competative", 7, false},
                        Case{"team", "anticlock", "relax", 3, true},
                        // The expert seats search on worker threads; the history cannot tell.
                        Case{"team", "clock", "expert", 5, false}}) {
    SimOptions options;
    options.matches = 2;
    options.seed = c.seed;
    options.mode = c.mode;
    options.flow = c.flow;
    options.diff = c.diff;
    options.chaos = c.chaos;
    options.skipIdleFrames = true;
    const Recorded skipping = Simulate(options);
    options.skipIdleFrames = false;
    const Recorded stepping = Simulate(options);

    EXPECT_FALSE(skipping.summary.stalled);
    EXPECT_TRUE(skipping.history == stepping.history)
        << c.mode << " first difference at " << FirstDifference(skipping, stepping);
    EXPECT_EQ(skipping.summary.frames, stepping.summary.frames);
    EXPECT_EQ(skipping.summary.taps, stepping.summary.taps);
    // Skipping must actually have skipped something.
    EXPECT_LT(skipping.summary.framesStepped, stepping.summary.framesStepped);
    EXPECT_EQ(skipping.summary.matches, 2);
    EXPECT_GE(skipping.summary.deals, 2);
    EXPECT_EQ(skipping.summary.violations, 0)
        << ::testing::PrintToString(skipping.summary.firstViolations);
    EXPECT_NE(skipping.history.find("\"mode\":\"" + c.mode + "\",\"diff\":\"" + c.diff + "\""),
              std::string::npos);
    EXPECT_NE(skipping.history.find("\"flow\":\"" + c.flow + "\""), std::string::npos);
  }
}

TEST(SimRunner, EveryRoundBidsAllFourSeatsInTurnOrderThroughTheUsersTaps) {
  for (const std::string flow : {"clock", "anticlock"}) {
    SimOptions options;
    options.matches = 3;
    options.seed = 11;
    options.flow = flow;
    const Recorded run = Simulate(options);
    ASSERT_FALSE(run.summary.stalled);

    // The next seat along the direction of play: "clock" runs A, D, C, B.
    const auto next = [&flow](int seat) {
      return flow == "clock" ? (seat + 3) % 4 : (seat + 1) % 4;
    };
    int start = -1;
    int lastPlayer = -1;
    int roundsWithBids = 0;
    std::vector<int> seats;
    int expected = -1;
    const auto closeRound = [&]() {
      if (expected < 0)
        return;
      // A round whose bidding the run did not cut short has four bids, one per seat.
      ASSERT_EQ(seats.size(), 4u) << flow;
      for (std::size_t i = 1; i < seats.size(); ++i)
        EXPECT_EQ(seats[i], next(seats[i - 1])) << flow;
      ++roundsWithBids;
    };
    for (const std::string& line : run.lines) {
      const std::string event = EventOf(line);
      if (event == "match") {
        closeRound();
        start = IntOf(line, "start");
        lastPlayer = -1;
        expected = -1;
      } else if (event == "deal") {
        closeRound();
        seats.clear();
        expected = IntOf(line, "round") == 1 ? start : lastPlayer;
      } else if (event == "bid") {
        EXPECT_GE(IntOf(line, "bid"), 0);
        EXPECT_LE(IntOf(line, "bid"), 13);
        if (seats.empty()) {
          EXPECT_EQ(IntOf(line, "seat"), expected) << "first bidder of " << line;
        }
        seats.push_back(IntOf(line, "seat"));
      } else if (event == "play") {
        lastPlayer = IntOf(line, "seat");
      }
    }
    closeRound();
    EXPECT_GE(roundsWithBids, 3) << flow;
    // Seat A's bids came from the popup, through the taps.
    int userBids = 0;
    for (int n : run.summary.userBids)
      userBids += n;
    EXPECT_GE(userBids, 3);
    EXPECT_GT(run.summary.taps, userBids);
    EXPECT_EQ(run.summary.violations, 0) << ::testing::PrintToString(run.summary.firstViolations);
  }
}

TEST(SimRunner, TapsMeantToBeIgnoredChangeNothing) {
  // Enough matches that every kind of tap comes up: the hint, Nil, capped buttons, taps
  // inside the lock, locked cards and cards out of turn.
  SimOptions options;
  options.matches = 4;
  options.seed = 5;
  const Recorded run = Simulate(options);
  ASSERT_FALSE(run.summary.stalled);
  EXPECT_GT(run.summary.hintTaps, 0);
  EXPECT_GT(run.summary.nilTaps, 0);
  EXPECT_GT(run.summary.ignoredTaps, 0);
  EXPECT_GT(run.summary.userCards, 0);
  // Each ignored tap is checked against the screen right after it: the confirm label kept
  // its bid, no card of the user's was thrown.
  EXPECT_EQ(run.summary.tapFaults, 0) << ::testing::PrintToString(run.summary.firstViolations);
  EXPECT_EQ(run.summary.violations, 0);
}

TEST(SimRunner, ChaosTapsNeitherHoldUpTheTableNorBreakTheBidScript) {
  // Seeds whose chaos taps once came at bad moments: the emote button tapped while the
  // level-up popup covered it (the autopilot then tapped it again and again and never
  // closed the popup), and an emote tap between a bid pick and the tap meant to fall
  // inside that pick's lock (which then came after the lock and rightly picked).
  struct Case {
    std::uint64_t seed;
    int matches;
  };
  for (const Case& c : {Case{21, 15}, Case{24, 35}}) {
    SCOPED_TRACE(c.seed);
    SimOptions options;
    options.matches = c.matches;
    options.seed = c.seed;
    options.chaos = true;
    const SimSummary summary = RunSimulation(options);
    EXPECT_FALSE(summary.stalled);
    EXPECT_EQ(summary.matches, c.matches);
    EXPECT_GT(summary.emoteTaps, 0);
    EXPECT_GT(summary.newGameTaps, 0);
    EXPECT_EQ(summary.tapFaults, 0) << ::testing::PrintToString(summary.firstViolations);
    EXPECT_EQ(summary.violations, 0) << ::testing::PrintToString(summary.firstViolations);
  }
}

TEST(SimRunner, ChaosVisitsTheSettingsAndTheLobbyAndTheHistoryStaysValid) {
  SimOptions options;
  options.matches = 6;
  // A seed whose chaos changes the length while a match is undecided (back from the Lobby
  // the table asks before dealing, so many visits to the rows fall between matches).
  options.seed = 6;
  options.chaos = true;
  const Recorded run = Simulate(options);
  EXPECT_FALSE(run.summary.stalled);
  EXPECT_EQ(run.summary.matches, 6);
  EXPECT_GT(run.summary.settingsTaps, 20);
  EXPECT_GE(run.summary.lobbyVisits, 1);
  EXPECT_EQ(run.summary.tapFaults, 0) << ::testing::PrintToString(run.summary.firstViolations);
  EXPECT_EQ(run.summary.violations, 0) << ::testing::PrintToString(run.summary.firstViolations);
  // Mid-match length changes are in the history, and its clock never goes back within a
  // start of the program (each start's clock begins with its `table` line).
  EXPECT_NE(run.history.find("\"event\":\"config\""), std::string::npos);
  EXPECT_GT(run.summary.restarts, 0);
  EXPECT_LE(run.summary.resumes, run.summary.restarts);
  double last = 0;
  for (std::size_t at = run.history.find("\"t\":"); at != std::string::npos;
       at = run.history.find("\"t\":", at + 1)) {
    const std::size_t lineStart = run.history.rfind('\n', at);
    const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
    constexpr std::string_view kTableLine = "{\"event\":\"table\"";
    if (run.history.compare(from, kTableLine.size(), kTableLine) == 0)
      last = 0;
    const double t = std::stod(run.history.substr(at + 4));
    EXPECT_GE(t, last);
    last = t;
  }
}

TEST(SimRunner, TheSameSeedPlaysTheSameMatchesAndAnotherSeedOthers) {
  SimOptions options;
  options.matches = 1;
  const Recorded first = Simulate(options);
  const Recorded again = Simulate(options);
  options.seed = 2;
  const Recorded other = Simulate(options);
  EXPECT_TRUE(first.history == again.history) << FirstDifference(first, again);
  EXPECT_FALSE(first.history == other.history);
}

TEST(SimRunner, StoredOptionsReachTheMatch) {
  SimOptions options;
  options.matches = 1;
  options.mode = "solo";
  options.length = 1;
  options.mercy = 0;
  const Recorded run = Simulate(options);
  EXPECT_NE(run.history.find("\"mode\":\"solo\",\"diff\":\"relax\",\"length\":1,\"target\":240,"
                             "\"nil\":100,\"flow\":\"clock\",\"mercy\":0"),
            std::string::npos)
      << run.history.substr(0, 300);
  EXPECT_EQ(run.summary.violations, 0) << ::testing::PrintToString(run.summary.firstViolations);
}

TEST(SimRunner, SummaryIsOneJsonLine) {
  SimOptions options;
  options.matches = 1;
  const SimSummary summary = RunSimulation(options);
  const std::string line = SimSummaryJson(summary, options, 0.25);
  EXPECT_EQ(line.front(), '{');
  EXPECT_EQ(line.back(), '}');
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_NE(line.find("\"matches\":1,"), std::string::npos) << line;
  EXPECT_NE(line.find("\"bids\":["), std::string::npos) << line;
  EXPECT_NE(line.find("\"stalled\":false"), std::string::npos) << line;
  EXPECT_NE(line.find("\"wallSeconds\":0.250"), std::string::npos) << line;
}

}  // namespace
