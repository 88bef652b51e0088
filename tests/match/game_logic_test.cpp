/*
 * Checks the state kept while tricks are played, and the scores beside it, by calling the methods
 * directly on a table loaded without a match. Thrown cards build up a trick, the finished trick
 * moves into the records, and the round and match resets clear different parts of that state. The
 * score tests follow the same split between round and match, then check access by seat number.
 */
#include "match/game_logic.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "tests/match/table_fixture.h"

namespace {

TEST(GameLogic, ClearingTheTurnListsRecordsTheGatheredTrickAndDestroysItsCards) {
  GameTable table;
  table.Load(0);
  GameLogic& logic = table.logic();
  GameObject* holder = table.driver().cardHolder.get();
  for (const char* name : {"H05", "H12", "D13", "H02"}) {
    GameObject* card = GameObject::Create(name, holder);
    // The same card goes into both lists, yet it must be recorded once: the four earlier records
    // plus four cards make eight, not twelve.
    logic.thrownCardList.push_back(card);
    logic.collectedCardList.push_back(card);
  }
  // Earlier records are put in first to show that a trick is appended after them, in the order it
  // was gathered.
  logic.thrownCardRecords = {"C01", "C02", "C03", "C04"};

  logic.ClearAllTurnList();
  EXPECT_TRUE(logic.thrownCardList.empty());
  EXPECT_TRUE(logic.collectedCardList.empty());
  EXPECT_EQ(logic.thrownCardRecords,
            (std::vector<std::string>{"C01", "C02", "C03", "C04", "H05", "H12", "D13", "H02"}));
  table.world.RunFrames(1);
  EXPECT_EQ(holder->Find("H05"), nullptr);
  EXPECT_EQ(holder->Find("H02"), nullptr);

  // Nothing gathered: only the current trick empties.
  logic.ClearAllTurnList();
  EXPECT_EQ(logic.thrownCardRecords.size(), 8u);
}

TEST(GameLogic, RecordingThrowsFollowsTheLedSuitAndTheBestCardUntilTheFourth) {
  GameTable table;
  table.Load(0);
  GameLogic& logic = table.logic();
  GameObject* holder = table.driver().cardHolder.get();
  struct Throw {
    const char* card;
    int seat;
    const char* bestSeat;
    int best;
    bool takesMore;
  };
  // Hearts led, a higher heart, a spade trumps, a diamond discard.
  const Throw throws[] = {
      {"H05", 1, "1", 5, true},
      {"H12", 2, "2", 12, true},
      {"S02", 3, "3", 2, true},
      {"D13", 0, "3", 2, false},
  };
  // H05 leads and sets the suit. H12 beats it by rank, and S02 beats H12 because a spade outranks
  // the led suit, so the best value drops from 12 to 2. D13 has a higher rank but neither follows
  // suit nor trumps, so seat 3 stays best. The best value therefore means little without its seat
  // and suit.
  for (const Throw& t : throws) {
    logic.RecordThrow(GameObject::Create(t.card, holder), t.seat);
    EXPECT_EQ(logic.chosenSuit, "H") << t.card;
    EXPECT_EQ(logic.highestPlayer, t.bestSeat) << t.card;
    EXPECT_EQ(logic.highest, t.best) << t.card;
    // The count rises for the first three throws only; the fourth returns false and leaves it at
    // 3.
    EXPECT_EQ(logic.CountPlay(), t.takesMore) << t.card;
  }
  EXPECT_EQ(logic.thrownCardList.size(), 4u);
  EXPECT_EQ(logic.playCount, 3);  // GameControl ends the trick from here
  logic.RecordThrow(nullptr, 0);
  EXPECT_EQ(logic.thrownCardList.size(), 4u);
}

TEST(GameLogic, ARoundResetKeepsTheMatchCountsAndAMatchResetClearsThem) {
  GameTable table;
  table.Load(0);
  GameLogic& logic = table.logic();
  // Sets round fields and match fields alike, so that each reset is judged on what it leaves
  // behind as well as on what it clears. It runs again before the second reset because the first
  // has emptied half of them.
  auto fill = [&logic] {
    logic.chosenSuit = "C";
    logic.highest = 9;
    logic.highestPlayer = "2";
    logic.playCount = 2;
    logic.lastWinner = "1";
    logic.winnerCard = "C09";
    logic.thrownCardRecords = {"C01"};
    logic.BreakSpades();
    logic.SetGameEnd("win");
    logic.endTurnCount = 7;
    logic.CountRound();
  };
  fill();
  logic.ResetRound();
  EXPECT_TRUE(logic.chosenSuit.empty());
  EXPECT_EQ(logic.highest, 0);
  EXPECT_TRUE(logic.highestPlayer.empty());
  EXPECT_EQ(logic.playCount, 0);
  EXPECT_TRUE(logic.lastWinner.empty());
  EXPECT_TRUE(logic.winnerCard.empty());
  EXPECT_TRUE(logic.thrownCardRecords.empty());
  EXPECT_FALSE(logic.spadesBroken);
  EXPECT_EQ(logic.gameEnd, "win");
  EXPECT_EQ(logic.endTurnCount, 7);
  EXPECT_EQ(logic.endRoundCount, 1);

  fill();
  logic.ResetMatch();
  EXPECT_TRUE(logic.chosenSuit.empty());
  EXPECT_FALSE(logic.spadesBroken);
  EXPECT_TRUE(logic.gameEnd.empty());
  EXPECT_EQ(logic.endTurnCount, 0);
  EXPECT_EQ(logic.endRoundCount, 0);
}

TEST(ScoreManager, ANextRoundClearsBidsAndTricksAndANewMatchTheTotalsToo) {
  GameTable table;
  table.Load(0);
  ScoreManager& s = table.scores();
  s.playerABid = 3;
  s.playerDBid = 5;
  s.playerBPoint = 4;
  s.teamAPoint = 6;
  s.teamBPoint = 7;
  s.teamAScore = 90;
  s.playerDScore = 40;
  s.ClearRoundScores();
  EXPECT_EQ(s.playerABid + s.playerDBid + s.playerBPoint + s.teamAPoint + s.teamBPoint, 0);
  EXPECT_EQ(s.teamAScore, 90);
  EXPECT_EQ(s.playerDScore, 40);
  // A bid is set again to show that clearing the match clears the round's values too, not just the
  // totals.
  s.playerCBid = 2;
  s.ClearGameScores();
  EXPECT_EQ(s.playerCBid, 0);
  EXPECT_EQ(s.teamAScore, 0);
  EXPECT_EQ(s.playerDScore, 0);
}

TEST(ScoreManager, PerSeatAccessorsReachEachSeatsFieldsAndNoneOutsideTheTable) {
  GameTable table;
  table.Load(0);
  ScoreManager& s = table.scores();
  // Each value encodes its field and seat, so a mixed-up mapping shows: a bid of 3 can only be
  // seat 2, 13 points seat 3, and a score of 101 seat 1.
  for (int seat = 0; seat < 4; ++seat) {
    *s.BidOf(seat) = seat + 1;
    *s.PointOf(seat) = 10 + seat;
    *s.ScoreOf(seat) = 100 + seat;
  }
  EXPECT_EQ(s.playerCBid, 3);
  EXPECT_EQ(s.playerDPoint, 13);
  EXPECT_EQ(s.playerBScore, 101);
  s.teamBBid = 6;
  const scoring::RoundState round = s.Round();
  EXPECT_EQ(round.bids, (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_EQ(round.points, (std::array<int, 4>{10, 11, 12, 13}));
  EXPECT_EQ(round.teamBBid, 6);
  // The nearest invalid seats on either side give null, so callers have to check the pointer for a
  // seat that may be out of range.
  for (int seat : {-1, 4}) {
    EXPECT_EQ(s.BidOf(seat), nullptr) << seat;
    EXPECT_EQ(s.PointOf(seat), nullptr) << seat;
    // The const view picks the const overload, which needs the same bounds check as the other one.
    EXPECT_EQ(std::as_const(s).ScoreOf(seat), nullptr) << seat;
  }
}

}  // namespace
