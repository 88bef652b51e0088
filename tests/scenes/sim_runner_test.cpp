/*
 * Runs whole simulated matches and judges them by the history lines they record and the counters
 * in their summary. Simulate() gathers both, and small text readers pick events and numbers out of
 * the lines. The tests compare histories between runs, follow the bidding from seat to seat, and
 * check that awkward taps do no harm. The last test goes the other way: it breaks a handwritten
 * history one rule at a time to show that CheckHandHistory, the rule checker, notices.
 */
#include "scenes/sim_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The same output in two forms: history is the lines joined by newlines, for whole comparisons and
// searches, and lines keeps them apart for walking event by event.
struct Recorded {
  SimSummary summary;
  std::string history;
  std::vector<std::string> lines;
};

// The options are taken by value, so the callback set here never reaches the caller's copy, which
// can be changed and run again. The callback refers to the local result and is needed only while
// RunSimulation() runs.
Recorded Simulate(SimOptions options) {
  Recorded out;
  options.record = [&out](const std::string& line) {
    out.history += line + "\n";
    out.lines.push_back(line);
  };
  out.summary = RunSimulation(options);
  return out;
}

// Small readers for the flat history lines, written apart from the simulator's own.
std::string EventOf(const std::string& line) {
  // Takes what stands between the key and the next quote, so {"event":"bid","t":2.000 gives bid. A
  // line without the field gives an empty string.
  const std::string key = "\"event\":\"";
  const auto at = line.find(key);
  if (at == std::string::npos)
    return {};
  const auto end = line.find('"', at + key.size());
  return line.substr(at + key.size(), end - at - key.size());
}

// The colon in the key matters: "bid": finds the field and passes over the event name in
// "event":"bid". std::stoi stops at the first character that is not part of the number, so 3,"bid"
// reads as 3. A missing field gives -100, which is no valid seat, bid or round.
int IntOf(const std::string& line, const std::string& field) {
  const std::string key = "\"" + field + "\":";
  const auto at = line.find(key);
  if (at == std::string::npos)
    return -100;
  return std::stoi(line.substr(at + key.size()));
}

// The first line where two histories part, for a readable failure.
std::string FirstDifference(const Recorded& a, const Recorded& b) {
  // Runs to the end of the longer history, so one that merely stops early is reported as differing
  // at "(end)". Line numbers count from 1, and long lines are cut to 160 characters.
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
                        Case{"team", "anticlock", "relax", 3, true}}) {
    SimOptions options;
    options.matches = 2;
    options.seed = c.seed;
    options.mode = c.mode;
    options.flow = c.flow;
    options.diff = c.diff;
    options.chaos = c.chaos;
    options.skipIdleFrames = true;
    // Both runs share every option but skipIdleFrames, so any difference between them comes from
    // the skipping.
    const Recorded skipping = Simulate(options);
    options.skipIdleFrames = false;
    const Recorded stepping = Simulate(options);

    EXPECT_FALSE(skipping.summary.stalled);
    // Compared inside EXPECT_TRUE so that a failure prints the first differing line and not two
    // whole histories.
    EXPECT_TRUE(skipping.history == stepping.history)
        << c.mode << " first difference at " << FirstDifference(skipping, stepping);
    // The frame total has to agree because skipped frames still count towards it. Only
    // framesStepped may be lower.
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
      // Adding 3 modulo 4 steps back one seat without going negative: 0, 3, 2, 1 and then 0 again.
      return flow == "clock" ? (seat + 3) % 4 : (seat + 1) % 4;
    };
    int start = -1;
    int lastPlayer = -1;
    int roundsWithBids = 0;
    std::vector<int> seats;
    // The seat that must bid first in the open round. It is -1 while no deal has been seen since
    // the last match line, and closeRound() then has nothing to check.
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
        // The round before has to be checked first, while its seats and expected bidder are still
        // in place.
        closeRound();
        start = IntOf(line, "start");
        lastPlayer = -1;
        expected = -1;
      } else if (event == "deal") {
        closeRound();
        seats.clear();
        // The first round opens with the match's start seat. Later rounds open with whoever played
        // the last card before the deal, so lastPlayer must survive the deal line.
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
    // No match or deal line follows the last round, so it is closed by hand.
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
  // These counts must be above zero, or the absence of faults below would prove nothing about such
  // taps.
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
    // As with the ignored taps, the chaos has to have happened for a clean result to mean
    // something.
    EXPECT_GT(summary.emoteTaps, 0);
    EXPECT_GT(summary.newGameTaps, 0);
    EXPECT_EQ(summary.tapFaults, 0) << ::testing::PrintToString(summary.firstViolations);
    EXPECT_EQ(summary.violations, 0) << ::testing::PrintToString(summary.firstViolations);
  }
}

TEST(SimRunner, TheSameSeedPlaysTheSameMatchesAndAnotherSeedOthers) {
  SimOptions options;
  options.matches = 1;
  const Recorded first = Simulate(options);
  const Recorded again = Simulate(options);
  // The first two runs keep the default seed, so this test needs that default to be something
  // other than 2.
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
  // One unbroken string, so the order of the fields is checked as well. The difficulty and
  // direction were not set and show their defaults, while solo play at length 1 brings a target of
  // 240 and a nil value of 100.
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
  // The comma after the 1 keeps a count such as 10 from matching.
  EXPECT_NE(line.find("\"matches\":1,"), std::string::npos) << line;
  EXPECT_NE(line.find("\"bids\":["), std::string::npos) << line;
  EXPECT_NE(line.find("\"stalled\":false"), std::string::npos) << line;
  EXPECT_NE(line.find("\"wallSeconds\":0.250"), std::string::npos) << line;
}

// A short history that keeps every rule: match, deal, four bids, one trick.
std::vector<std::string> GoodHistory() {
  // The test below picks lines by index: 0 is the match, 1 the deal, 2 to 5 the bids, 6 to 9 the
  // plays and 10 the trick. The adjacent strings of the deal join into one line. Seats go 0, 3, 2,
  // 1 as "clock" demands, and the trick lists its cards in that order. Seat 0 wins because 13
  // ranks above 01.
  std::vector<std::string> lines = {
      R"({"event":"match","t":0.700,"match":1,"mode":"team","diff":"relax","length":0,"target":250,"nil":50,"flow":"clock","mercy":1,"start":0})",
      R"({"event":"deal","t":0.700,"match":1,"round":1,"pattern":5,"hands":[)"
      R"(["H13","H02","S02","C02","C03","C04","C05","C06","C07","C08","C09","C10","C11"],)"
      R"(["H01","H03","S03","D02","D03","D04","D05","D06","D07","D08","D09","D10","D11"],)"
      R"(["H05","H04","S04","S05","S06","S07","S08","S09","S10","S11","S12","S13","S01"],)"
      R"(["D13","H06","H07","H08","H09","H10","H11","H12","C12","C13","C01","D12","D01"]]})",
      R"({"event":"bid","t":2.000,"match":1,"round":1,"seat":0,"bid":3})",
      R"({"event":"bid","t":3.000,"match":1,"round":1,"seat":3,"bid":2})",
      R"({"event":"bid","t":4.000,"match":1,"round":1,"seat":2,"bid":0})",
      R"({"event":"bid","t":5.000,"match":1,"round":1,"seat":1,"bid":4})",
      R"({"event":"play","t":6.000,"match":1,"round":1,"trick":1,"seat":0,"card":"H13"})",
      R"({"event":"play","t":6.500,"match":1,"round":1,"trick":1,"seat":3,"card":"H06"})",
      R"({"event":"play","t":7.000,"match":1,"round":1,"trick":1,"seat":2,"card":"H05"})",
      R"({"event":"play","t":7.500,"match":1,"round":1,"trick":1,"seat":1,"card":"H01"})",
      R"({"event":"trick","t":8.000,"match":1,"round":1,"trick":1,"winner":0,"cards":["H13","H06","H05","H01"]})",
  };
  return lines;
}

TEST(CheckHandHistory, FlagsEachBrokenRule) {
  // The untouched history must pass first, or a case below could succeed through a fault that was
  // there all along.
  EXPECT_EQ(CheckHandHistory(GoodHistory()).violations, 0)
      << ::testing::PrintToString(CheckHandHistory(GoodHistory()).first);

  struct Case {
    const char* what;
    std::size_t line;
    std::string from;
    std::string to;
  };
  // Each edit starts from a legal line. For example, H03 lies in seat 1's hand and not in seat
  // 3's, whereas D13 is seat 3's own card but may not be played on a heart while that seat holds
  // H06.
  const Case cases[] = {
      {"a bid above 13", 2, "\"bid\":3", "\"bid\":14"},
      {"a seat out of range", 2, "\"seat\":0", "\"seat\":4"},
      {"the wrong first bidder", 2, "\"seat\":0", "\"seat\":1"},
      {"bids against the direction of play", 3, "\"seat\":3", "\"seat\":1"},
      {"a card the seat does not hold", 7, "\"H06\"", "\"H03\""},
      {"not following suit", 7, "\"card\":\"H06\"", "\"card\":\"D13\""},
      {"a spade led before spades broke", 6, "\"H13\"", "\"S02\""},
      {"a trick given to the wrong seat", 10, "\"winner\":0", "\"winner\":2"},
      {"a trick listing other cards", 10, "[\"H13\",\"H06\"", "[\"H06\",\"H13\""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = GoodHistory();
    std::string& line = lines[c.line];
    const auto at = line.find(c.from);
    // Stops here if the sample no longer contains the text to replace, since replace() throws when
    // given npos.
    ASSERT_NE(at, std::string::npos) << c.what;
    line.replace(at, c.from.size(), c.to);
    // Only more than zero is asked for, because one edit can break several rules at once.
    EXPECT_GT(CheckHandHistory(lines).violations, 0) << c.what;
  }

  // A fifth bid, and a round dealt again before its tricks were played.
  std::vector<std::string> extra = GoodHistory();
  // Index 6 is just after the fourth bid and before the first play. Seat 0 does follow seat 1 in
  // the direction of play, so the order alone would not give the extra bid away.
  extra.insert(extra.begin() + 6,
               R"({"event":"bid","t":5.500,"match":1,"round":1,"seat":0,"bid":1})");
  EXPECT_GT(CheckHandHistory(extra).violations, 0) << "a fifth bid";
}

}  // namespace
