#include "storage/player_prefs_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/log.h"
#include "storage/level_values.h"
#include "storage/player_profile_manager.h"
#include "tests/storage/recording_store.h"
#include "tests/support/test_world.h"

namespace {

using P = PlayerPrefsManager;

// Each named integer operation with the key text it must use, typed from the format.
struct IntAccess {
  const char* key;
  void (*set)(std::int32_t);
  std::int32_t (*get)();
};

struct TextAccess {
  const char* key;
  void (*set)(const std::string&);
  std::string (*get)();
};

// Built on the first call and shared afterwards; a row's index also decides its test value through
// DistinctValue. App Session and VibrationOn have no row: the first is not set to a value but
// raised by one, and the second reads as on when absent.
const std::vector<IntAccess>& IntKeys() {
  static const std::vector<IntAccess> keys = {
      {"Master Volume", &P::SetGameVolume, &P::GetGameVolume},
      {"Game Lenght", &P::SetGameLenght, &P::GetGameLenght},
      {"Deck Line", &P::SetDeckLine, &P::GetDeckLine},
      {"Card Order", &P::SetCardOrder, &P::GetCardOrder},
      {"Mercy Rule", &P::SetMercyRule, &P::GetMercyRule},
      {"Support Us", &P::SetSupport, &P::GetSupport},
      {"Win Count", &P::SetWinCount, &P::GetWinCount},
      {"Win Bid", &P::SetWinRoundCount, &P::GetWinRoundCount},
      {"Previous Level", &P::SetPreviousLevel, &P::GetPreviousLevel},
      {"Game Count", &P::SetGameCount, &P::GetGameCount},
      {"Bid Count", &P::SetBidCount, &P::GetBidCount},
      {"Nil Count", &P::SetNilCount, &P::GetNilCount},
      {"Goal Count", &P::SetGoalCount, &P::GetGoalCount},
      {"Star Count", &P::SetStarCount, &P::GetStarCount},
      {"Bid Win Count", &P::SetBidWinCount, &P::GetBidWinCount},
      {"Player Score", &P::SetScore, &P::GetScore},
      {"Win Streak", &P::SetWinStreakCount, &P::GetWinStreakCount},
      {"Win Streak Pre", &P::SetPreWinStreak, &P::GetPreWinStreak},
      {"Goal Day", &P::SetGoalDay, &P::GetGoalDay},
      {"Daily BidWin", &P::SetDailyBidWin, &P::GetDailyBidWin},
      {"Daily Win", &P::SetDailyWin, &P::GetDailyWin},
      {"Daily Nil", &P::SetDailyNil, &P::GetDailyNil},
      {"Daily Complete", &P::SetDailyComplete, &P::GetDailyComplete},
  };
  return keys;
}

const std::vector<TextAccess>& TextKeys() {
  static const std::vector<TextAccess> keys = {
      {"Game Type", &P::SetGameType, &P::GetGameType},
      {"Game Flow", &P::SetGameFlow, &P::GetGameFlow},
      {"Game Bg", &P::SetGameBg, &P::GetGameBg},
      {"Card Style", &P::SetCardStyle, &P::GetCardStyle},
      {"Card Color", &P::SetCardColor, &P::GetCardColor},
      {"Player Name", &P::SetPlayerName, &P::GetPlayerName},
      {"Player Avatar", &P::SetPlayerAvatar, &P::GetPlayerAvatar},
      {"Last Game", &P::SetLastGame, &P::GetLastGame},
      {"Last Matches", &P::SetLastMatches, &P::GetLastMatches},
      {"Badge List", &P::SetBadgeList, &P::GetBadgeList},
      {"Goal List", &P::SetGoalList, &P::GetGoalList},
  };
  return keys;
}

// A value for the i-th integer key that every getter reads back unchanged ("Game Lenght"
// only holds 0 or 1) and that no other key is given.
std::int32_t DistinctValue(const IntAccess& access, std::size_t i) {
  // Row 0 gets 2, row 2 gets 4, and so on up to 24 for row 22; Game Lenght in row 1 gets 1.
  // Starting at 2 keeps the others clear of that 1 and of the 0 that an absent key reads as. The
  // values must also stay within the range of Previous Level, which gets 10.
  return std::string(access.key) == "Game Lenght" ? 1 : static_cast<std::int32_t>(i) + 2;
}

// Passed as the default when a test reads the store directly. No test stores this number, so an
// absent key can't be mistaken for a stored 0.
constexpr std::int32_t kMissing = -12345;

// A test world without the game's own scenes, optionally with scripted random draws.
TestWorld::Options PrefsWorld(std::vector<int> draws = {}) {
  TestWorld::Options options;
  options.draws = std::move(draws);
  options.registerGameScenes = false;
  return options;
}

class PlayerPrefsManagerTest : public ::testing::Test {
 protected:
  // GoogleTest creates a new fixture object for each test, so a test starts with an empty store
  // and leaves nothing in it for the next one.
  TestWorld world{PrefsWorld()};
  MemoryStore& store() { return world.store(); }
};

// The table scene's part that matters here: the profile snapshot and the prefs component.
void BuildPrefsScene(Scene& scene) {
  GameObject* managers = GameObject::Create("Managers", scene.Root());
  managers->AddComponent<PlayerProfileManager>();
  managers->AddComponent<PlayerPrefsManager>();
}

}  // namespace

TEST_F(PlayerPrefsManagerTest, FreshInstallReadsTheAbsentValues) {
  for (const IntAccess& access : IntKeys()) {
    SCOPED_TRACE(access.key);
    EXPECT_EQ(access.get(), 0);
  }
  for (const TextAccess& access : TextKeys()) {
    SCOPED_TRACE(access.key);
    EXPECT_EQ(access.get(), "");
  }
  EXPECT_EQ(P::GetAppSession(), 0);
  EXPECT_TRUE(P::IsVibrationOn());
  EXPECT_EQ(store().Size(), 0u);
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PlayerPrefsManagerTest, EverySetterWritesItsOwnKeyAndFlushes) {
  const auto& ints = IntKeys();
  const auto& texts = TextKeys();
  for (std::size_t i = 0; i < ints.size(); ++i) {
    SCOPED_TRACE(ints[i].key);
    // Taken inside the loop, so the count must rise by exactly one per setter: a missing flush and
    // a doubled one both fail.
    const int flushes = store().FlushCount();
    ints[i].set(DistinctValue(ints[i], i));
    EXPECT_EQ(store().UnflushedSets(), 0);
    EXPECT_EQ(store().FlushCount(), flushes + 1);
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i].key);
    // The longest text, "value 10", has 8 characters, well inside the 16 above which names are cut
    // and words refused, so it reads back unchanged.
    texts[i].set("value " + std::to_string(i));
    EXPECT_EQ(store().UnflushedSets(), 0);
  }
  P::SetAppSession();
  EXPECT_EQ(store().UnflushedSets(), 0);
  P::SetVibrationOn(0);
  EXPECT_EQ(store().UnflushedSets(), 0);

  // Read back only after every key was written, so a setter writing a neighbour's key shows.
  for (std::size_t i = 0; i < ints.size(); ++i) {
    SCOPED_TRACE(ints[i].key);
    EXPECT_EQ(store().GetInt(ints[i].key, kMissing), DistinctValue(ints[i], i));
    EXPECT_EQ(ints[i].get(), DistinctValue(ints[i], i));
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i].key);
    EXPECT_EQ(store().GetString(texts[i].key, "missing"), "value " + std::to_string(i));
    EXPECT_EQ(texts[i].get(), "value " + std::to_string(i));
  }
  EXPECT_EQ(store().GetInt("App Session", kMissing), 1);
  EXPECT_EQ(store().GetInt("VibrationOn", kMissing), 0);
  // 23 integer keys, 11 text keys, App Session and VibrationOn make 36. A setter that also wrote a
  // stray key would push the size past that.
  EXPECT_EQ(store().Size(), ints.size() + texts.size() + 2);
}

TEST_F(PlayerPrefsManagerTest, SetAppSessionAddsOne) {
  P::SetAppSession();
  P::SetAppSession();
  EXPECT_EQ(P::GetAppSession(), 2);
  // The count saturates: at 2147483647 another session leaves it as it is and logs a line naming
  // the key, instead of wrapping to a negative count.
  store().SetInt("App Session", std::numeric_limits<std::int32_t>::max());
  P::SetAppSession();  // must not overflow
  EXPECT_EQ(P::GetAppSession(), std::numeric_limits<std::int32_t>::max());
  EXPECT_TRUE(Log::Contains("App Session"));
}

TEST_F(PlayerPrefsManagerTest, VibrationIsOnExactlyWhenStoredAsOne) {
  struct Case {
    std::int32_t stored;
    bool on;
  };
  // The read compares with 1 rather than testing for nonzero, so 2 and -1 count as off, although
  // an absent key reads as on.
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.stored);
    P::SetVibrationOn(c.stored);
    EXPECT_EQ(P::IsVibrationOn(), c.on);
  }
}

// Absent, a stray number or a text all read as the usual two-colour deck.
TEST_F(PlayerPrefsManagerTest, FourColourDeckIsOnExactlyWhenStoredAsOne) {
  EXPECT_FALSE(P::IsFourColourDeck());
  struct Case {
    std::int32_t stored;
    bool on;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false},
                        Case{std::numeric_limits<std::int32_t>::max(), false}}) {
    SCOPED_TRACE(c.stored);
    store().SetInt("Four Colour Deck", c.stored);
    EXPECT_EQ(P::IsFourColourDeck(), c.on);
  }
  // The text is not converted to a number, so it counts as absent, and absent means off here. The
  // setter then has to replace the text with an integer under the same key.
  store().SetString("Four Colour Deck", "1");
  EXPECT_FALSE(P::IsFourColourDeck());
  P::SetFourColourDeck(true);
  EXPECT_EQ(store().GetInt("Four Colour Deck"), 1);
}

TEST_F(PlayerPrefsManagerTest, ValuesOfTheWrongTypeReadAsAbsent) {
  // This text and the next would be valid numbers if parsed; the expected 0 shows that the getters
  // go by the stored type.
  store().SetString("Game Count", "12");
  store().SetString("Mercy Rule", "1");
  store().SetInt("Player Name", 5);
  store().SetInt("Badge List", 3);
  EXPECT_EQ(P::GetGameCount(), 0);
  EXPECT_EQ(P::GetMercyRule(), 0);
  EXPECT_EQ(P::GetPlayerName(), "");
  EXPECT_EQ(P::GetBadgeList(), "");
  // The vibration read names 1 as its default, so a text there still means on.
  store().SetString("VibrationOn", "0");
  EXPECT_TRUE(P::IsVibrationOn());
}

TEST_F(PlayerPrefsManagerTest, GameLenghtOutsideTheTablesReadsAsTheShortMatch) {
  struct Case {
    std::int32_t stored;
    std::int32_t read;
    bool logged;
  };
  for (const Case& c : {Case{0, 0, false}, Case{1, 1, false}, Case{2, 0, true}, Case{-1, 0, true},
                        Case{std::numeric_limits<std::int32_t>::min(), 0, true}}) {
    SCOPED_TRACE(c.stored);
    // Cleared per case: the line logged for 2 would otherwise satisfy the check for -1 and for the
    // minimum too.
    Log::Clear();
    store().SetInt("Game Lenght", c.stored);
    EXPECT_EQ(P::GetGameLenght(), c.read);
    EXPECT_EQ(Log::Contains("Game Lenght"), c.logged);
  }
}

TEST_F(PlayerPrefsManagerTest, PreviousLevelOutsideItsRangeReadsAsAFreshPlayer) {
  struct Case {
    std::int32_t stored;
    std::int32_t read;
    bool logged;
  };
  // The ceiling itself is still a valid level. One above it reads as 0, not as the ceiling, so a
  // damaged value doesn't turn into a top level.
  for (const Case& c :
       {Case{0, 0, false}, Case{12, 12, false}, Case{kLevelCeiling, kLevelCeiling, false},
        Case{kLevelCeiling + 1, 0, true}, Case{-3, 0, true}}) {
    SCOPED_TRACE(c.stored);
    Log::Clear();
    store().SetInt("Previous Level", c.stored);
    EXPECT_EQ(P::GetPreviousLevel(), c.read);
    EXPECT_EQ(Log::Contains("Previous Level"), c.logged);
  }
}

TEST_F(PlayerPrefsManagerTest, FirstStartWritesTheFirstRunValues) {
  P::StartUp();
  // The store was empty, so this start counts as the first: 6 integers and 7 texts are written, 13
  // keys in total. App Session is among them because the same call also counts the session.
  const std::vector<std::pair<const char*, std::int32_t>> ints = {
      {"App Session", 1},   {"Deck Line", 0},  {"Card Order", 0},
      {"Master Volume", 1}, {"Mercy Rule", 1}, {"Game Lenght", 0}};
  for (const auto& [key, value] : ints) {
    SCOPED_TRACE(key);
    EXPECT_EQ(store().GetInt(key, kMissing), value);
  }
  const std::vector<std::pair<const char*, const char*>> texts = {
      {"Player Name", "You"}, {"Player Avatar", "1"}, {"Card Style", "New"}, {"Game Bg", "Green"},
      {"Card Color", "Blue"}, {"Game Flow", "clock"}, {"Game Type", "team"}};
  for (const auto& [key, value] : texts) {
    SCOPED_TRACE(key);
    EXPECT_EQ(store().GetString(key, "missing"), value);
  }
  // Nothing else: vibration, counters and lists stay unwritten.
  EXPECT_EQ(store().Size(), ints.size() + texts.size());
  EXPECT_FALSE(store().HasKey("VibrationOn"));
  EXPECT_TRUE(P::IsVibrationOn());
  EXPECT_EQ(store().UnflushedSets(), 0);
  EXPECT_EQ(world.engine().targetFrameRate(), 60);
}

TEST_F(PlayerPrefsManagerTest, LaterStartsKeepTheUsersChoicesAndCountTheSession) {
  // This call writes the defaults and takes App Session to 1. The second call finds that count,
  // leaves the four changed values alone and adds one session.
  P::StartUp();
  P::SetGameType("solo");
  P::SetMercyRule(0);
  P::SetPlayerName("Robin");
  P::SetGameLenght(1);
  P::StartUp();
  EXPECT_EQ(P::GetAppSession(), 2);
  EXPECT_EQ(P::GetGameType(), "solo");
  EXPECT_EQ(P::GetMercyRule(), 0);
  EXPECT_EQ(P::GetPlayerName(), "Robin");
  EXPECT_EQ(P::GetGameLenght(), 1);
}

TEST_F(PlayerPrefsManagerTest, StartUpRefreshesTheProfileSnapshot) {
  P::SetPlayerName("Robin");
  P::SetAppSession();  // not a first run, so the name is not overwritten
  P::SetPlayerAvatar("17");
  LevelValues::Current().currentLevel = 4;
  P::StartUp();
  EXPECT_EQ(PlayerProfileManager::playerName(), "Robin");
  EXPECT_EQ(PlayerProfileManager::playerAvatar(), "17");
  EXPECT_EQ(PlayerProfileManager::playerRank(), "4");
  EXPECT_EQ(PlayerProfileManager::opponentName(), "");
}

TEST_F(PlayerPrefsManagerTest, RunsWhenTheSceneStartsAndAgainAtEveryReload) {
  world.engine().RegisterScene("Prefs", &BuildPrefsScene);
  world.Load("Prefs");
  world.RunFrames(1);
  EXPECT_EQ(P::GetAppSession(), 1);
  EXPECT_EQ(P::GetPlayerName(), "You");
  EXPECT_EQ(PlayerProfileManager::playerName(), "You");
  EXPECT_EQ(PlayerProfileManager::playerRank(), "0");
  EXPECT_FALSE(Log::Contains("PlayerProfileManager"));

  P::SetPlayerName("Robin");
  world.Load("Prefs");
  world.RunFrames(1);
  EXPECT_EQ(P::GetAppSession(), 2);
  EXPECT_EQ(PlayerProfileManager::playerName(), "Robin");
}

TEST(PlayerPrefsManager, StartUpWithoutAProfileComponentLogsAndStillRefreshes) {
  RecordingEngine rig;
  Log::Clear();
  P::StartUp();
  EXPECT_TRUE(Log::Contains("no PlayerProfileManager"));
  EXPECT_EQ(PlayerProfileManager::playerName(), "You");
  EXPECT_EQ(P::GetAppSession(), 1);
}

TEST(PlayerPrefsManager, FirstRunWritesInOrderEachFlushed) {
  RecordingEngine rig;
  P::StartUp();
  // App Session comes last, and it decides whether a start is a first run. If the run ended after
  // a few of these writes, the count would still be 0 and the next start would write the defaults
  // again. With the count first, the remaining keys would stay unwritten.
  const std::vector<std::string> expected = {
      "set Player Name", "flush", "set Player Avatar", "flush", "set Card Style",    "flush",
      "set Game Bg",     "flush", "set Card Color",    "flush", "set Game Flow",     "flush",
      "set Deck Line",   "flush", "set Card Order",    "flush", "set Master Volume", "flush",
      "set Mercy Rule",  "flush", "set Game Lenght",   "flush", "set Game Type",     "flush",
      "set App Session", "flush"};
  EXPECT_EQ(rig.store->events, expected);
}

TEST(PlayerPrefsManager, RestartThemesWritesInOrderEachFlushed) {
  RecordingEngine rig;
  P::RestartThemes();
  // Ten preferences in an order of their own: volume, rule and length come before the game flow
  // here but after it on a first run. Comparing the whole list also shows that name, avatar and
  // session aren't written.
  const std::vector<std::string> expected = {
      "set Card Style",    "flush", "set Game Bg",    "flush", "set Card Color",  "flush",
      "set Master Volume", "flush", "set Mercy Rule", "flush", "set Game Lenght", "flush",
      "set Game Flow",     "flush", "set Deck Line",  "flush", "set Card Order",  "flush",
      "set Game Type",     "flush"};
  EXPECT_EQ(rig.store->events, expected);
}

TEST_F(PlayerPrefsManagerTest, RestartThemesPutsBackOnlyTheTablePreferences) {
  P::StartUp();
  P::SetPlayerName("Robin");
  P::SetPlayerAvatar("22");
  P::SetVibrationOn(0);
  // From here to the game type, the ten table preferences are moved off their defaults, so a reset
  // that misses one fails below. Name, avatar, vibration, win count and badges are changed too,
  // since those must survive.
  P::SetCardStyle("Classic");
  P::SetGameBg("Black");
  P::SetCardColor("Red");
  P::SetGameVolume(0);
  P::SetMercyRule(0);
  P::SetGameLenght(1);
  P::SetGameFlow("anticlock");
  P::SetDeckLine(1);
  P::SetCardOrder(1);
  P::SetGameType("solo");
  P::SetWinCount(7);
  P::SetBadgeList(",B1");

  P::RestartThemes();

  EXPECT_EQ(P::GetCardStyle(), "New");
  EXPECT_EQ(P::GetGameBg(), "Green");
  EXPECT_EQ(P::GetCardColor(), "Blue");
  EXPECT_EQ(P::GetGameVolume(), 1);
  EXPECT_EQ(P::GetMercyRule(), 1);
  EXPECT_EQ(P::GetGameLenght(), 0);
  EXPECT_EQ(P::GetGameFlow(), "clock");
  EXPECT_EQ(P::GetDeckLine(), 0);
  EXPECT_EQ(P::GetCardOrder(), 0);
  EXPECT_EQ(P::GetGameType(), "team");

  EXPECT_EQ(P::GetPlayerName(), "Robin");
  EXPECT_EQ(P::GetPlayerAvatar(), "22");
  EXPECT_FALSE(P::IsVibrationOn());
  EXPECT_EQ(P::GetWinCount(), 7);
  EXPECT_EQ(P::GetBadgeList(), ",B1");
  EXPECT_EQ(P::GetAppSession(), 1);
}

TEST_F(PlayerPrefsManagerTest, GetPlayerRewardReadsAnyIntegerKey) {
  P::SetScore(340);
  store().SetInt("Some Reward", 25);
  // A text under the key reads as 0, like a key never written, so a caller can't tell either from
  // a stored 0.
  store().SetString("A Text", "9");
  EXPECT_EQ(P::GetPlayerReward(P::PLAYER_SCORE), 340);
  EXPECT_EQ(P::GetPlayerReward("Some Reward"), 25);
  EXPECT_EQ(P::GetPlayerReward("Never Written"), 0);
  EXPECT_EQ(P::GetPlayerReward("A Text"), 0);
  EXPECT_EQ(P::GetPlayerReward(""), 0);
}

TEST(PlayerPrefsManager, SetPlayerStatsAndInfoDrawsAnAvatarAndSetsTheLevels) {
  TestWorld world(PrefsWorld({4}));
  P::SetPlayerStatsAndInfo();
  EXPECT_EQ(world.random().IntDrawsConsumed(), 1);
  EXPECT_EQ(P::GetPlayerAvatar(), "4");
  EXPECT_EQ(world.store().UnflushedSets(), 0);
  EXPECT_EQ(LevelValues::Current().previousLevel, 1);
  EXPECT_EQ(LevelValues::Current().currentLevel, 1);
  EXPECT_TRUE(Log::Contains("first login"));
  // The level values live in memory only.
  EXPECT_FALSE(world.store().HasKey("Previous Level"));
}

TEST(PlayerPrefsManager, SetPlayerStatsAndInfoDrawsFromOneToSix) {
  // The scripted source clamps a draw into the asked range, so the extremes show the range.
  for (const auto& [draw, avatar] : {std::pair{0, "1"}, std::pair{6, "6"}, std::pair{9, "6"}}) {
    // A new world per draw, each with its own one-number script. 0 is clamped up to 1 and 9 down
    // to 6, while 6 passes as it is: the range asked for is 1 to 6.
    TestWorld world(PrefsWorld({draw}));
    P::SetPlayerStatsAndInfo();
    EXPECT_EQ(P::GetPlayerAvatar(), avatar) << "draw " << draw;
  }
}

TEST(PlayerPrefsManager, KeyConstantsAreTheStoredTexts) {
  // Stored values are found by these exact texts, so the odd spelling has to stay: a value saved
  // under it would read as absent if the key changed.
  EXPECT_EQ(P::GAME_LENGHT, "Game Lenght");
  EXPECT_EQ(P::WIN_GENERAL, "Win Count");
  EXPECT_EQ(P::WIN_BID, "Win Bid");
  EXPECT_EQ(P::DAILY_BIDWIN, "Daily BidWin");
}

namespace {

TEST_F(PlayerPrefsManagerTest, StoredTextsLongerThanTheirUseAreCutOrRefused) {
  const std::string e = "\xC3\xA9";  // é, two bytes
  struct Case {
    std::string stored;
    std::string read;
  };
  // Names are cut at 16 characters, counted as UTF-8 characters and not bytes: 20 times é is 40
  // bytes and comes back as 16 times é, 32 bytes. The byte FF can't occur in UTF-8 and is read as
  // the replacement character U+FFFD, which takes three bytes. The last entry is 1048576
  // characters long.
  const std::vector<Case> names = {
      {"Robin", "Robin"},
      {std::string(16, 'n'), std::string(16, 'n')},
      {std::string(17, 'n'), std::string(16, 'n')},
      {[&] {
         std::string t;
         for (int i = 0; i < 20; ++i)
           t += e;
         return t;
       }(),
       [&] {
         std::string t;
         for (int i = 0; i < 16; ++i)
           t += e;
         return t;
       }()},
      {"Ann\xFF", "Ann\xEF\xBF\xBD"},
      {std::string(1 << 20, 'x'), std::string(16, 'x')},
  };
  for (const Case& c : names) {
    SCOPED_TRACE(c.stored.substr(0, 20));
    P::SetPlayerName(c.stored);
    EXPECT_EQ(P::GetPlayerName(), c.read);
  }
  struct Word {
    const char* key;
    std::string (*get)();
  };
  for (const Word& word : {Word{"Game Bg", &P::GetGameBg}, Word{"Card Style", &P::GetCardStyle},
                           Word{"Card Color", &P::GetCardColor}, Word{"Game Type", &P::GetGameType},
                           Word{"Game Flow", &P::GetGameFlow}}) {
    SCOPED_TRACE(word.key);
    // Written straight to the store, past the setters, so the limit has to be in the getter. A
    // word isn't cut like a name: 16 characters read back whole, 17 read as empty.
    store().SetString(word.key, std::string(16, 'w'));
    EXPECT_EQ(word.get(), std::string(16, 'w'));
    store().SetString(word.key, std::string(17, 'w'));
    EXPECT_EQ(word.get(), "");
    store().SetString(word.key, std::string(1 << 20, 'w'));
    EXPECT_EQ(word.get(), "");
  }
  // Each key is logged once however often it is read, and never quotes more than 80
  // characters of the stored text.
  EXPECT_EQ(Log::Count("\"Player Name\""), 1);
  // This key was read twice with too long a text, at 17 and at 1048576 characters, yet one line is
  // expected.
  EXPECT_EQ(Log::Count("\"Game Bg\""), 1);
  for (const std::string& line : Log::Lines())
    EXPECT_LE(line.size(), 240u) << line.substr(0, 200);
}

}  // namespace

// Each house rule's key with its named access and the values it takes.
struct HouseRuleAccess {
  const char* key;
  void (*set)(std::int32_t);
  std::int32_t (*get)();
  std::vector<std::int32_t> choices;  // 0, off, first
};

const std::vector<HouseRuleAccess>& HouseRuleKeys() {
  static const std::vector<HouseRuleAccess> keys = {
      {"House Bags", &P::SetHouseBags, &P::GetHouseBags, {0, 1}},
      {"House Blind Nil", &P::SetHouseBlindNil, &P::GetHouseBlindNil, {0, 1}},
      {"House Nil Value", &P::SetHouseNilValue, &P::GetHouseNilValue, {0, 50, 100}},
      {"House Spades Led", &P::SetHouseSpadesLed, &P::GetHouseSpadesLed, {0, 1}},
      {"House Minimum Bid", &P::SetHouseMinimumBid, &P::GetHouseMinimumBid, {0, 4}},
      {"House Ten For 200", &P::SetHouseTenFor200, &P::GetHouseTenFor200, {0, 1}},
  };
  return keys;
}

TEST_F(PlayerPrefsManagerTest, HouseRulesAreOffUntilChosenAndReadBackAsSet) {
  for (const HouseRuleAccess& access : HouseRuleKeys()) {
    SCOPED_TRACE(access.key);
    Log::Clear();
    EXPECT_EQ(access.get(), 0);
    EXPECT_TRUE(Log::Lines().empty());
    // Off on a store that never held the rule writes nothing.
    access.set(0);
    EXPECT_FALSE(store().HasKey(access.key));
    for (std::int32_t choice : access.choices) {
      access.set(choice);
      EXPECT_EQ(access.get(), choice);
      EXPECT_EQ(store().GetInt(access.key), choice);
    }
  }
}

TEST_F(PlayerPrefsManagerTest, HostileHouseRuleValuesReadAsTheRuleOffAndAreLogged) {
  const std::vector<std::int32_t> hostile = {2,
                                             -1,
                                             3,
                                             5,
                                             49,
                                             75,
                                             101,
                                             200,
                                             std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max()};
  for (const HouseRuleAccess& access : HouseRuleKeys()) {
    for (std::int32_t stored : hostile) {
      if (std::find(access.choices.begin(), access.choices.end(), stored) != access.choices.end())
        continue;
      SCOPED_TRACE(std::string(access.key) + " " + std::to_string(stored));
      Log::Clear();
      store().SetInt(access.key, stored);
      EXPECT_EQ(access.get(), 0);
      EXPECT_TRUE(Log::Contains(access.key));
    }
    // A text where a number belongs reads as absent: off.
    store().SetString(access.key, "1");
    EXPECT_EQ(access.get(), 0) << access.key;
  }
}
