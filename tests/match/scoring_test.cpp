/*
 * Checks the scoring arithmetic on rounds and totals built by hand, with no table involved. Index
 * 0 to 3 stands for seats A to D, with A and C against B and D. CalculateTeamScore and
 * CalculateSoloScore turn one round into points, AddRoundToTotals adds them to the running totals,
 * and CalculateGameState reads such totals to tell whether the match is over and who won. A made
 * bid is worth ten a trick plus one for each extra trick, a missed bid loses ten for each trick
 * bid, and Nil points come on top.
 */
#include "match/scoring.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/log.h"

namespace {

using scoring::GameStateResult;
using scoring::MatchTotals;
using scoring::RoundState;

// The Nil value is handed to the scoring calls as an argument, so the tables can run the same bids
// at both lengths.
constexpr int kShortNil = 50;
constexpr int kLongNil = 100;

// A round as the bidding and the trick count leave it: the partnership bids are the sums of
// the partners' bids, as the scoreboard adds them up.
RoundState Round(std::array<int, 4> bids, std::array<int, 4> points) {
  RoundState round;
  round.bids = bids;
  round.points = points;
  round.teamABid = bids[0] + bids[2];
  round.teamBBid = bids[1] + bids[3];
  return round;
}

// Only a bid of 0 earns or loses Nil points, so bids of 3 and 1 give 0 whatever was taken. The
// loss is flat: one trick and thirteen tricks both cost 50.
TEST(SeatNilPoint, RewardsAMadeNilAndPenalisesAFailedOne) {
  struct Case {
    int bid, tricks, nilValue, expected;
  };
  const std::vector<Case> cases = {
      {0, 0, kShortNil, 50}, {0, 1, kShortNil, -50}, {0, 13, kShortNil, -50},
      {0, 0, kLongNil, 100}, {0, 2, kLongNil, -100}, {3, 0, kShortNil, 0},
      {1, 5, kLongNil, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scoring::SeatNilPoint(c.bid, c.tricks, c.nilValue), c.expected)
        << c.bid << " bid, " << c.tricks << " tricks";
  }
}

// One row holds a whole round and the expected score of both sides. The four trick counts of a row
// add up to thirteen, so a new row should keep to that as well.
struct TeamCase {
  const char* name;
  std::array<int, 4> bids;
  std::array<int, 4> points;
  int nilValue;
  int teamA;
  int teamB;
};

// In the first row A's side bids 7 and takes 9 for 70 + 2 = 72, while B's side bids 5 and takes 4
// for -50. A failed Nil still adds its tricks to the partnership: with A Nil taking 1 and C making
// 4 of 4, the side has 5 on a bid of 4, so 41 - 50 = -9. When both partners bid Nil and one takes
// 2, the Nil points cancel out and the two extra tricks leave 2.
TEST(CalculateTeamScore, ScoresMadeAndSetBidsWithTheNilParts) {
  const std::vector<TeamCase> cases = {
      // Seats A, B, C, D.
      {"bids 4 + 3, takes 9", {4, 2, 3, 3}, {5, 2, 4, 2}, kShortNil, 72, -50},
      {"bids 7, takes 6", {4, 3, 3, 3}, {3, 4, 3, 3}, kShortNil, -70, 61},
      {"made exactly", {4, 3, 3, 3}, {4, 3, 3, 3}, kShortNil, 70, 60},
      {"A Nil made, C bids 4 takes 5", {0, 4, 4, 4}, {0, 4, 5, 4}, kShortNil, 91, 80},
      {"A Nil failed, C bids 4 takes 4", {0, 4, 4, 4}, {1, 4, 4, 4}, kShortNil, -9, 80},
      {"A Nil made, C bids 4 takes 3", {0, 5, 4, 4}, {0, 6, 3, 4}, kShortNil, 10, 91},
      {"long length, A Nil made", {0, 4, 4, 4}, {0, 4, 5, 4}, kLongNil, 141, 80},
      {"long length, A Nil failed and set", {0, 4, 4, 5}, {1, 4, 2, 6}, kLongNil, -140, 91},
      {"both partners Nil, both made", {0, 6, 0, 6}, {0, 7, 0, 6}, kShortNil, 100, 121},
      {"both partners Nil, one failed", {0, 6, 0, 6}, {0, 5, 2, 6}, kShortNil, 2, -120},
      {"Nil on the other side", {3, 0, 3, 4}, {4, 1, 3, 5}, kShortNil, 61, -8},
      {"all thirteen on a bid of thirteen", {6, 0, 7, 0}, {6, 0, 7, 0}, kShortNil, 130, 100},
  };
  for (const TeamCase& c : cases) {
    const RoundState round = Round(c.bids, c.points);
    EXPECT_EQ(scoring::CalculateTeamScore(round, "A", c.nilValue), c.teamA) << c.name;
    EXPECT_EQ(scoring::CalculateTeamScore(round, "B", c.nilValue), c.teamB) << c.name;
  }
}

// Only the exact text "A" selects the first partnership. Lower case, empty and longer texts all
// fall through to B without an error.
TEST(CalculateTeamScore, AnyTextButAMeansTeamB) {
  const RoundState round = Round({0, 4, 4, 2}, {0, 5, 5, 2});  // A: 91, B: 61
  for (const char* team : {"B", "", "a", "C", "AB"}) {
    EXPECT_EQ(scoring::CalculateTeamScore(round, team, kShortNil), 61) << team;
    // Neither B nor D bid 0 in this round, so their side has no Nil points. A's made Nil shows up
    // only under "A".
    EXPECT_EQ(scoring::NilPointCalculation(round, team, kShortNil), 0) << team;
  }
  EXPECT_EQ(scoring::NilPointCalculation(round, "A", kShortNil), 50);
}

TEST(CalculateTeamScore, ReadsThePartnershipBidField) {
  // The partnership bid is the scoreboard's running sum, not recomputed here.
  RoundState round = Round({3, 3, 3, 3}, {4, 3, 3, 3});
  // The seats' bids still add up to 6, which seven tricks would beat for 61. With the field at 8
  // the same seven tricks fall short and cost 80.
  round.teamABid = 8;
  EXPECT_EQ(scoring::CalculateTeamScore(round, "A", kShortNil), -80);
}

struct SoloCase {
  const char* name;
  int seat;
  int bid;
  int tricks;
  int nilValue;
  int expected;
};

// A solo seat that fails its Nil still gets a point for each trick, as extras over a bid of 0: -50
// + 2 = -48. A missed bid loses its full value however close it came, so 3 tricks on a bid of 5
// give -50.
TEST(CalculateSoloScore, ScoresEachSeatOnItsOwnBid) {
  const std::vector<SoloCase> cases = {
      {"bid 3, 3 tricks", 0, 3, 3, kShortNil, 30},
      {"bid Nil, 2 tricks", 1, 0, 2, kShortNil, -48},
      {"bid Nil, no trick", 2, 0, 0, kShortNil, 50},
      {"bid Nil, no trick, long length", 3, 0, 0, kLongNil, 100},
      {"bid Nil, 1 trick, long length", 0, 0, 1, kLongNil, -99},
      {"bid 5, 3 tricks", 3, 5, 3, kShortNil, -50},
      {"bid 3, 6 tricks", 2, 3, 6, kShortNil, 33},
  };
  for (const SoloCase& c : cases) {
    // The other seats hold values that would give a different score if read by mistake.
    RoundState round = Round({7, 7, 7, 7}, {1, 1, 1, 1});
    // Only the seat under test is overwritten. The partnership sums keep the 14 that Round worked
    // out from the sevens, so a solo score that used them would come out wrong.
    round.bids[static_cast<std::size_t>(c.seat)] = c.bid;
    round.points[static_cast<std::size_t>(c.seat)] = c.tricks;
    EXPECT_EQ(scoring::CalculateSoloScore(round, c.seat, c.nilValue), c.expected) << c.name;
  }
}

TEST(CalculateSoloScore, UnknownSeatScoresZeroAndIsLogged) {
  const RoundState round = Round({3, 3, 3, 3}, {3, 3, 3, 4});
  // These are the nearest values on either side of the valid range 0 to 3. The log is cleared for
  // each so that one seat's message can't satisfy the other's check.
  for (int seat : {-1, 4}) {
    Log::Clear();
    EXPECT_EQ(scoring::CalculateSoloScore(round, seat, kShortNil), 0);
    EXPECT_TRUE(Log::Contains("seat " + std::to_string(seat))) << seat;
  }
}

TEST(NilPointCalculationSolo, TakesTheSeatLetter) {
  const RoundState round = Round({0, 0, 3, 0}, {0, 2, 3, 0});
  EXPECT_EQ(scoring::NilPointCalculationSolo(round, "A", kShortNil), 50);
  EXPECT_EQ(scoring::NilPointCalculationSolo(round, "B", kShortNil), -50);
  EXPECT_EQ(scoring::NilPointCalculationSolo(round, "C", kShortNil), 0);
  EXPECT_EQ(scoring::NilPointCalculationSolo(round, "D", kLongNil), 100);
  // Unlike the team calls, an unknown text has no fallback here: it gives 0 and a log line. "AB"
  // proves that the whole text is compared and not just its first letter, and "0" that a seat
  // number is no substitute for the letter.
  for (const char* text : {"E", "a", "", "0", "AB"}) {
    Log::Clear();
    EXPECT_EQ(scoring::NilPointCalculationSolo(round, text, kShortNil), 0) << text;
    EXPECT_TRUE(Log::Contains("does not exist")) << text;
  }
}

TEST(AddRoundToTotals, AddsThePartnershipsOrTheSeatsByMatchKind) {
  const RoundState round = Round({4, 2, 3, 3}, {5, 2, 4, 2});  // team A +72, B -50
  MatchTotals totals;
  totals.teamAScore = 240;
  totals.teamBScore = 180;
  totals.playerScores = {10, 20, 30, 40};

  // An empty mode counts as a team match. The partnership totals become 240 + 72 = 312 and 180 -
  // 50 = 130, and the seats' own totals must come through unchanged.
  for (const char* mode : {"team", ""}) {
    const MatchTotals team = scoring::AddRoundToTotals(totals, round, mode, kShortNil);
    EXPECT_EQ(team.teamAScore, 312) << mode;
    EXPECT_EQ(team.teamBScore, 130) << mode;
    EXPECT_EQ(team.playerScores, totals.playerScores) << mode;
  }

  // Solo: A 41, B 20, C 31, D -30.
  const MatchTotals solo = scoring::AddRoundToTotals(totals, round, "solo", kShortNil);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(solo.playerScores, (std::array<int, 4>{51, 40, 61, 10}));
  EXPECT_EQ(solo.teamAScore, 240);
  EXPECT_EQ(solo.teamBScore, 180);
}

// CalculatePlayerPoint changes the round it is given: it adds the trick and returns the new count,
// so two calls for seat 3 give 1 and then 2. CalculatePlayerBid only reads, and may be called any
// number of times.
TEST(CalculatePlayerPoint, CountsOneTrickForTheSeat) {
  RoundState round = Round({1, 2, 3, 4}, {0, 5, 0, 0});
  EXPECT_EQ(scoring::CalculatePlayerPoint(round, 1), 6);
  EXPECT_EQ(scoring::CalculatePlayerPoint(round, 3), 1);
  EXPECT_EQ(scoring::CalculatePlayerPoint(round, 3), 2);
  EXPECT_EQ(round.points, (std::array<int, 4>{0, 6, 0, 2}));
  for (int seat = 0; seat < 4; ++seat)
    EXPECT_EQ(scoring::CalculatePlayerBid(round, seat), seat + 1);

  for (int seat : {-1, 4}) {
    Log::Clear();
    EXPECT_EQ(scoring::CalculatePlayerPoint(round, seat), 0);
    EXPECT_EQ(scoring::CalculatePlayerBid(round, seat), 0);
    // Each of the two calls must log its own message, which is why the log is emptied for every
    // seat.
    EXPECT_EQ(Log::Count("does not exist"), 2) << seat;
  }
  // A seat outside the range must not have written a trick anywhere.
  EXPECT_EQ(round.points, (std::array<int, 4>{0, 6, 0, 2}));
}

// The limit itself counts, so -200 applies and -199 does not, and either side may be the one that
// reaches it. Only a setting of exactly 1 turns the rule on: 0, 2 and -1 all leave it off.
TEST(CheckMercyRuleTeam, AppliesOnlyWhenOnAndASideIsAtMinus200) {
  struct Case {
    int mercyRule, teamA, teamB;
    bool applies;
  };
  const std::vector<Case> cases = {
      {1, -200, 0, true},   {1, -199, 0, false},  {1, 0, -200, true},
      {1, 40, -199, false}, {1, -205, 40, true},  {0, -205, 40, false},
      {2, -500, 0, false},  {-1, 0, -500, false}, {1, -210, -200, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scoring::CheckMercyRuleTeam(c.mercyRule, c.teamA, c.teamB), c.applies)
        << c.mercyRule << ": " << c.teamA << " / " << c.teamB;
  }
}

// The result is told from the side of seat A, the user's: "win" goes with A and "lose" with B. Two
// empty texts mean that the match goes on.
struct TeamEndCase {
  const char* name;
  int teamA;
  int teamB;
  int target;
  int mercyRule;
  const char* gameEnd;
  const char* winner;
};

// Reaching the target is enough in a team match, so 250 of 250 ends it. Once the target or the
// mercy rule applies, the higher total wins, which at -210 against -200 is B. Equal totals decide
// nothing, whether at 260 or at -200, and another round has to be played.
TEST(CalculateGameStateTeam, DecidesAtTheTargetOrByMercy) {
  const std::vector<TeamEndCase> cases = {
      {"240 + 15 and 180 + 20", 255, 200, 250, 0, "win", "A"},
      {"exactly at the target", 250, 100, 250, 0, "win", "A"},
      {"one short", 249, 100, 250, 0, "", ""},
      {"the other side reaches it", 100, 250, 250, 0, "lose", "B"},
      {"both pass, other side higher", 251, 260, 250, 0, "lose", "B"},
      {"both pass, equal", 260, 260, 250, 0, "", ""},
      {"mercy on, user's side at -205", -205, 40, 250, 1, "lose", "B"},
      {"mercy off, user's side at -205", -205, 40, 250, 0, "", ""},
      {"mercy on, both low, higher wins", -210, -200, 250, 1, "lose", "B"},
      {"mercy on, other side at -200", 40, -200, 250, 1, "win", "A"},
      {"mercy on, -199 is not low enough", -199, 40, 250, 1, "", ""},
      {"mercy on, both at -200", -200, -200, 250, 1, "", ""},
      {"long length, short of 500", 499, 300, 500, 0, "", ""},
      {"long length, at 500", 500, 300, 500, 0, "win", "A"},
  };
  for (const TeamEndCase& c : cases) {
    const GameStateResult result =
        scoring::CalculateGameStateTeam(c.teamA, c.teamB, c.target, c.mercyRule);
    EXPECT_EQ(result.gameEnd, c.gameEnd) << c.name;
    EXPECT_EQ(result.winner, c.winner) << c.name;
  }
}

struct SoloEndCase {
  const char* name;
  std::array<int, 4> totals;
  int target;
  const char* gameEnd;
  const char* winner;
};

// Here the target must be passed: 120 of 120 goes on and 121 ends it. The winner is the single
// highest seat, so A at 121 loses to C at 125. With 200, 200 and 130 nobody wins, since the top is
// shared and C's 130 doesn't count although it is above the target.
TEST(CalculateGameStateSolo, DecidesStrictlyAboveTheTargetWithASingleLeader) {
  const std::vector<SoloEndCase> cases = {
      {"exactly 120", {120, 50, 60, 70}, 120, "", ""},
      {"121", {121, 50, 60, 70}, 120, "win", "A"},
      {"shared top", {130, 130, 90, 40}, 120, "", ""},
      {"shared top, both above", {200, 200, 130, 0}, 120, "", ""},
      {"seat C alone on top, A also above", {121, 40, 125, 30}, 120, "lose", "C"},
      {"seat C alone on top", {100, 110, 125, 30}, 120, "lose", "C"},
      {"seat B ahead of C", {30, 125, 121, 10}, 120, "lose", "B"},
      {"user ahead of B", {130, 121, 0, 0}, 120, "win", "A"},
      {"long length, exactly 240", {240, 0, 0, 0}, 240, "", ""},
      {"long length, seat D at 241", {10, 20, 30, 241}, 240, "lose", "D"},
      {"no mercy rule in solo", {-500, -400, 0, 0}, 120, "", ""},
  };
  for (const SoloEndCase& c : cases) {
    const GameStateResult result = scoring::CalculateGameStateSolo(c.totals, c.target);
    EXPECT_EQ(result.gameEnd, c.gameEnd) << c.name;
    EXPECT_EQ(result.winner, c.winner) << c.name;
  }
}

// The three totals are set up so that the wrong end test would give a different answer: a team win
// with no solo points, a solo win with no team points, and a loss that counts only under the
// team's mercy rule.
TEST(CalculateGameState, RunsTheEndTestOfTheMatchKind) {
  MatchTotals teamWin;
  teamWin.teamAScore = 300;
  MatchTotals soloWin;
  soloWin.playerScores = {121, 0, 0, 0};
  MatchTotals mercy;
  mercy.teamAScore = -300;
  mercy.playerScores = {-300, 0, 0, 0};

  EXPECT_EQ(scoring::CalculateGameState("solo", teamWin, 120, 0).gameEnd, "");
  EXPECT_EQ(scoring::CalculateGameState("solo", soloWin, 120, 0).gameEnd, "win");
  EXPECT_EQ(scoring::CalculateGameState("solo", mercy, 120, 1).gameEnd, "");
  // Only the exact text "solo" picks the solo test, so "Solo" with a capital is scored as a team
  // match.
  for (const char* mode : {"team", "", "Solo"}) {
    EXPECT_EQ(scoring::CalculateGameState(mode, teamWin, 250, 0).gameEnd, "win") << mode;
    EXPECT_EQ(scoring::CalculateGameState(mode, soloWin, 250, 0).gameEnd, "") << mode;
    EXPECT_EQ(scoring::CalculateGameState(mode, mercy, 250, 1).gameEnd, "lose") << mode;
  }
}

}  // namespace
