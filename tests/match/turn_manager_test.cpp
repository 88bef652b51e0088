#include "match/turn_manager.h"

#include <gtest/gtest.h>

#include "engine/widgets.h"
#include "tests/match/table_fixture.h"
#include "tests/support/model_match.h"

namespace {

float AlphaOf(GameObject* object) {
  return object->GetComponent<Image>()->color.a;
}

class TurnManagerTest : public ::testing::Test {
 protected:
  TurnManagerTest() { table.Load(0); }
  GameObject* Indicator(int seat) {
    return table.turns().turnIndicators[static_cast<std::size_t>(seat)].get();
  }
  GameTable table;
};

TEST_F(TurnManagerTest, TheIndicatorsAreTheFourSeatsInOrderEachWithARipple) {
  ASSERT_EQ(table.turns().turnIndicators.size(), 4u);
  for (int seat = 0; seat < 4; ++seat) {
    ASSERT_NE(Indicator(seat), nullptr);
    EXPECT_FALSE(Indicator(seat)->activeSelf());
    ASSERT_NE(Indicator(seat)->Find("AnimPoint"), nullptr);
    EXPECT_NE(Indicator(seat)->Find("AnimPoint")->GetComponent<Image>(), nullptr);
  }
  // Seat A sits below the middle, B right, C above, D left.
  EXPECT_LT(Indicator(0)->position().y, 0);
  EXPECT_GT(Indicator(1)->position().x, 0);
  EXPECT_GT(Indicator(2)->position().y, 0);
  EXPECT_LT(Indicator(3)->position().x, 0);
}

TEST_F(TurnManagerTest, TheTurnShownIsTheMatchsOnceTheTableCatchesUp) {
  struct Case {
    const char* flow;
    int next;  // after seat A's bid
  };
  // Exactly "clock" runs A, D, C, B; anything else A, B, C, D.
  for (const Case& c : {Case{"clock", 3}, Case{"anticlock", 1}, Case{"", 1}}) {
    model_match::Begin(table.driver(), "team", c.flow, 0);
    EXPECT_EQ(TurnManager::playerTurn(), 0) << c.flow;
    EXPECT_EQ(TurnManager::turnPath(), c.flow);
    table.driver().Send(match::BidCommand{0, 3});
    EXPECT_EQ(TurnManager::playerTurn(), 0) << "shown only when the table gets there";
    table.turns().PlayerTurnChanger();
    EXPECT_EQ(TurnManager::playerTurn(), c.next) << c.flow;
  }
}

TEST_F(TurnManagerTest, TheSeatToActFadesInBouncesAndRipples) {
  model_match::ShowTurn(2);
  table.turns().PlayerTurnControl();
  GameObject* shown = Indicator(2);
  GameObject* ripple = shown->Find("AnimPoint");
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FLOAT_EQ(AlphaOf(shown), 0);
  EXPECT_FLOAT_EQ(AlphaOf(ripple), 1);

  table.world.RunFor(0.15);
  EXPECT_FLOAT_EQ(AlphaOf(shown), 1);
  EXPECT_GT(shown->localScale().x, 1.0f);  // on its way to 1.1
  table.world.RunFor(0.17);
  EXPECT_FLOAT_EQ(AlphaOf(ripple), 0);
  EXPECT_FLOAT_EQ(ripple->localScale().x, 1.5f);
  table.world.RunFor(0.1);
  EXPECT_FLOAT_EQ(shown->localScale().x, 1.0f);
  for (int seat : {0, 1, 3})
    EXPECT_FALSE(Indicator(seat)->activeSelf());
}

TEST_F(TurnManagerTest, AMovingTurnFadesTheOldIndicatorOutThenHidesIt) {
  model_match::ShowTurn(0);
  table.turns().PlayerTurnControl();
  table.world.RunFor(0.5);
  model_match::ShowTurn(3);
  table.turns().PlayerTurnControl();
  table.world.RunFrames(10);
  EXPECT_TRUE(Indicator(0)->activeSelf());
  EXPECT_GT(AlphaOf(Indicator(0)), 0);
  EXPECT_LT(AlphaOf(Indicator(0)), 1);
  table.world.RunFor(0.2);
  EXPECT_FALSE(Indicator(0)->activeSelf());
  EXPECT_TRUE(Indicator(3)->activeSelf());
}

TEST_F(TurnManagerTest, ShowingTheSameSeatTwiceRestartsItsFadeAndBounce) {
  model_match::ShowTurn(1);
  table.turns().PlayerTurnControl();
  table.world.RunFor(0.1);
  table.turns().PlayerTurnControl();
  EXPECT_FLOAT_EQ(AlphaOf(Indicator(1)), 0);
  EXPECT_FLOAT_EQ(AlphaOf(Indicator(1)->Find("AnimPoint")), 1);
  table.world.RunFor(1);
  EXPECT_TRUE(Indicator(1)->activeSelf());
  EXPECT_FLOAT_EQ(AlphaOf(Indicator(1)), 1);
  for (int seat : {0, 2, 3})
    EXPECT_FALSE(Indicator(seat)->activeSelf());
}

TEST_F(TurnManagerTest, KillingTheIndicatorsHidesThemAll) {
  model_match::ShowTurn(0);
  table.turns().PlayerTurnControl();
  table.world.RunFor(0.3);
  table.turns().KillTurnIndicators();
  table.world.RunFrames(20);  // 0.33 s of the 0.35 s fade
  EXPECT_TRUE(Indicator(0)->activeSelf());
  table.world.RunFrames(2);
  for (int seat = 0; seat < 4; ++seat)
    EXPECT_FALSE(Indicator(seat)->activeSelf());
}

}  // namespace
