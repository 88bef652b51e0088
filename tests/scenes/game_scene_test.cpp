#include "scenes/game_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/widgets.h"
#include "match/general_game_settings.h"
#include "progression/badge_manager.h"
#include "tests/match/table_fixture.h"

namespace {

TEST(GameScene, HoldsTheObjectsTheMatchReachesByName) {
  GameTable table;
  table.Load(0);
  for (const char* path :
       {"Table/SeatA/TurnIndicator/AnimPoint", "Table/SeatB/TurnIndicator/AnimPoint",
        "Table/SeatC/TurnIndicator/AnimPoint", "Table/SeatD/TurnIndicator/AnimPoint",
        "Table/SeatA/TrickBox", "Table/SeatD/TrickBox", "Table/PlayerC", "Table/PlayerD",
        "Table/playerAContainer", "Table/playerBContainer", "Table/playerATwoLineA",
        "Table/playerATwoLineB", "Table/bannerCover", "Table/cardHolder", "Table/midCardLocation",
        "Table/midCardLocation/playerALocation", "Templates/cards", "Managers"}) {
    EXPECT_NE(table.world.Find(path), nullptr) << path;
  }
  EXPECT_EQ(table.driver().cards.get(), table.world.Find("Templates/cards"));
  EXPECT_EQ(table.logic().playerBoxList.size(), 4u);
  EXPECT_EQ(table.logic().playerBoxList[2].get(), table.world.Find("Table/SeatC/TrickBox"));
  EXPECT_FALSE(table.world.IsActive("Templates/cards"));
}

TEST(GameScene, ThrowLocationsSitAroundTheCentreBySeat) {
  GameTable table;
  table.Load(0);
  const auto at = [&](const char* name) {
    return table.world.Find(std::string("Table/midCardLocation/") + name)->position();
  };
  EXPECT_LT(at("playerALocation").y, 0);
  EXPECT_GT(at("playerBLocation").x, 0);
  EXPECT_GT(at("playerCLocation").y, 0);
  EXPECT_LT(at("playerDLocation").x, 0);
}

TEST(GameScene, DrawsTheFeltFirstAndEachPopupOverTheTable) {
  GameTable table;
  table.Load(0);
  GameObject* felt = table.world.Find("Table/gameBg");
  ASSERT_NE(felt, nullptr);
  EXPECT_EQ(felt->SiblingIndex(), 0);
  const auto index = [&](const char* name) {
    GameObject* object = table.world.Find(std::string("Table/") + name);
    return object != nullptr ? object->SiblingIndex() : -1;
  };
  // What a dimming layer must cover: the hands, the panels and the table's controls.
  int highestCovered = -1;
  for (const char* name : {"playerAContainer", "PlayerC", "SeatA", "SeatD", "Scoreboard",
                           "NewGameButton", "StatisticsButton", "PlayerSmileButton"}) {
    ASSERT_GE(index(name), 0) << name;
    highestCovered = std::max(highestCovered, index(name));
  }
  for (const char* name : {"statsBlack", "endTurnBlack", "levelBlack"})
    EXPECT_GT(index(name), highestCovered) << name;
  // Each popup over its own layer, and the level-up over the round end that opens it.
  EXPECT_GT(index("statsPopup"), index("statsBlack"));
  EXPECT_GT(index("endTurnPopup"), index("endTurnBlack"));
  EXPECT_GT(index("levelBlack"), index("endTurnPopup"));
  EXPECT_GT(index("levelPopup"), index("levelBlack"));
}

TEST(GameScene, StartsUpInTheTablesOrder) {
  GameTable table;
  table.Load(3);
  // The first-run preferences were written before the match driver read them.
  EXPECT_EQ(table.world.store().GetString("Game Type"), "team");
  EXPECT_EQ(GeneralGameSettings::gameMode(), "team");

  // Badges load their list when created, and the day's goals were drawn at the start.
  ASSERT_NE(InstanceOf<BadgeManager>(), nullptr);
  EXPECT_EQ(table.world.store().GetString("Goal List").size(), 11u);
  // The services started after the table's own steps, and the driver asked for an
  // interstitial once it was up.
  EXPECT_EQ(table.world.fakes().notifications->Live().size(), 2u);
  const std::vector<std::string> expected = {"Initialise", "DeliverEventsOnMainThread",
                                             "LoadInterstitial"};
  EXPECT_EQ(table.world.fakes().advertising->calls, expected);
  // The first match is dealt in the stored direction.
  table.world.RunFor(1);
  EXPECT_EQ(TurnManager::turnPath(), "clock");
}

TEST(GameScene, AReloadDealsAFreshMatchAndTheHandsComeBackFull) {
  GameTable table;
  table.Load(3);
  table.world.RunFor(2);
  table.world.Load(kGameSceneName);
  table.world.RunFor(2);
  EXPECT_EQ(table.CardsOnTable(), 52);
  for (int seat = 0; seat < 4; ++seat) {
    for (const Ref<GameObject>& card : *DeckManager::CardsOf(seat))
      EXPECT_TRUE(card);
  }
  EXPECT_EQ(table.Events("match").size(), 2u);
}

}  // namespace
