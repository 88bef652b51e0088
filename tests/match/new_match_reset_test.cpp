#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/widgets.h"
#include "match/general_game_settings.h"
#include "match/new_game_popup.h"
#include "presentation/scale_pulse.h"
#include "tests/match/table_fixture.h"

// What a new match leaves of the one before it: nothing a player could take for the new
// match's state, and no mark left half-way through an animation.
namespace {

constexpr const char* kPopup = "newGamePopup";

}  // namespace

TEST(NewMatchReset, ANewMatchHidesTheLastRoundsSuccessMarks) {
  GameTable table;
  table.Load(3);
  table.world.RunFor(2);
  // The last round of the old match: two seats made their bids.
  table.world.Find("Table/SeatA/SuccessMark")->SetActive(true);
  table.world.Find("Table/SeatC/SuccessMark")->SetActive(true);
  table.driver().StartRelaxGame();
  table.world.RunFor(0.3);
  for (const char* seat : {"SeatA", "SeatB", "SeatC", "SeatD"})
    EXPECT_FALSE(table.world.IsActive(std::string("Table/") + seat + "/SuccessMark")) << seat;
}

TEST(NewMatchReset, MarksCutMidPulseReturnToRest) {
  GameTable table;
  table.Load(3);
  table.world.RunFor(2);
  Engine& engine = table.world.engine();
  GameObject* indicator = table.world.Find("Table/SeatB/PointIndicator");
  GameObject* box = table.world.Find("Table/SeatC/TrickBox");
  GameObject* teamBox = table.world.Find("Table/Scoreboard/TeamBoard/TeamA");
  ASSERT_NE(indicator, nullptr);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(teamBox, nullptr);
  const Vec3 boxAt = box->localPosition();
  {
    // The old match's animations, as a trick's count plays them.
    InScope inMatch(engine.MatchScope());
    ScalePulse(*indicator, 1.2f, 0.15, 0.15);
    Tween::Scale(box, 1.3f, 0.2);
    Tween::Move(box, Vec3{boxAt.x + 40, boxAt.y, 0}, 0.2);
    ScalePulse(*teamBox, 1.2f, 0.15, 0.1);
  }
  indicator->GetComponent<Text>()->color = Color::Rgb255(44, 255, 104);
  table.world.RunFor(0.1);
  ASSERT_GT(indicator->localScale().x, 1.05f);
  ASSERT_GT(box->localScale().x, 1.05f);

  table.driver().StartRelaxGame();
  table.world.RunFrames(1);
  EXPECT_FLOAT_EQ(indicator->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(box->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(box->localPosition().x, boxAt.x);
  EXPECT_FLOAT_EQ(teamBox->localScale().x, 1.0f);
  EXPECT_EQ(indicator->GetComponent<Text>()->color, Color::White());
  // And they stay there: nothing of the old match moves them again.
  table.world.RunFor(0.5);
  EXPECT_FLOAT_EQ(indicator->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(box->localScale().x, 1.0f);
}

// A second tap on a start control while the popup closes deals no second match: it would
// abandon the first new match too (one "L" more, one match more counted).
TEST(NewMatchReset, AStartControlTakesOneTapPerOpening) {
  for (const char* second : {"RelaxButton", "CompetitiveButton"}) {
    SCOPED_TRACE(second);
    GameTable table;
    table.Load(3);
    table.world.RunFor(2);
    MemoryStore& store = table.world.store();
    store.SetInt("Win Streak", 3);
    const int counted = store.GetInt("Game Count");
    NewGamePopup& popup = *InstanceOf<NewGamePopup>();
    popup.NewGamePopupToggleIE(NewGamePopup::kWithoutClose);
    table.world.RunFor(0.7);

    ASSERT_TRUE(table.world.Tap(std::string(kPopup) + "/RelaxButton"));
    EXPECT_FALSE(table.world.IsInteractable(std::string(kPopup) + "/RelaxButton"));
    EXPECT_FALSE(table.world.IsInteractable(std::string(kPopup) + "/CompetitiveButton"));
    // Taps through the popup's close, while it still stands over the table.
    for (int tap = 0; tap < 3; ++tap) {
      table.world.RunFor(0.1);
      table.world.Tap(std::string(kPopup) + "/" + second);
    }
    table.world.RunFor(2);
    // The match in play, undecided, is abandoned once: one loss, one match counted.
    EXPECT_EQ(store.GetInt("Game Count"), counted + 1);
    EXPECT_EQ(store.GetString("Last Matches"), "L");
    EXPECT_EQ(store.GetInt("Win Streak"), 0);
    EXPECT_EQ(table.Events("match").size(), 2u);
    EXPECT_EQ(GeneralGameSettings::gameDiff(), "relax");

    // The next opening takes a tap again.
    popup.NewGamePopupToggleIE(NewGamePopup::kWithoutClose);
    table.world.RunFor(0.7);
    EXPECT_TRUE(table.world.IsInteractable(std::string(kPopup) + "/CompetitiveButton"));
    ASSERT_TRUE(table.world.Tap(std::string(kPopup) + "/CompetitiveButton"));
    table.world.RunFor(2);
    EXPECT_EQ(store.GetInt("Game Count"), counted + 2);
    EXPECT_EQ(GeneralGameSettings::gameDiff(), "competative");
  }
}
