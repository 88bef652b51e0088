/*
 * Feeds a short hand-written match history to HistoryTally line by line, then checks the counts it
 * adds to a SimSummary and the violations it reports. OneTrick supplies the lawful lines, and the
 * tests pass them on as they are or with one piece changed. Seat A's confirmed bid has to reach
 * the tally through ExpectUserBid before that bid's line does; with no such call, or with another
 * number, a lawful bid line is itself a violation.
 */
#include "tools/spades-sim/history_tally.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A match, its deal, four bids (seat A's first) and one trick, all lawful.
std::vector<std::string> OneTrick() {
  // The tests pick lines by index: 0 is the match, 1 the deal, 2 to 5 the bids, 6 to 9 the plays
  // and 10 the trick. Play runs through seats 0, 3, 2, 1, and H13 beats H01, so seat 0 wins.
  return {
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
}

// Feeds the lines, telling the tally seat A's confirmed bid just before its bid line.
SimSummary Tally(const std::vector<std::string>& lines, std::optional<int> confirmed) {
  SimSummary summary;
  HistoryTally tally(summary);
  for (const std::string& line : lines) {
    // Both parts are needed: seat 0 also has a play line, and three other seats bid.
    if (confirmed && line.find(R"("event":"bid")") != std::string::npos &&
        line.find(R"("seat":0)") != std::string::npos)
      tally.ExpectUserBid(*confirmed);
    tally.Line(line);
  }
  return summary;
}

TEST(HistoryTally, CountsWhatTheSummaryReportsAndFollowsTheMatch) {
  SimSummary summary;
  HistoryTally tally(summary);
  const std::vector<std::string> lines = OneTrick();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == 2)
      tally.ExpectUserBid(3);
    tally.Line(lines[i]);
    if (i == 2) {
      EXPECT_TRUE(tally.bidding()) << "three bids still to come";
    }
  }
  EXPECT_EQ(summary.violations, 0) << ::testing::PrintToString(summary.firstViolations);
  EXPECT_EQ(tally.match(), 1);
  EXPECT_FALSE(tally.bidding());
  EXPECT_FALSE(tally.decided());
  EXPECT_EQ(tally.userPlays(), 1);
  EXPECT_EQ(summary.matches, 1);
  EXPECT_EQ(summary.deals, 1);
  // Patterns count from 1 in the history but from 0 here, so pattern 5 lands at index 4.
  EXPECT_EQ(summary.patterns[4], 1);
  EXPECT_EQ(summary.startSeats[0], 1);
  EXPECT_EQ(summary.nilBids, 1);
  EXPECT_EQ(summary.bids[3], 1);
  EXPECT_EQ(summary.userBids[3], 1);
  EXPECT_EQ(summary.cardsPlayed, 4);
  EXPECT_EQ(summary.userCards, 1);
  EXPECT_EQ(summary.tricks, 1);
  // The history stops after one trick of thirteen, so no round has finished.
  EXPECT_EQ(summary.roundsPlayed, 0);
}

TEST(HistoryTally, BrokenRulesAndBidsOtherThanConfirmedAreViolations) {
  struct Case {
    const char* what;
    std::optional<int> confirmed;
    std::size_t line;  // the line to change, if any
    std::string from;
    std::string to;
    const char* words;  // in the first violation
  };
  const Case cases[] = {
      {"a bid with no confirm tap", std::nullopt, 0, "", "", "without a confirm tap"},
      {"a bid other than confirmed", 5, 0, "", "", "but confirmed 5"},
      {"a trick given to the wrong seat (the checker's rule)", 3, 10, R"("winner":0)",
       R"("winner":2)", "history: line 11"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = OneTrick();
    if (!c.from.empty()) {
      const auto at = lines[c.line].find(c.from);
      // A pattern that is not found must stop the test here, since replace() throws on npos.
      ASSERT_NE(at, std::string::npos) << c.what;
      lines[c.line].replace(at, c.from.size(), c.to);
    }
    const SimSummary summary = Tally(lines, c.confirmed);
    EXPECT_GT(summary.violations, 0) << c.what;
    ASSERT_FALSE(summary.firstViolations.empty()) << c.what;
    EXPECT_NE(summary.firstViolations.front().find(c.words), std::string::npos)
        << c.what << ": " << summary.firstViolations.front();
  }
  EXPECT_EQ(Tally(OneTrick(), 3).violations, 0);
}

}  // namespace
