#include "match/game_logic.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "tests/match/table_fixture.h"
#include "tests/support/model_match.h"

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

TEST(GameLogic, ARoundResetKeepsTheTrickCountAndAMatchResetClearsIt) {
  GameTable table;
  table.Load(0);
  GameLogic& logic = table.logic();
  auto fill = [&logic] {
    logic.chosenSuit = "C";
    logic.highest = 9;
    logic.highestPlayer = "2";
    logic.playCount = 2;
    logic.lastWinner = "1";
    logic.winnerCard = "C09";
    logic.thrownCardRecords = {"C01"};
    logic.endTurnCount = 7;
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
  EXPECT_EQ(logic.endTurnCount, 7);

  fill();
  logic.ResetMatch();
  EXPECT_TRUE(logic.chosenSuit.empty());
  EXPECT_EQ(logic.endTurnCount, 0);
}

TEST(ScoreManager, ANextRoundClearsBidsAndTricksAndTheTotalsAreTheMatchs) {
  GameTable table;
  table.Load(0);
  ScoreManager& s = table.scores();
  EXPECT_EQ(ScoreManager::TeamTotal("A"), 0);  // no match yet
  EXPECT_FALSE(ScoreManager::RoundIsScored());
  // Team A bids 4 and takes 8 (44); B bids 6 and is set (-60).
  model_match::BeginWithTotals(table.driver(), "team", {2, 3, 2, 3}, {4, 3, 4, 2});
  s.playerABid = 3;
  s.playerDBid = 5;
  s.playerBPoint = 4;
  s.playerCPoint = 6;
  s.ClearRoundScores();
  EXPECT_EQ(s.playerABid + s.playerDBid + s.playerBPoint + s.TeamTricks("A") + s.TeamTricks("B"),
            0);
  EXPECT_EQ(ScoreManager::TeamTotal("A"), 44);
  EXPECT_EQ(ScoreManager::TeamTotal("B"), -60);
  EXPECT_EQ(ScoreManager::SeatTotal(4), 0);
  EXPECT_FALSE(ScoreManager::RoundIsScored());  // the second round is being bid
  model_match::FinishRound(table.driver());
  EXPECT_TRUE(ScoreManager::RoundIsScored());
}

TEST(ScoreManager, PerSeatAccessorsReachEachSeatsFieldsAndNoneOutsideTheTable) {
  GameTable table;
  table.Load(0);
  ScoreManager& s = table.scores();
  for (int seat = 0; seat < 4; ++seat) {
    *s.BidOf(seat) = seat + 1;
    *s.PointOf(seat) = 10 + seat;
  }
  EXPECT_EQ(s.playerCBid, 3);
  EXPECT_EQ(s.playerDPoint, 13);
  const scoring::RoundState round = s.Round();
  EXPECT_EQ(round.bids, (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_EQ(round.points, (std::array<int, 4>{10, 11, 12, 13}));
  EXPECT_EQ(round.teamABid, 4);  // the partners' sums
  EXPECT_EQ(round.teamBBid, 6);
  EXPECT_EQ(s.TeamBid("B"), 6);
  EXPECT_EQ(s.TeamTricks("A"), 22);
  for (int seat : {-1, 4}) {
    EXPECT_EQ(s.BidOf(seat), nullptr) << seat;
    EXPECT_EQ(s.PointOf(seat), nullptr) << seat;
    EXPECT_EQ(std::as_const(s).PointOf(seat), nullptr) << seat;
  }
}

}  // namespace
