#include "storage/player_prefs_manager.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/run.h"
#include "engine/utf8.h"
#include "storage/level_values.h"
#include "storage/player_profile_manager.h"

namespace K = StorageKeys;

namespace {

// Looked up through the current engine on each call, so no reference to a store is kept between
// calls.
KeyValueStore& Store() {
  return Engine::Current().Store();
}

// The table holds string views, while the store calls and the log concatenation need an owning
// string.
std::string KeyText(const StoredKey& entry) {
  return std::string(entry.key);
}

// A stored number its readers use as an index or a range: outside [lowest, highest] it is
// damage, logged and read as the key's absent value.
std::int32_t InRangeOrAbsent(const StoredKey& entry, std::int32_t lowest, std::int32_t highest) {
  // A missing row arrives here as the absent value already. For the keys checked this way that is
  // 0, which lies in range, so a fresh player causes no log line.
  const std::int32_t value = PlayerPrefsManager::ReadInt(entry);
  if (value >= lowest && value <= highest)
    return value;
  // With "Max Bid" stored as 20 and the range 0 to 13, this logs and returns 0. The row is not
  // repaired, so each further read logs again.
  Log::Write("PlayerPrefsManager: stored \"" + KeyText(entry) + "\" is " + std::to_string(value) +
             ", outside " + std::to_string(lowest) + " to " + std::to_string(highest) +
             "; read as " + std::to_string(entry.absent.number));
  return entry.absent.number;
}

// A stored number that must be one of a few choices (a Nil value): anything else is damage,
// logged and read as the key's absent value.
std::int32_t OneOfOrAbsent(const StoredKey& entry, std::initializer_list<std::int32_t> choices) {
  const std::int32_t value = PlayerPrefsManager::ReadInt(entry);
  std::string listed;
  for (std::int32_t choice : choices) {
    if (value == choice)
      return value;
    listed += (listed.empty() ? "" : ", ") + std::to_string(choice);
  }
  Log::Write("PlayerPrefsManager: stored \"" + KeyText(entry) + "\" is " + std::to_string(value) +
             ", not one of " + listed + "; read as " + std::to_string(entry.absent.number));
  return entry.absent.number;
}

// Writes `value` unless the key already reads as it (absent reads as off), so a settings
// row that changes one rule flushes the store once and untouched rules stay unwritten.
void WriteIfChanged(const StoredKey& entry, std::int32_t value) {
  if (PlayerPrefsManager::ReadInt(entry) == value)
    return;
  PlayerPrefsManager::Write(entry, StoredInt(value));
}

// Says once per run that a stored text was cut or refused, so a getter read every frame
// does not fill the log.
void LogTextOnce(const StoredKey& entry, const std::string& what, const std::string& stored) {
  // The run finds its values by type, so this local struct gives the function a list of its own
  // that no other code can name.
  struct Logged {
    std::vector<std::string_view> keys;
  };
  Logged& logged = Run::Current().Get<Logged>();
  if (std::find(logged.keys.begin(), logged.keys.end(), entry.key) != logged.keys.end())
    return;
  // Keeping a view is enough because the key texts are literals that live as long as the program.
  // The mark is per key, not per value: a second, different bad text under the same key stays
  // silent in this run.
  logged.keys.push_back(entry.key);
  Log::Write("PlayerPrefsManager: stored \"" + KeyText(entry) + "\" (" +
             std::to_string(stored.size()) + " bytes, \"" + utf8::ForLog(stored) + "\") " + what);
}

// A word the table compares with its known words (a colour, a card style, a mode): longer
// than any of them, it is damage and reads as absent.
std::string StoredWord(const StoredKey& entry) {
  // Only the length is tested, in bytes: 16 pass and 17 do not. A short word the table does not
  // know is returned as it stands, so callers must still cope with unknown words.
  std::string stored = PlayerPrefsManager::ReadText(entry);
  if (stored.size() <= PlayerPrefsManager::kLongestStoredWord)
    return stored;
  LogTextOnce(entry, "is longer than any setting; read as absent", stored);
  return std::string(entry.absent.text);
}

// The match length indexes the target-score tables.
constexpr std::int32_t kLongestGameLenght =
    static_cast<std::int32_t>(PlayerPrefsManager::kMatchLengths) - 1;
// A bid is Nil (0) or 1 to 13 tricks.
constexpr std::int32_t kHighestStoredBid = 13;
// The first-login avatar is drawn from 1 to this, inclusive.
constexpr int kFirstLoginAvatars = 6;
constexpr std::int32_t kFirstLoginLevel = 1;

}  // namespace

// The type check keeps a text out of an integer row and the other way round. Ranges are not
// checked here. The text view needs to live only for the call, since it is copied into a string
// before it is stored.
void PlayerPrefsManager::Write(const StoredKey& entry, const StoredValue& value) {
  if (value.type != entry.type()) {
    Log::Write("PlayerPrefsManager: a value of the wrong type for \"" + KeyText(entry) +
               "\" was not stored");
    return;
  }
  KeyValueStore& store = Store();
  if (value.type == StoredType::kInt)
    store.SetInt(KeyText(entry), value.number);
  else
    store.SetString(KeyText(entry), std::string(value.text));
  // Flushed after every single write, so a list of writes such as the first run's flushes once per
  // key.
  store.Flush();
}

// A missing row yields the entry's own absent number, which is not 0 for every key: "VibrationOn"
// gives 1. An entry of text type never reaches the store.
std::int32_t PlayerPrefsManager::ReadInt(const StoredKey& entry) {
  if (entry.type() != StoredType::kInt) {
    Log::Write("PlayerPrefsManager: \"" + KeyText(entry) + "\" is a text key, read as 0");
    return 0;
  }
  return Store().GetInt(KeyText(entry), entry.absent.number);
}

std::string PlayerPrefsManager::ReadText(const StoredKey& entry) {
  if (entry.type() != StoredType::kText) {
    Log::Write("PlayerPrefsManager: \"" + KeyText(entry) + "\" is an integer key, read as \"\"");
    return std::string();
  }
  return Store().GetString(KeyText(entry), std::string(entry.absent.text));
}

void PlayerPrefsManager::Start() {
  StartUp();
}

// The test for the session row must come before SetAppSession, which creates that row; the other
// way round no start would count as the first.
void PlayerPrefsManager::StartUp() {
  // Only a store that never saw a start lacks the row; a row whose value is unreadable
  // belongs to a player whose name and table must not be overwritten.
  if (!Store().HasKey(KeyText(K::APP_SESSION))) {
    // "App Session" is not in this list. A first start broken off midway therefore leaves no
    // session row, and the next start writes the whole list again.
    for (const StoredKey* entry : K::kFirstRunWrites)
      Write(*entry, entry->afterFirstRun);
  }
  // The snapshot's texts are class-level, so they are refreshed even when the scene lacks
  // the component; a missing one is a fault of the scene's design, worth a line.
  if (FindObjectsOfType<PlayerProfileManager>(true).empty())
    Log::Write("PlayerPrefsManager: no PlayerProfileManager in the scene");
  // Comes after the first-run writes so that a new player's snapshot holds "You" and avatar "1"
  // instead of empty texts.
  PlayerProfileManager::SetPlayerDetails();
  SetAppSession();
  Engine::Current().SetTargetFrameRate(kTargetFrameRate);
}

// Changes the store only; nothing here tells the scene, so whoever shows these settings has to
// read them again.
void PlayerPrefsManager::RestartThemes() {
  for (const StoredKey* entry : K::kThemeResetWrites)
    Write(*entry, entry->afterFirstRun);
}

void PlayerPrefsManager::RestartTableRows() {
  for (const StoredKey* entry : K::kTableRowResetWrites)
    Write(*entry, entry->afterFirstRun);
}

// Goes straight to the store because the key may be outside the table, so the table's defaults do
// not apply: with no row, "VibrationOn" is 0 here but 1 through ReadInt.
std::int32_t PlayerPrefsManager::GetPlayerReward(std::string_view key) {
  return Store().GetInt(std::string(key), 0);
}

void PlayerPrefsManager::SetPlayerStatsAndInfo() {
  // The upper bound is exclusive, hence the added one: Range(1, 7) draws 1 to 6.
  const int avatar = Engine::Current().Rand().Range(1, kFirstLoginAvatars + 1);
  SetPlayerAvatar(std::to_string(avatar));
  // The levels are set in the run's memory only; "Previous Level" in the store is not written
  // here.
  LevelValues& levels = LevelValues::Current();
  levels.previousLevel = kFirstLoginLevel;
  levels.currentLevel = kFirstLoginLevel;
  Log::Write("PlayerPrefsManager: first login, avatar " + std::to_string(avatar));
}

void PlayerPrefsManager::SetAppSession() {
  // Asks for -1 instead of the table's 0, so that a missing or unreadable row can be told from a
  // real count of 0. A stored 4 becomes 5; a stored -3 is logged and becomes 1; a missing row
  // becomes 1 without a log line.
  std::int32_t sessions = Store().GetInt(KeyText(K::APP_SESSION), -1);
  if (sessions < 0) {
    if (Store().HasKey(KeyText(K::APP_SESSION))) {
      Log::Write("PlayerPrefsManager: stored \"" + KeyText(K::APP_SESSION) +
                 "\" is unreadable or negative; counting again from 0");
    }
    sessions = 0;
  }
  // Adding one to the largest value would be signed overflow, which is undefined in C++. The row
  // stays in place, so the next start is still not taken for a first run.
  if (sessions == std::numeric_limits<std::int32_t>::max()) {
    Log::Write("PlayerPrefsManager: \"" + KeyText(K::APP_SESSION) +
               "\" is at its largest value and stays there");
    return;
  }
  Write(K::APP_SESSION, StoredInt(sessions + 1));
}

std::int32_t PlayerPrefsManager::GetAppSession() {
  return ReadInt(K::APP_SESSION);
}

void PlayerPrefsManager::SetGameLenght(std::int32_t value) {
  Write(K::GAME_LENGHT, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetGameLenght() {
  // The upper limit follows the size of the target-score tables: with two entries it is 1, and a
  // stored 2 reads as 0.
  return InRangeOrAbsent(K::GAME_LENGHT, 0, kLongestGameLenght);
}

void PlayerPrefsManager::SetPreviousLevel(std::int32_t value) {
  Write(K::PREVIOUS_LEVEL, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetPreviousLevel() {
  // At the ceiling the next level begins at 9001 x (25 x 9001 + 75) = 2,026,125,100, which still
  // fits 32 bits. A stored 9001 reads as 0.
  return InRangeOrAbsent(K::PREVIOUS_LEVEL, 0, kLevelCeiling);
}

void PlayerPrefsManager::SetVibrationOn(std::int32_t value) {
  Write(K::VIBRATION_ON, StoredInt(value));
}

bool PlayerPrefsManager::IsVibrationOn() {
  // A row never written reads as 1, so vibration starts on; a stored 0, 2 or -1 means off.
  return ReadInt(K::VIBRATION_ON) == 1;
}

void PlayerPrefsManager::SetFourColourDeck(bool on) {
  Write(K::FOUR_COLOUR_DECK, StoredInt(on ? 1 : 0));
}

// Any stored value but 1 (a text, a stray number) reads as off, the value it has when absent.
bool PlayerPrefsManager::IsFourColourDeck() {
  return ReadInt(K::FOUR_COLOUR_DECK) == 1;
}

void PlayerPrefsManager::SetExpertUndo(bool on) {
  Write(K::EXPERT_UNDO, StoredInt(on ? 1 : 0));
}

bool PlayerPrefsManager::IsExpertUndo() {
  return ReadInt(K::EXPERT_UNDO) == 1;
}

void PlayerPrefsManager::SetHouseBags(std::int32_t value) {
  WriteIfChanged(K::HOUSE_BAGS, value);
}

std::int32_t PlayerPrefsManager::GetHouseBags() {
  return InRangeOrAbsent(K::HOUSE_BAGS, 0, 1);
}

void PlayerPrefsManager::SetHouseBlindNil(std::int32_t value) {
  WriteIfChanged(K::HOUSE_BLIND_NIL, value);
}

std::int32_t PlayerPrefsManager::GetHouseBlindNil() {
  return InRangeOrAbsent(K::HOUSE_BLIND_NIL, 0, 1);
}

void PlayerPrefsManager::SetHouseNilValue(std::int32_t value) {
  WriteIfChanged(K::HOUSE_NIL_VALUE, value);
}

std::int32_t PlayerPrefsManager::GetHouseNilValue() {
  return OneOfOrAbsent(K::HOUSE_NIL_VALUE, {kHouseNilByLength, kHouseNilFifty, kHouseNilHundred});
}

void PlayerPrefsManager::SetHouseSpadesLed(std::int32_t value) {
  WriteIfChanged(K::HOUSE_SPADES_LED, value);
}

std::int32_t PlayerPrefsManager::GetHouseSpadesLed() {
  return InRangeOrAbsent(K::HOUSE_SPADES_LED, 0, 1);
}

void PlayerPrefsManager::SetHouseMinimumBid(std::int32_t value) {
  WriteIfChanged(K::HOUSE_MINIMUM_BID, value);
}

std::int32_t PlayerPrefsManager::GetHouseMinimumBid() {
  return OneOfOrAbsent(K::HOUSE_MINIMUM_BID, {kHouseNoMinimumBid, kHouseMinimumBid});
}

void PlayerPrefsManager::SetHouseTenFor200(std::int32_t value) {
  WriteIfChanged(K::HOUSE_TEN_FOR_200, value);
}

std::int32_t PlayerPrefsManager::GetHouseTenFor200() {
  return InRangeOrAbsent(K::HOUSE_TEN_FOR_200, 0, 1);
}

// ---- plain integer and text keys ----

void PlayerPrefsManager::SetGameVolume(std::int32_t value) {
  Write(K::MASTER_VOLUME, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetGameVolume() {
  // Handed on without a range check: 0 before the first run has written its 1, afterwards whatever
  // was stored last.
  return ReadInt(K::MASTER_VOLUME);
}

void PlayerPrefsManager::SetDeckLine(std::int32_t value) {
  Write(K::DECK_LINE, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetDeckLine() {
  return ReadInt(K::DECK_LINE);
}

void PlayerPrefsManager::SetCardOrder(std::int32_t value) {
  Write(K::CARD_ORDER, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetCardOrder() {
  return ReadInt(K::CARD_ORDER);
}

void PlayerPrefsManager::SetMercyRule(std::int32_t value) {
  Write(K::MERCY_RULE, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetMercyRule() {
  return ReadInt(K::MERCY_RULE);
}

// Accepts any text; an unknown speed is noticed only when it is read.
void PlayerPrefsManager::SetGameSpeed(const std::string& value) {
  Write(K::GAME_SPEED, StoredText(value));
}

std::string PlayerPrefsManager::GetGameSpeed() {
  std::string value = ReadText(K::GAME_SPEED);
  if (value == "normal" || value == "fast" || value == "instant")
    return value;
  Log::Write("PlayerPrefsManager: stored \"" + KeyText(K::GAME_SPEED) + "\" is \"" +
             utf8::ForLog(value) + "\", not a speed; read as \"" +
             std::string(K::GAME_SPEED.absent.text) + "\"");
  return std::string(K::GAME_SPEED.absent.text);
}

void PlayerPrefsManager::SetAutoLastCard(std::int32_t value) {
  Write(K::AUTO_LAST_CARD, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetAutoLastCard() {
  // A stored 2 is logged and reads as 0, whereas the vibration and deck switches treat such a
  // number as off silently.
  return InRangeOrAbsent(K::AUTO_LAST_CARD, 0, 1);
}

void PlayerPrefsManager::SetAutoOnlyCard(std::int32_t value) {
  Write(K::AUTO_ONLY_CARD, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetAutoOnlyCard() {
  return InRangeOrAbsent(K::AUTO_ONLY_CARD, 0, 1);
}

void PlayerPrefsManager::SetSupport(std::int32_t value) {
  Write(K::SUPPORT_US, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetSupport() {
  return ReadInt(K::SUPPORT_US);
}

// Stores a new total and does not add to the old one. Counting up means reading, adding and
// writing back in the caller; the same holds for the other statistics below.
void PlayerPrefsManager::SetWinCount(std::int32_t value) {
  Write(K::WIN_GENERAL, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetWinCount() {
  return ReadInt(K::WIN_GENERAL);
}

void PlayerPrefsManager::SetWinRoundCount(std::int32_t value) {
  // Round wins are kept under "Win Bid", a different row from the "Bid Win Count" that
  // SetBidWinCount writes.
  Write(K::WIN_BID, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetWinRoundCount() {
  return ReadInt(K::WIN_BID);
}

void PlayerPrefsManager::SetGameCount(std::int32_t value) {
  Write(K::GAME_COUNT, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetGameCount() {
  return ReadInt(K::GAME_COUNT);
}

void PlayerPrefsManager::SetUndoCount(std::int32_t value) {
  Write(K::UNDO_COUNT, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetUndoCount() {
  return ReadInt(K::UNDO_COUNT);
}

void PlayerPrefsManager::SetBagsTaken(std::int32_t value) {
  Write(K::BAGS_TAKEN, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetBagsTaken() {
  return ReadInt(K::BAGS_TAKEN);
}

void PlayerPrefsManager::SetBagPenalties(std::int32_t value) {
  Write(K::BAG_PENALTIES, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetBagPenalties() {
  return ReadInt(K::BAG_PENALTIES);
}

void PlayerPrefsManager::SetBidCount(std::int32_t value) {
  Write(K::BID_COUNT, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetBidCount() {
  return ReadInt(K::BID_COUNT);
}

void PlayerPrefsManager::SetNilCount(std::int32_t value) {
  Write(K::NIL_COUNT, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetNilCount() {
  return ReadInt(K::NIL_COUNT);
}

void PlayerPrefsManager::SetGoalCount(std::int32_t value) {
  Write(K::GOAL_COUNT, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetGoalCount() {
  return ReadInt(K::GOAL_COUNT);
}

void PlayerPrefsManager::SetStarCount(std::int32_t value) {
  Write(K::STAR_COUNT, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetStarCount() {
  return ReadInt(K::STAR_COUNT);
}

void PlayerPrefsManager::SetBidWinCount(std::int32_t value) {
  Write(K::BID_WIN_COUNT, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetBidWinCount() {
  return ReadInt(K::BID_WIN_COUNT);
}

void PlayerPrefsManager::SetScore(std::int32_t value) {
  Write(K::PLAYER_SCORE, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetScore() {
  return ReadInt(K::PLAYER_SCORE);
}

void PlayerPrefsManager::SetWinStreakCount(std::int32_t value) {
  Write(K::WIN_STREAK, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetWinStreakCount() {
  return ReadInt(K::WIN_STREAK);
}

void PlayerPrefsManager::SetMaxBid(std::int32_t value) {
  Write(K::MAX_BID, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetMaxBid() {
  // 13 is returned and 14 reads as 0. A result of 0 can mean a Nil bid, a damaged row or no bid
  // stored yet.
  return InRangeOrAbsent(K::MAX_BID, 0, kHighestStoredBid);
}

void PlayerPrefsManager::SetPreWinStreak(std::int32_t value) {
  // A row separate from "Win Streak"; setting one leaves the other as it was.
  Write(K::WIN_STREAK_PRE, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetPreWinStreak() {
  return ReadInt(K::WIN_STREAK_PRE);
}

void PlayerPrefsManager::SetGoalDay(std::int32_t value) {
  // Writes the day alone. The daily counters below keep their values until their own setters are
  // called.
  Write(K::GOAL_DAY, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetGoalDay() {
  return ReadInt(K::GOAL_DAY);
}

void PlayerPrefsManager::SetGoalDate(std::int32_t value) {
  Write(K::GOAL_DATE, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetGoalDate() {
  return ReadInt(K::GOAL_DATE);
}

void PlayerPrefsManager::SetDailyBidWin(std::int32_t value) {
  Write(K::DAILY_BIDWIN, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetDailyBidWin() {
  return ReadInt(K::DAILY_BIDWIN);
}

void PlayerPrefsManager::SetDailyWin(std::int32_t value) {
  Write(K::DAILY_WIN, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetDailyWin() {
  return ReadInt(K::DAILY_WIN);
}

void PlayerPrefsManager::SetDailyNil(std::int32_t value) {
  Write(K::DAILY_NIL, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetDailyNil() {
  return ReadInt(K::DAILY_NIL);
}

void PlayerPrefsManager::SetDailyComplete(std::int32_t value) {
  Write(K::DAILY_COMPLETE, StoredInt(value));
}

std::int32_t PlayerPrefsManager::GetDailyComplete() {
  return ReadInt(K::DAILY_COMPLETE);
}

void PlayerPrefsManager::SetGameType(const std::string& value) {
  Write(K::GAME_TYPE, StoredText(value));
}

std::string PlayerPrefsManager::GetGameType() {
  // Empty before the first run and "team" after it, so a caller must expect an empty word; the
  // other word settings below behave alike.
  return StoredWord(K::GAME_TYPE);
}

void PlayerPrefsManager::SetGameFlow(const std::string& value) {
  Write(K::GAME_FLOW, StoredText(value));
}

std::string PlayerPrefsManager::GetGameFlow() {
  return StoredWord(K::GAME_FLOW);
}

void PlayerPrefsManager::SetGameBg(const std::string& value) {
  Write(K::GAME_BG, StoredText(value));
}

std::string PlayerPrefsManager::GetGameBg() {
  return StoredWord(K::GAME_BG);
}

void PlayerPrefsManager::SetCardStyle(const std::string& value) {
  Write(K::CARD_STYLE, StoredText(value));
}

std::string PlayerPrefsManager::GetCardStyle() {
  return StoredWord(K::CARD_STYLE);
}

void PlayerPrefsManager::SetCardColor(const std::string& value) {
  Write(K::CARD_COLOR, StoredText(value));
}

std::string PlayerPrefsManager::GetCardColor() {
  return StoredWord(K::CARD_COLOR);
}

void PlayerPrefsManager::SetPlayerName(const std::string& value) {
  // The name is stored in full; it is shortened only when read.
  Write(K::PLAYER_NAME, StoredText(value));
}

std::string PlayerPrefsManager::GetPlayerName() {
  std::string stored = ReadText(K::PLAYER_NAME);
  if (stored.size() <= kLongestPlayerName && utf8::IsValid(stored))
    return stored;  // 16 bytes hold at most 16 code points
  // Reached by names over 16 bytes or with broken UTF-8. Ten two-byte letters take 20 bytes but
  // are only 10 code points, so they come back whole and, being unchanged, are not logged.
  std::string name = utf8::FirstCodePoints(stored, kLongestPlayerName);
  if (name != stored)
    LogTextOnce(K::PLAYER_NAME, "is cut to its first 16 characters", stored);
  return name;
}

void PlayerPrefsManager::SetPlayerAvatar(const std::string& value) {
  Write(K::PLAYER_AVATAR, StoredText(value));
}

std::string PlayerPrefsManager::GetPlayerAvatar() {
  // Returned unchecked; whether the text names a real avatar is decided where the picture is
  // shown.
  return ReadText(K::PLAYER_AVATAR);
}

void PlayerPrefsManager::SetLastGame(const std::string& value) {
  Write(K::LAST_GAME, StoredText(value));
}

std::string PlayerPrefsManager::GetLastGame() {
  return ReadText(K::LAST_GAME);
}

void PlayerPrefsManager::SetLastMatches(const std::string& value) {
  // The whole text is replaced, so adding an entry means reading the old text, extending it and
  // storing it again. The badge and goal lists work the same way.
  Write(K::LAST_MATCHES, StoredText(value));
}

std::string PlayerPrefsManager::GetLastMatches() {
  return ReadText(K::LAST_MATCHES);
}

void PlayerPrefsManager::SetBadgeList(const std::string& value) {
  Write(K::BADGE_LIST, StoredText(value));
}

std::string PlayerPrefsManager::GetBadgeList() {
  return ReadText(K::BADGE_LIST);
}

void PlayerPrefsManager::SetGoalList(const std::string& value) {
  Write(K::GOAL_LIST, StoredText(value));
}

std::string PlayerPrefsManager::GetGoalList() {
  return ReadText(K::GOAL_LIST);
}
