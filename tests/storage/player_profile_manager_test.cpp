/*
 * Checks the profile snapshot: name, avatar and rank of the player and the opponent, reached
 * through static accessors and kept apart from the stored preferences. SetPlayerDetails fills the
 * player's part from the preferences and the current level, while two other setters put a given
 * value on a widget. The tests create a TestWorld first, since a new one must start with an empty
 * snapshot.
 */
#include "storage/player_profile_manager.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/widgets.h"
#include "storage/level_values.h"
#include "storage/player_prefs_manager.h"
#include "tests/support/test_world.h"

namespace {

TestWorld::Options NoGameScenes() {
  TestWorld::Options options;
  options.registerGameScenes = false;
  return options;
}

}  // namespace

TEST(PlayerProfileManager, SnapshotStartsEmptyInEveryRun) {
  {
    TestWorld world(NoGameScenes());
    PlayerProfileManager::playerName() = "Robin";
    LevelValues::Current().currentLevel = 3;
  }
  // The first world ended with its block. The name and level set there are reached through
  // statics, so without a reset they would show up in this world.
  TestWorld world(NoGameScenes());
  EXPECT_EQ(PlayerProfileManager::playerName(), "");
  EXPECT_EQ(PlayerProfileManager::playerAvatar(), "");
  EXPECT_EQ(PlayerProfileManager::playerRank(), "");
  EXPECT_EQ(LevelValues::Current().currentLevel, 0);
  EXPECT_EQ(LevelValues::Current().previousLevel, 0);
}

TEST(PlayerProfileManager, SetPlayerDetailsCopiesNameAvatarAndRank) {
  TestWorld world(NoGameScenes());
  PlayerPrefsManager::SetPlayerName("Robin");
  PlayerPrefsManager::SetPlayerAvatar("12");
  LevelValues::Current().currentLevel = 1;
  LevelValues::Current().previousLevel = 7;  // the rank is the current level, not this
  PlayerProfileManager::SetPlayerDetails();
  EXPECT_EQ(PlayerProfileManager::playerName(), "Robin");
  EXPECT_EQ(PlayerProfileManager::playerAvatar(), "12");
  EXPECT_EQ(PlayerProfileManager::playerRank(), "1");
  EXPECT_EQ(PlayerProfileManager::opponentName(), "");
  EXPECT_EQ(PlayerProfileManager::opponentAvatar(), "");
  EXPECT_EQ(PlayerProfileManager::opponentRank(), "");
}

TEST(PlayerProfileManager, ShowsAvatarAndNameOnTheGivenWidgets) {
  TestWorld world(NoGameScenes());
  Image image;
  Text label;
  PlayerProfileManager::SetPlayerAvatar("7", &image);
  PlayerProfileManager::SetPlayerName("Robin", &label);
  EXPECT_EQ(image.sprite, "Images/Avatars/7");
  EXPECT_EQ(label.text, "Robin");
  EXPECT_TRUE(Log::Lines().empty());
}

TEST(PlayerProfileManager, MissingWidgetsAreLoggedNotDereferenced) {
  TestWorld world(NoGameScenes());
  // Each of the two calls gets a null widget and must log one line, hence the count of 2.
  PlayerProfileManager::SetPlayerAvatar("7", nullptr);
  PlayerProfileManager::SetPlayerName("Robin", nullptr);
  EXPECT_EQ(Log::Count("PlayerProfileManager"), 2);
}
