// The pace of play: the stored choice, and a seeded round played at Normal and at Fast.
#include "presentation/game_speed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "storage/player_prefs_manager.h"
#include "tests/match/quick_player.h"

namespace {

TEST(GameSpeed, StoredTextsOtherThanTheThreeReadAsNormal) {
  struct Case {
    const char* stored;
    const char* read;
    GameSpeed speed;
  };
  const Case cases[] = {
      {"normal", "normal", GameSpeed::kNormal},    {"fast", "fast", GameSpeed::kFast},
      {"instant", "instant", GameSpeed::kInstant}, {"", "normal", GameSpeed::kNormal},
      {"FAST", "normal", GameSpeed::kNormal},      {"fast ", "normal", GameSpeed::kNormal},
      {"2", "normal", GameSpeed::kNormal},
  };
  TestWorld world;
  EXPECT_EQ(PlayerPrefsManager::GetGameSpeed(), "normal") << "absent";
  for (const Case& c : cases) {
    world.store().SetString("Game Speed", c.stored);
    EXPECT_EQ(PlayerPrefsManager::GetGameSpeed(), c.read) << c.stored;
    EXPECT_EQ(StoredGameSpeed(), c.speed) << c.stored;
  }
}

// A hand-edited value goes into the log valid and on one line.
TEST(GameSpeed, StoredTextThatIsNoSpeedIsLoggedValidAndWhole) {
  TestWorld world;
  world.store().SetString("Game Speed", std::string("fa\0st\n\xff", 7));
  Log::Clear();
  EXPECT_EQ(PlayerPrefsManager::GetGameSpeed(), "normal");
  ASSERT_EQ(Log::Lines().size(), 1u);
  const std::string& line = Log::Lines()[0];
  EXPECT_NE(line.find("\"fa\\x00st\\x0a\xef\xbf\xbd\""), std::string::npos) << line;
  EXPECT_EQ(line.find('\0'), std::string::npos);
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST(GameSpeed, AutoPlaySettingsAreOffUnlessStoredAsOne) {
  TestWorld world;
  EXPECT_EQ(PlayerPrefsManager::GetAutoLastCard(), 0);
  EXPECT_EQ(PlayerPrefsManager::GetAutoOnlyCard(), 0);
  for (int stored : {1, 0, 2, -1, 1 << 30}) {
    world.store().SetInt("Auto Last Card", stored);
    world.store().SetInt("Auto Only Card", stored);
    const int expected = stored == 1 ? 1 : 0;
    EXPECT_EQ(PlayerPrefsManager::GetAutoLastCard(), expected) << stored;
    EXPECT_EQ(PlayerPrefsManager::GetAutoOnlyCard(), expected) << stored;
  }
}

TEST(GameSpeed, PacesAndBotWaits) {
  EXPECT_EQ(PaceOf(GameSpeed::kNormal), 1);
  EXPECT_EQ(PaceOf(GameSpeed::kFast), 0.5);
  EXPECT_EQ(PaceOf(GameSpeed::kInstant), 0.25);
  EXPECT_EQ(BotWaitSeconds(GameSpeed::kFast, 1.2), 1.2);
  // At Instant the engine's quarter pace applies on top: 0.4 written is 0.1 lived.
  EXPECT_DOUBLE_EQ(BotWaitSeconds(GameSpeed::kInstant, 1.2) * PaceOf(GameSpeed::kInstant),
                   kInstantBotSeconds);
}

// A history line with the value of its `t` left out.
std::string WithoutClock(const std::string& line) {
  const std::string key = "\"t\":";
  const std::size_t at = line.find(key);
  if (at == std::string::npos)
    return line;
  const std::size_t end = line.find_first_of(",}", at);
  return line.substr(0, at + key.size()) + "_" + line.substr(end);
}

struct PlayedRound {
  std::vector<std::string> history;  // with every `t` blanked
  double seconds = 0;                // from the deal to the round's end
};

PlayedRound PlayOneRound(const char* speed) {
  QuickTable table;
  table.world.store().SetString("Game Speed", speed);
  table.Load();
  PlayedRound played;
  const double start = table.world.Seconds();
  EXPECT_TRUE(table.PlayUntil([&] { return !table.Events("round").empty(); }, 600)) << speed;
  played.seconds = table.world.Seconds() - start;
  for (const std::string& line : table.history)
    played.history.push_back(WithoutClock(line));
  return played;
}

TEST(GameSpeed, FastHalvesASeededRoundAndPlaysTheSameHands) {
  const PlayedRound normal = PlayOneRound("normal");
  const PlayedRound fast = PlayOneRound("fast");
  ASSERT_GT(normal.seconds, 10);
  // Every wait ends on a whole frame, so each of the round's few hundred steps may run up to
  // a frame over its halved length.
  EXPECT_NEAR(fast.seconds, normal.seconds / 2, normal.seconds * 0.05)
      << "normal " << normal.seconds << " s, fast " << fast.seconds << " s";
  EXPECT_EQ(fast.history, normal.history);
}

TEST(GameSpeed, InstantPlaysTheSameHandsFasterStill) {
  const PlayedRound fast = PlayOneRound("fast");
  const PlayedRound instant = PlayOneRound("instant");
  EXPECT_LT(instant.seconds, fast.seconds * 0.6);
  EXPECT_EQ(instant.history, fast.history);
}

}  // namespace
