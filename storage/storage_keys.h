#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The persisted state format: every key the game keeps in the platform's key-value store,
// declared once, with its value type, what a read yields before anything was written
// ("absent") and what it holds once the first start-up step has run ("after first run").
// Earlier installs wrote these exact texts, misspellings and blanks included, so they must
// never change. PlayerPrefsManager, the first-run step, the theme reset and the tests all
// derive from this one table.

enum class StoredType { kInt, kText };

// One value of either type; `number` is used by integers, `text` by texts.
struct StoredValue {
  StoredType type = StoredType::kInt;
  std::int32_t number = 0;
  std::string_view text;
};

constexpr StoredValue StoredInt(std::int32_t number) {
  return StoredValue{StoredType::kInt, number, {}};
}
constexpr StoredValue StoredText(std::string_view text) {
  return StoredValue{StoredType::kText, 0, text};
}

struct StoredKey {
  std::string_view constant;  // the name the code knows it by
  std::string_view key;       // the text it is stored under
  StoredValue absent;
  StoredValue afterFirstRun;

  constexpr StoredType type() const { return absent.type; }
};

// The table: X(constant, key text, absent, after first run).
// "App Session" is 1 after the first start because the start-up counts itself. The
// vibration key gets a constant too, so its text also appears only here; its read names 1
// as the default, and the first run does not write it. "Max Bid" is our own: the highest
// bid the user has confirmed, for the statistics popup's tile.
// The pace of play, the two auto-plays, the four-colour deck and the desktop window's place
// (its windowed position and size, 0 x 0 while none was kept, and whether it was full
// screen) are the table's own additions: never written by the first run, so a player who
// never opens them plays exactly as before. So are the next four: "Match Journal" holds the
// match in play (its configuration and every command since its deal,
// match/match_journal.h), rewritten whole with each command, so the single committed write
// of a setter leaves it before or after the command, never between; "Match Journal Set
// Aside" keeps the last one that could not be read; "Expert Undo" (1 on) lets the player
// take back a card at the expert difficulty; "Undo Count" counts the cards taken back.
// The house rules after them are the table's own too, one key per rule, all off (0) until
// chosen: 1 on for the switches, 50 or 100 for a fixed Nil value, 4 for the least
// partnership bid (match/house_rules.h). "Bags Taken" and "Bag Penalties" count, under the
// bags rule, the player's side's bags and the penalties they cost, for the statistics.
// The coach's hints are the table's own as well: one switch per difficulty (1 on), on at
// the relaxed one and off at the other two until the player chooses. The coach's counts
// after them: over time, the player's decisions reviewed and those that matched the coach,
// the rounds reviewed and the points the flagged decisions cost, the bids counted and those
// that took exactly the tricks bid, the Nils made and broken, the rounds the player's side
// was set; and the same for the match in play ("Coach Match Id" names it).
// clang-format off
#define SPADES_STORED_KEYS(X)                                                     \
  X(MASTER_VOLUME,  "Master Volume",  StoredInt(0),     StoredInt(1))             \
  X(APP_SESSION,    "App Session",    StoredInt(0),     StoredInt(1))             \
  X(GAME_LENGHT,    "Game Lenght",    StoredInt(0),     StoredInt(0))             \
  X(GAME_TYPE,      "Game Type",      StoredText(""),   StoredText("team"))       \
  X(GAME_FLOW,      "Game Flow",      StoredText(""),   StoredText("clock"))      \
  X(DECK_LINE,      "Deck Line",      StoredInt(0),     StoredInt(0))             \
  X(CARD_ORDER,     "Card Order",     StoredInt(0),     StoredInt(0))             \
  X(MERCY_RULE,     "Mercy Rule",     StoredInt(0),     StoredInt(1))             \
  X(SUPPORT_US,     "Support Us",     StoredInt(0),     StoredInt(0))             \
  X(GAME_BG,        "Game Bg",        StoredText(""),   StoredText("Green"))      \
  X(CARD_STYLE,     "Card Style",     StoredText(""),   StoredText("New"))        \
  X(CARD_COLOR,     "Card Color",     StoredText(""),   StoredText("Blue"))       \
  X(PLAYER_NAME,    "Player Name",    StoredText(""),   StoredText("You"))        \
  X(PLAYER_AVATAR,  "Player Avatar",  StoredText(""),   StoredText("1"))          \
  X(WIN_GENERAL,    "Win Count",      StoredInt(0),     StoredInt(0))             \
  X(WIN_BID,        "Win Bid",        StoredInt(0),     StoredInt(0))             \
  X(LAST_GAME,      "Last Game",      StoredText(""),   StoredText(""))           \
  X(LAST_MATCHES,   "Last Matches",   StoredText(""),   StoredText(""))           \
  X(PREVIOUS_LEVEL, "Previous Level", StoredInt(0),     StoredInt(0))             \
  X(GAME_COUNT,     "Game Count",     StoredInt(0),     StoredInt(0))             \
  X(BID_COUNT,      "Bid Count",      StoredInt(0),     StoredInt(0))             \
  X(NIL_COUNT,      "Nil Count",      StoredInt(0),     StoredInt(0))             \
  X(GOAL_COUNT,     "Goal Count",     StoredInt(0),     StoredInt(0))             \
  X(STAR_COUNT,     "Star Count",     StoredInt(0),     StoredInt(0))             \
  X(BID_WIN_COUNT,  "Bid Win Count",  StoredInt(0),     StoredInt(0))             \
  X(PLAYER_SCORE,   "Player Score",   StoredInt(0),     StoredInt(0))             \
  X(WIN_STREAK,     "Win Streak",     StoredInt(0),     StoredInt(0))             \
  X(WIN_STREAK_PRE, "Win Streak Pre", StoredInt(0),     StoredInt(0))             \
  X(BADGE_LIST,     "Badge List",     StoredText(""),   StoredText(""))           \
  X(GOAL_LIST,      "Goal List",      StoredText(""),   StoredText(""))           \
  X(GOAL_DAY,       "Goal Day",       StoredInt(0),     StoredInt(0))             \
  X(GOAL_DATE,      "Goal Date",      StoredInt(0),     StoredInt(0))             \
  X(DAILY_BIDWIN,   "Daily BidWin",   StoredInt(0),     StoredInt(0))             \
  X(DAILY_WIN,      "Daily Win",      StoredInt(0),     StoredInt(0))             \
  X(DAILY_NIL,      "Daily Nil",      StoredInt(0),     StoredInt(0))             \
  X(DAILY_COMPLETE, "Daily Complete", StoredInt(0),     StoredInt(0))             \
  X(VIBRATION_ON,   "VibrationOn",    StoredInt(1),     StoredInt(1))             \
  X(MAX_BID,        "Max Bid",        StoredInt(0),     StoredInt(0))             \
  X(GAME_SPEED,     "Game Speed",     StoredText("normal"), StoredText("normal")) \
  X(AUTO_LAST_CARD, "Auto Last Card", StoredInt(0),     StoredInt(0))             \
  X(AUTO_ONLY_CARD, "Auto Only Card", StoredInt(0),     StoredInt(0))             \
  X(FOUR_COLOUR_DECK, "Four Colour Deck", StoredInt(0), StoredInt(0))             \
  X(WINDOW_X,       "Window X",       StoredInt(0),     StoredInt(0))             \
  X(WINDOW_Y,       "Window Y",       StoredInt(0),     StoredInt(0))             \
  X(WINDOW_WIDTH,   "Window Width",   StoredInt(0),     StoredInt(0))             \
  X(WINDOW_HEIGHT,  "Window Height",  StoredInt(0),     StoredInt(0))             \
  X(WINDOW_FULL_SCREEN, "Window Full Screen", StoredInt(0), StoredInt(0))         \
  X(MATCH_JOURNAL,  "Match Journal",  StoredText(""),   StoredText(""))           \
  X(MATCH_JOURNAL_SET_ASIDE, "Match Journal Set Aside", StoredText(""), StoredText("")) \
  X(EXPERT_UNDO,    "Expert Undo",    StoredInt(0),     StoredInt(0))             \
  X(UNDO_COUNT,     "Undo Count",     StoredInt(0),     StoredInt(0))             \
  X(HOUSE_BAGS,     "House Bags",     StoredInt(0),     StoredInt(0))             \
  X(HOUSE_BLIND_NIL, "House Blind Nil", StoredInt(0),   StoredInt(0))             \
  X(HOUSE_NIL_VALUE, "House Nil Value", StoredInt(0),   StoredInt(0))             \
  X(HOUSE_SPADES_LED, "House Spades Led", StoredInt(0), StoredInt(0))             \
  X(HOUSE_MINIMUM_BID, "House Minimum Bid", StoredInt(0), StoredInt(0))           \
  X(HOUSE_TEN_FOR_200, "House Ten For 200", StoredInt(0), StoredInt(0))           \
  X(BAGS_TAKEN,     "Bags Taken",     StoredInt(0),     StoredInt(0))             \
  X(BAG_PENALTIES,  "Bag Penalties",  StoredInt(0),     StoredInt(0))             \
  X(HINTS_RELAXED,  "Hints Relaxed",  StoredInt(1),     StoredInt(1))             \
  X(HINTS_COMPETITIVE, "Hints Competitive", StoredInt(0), StoredInt(0))           \
  X(HINTS_EXPERT,   "Hints Expert",   StoredInt(0),     StoredInt(0))             \
  X(COACH_DECISIONS, "Coach Decisions", StoredInt(0),   StoredInt(0))             \
  X(COACH_DECISIONS_MATCHED, "Coach Decisions Matched", StoredInt(0), StoredInt(0)) \
  X(COACH_ROUNDS,   "Coach Rounds Reviewed", StoredInt(0), StoredInt(0))          \
  X(COACH_POINTS_LOST, "Coach Points Lost", StoredInt(0), StoredInt(0))           \
  X(COACH_BIDS,     "Coach Bids Counted", StoredInt(0), StoredInt(0))             \
  X(COACH_BIDS_EXACT, "Coach Bids Exact", StoredInt(0), StoredInt(0))             \
  X(COACH_NILS_MADE, "Coach Nils Made", StoredInt(0),   StoredInt(0))             \
  X(COACH_NILS_BROKEN, "Coach Nils Broken", StoredInt(0), StoredInt(0))           \
  X(COACH_SETS,     "Coach Sets",     StoredInt(0),     StoredInt(0))             \
  X(COACH_MATCH_ID, "Coach Match Id", StoredText(""),   StoredText(""))           \
  X(COACH_MATCH_DECISIONS, "Coach Match Decisions", StoredInt(0), StoredInt(0))   \
  X(COACH_MATCH_MATCHED, "Coach Match Matched", StoredInt(0), StoredInt(0))       \
  X(COACH_MATCH_ROUNDS, "Coach Match Rounds", StoredInt(0), StoredInt(0))         \
  X(COACH_MATCH_POINTS_LOST, "Coach Match Points Lost", StoredInt(0), StoredInt(0))
// clang-format on

namespace StorageKeys {

#define SPADES_DECLARE_STORED_KEY(constant, key, absent, afterFirstRun) \
  inline constexpr StoredKey constant{#constant, key, absent, afterFirstRun};
SPADES_STORED_KEYS(SPADES_DECLARE_STORED_KEY)
#undef SPADES_DECLARE_STORED_KEY

#define SPADES_LIST_STORED_KEY(constant, key, absent, afterFirstRun) constant,
inline constexpr std::array kAll = {SPADES_STORED_KEYS(SPADES_LIST_STORED_KEY)};
#undef SPADES_LIST_STORED_KEY

// What the first start writes, in the order it writes it (each key's after-first-run
// value). The vibration key is left out: its read default already means on.
inline constexpr std::array<const StoredKey*, 12> kFirstRunWrites = {
    &PLAYER_NAME, &PLAYER_AVATAR, &CARD_STYLE,    &GAME_BG,    &CARD_COLOR,  &GAME_FLOW,
    &DECK_LINE,   &CARD_ORDER,    &MASTER_VOLUME, &MERCY_RULE, &GAME_LENGHT, &GAME_TYPE};

// What the settings' reset puts back, in its order: the table preferences only, never the
// name, the avatar, the vibration, a counter or a list.
// The table's own rows of the settings, which Reset puts back with the others.
inline constexpr std::array<const StoredKey*, 8> kTableRowResetWrites = {
    &FOUR_COLOUR_DECK, &GAME_SPEED,    &AUTO_LAST_CARD,    &AUTO_ONLY_CARD,
    &EXPERT_UNDO,      &HINTS_RELAXED, &HINTS_COMPETITIVE, &HINTS_EXPERT};
inline constexpr std::array<const StoredKey*, 10> kThemeResetWrites = {
    &CARD_STYLE,  &GAME_BG,   &CARD_COLOR, &MASTER_VOLUME, &MERCY_RULE,
    &GAME_LENGHT, &GAME_FLOW, &DECK_LINE,  &CARD_ORDER,    &GAME_TYPE};

constexpr bool TypesAgree() {
  for (const StoredKey& entry : kAll) {
    if (entry.absent.type != entry.afterFirstRun.type)
      return false;
  }
  return true;
}
static_assert(TypesAgree(), "a stored key's two values must have the key's type");

constexpr bool KeysUnique() {
  for (std::size_t i = 0; i < kAll.size(); ++i) {
    for (std::size_t j = i + 1; j < kAll.size(); ++j) {
      if (kAll[i].key == kAll[j].key)
        return false;
    }
  }
  return true;
}
static_assert(KeysUnique(), "two stored keys share a text");

}  // namespace StorageKeys
