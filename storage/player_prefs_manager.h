#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/behaviour.h"
#include "storage/storage_keys.h"

// The one gateway between the game and the persistent key-value store. Every preference,
// counter and list that outlives the app is read and written through the static getter and
// setter of its key here; each setter writes at once and flushes the store, and there is
// no cache, so a getter always sees the latest setter. The component itself sits in the
// table scene: when the scene starts it writes the first-run values (first run only),
// refreshes the profile snapshot, counts the session and asks for 60 frames per second.
//
// Getters return the stored value, except where a stored number is used as an index or a
// range by its readers ("Game Lenght", "Previous Level"): a value outside its range is
// logged and read as the key's absent value, so no reader indexes past a table; and where a
// stored text is longer than its use allows (see kLongestPlayerName).
class PlayerPrefsManager : public Behaviour {
 public:
  // The keys as named text constants ("Game Lenght" is GAME_LENGHT, and so on).
#define SPADES_PREFS_KEY_CONSTANT(constant, ...) \
  static constexpr std::string_view constant = StorageKeys::constant.key;
  SPADES_STORED_KEYS(SPADES_PREFS_KEY_CONSTANT)
#undef SPADES_PREFS_KEY_CONSTANT

  // The frame rate the start-up asks the platform for.
  static constexpr int kTargetFrameRate = 60;
  // Stored texts longer than their use allows: a name is cut to its first 16 characters
  // (code points, made valid UTF-8), a colour, style or mode word longer than 16 bytes
  // reads as absent.
  static constexpr std::size_t kLongestPlayerName = 16;
  static constexpr std::size_t kLongestStoredWord = 16;
  // "Game Lenght" holds 0 (the short match) or 1 (the long one); the match's target-score
  // tables have one entry for each.
  static constexpr std::size_t kMatchLengths = 2;

  // The start-up when the table scene starts (see StartUp).
  void Start() override;

  // First run: writes the first-run values in their order when the store has no "App
  // Session" at all (a row it cannot read is a returning player's, repaired by the count).
  // Then refreshes the profile snapshot from the scene's PlayerProfileManager, adds one to
  // "App Session" and sets the platform's target frame rate.
  static void StartUp();

  // ---- table preferences ----
  static void SetGameVolume(std::int32_t value);
  static std::int32_t GetGameVolume();
  static void SetGameLenght(std::int32_t value);
  static std::int32_t GetGameLenght();  // 0 or 1; anything else is logged and reads 0
  static void SetGameType(const std::string& value);
  static std::string GetGameType();
  static void SetGameFlow(const std::string& value);
  static std::string GetGameFlow();
  static void SetDeckLine(std::int32_t value);
  static std::int32_t GetDeckLine();
  static void SetCardOrder(std::int32_t value);
  static std::int32_t GetCardOrder();
  static void SetMercyRule(std::int32_t value);
  static std::int32_t GetMercyRule();
  // The pace of play: "normal", "fast" or "instant"; any other stored text is logged and
  // read as "normal".
  static void SetGameSpeed(const std::string& value);
  static std::string GetGameSpeed();
  // The two auto-plays (1 on, 0 off); any other stored number is logged and read as 0.
  static void SetAutoLastCard(std::int32_t value);
  static std::int32_t GetAutoLastCard();
  static void SetAutoOnlyCard(std::int32_t value);
  static std::int32_t GetAutoOnlyCard();
  static void SetGameBg(const std::string& value);
  static std::string GetGameBg();
  static void SetCardStyle(const std::string& value);
  static std::string GetCardStyle();
  static void SetCardColor(const std::string& value);
  static std::string GetCardColor();
  static void SetVibrationOn(std::int32_t value);
  static bool IsVibrationOn();  // true exactly when the stored value is 1
  static void SetFourColourDeck(bool on);
  static bool IsFourColourDeck();  // true exactly when the stored value is 1
  // The house rules a new match is dealt with, one key per rule (match/stored_house_rules.h
  // turns them into the match's value): the switches 1 on, 0 off; the Nil value 0 (the
  // length's), 50 or 100; the least partnership bid 0 (none) or 4. A stored value outside
  // its choices is logged and reads as 0, the rule off. A setter writes only a value that
  // changes the key's reading, so a rule never chosen stays unwritten.
  static constexpr std::int32_t kHouseNilByLength = 0;
  static constexpr std::int32_t kHouseNilFifty = 50;
  static constexpr std::int32_t kHouseNilHundred = 100;
  static constexpr std::int32_t kHouseNoMinimumBid = 0;
  static constexpr std::int32_t kHouseMinimumBid = 4;
  static void SetHouseBags(std::int32_t value);
  static std::int32_t GetHouseBags();
  static void SetHouseBlindNil(std::int32_t value);
  static std::int32_t GetHouseBlindNil();
  static void SetHouseNilValue(std::int32_t value);
  static std::int32_t GetHouseNilValue();
  static void SetHouseSpadesLed(std::int32_t value);
  static std::int32_t GetHouseSpadesLed();
  static void SetHouseMinimumBid(std::int32_t value);
  static std::int32_t GetHouseMinimumBid();
  static void SetHouseTenFor200(std::int32_t value);
  static std::int32_t GetHouseTenFor200();

  // ---- the player ----
  static void SetPlayerName(const std::string& value);
  static std::string GetPlayerName();
  static void SetPlayerAvatar(const std::string& value);
  static std::string GetPlayerAvatar();

  // ---- the app ----
  static void SetAppSession();  // adds one; an unreadable or negative count restarts at 1
  static std::int32_t GetAppSession();
  static void SetSupport(std::int32_t value);
  static std::int32_t GetSupport();

  // ---- matches and statistics ----
  static void SetWinCount(std::int32_t value);
  static std::int32_t GetWinCount();
  static void SetWinRoundCount(std::int32_t value);
  static std::int32_t GetWinRoundCount();
  static void SetLastGame(const std::string& value);
  static std::string GetLastGame();
  static void SetLastMatches(const std::string& value);
  static std::string GetLastMatches();
  static void SetPreviousLevel(std::int32_t value);
  static std::int32_t GetPreviousLevel();  // 0 to kLevelCeiling; anything else reads 0
  static void SetGameCount(std::int32_t value);
  static std::int32_t GetGameCount();
  static void SetBidCount(std::int32_t value);
  static std::int32_t GetBidCount();
  static void SetNilCount(std::int32_t value);
  static std::int32_t GetNilCount();
  static void SetGoalCount(std::int32_t value);
  static std::int32_t GetGoalCount();
  static void SetStarCount(std::int32_t value);
  static std::int32_t GetStarCount();
  static void SetBidWinCount(std::int32_t value);
  static std::int32_t GetBidWinCount();
  static void SetScore(std::int32_t value);
  static std::int32_t GetScore();
  static void SetWinStreakCount(std::int32_t value);
  static std::int32_t GetWinStreakCount();
  // The highest bid the user has confirmed; a stored value outside 0 to 13 reads as 0.
  static void SetMaxBid(std::int32_t value);
  static std::int32_t GetMaxBid();
  static void SetUndoCount(std::int32_t value);
  static std::int32_t GetUndoCount();
  static void SetBagsTaken(std::int32_t value);
  static std::int32_t GetBagsTaken();
  static void SetBagPenalties(std::int32_t value);
  static std::int32_t GetBagPenalties();
  // Whether the player may take back a card at the expert difficulty (1 on; else off).
  static void SetExpertUndo(bool on);
  static bool IsExpertUndo();
  static void SetPreWinStreak(std::int32_t value);
  static std::int32_t GetPreWinStreak();

  // ---- goals and badges (list encodings in storage/encodings.h) ----
  static void SetBadgeList(const std::string& value);
  static std::string GetBadgeList();
  static void SetGoalList(const std::string& value);
  static std::string GetGoalList();
  static void SetGoalDay(std::int32_t value);
  static std::int32_t GetGoalDay();
  // The whole date the goals were drawn on (DateNumber), beside the day of the month.
  static void SetGoalDate(std::int32_t value);
  static std::int32_t GetGoalDate();
  static void SetDailyBidWin(std::int32_t value);
  static std::int32_t GetDailyBidWin();
  static void SetDailyWin(std::int32_t value);
  static std::int32_t GetDailyWin();
  static void SetDailyNil(std::int32_t value);
  static std::int32_t GetDailyNil();
  static void SetDailyComplete(std::int32_t value);
  static std::int32_t GetDailyComplete();

  // ---- operations ----
  // Puts the table preferences back to their first-run values; leaves the name, the
  // avatar, the vibration and every counter and list as they are.
  static void RestartThemes();
  // Puts the table's own rows back too: the four-colour deck, the game speed and the two
  // auto-plays.
  static void RestartTableRows();
  // The integer stored under any key the caller names (0 when absent).
  static std::int32_t GetPlayerReward(std::string_view key);
  // First-login initialiser: a random avatar 1 to 6, both level values at 1, a log line.
  static void SetPlayerStatsAndInfo();

  // The typed access every getter and setter above goes through; for callers that hold a
  // table entry rather than a named operation (the first-run step, the reset, tests).
  static void Write(const StoredKey& entry, const StoredValue& value);
  static std::int32_t ReadInt(const StoredKey& entry);
  static std::string ReadText(const StoredKey& entry);
};
