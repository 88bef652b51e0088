/*
 * Taps rows of the settings panel on a loaded table and looks for the effect in three places: the
 * live match state, the recorded history events, and the colours and sprites of what is drawn. A
 * test loads the table, opens the panel and only then taps, since the taps act on the open panel.
 * Managers are fetched through InstanceOf, so the checks read the same objects the running table
 * uses. A value stored by the test itself goes in before the load.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "match/deck_manager.h"
#include "match/general_game_settings.h"
#include "match/turn_manager.h"
#include "presentation/sound_manager.h"
#include "presentation/theme_manager.h"
#include "presentation/vibration_manager.h"
#include "scenes/table_settings.h"
#include "storage/player_prefs_manager.h"
#include "tests/match/settings_fixture.h"

// Every settings row reaches the running table without a restart: at once, at the next
// deal, or when a card picture is next chosen, as each setting is read.

namespace {

// Adds up both fake vibration outlets, so a check holds whichever of the two a vibration goes
// through.
int Vibrations(SettingsTable& table) {
  return table.world.fakes().vibrator->CallCount("Vibrate") +
         static_cast<int>(table.world.fakes().platformVibrator->vibrations.size());
}

}  // namespace

TEST(SettingsReachTheTable, SoundAndVibrationAtOnce) {
  SettingsTable table;
  table.Load(3);
  table.Open();
  table.TapRow("soundButton");
  table.TapRow("gameVibration");
  // The counts are taken after the taps, so anything heard while loading or tapping is already in
  // them. Only the two direct calls below could raise them.
  const std::size_t plays = table.world.fakes().sound->plays.size();
  const int vibrations = Vibrations(table);
  InstanceOf<SoundManager>()->PopSound();
  InstanceOf<VibrationManager>()->VibrateLight();
  EXPECT_EQ(table.world.fakes().sound->plays.size(), plays);
  EXPECT_EQ(Vibrations(table), vibrations);
  // Turning both back on must itself stay silent: the exact +1 below is measured from the same
  // counts and leaves room for one pop and one light vibration.
  table.TapRow("soundButton");
  table.TapRow("gameVibration");
  InstanceOf<SoundManager>()->PopSound();
  InstanceOf<VibrationManager>()->VibrateLight();
  EXPECT_EQ(table.world.fakes().sound->plays.size(), plays + 1);
  EXPECT_EQ(Vibrations(table), vibrations + 1);
}

TEST(SettingsReachTheTable, LengthAtOnceWithAConfigLineAndMercyWhenItIsUsed) {
  SettingsTable table;
  table.Load(3);
  ASSERT_EQ(GeneralGameSettings::gameMode(), "team");
  table.Open();
  // One tap takes the length from 0 to 1, which lifts the target from 250 to 500 and the nil value
  // from 50 to 100.
  table.TapRow("gameLenght");
  EXPECT_EQ(GeneralGameSettings::TargetScore(), 500);
  EXPECT_EQ(GeneralGameSettings::NilValue(), 100);
  table.TapRow("mercyRule");
  table.world.Tap("SettingsPopup/settingPopup/cancel");  // Reset: length 0 and mercy 1 again
  const auto configs = table.Events("config");
  // Three actions give four lines: one for each tap, then two from the reset, which puts mercy
  // back first and the length second. The count is asserted because the lines are indexed next.
  ASSERT_EQ(configs.size(), 4u);
  EXPECT_NE(configs[0].find(R"("match":1,"length":1,"target":500,"nil":100)"), std::string::npos)
      << configs[0];
  EXPECT_NE(configs[1].find(R"("match":1,"mercy":0)"), std::string::npos) << configs[1];
  EXPECT_NE(configs[2].find(R"("mercy":1)"), std::string::npos) << configs[2];
  EXPECT_NE(configs[3].find(R"("length":0,"target":250,"nil":50)"), std::string::npos)
      << configs[3];
  EXPECT_EQ(GeneralGameSettings::TargetScore(), 250);
}

TEST(SettingsReachTheTable, TypeFlowBackgroundStyleColourAndLayoutAtTheNextDeal) {
  SettingsTable table;
  table.Load(3);
  table.Open();
  table.TapRow("gameType");         // solo
  table.TapRow("gameFlow");         // anticlock
  table.TapRow("backgroundColor");  // Blue
  table.TapRow("cardStyle");        // Classic
  table.TapRow("cardColor");        // Red
  table.TapRow("deckLine");         // two lines
  table.TapRow("cardOrder");        // high first
  // The match in play keeps its type and direction.
  EXPECT_EQ(GeneralGameSettings::gameMode(), "team");
  EXPECT_EQ(TurnManager::turnPath(), "clock");
  EXPECT_EQ(table.world.ColorOf("Table/gameBg"), kTableGreen);
  table.Close();

  InstanceOf<DeckManager>()->StartRelaxGame();
  table.world.RunFor(3);
  EXPECT_EQ(GeneralGameSettings::gameMode(), "solo");
  EXPECT_EQ(TurnManager::turnPath(), "anticlock");
  EXPECT_EQ(table.world.ColorOf("Table/gameBg"), kTableBlue);
  ASSERT_FALSE(DeckManager::playerACards().empty());
  // Cards on one line share a rounded height and collapse into one entry, so the size of the set
  // tells how many lines the hand takes.
  std::set<float> rows;
  for (const auto& card : DeckManager::playerACards()) {
    ASSERT_TRUE(card);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(card->GetComponent<Image>()->sprite.rfind("Images/Cards/Classic/", 0), 0u)
        << card->GetComponent<Image>()->sprite;
    rows.insert(std::round(card->localPosition().y));
  }
  EXPECT_GE(rows.size(), 2u);  // two lines
  ASSERT_FALSE(DeckManager::playerBCards().empty());
  // The user's cards show their faces, so the card colour is checked on a back in seat B's hand.
  EXPECT_EQ(DeckManager::playerBCards()[0]->GetComponent<Image>()->sprite,
            "Images/Cards/BackofCards/RedBack");
  const auto matches = table.Events("match");
  // The first match was dealt by the load and the second by StartRelaxGame, so index 1 describes
  // the new deal.
  ASSERT_EQ(matches.size(), 2u);
  EXPECT_NE(matches[1].find(R"("mode":"solo")"), std::string::npos);
  EXPECT_NE(matches[1].find(R"("flow":"anticlock")"), std::string::npos);
}

TEST(SettingsReachTheTable, FourColourDeckRowShowsAndStepsTheStoredChoice) {
  SettingsTable table;
  table.world.store().SetString("Four Colour Deck", "yes");  // garbled: reads as off
  table.Load(3);
  table.Open();
  EXPECT_EQ(table.RowText(kFourColourRow), "Off");
  table.TapRow(kFourColourRow);
  EXPECT_EQ(table.RowText(kFourColourRow), "On");
  // The fallback is the opposite of the expected number here and in the last check, so a missing
  // key cannot pass for a stored one.
  EXPECT_EQ(table.world.store().GetInt("Four Colour Deck", 0), 1);
  EXPECT_TRUE(PlayerPrefsManager::IsFourColourDeck());
  table.TapRow(kFourColourRow);
  EXPECT_EQ(table.RowText(kFourColourRow), "Off");
  EXPECT_EQ(table.world.store().GetInt("Four Colour Deck", 1), 0);
}
