#include "storage/storage_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The persisted format written out by hand, independently of the table, so a typo in a
// key, a type or a default there fails here.
struct Expected {
  const char* constant;
  const char* key;
  StoredType type;
  // A row uses only the number or the text that goes with its type; the other one is filler (0 or
  // "") and is not compared.
  std::int32_t absentNumber;
  const char* absentText;
  std::int32_t afterNumber;
  const char* afterText;
};

constexpr StoredType I = StoredType::kInt;
constexpr StoredType T = StoredType::kText;

const std::vector<Expected>& ExpectedKeys() {
  static const std::vector<Expected> keys = {
      {"MASTER_VOLUME", "Master Volume", I, 0, "", 1, ""},
      {"APP_SESSION", "App Session", I, 0, "", 1, ""},
      {"GAME_LENGHT", "Game Lenght", I, 0, "", 0, ""},
      {"GAME_TYPE", "Game Type", T, 0, "", 0, "team"},
      {"GAME_FLOW", "Game Flow", T, 0, "", 0, "clock"},
      {"DECK_LINE", "Deck Line", I, 0, "", 0, ""},
      {"CARD_ORDER", "Card Order", I, 0, "", 0, ""},
      {"MERCY_RULE", "Mercy Rule", I, 0, "", 1, ""},
      {"SUPPORT_US", "Support Us", I, 0, "", 0, ""},
      {"GAME_BG", "Game Bg", T, 0, "", 0, "Green"},
      {"CARD_STYLE", "Card Style", T, 0, "", 0, "New"},
      {"CARD_COLOR", "Card Color", T, 0, "", 0, "Blue"},
      {"PLAYER_NAME", "Player Name", T, 0, "", 0, "You"},
      {"PLAYER_AVATAR", "Player Avatar", T, 0, "", 0, "1"},
      {"WIN_GENERAL", "Win Count", I, 0, "", 0, ""},
      {"WIN_BID", "Win Bid", I, 0, "", 0, ""},
      {"LAST_GAME", "Last Game", T, 0, "", 0, ""},
      {"LAST_MATCHES", "Last Matches", T, 0, "", 0, ""},
      {"PREVIOUS_LEVEL", "Previous Level", I, 0, "", 0, ""},
      {"GAME_COUNT", "Game Count", I, 0, "", 0, ""},
      {"BID_COUNT", "Bid Count", I, 0, "", 0, ""},
      {"NIL_COUNT", "Nil Count", I, 0, "", 0, ""},
      {"GOAL_COUNT", "Goal Count", I, 0, "", 0, ""},
      {"STAR_COUNT", "Star Count", I, 0, "", 0, ""},
      {"BID_WIN_COUNT", "Bid Win Count", I, 0, "", 0, ""},
      {"PLAYER_SCORE", "Player Score", I, 0, "", 0, ""},
      {"WIN_STREAK", "Win Streak", I, 0, "", 0, ""},
      {"WIN_STREAK_PRE", "Win Streak Pre", I, 0, "", 0, ""},
      {"BADGE_LIST", "Badge List", T, 0, "", 0, ""},
      {"GOAL_LIST", "Goal List", T, 0, "", 0, ""},
      {"GOAL_DAY", "Goal Day", I, 0, "", 0, ""},
      {"GOAL_DATE", "Goal Date", I, 0, "", 0, ""},
      {"DAILY_BIDWIN", "Daily BidWin", I, 0, "", 0, ""},
      {"DAILY_WIN", "Daily Win", I, 0, "", 0, ""},
      {"DAILY_NIL", "Daily Nil", I, 0, "", 0, ""},
      {"DAILY_COMPLETE", "Daily Complete", I, 0, "", 0, ""},
      {"VIBRATION_ON", "VibrationOn", I, 1, "", 1, ""},
      {"MAX_BID", "Max Bid", I, 0, "", 0, ""},
      {"GAME_SPEED", "Game Speed", T, 0, "normal", 0, "normal"},
      {"AUTO_LAST_CARD", "Auto Last Card", I, 0, "", 0, ""},
      {"AUTO_ONLY_CARD", "Auto Only Card", I, 0, "", 0, ""},
      {"FOUR_COLOUR_DECK", "Four Colour Deck", I, 0, "", 0, ""},
      {"WINDOW_X", "Window X", I, 0, "", 0, ""},
      {"WINDOW_Y", "Window Y", I, 0, "", 0, ""},
      {"WINDOW_WIDTH", "Window Width", I, 0, "", 0, ""},
      {"WINDOW_HEIGHT", "Window Height", I, 0, "", 0, ""},
      {"WINDOW_FULL_SCREEN", "Window Full Screen", I, 0, "", 0, ""},
      {"MATCH_JOURNAL", "Match Journal", T, 0, "", 0, ""},
      {"MATCH_JOURNAL_SET_ASIDE", "Match Journal Set Aside", T, 0, "", 0, ""},
      {"EXPERT_UNDO", "Expert Undo", I, 0, "", 0, ""},
      {"UNDO_COUNT", "Undo Count", I, 0, "", 0, ""},
      {"HOUSE_BAGS", "House Bags", I, 0, "", 0, ""},
      {"HOUSE_BLIND_NIL", "House Blind Nil", I, 0, "", 0, ""},
      {"HOUSE_NIL_VALUE", "House Nil Value", I, 0, "", 0, ""},
      {"HOUSE_SPADES_LED", "House Spades Led", I, 0, "", 0, ""},
      {"HOUSE_MINIMUM_BID", "House Minimum Bid", I, 0, "", 0, ""},
      {"HOUSE_TEN_FOR_200", "House Ten For 200", I, 0, "", 0, ""},
      {"BAGS_TAKEN", "Bags Taken", I, 0, "", 0, ""},
      {"BAG_PENALTIES", "Bag Penalties", I, 0, "", 0, ""},
      {"HINTS_RELAXED", "Hints Relaxed", I, 1, "", 1, ""},
      {"HINTS_COMPETITIVE", "Hints Competitive", I, 0, "", 0, ""},
      {"HINTS_EXPERT", "Hints Expert", I, 0, "", 0, ""},
      {"COACH_DECISIONS", "Coach Decisions", I, 0, "", 0, ""},
      {"COACH_DECISIONS_MATCHED", "Coach Decisions Matched", I, 0, "", 0, ""},
      {"COACH_ROUNDS", "Coach Rounds Reviewed", I, 0, "", 0, ""},
      {"COACH_POINTS_LOST", "Coach Points Lost", I, 0, "", 0, ""},
      {"COACH_BIDS", "Coach Bids Counted", I, 0, "", 0, ""},
      {"COACH_BIDS_EXACT", "Coach Bids Exact", I, 0, "", 0, ""},
      {"COACH_NILS_MADE", "Coach Nils Made", I, 0, "", 0, ""},
      {"COACH_NILS_BROKEN", "Coach Nils Broken", I, 0, "", 0, ""},
      {"COACH_SETS", "Coach Sets", I, 0, "", 0, ""},
      {"COACH_MATCH_ID", "Coach Match Id", T, 0, "", 0, ""},
      {"COACH_MATCH_DECISIONS", "Coach Match Decisions", I, 0, "", 0, ""},
      {"COACH_MATCH_MATCHED", "Coach Match Matched", I, 0, "", 0, ""},
      {"COACH_MATCH_ROUNDS", "Coach Match Rounds", I, 0, "", 0, ""},
      {"COACH_MATCH_POINTS_LOST", "Coach Match Points Lost", I, 0, "", 0, ""},
  };
  return keys;
}

std::vector<std::string> KeyTexts(const auto& entries) {
  std::vector<std::string> texts;
  for (const StoredKey* entry : entries)
    texts.emplace_back(entry->key);
  return texts;
}

}  // namespace

TEST(StorageKeys, TableMatchesThePersistedFormat) {
  const auto& expected = ExpectedKeys();
  // Fatal, unlike the checks in the loop: with a shorter table, kAll[i] would be read past its
  // end.
  ASSERT_EQ(StorageKeys::kAll.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const StoredKey& entry = StorageKeys::kAll[i];
    const Expected& want = expected[i];
    // Puts the key into each failure message, since the same checks run for every row.
    SCOPED_TRACE(want.key);
    EXPECT_EQ(entry.constant, want.constant);
    EXPECT_EQ(entry.key, want.key);
    EXPECT_EQ(entry.type(), want.type);
    EXPECT_EQ(entry.afterFirstRun.type, want.type);
    // For "Game Type", a text row, this compares "" and then "team"; for "Mercy Rule", an int row,
    // 0 and then 1.
    if (want.type == StoredType::kInt) {
      EXPECT_EQ(entry.absent.number, want.absentNumber);
      EXPECT_EQ(entry.afterFirstRun.number, want.afterNumber);
    } else {
      EXPECT_EQ(entry.absent.text, want.absentText);
      EXPECT_EQ(entry.afterFirstRun.text, want.afterText);
    }
  }
}

TEST(StorageKeys, FirstRunWritesTwelveKeysInOrder) {
  // Vector equality also fails on a missing, extra or swapped key. A changed default alone does
  // not put a key here: "App Session" goes from 0 to 1 in the table but is not in this list.
  EXPECT_EQ(KeyTexts(StorageKeys::kFirstRunWrites),
            (std::vector<std::string>{"Player Name", "Player Avatar", "Card Style", "Game Bg",
                                      "Card Color", "Game Flow", "Deck Line", "Card Order",
                                      "Master Volume", "Mercy Rule", "Game Lenght", "Game Type"}));
}

TEST(StorageKeys, ThemeResetWritesTheTablePreferencesInOrder) {
  // These are the first-run keys without the two player ones, in another order: "Game Flow", "Deck
  // Line" and "Card Order" come after "Game Lenght" here.
  EXPECT_EQ(KeyTexts(StorageKeys::kThemeResetWrites),
            (std::vector<std::string>{"Card Style", "Game Bg", "Card Color", "Master Volume",
                                      "Mercy Rule", "Game Lenght", "Game Flow", "Deck Line",
                                      "Card Order", "Game Type"}));
}
