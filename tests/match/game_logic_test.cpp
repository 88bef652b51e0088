#include "match/game_logic.h"

#include <gtest/gtest.h>

#include "tests/match/table_fixture.h"

namespace {

TEST(GameLogic, ClearingTheTurnListsRecordsTheGatheredTrickAndDestroysItsCards) {
  GameTable table;
  table.Load(0);
  GameLogic& logic = table.logic();
  GameObject* holder = table.driver().cardHolder.get();
  for (const char* name : {"H05", "H12", "D13", "H02"}) {
    GameObject* card = GameObject::Create(name, holder);
    logic.thrownCardList.push_back(card);
    logic.collectedCardList.push_back(card);
  }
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
  s.playerCBid = 2;
  s.ClearGameScores();
  EXPECT_EQ(s.playerCBid, 0);
  EXPECT_EQ(s.teamAScore, 0);
  EXPECT_EQ(s.playerDScore, 0);
}

}  // namespace
