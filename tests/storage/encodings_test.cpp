/*
 * Checks the codecs between the store's comma-separated texts and the lists the game works with:
 * match results, badges and goals. The plain split, join and number readers come first, then each
 * list's decoder with intact, empty and damaged text, and last very long texts. Damaged pieces are
 * left out while readable ones stay in order, and the damage is logged briefly. Empty text means
 * different things: no results and no goals, but one blank entry in the badge list.
 */
#include "storage/encodings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"

namespace {

using Entries = std::vector<std::string>;

// The log is shared by all tests in the process, so it is emptied before each one; the checks for
// no lines, or exactly one, depend on that.
class EncodingsTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }
};

}  // namespace

// The number of pieces is the number of commas plus one, so ",," gives three blanks and empty text
// gives one. Joining the pieces restores the exact text.
TEST(SplitList, SplitsAtEveryCommaKeepingEmptyPieces) {
  struct Case {
    const char* text;
    Entries entries;
  };
  const std::vector<Case> cases = {
      {"", {""}},          {"W", {"W"}},        {"W,L,W", {"W", "L", "W"}},
      {",B1", {"", "B1"}}, {"B1,", {"B1", ""}}, {",,", {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SplitList(c.text), c.entries);
    EXPECT_EQ(JoinList(c.entries), c.text);
  }
  // An empty list and a list of one blank both join to empty text, so the stored text cannot tell
  // them apart.
  EXPECT_EQ(JoinList({}), "");
}

// One sign and leading zeros are accepted, but the whole text must be used up and the value must
// fit 32 bits: 2147483647 is read, 2147483648 is refused rather than wrapped.
TEST(ParseWholeNumber, ReadsOnlyWholeDecimalNumbers) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  const std::vector<Case> cases = {
      {"7", 7},
      {"36", 36},
      {"-3", -3},
      {"+4", 4},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"1.5", std::nullopt},
      {" 3", std::nullopt},
      {"3 ", std::nullopt},
      {"x1", std::nullopt},
      {"2147483648", std::nullopt},
      {"+-1", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseWholeNumber(c.text), c.value);
  }
}

// Unlike SplitList, which would give one blank entry here, and with nothing logged, as a player
// without matches is no damage.
TEST_F(EncodingsTest, LastMatchesEmptyTextIsAnEmptyList) {
  EXPECT_TRUE(DecodeLastMatches("").empty());
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(EncodingsTest, LastMatchesRoundTripsInStoredOrder) {
  const Entries results = DecodeLastMatches("W,L,W");
  EXPECT_EQ(results, (Entries{"W", "L", "W"}));
  EXPECT_EQ(EncodeLastMatches(results), "W,L,W");
  EXPECT_EQ(DecodeLastMatches("L,L,W,W,L"), (Entries{"L", "L", "W", "W", "L"}));
  EXPECT_TRUE(Log::Lines().empty());
}

// The log line is per list, not per entry: "W,X,,L" loses both X and the blank but logs once.
// Letter case and spaces count, so "w" and "L " are refused.
TEST_F(EncodingsTest, LastMatchesDropsUnreadableEntriesWithALogLine) {
  struct Case {
    const char* text;
    Entries results;
  };
  const std::vector<Case> cases = {
      {"W,X,,L", {"W", "L"}}, {",", {}}, {"w,l", {}}, {"W,L ,L", {"W", "L"}}, {"garbage", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Log::Clear();
    EXPECT_EQ(DecodeLastMatches(c.text), c.results);
    EXPECT_EQ(Log::Count("Last Matches"), 1);
  }
}

// Of the seven results here the first two, W and L, fall away, and the cut is logged.
TEST_F(EncodingsTest, LastMatchesKeepsAtMostFive) {
  // Oldest first: an over-long list keeps its newest five, at the end.
  const Entries results = DecodeLastMatches("W,L,W,L,W,L,L");
  EXPECT_EQ(results, (Entries{"W", "L", "W", "L", "L"}));
  EXPECT_EQ(Log::Count("Last Matches"), 1);
}

TEST_F(EncodingsTest, BadgeListOfAFreshInstallKeepsItsLeadingComma) {
  // A fresh install reads one empty entry and appends behind it.
  Entries badges = DecodeBadgeList("");
  EXPECT_EQ(badges, (Entries{""}));
  badges.push_back("B1");
  EXPECT_EQ(EncodeBadgeList(badges), ",B1");
  badges.push_back("W1");
  const std::string stored = EncodeBadgeList(badges);
  EXPECT_EQ(stored, ",B1,W1");

  const Entries reread = DecodeBadgeList(stored);
  EXPECT_EQ(reread, (Entries{"", "B1", "W1"}));
  EXPECT_EQ(EncodeBadgeList(reread), stored);
  EXPECT_TRUE(Log::Lines().empty());
}

// Here zz has no known section, B9 is past number 4 and G01 has a leading zero. Blanks are not
// damage in this list and stay, so that an intact text encodes back unchanged.
TEST_F(EncodingsTest, BadgeListDropsPiecesThatAreNotBadgeCodes) {
  EXPECT_EQ(DecodeBadgeList(",B1,zz,B9,N4,,G01"), (Entries{"", "B1", "N4", ""}));
  EXPECT_EQ(Log::Count("Badge List"), 1);
}

TEST(BadgeCode, ParsesExactlyTheSixteenCodes) {
  int parsed = 0;
  // Six letters with twelve numbers each make 72 texts. Only B, G, W and N with 1 to 4 are valid,
  // which gives 4 x 4 = 16; X is an unknown section and b checks that case matters.
  for (char section : std::string("BGWNXb")) {
    for (int number = -1; number <= 10; ++number) {
      const std::string text = std::string(1, section) + std::to_string(number);
      const std::optional<BadgeCode> code = ParseBadgeCode(text);
      const bool valid =
          std::string("BGWN").find(section) != std::string::npos && number >= 1 && number <= 4;
      EXPECT_EQ(code.has_value(), valid) << text;
      if (code) {
        ++parsed;
        EXPECT_EQ(*code, (BadgeCode{section, number}));
        EXPECT_EQ(BadgeCodeText(*code), text);
      }
    }
  }
  EXPECT_EQ(parsed, 16);
  for (const char* text : {"", "B", "B1 ", "B01", "1B"})
    EXPECT_FALSE(ParseBadgeCode(text)) << text;
}

// A code is exactly three characters: slot A to C, kind 0 to 2, then 1 if claimed or 0 if not. So
// A30 fails on its kind, A02 on its flag and A100 on its length.
TEST(GoalCode, ParsesSlotKindAndClaimedFlag) {
  EXPECT_EQ(ParseGoalCode("A10"), (GoalCode{'A', 1, false}));
  EXPECT_EQ(ParseGoalCode("B00"), (GoalCode{'B', 0, false}));
  EXPECT_EQ(ParseGoalCode("C21"), (GoalCode{'C', 2, true}));
  for (const char* text : {"", "A", "A1", "A100", "A30", "A-0", "A02", "D00", "a00", "A0x"})
    EXPECT_FALSE(ParseGoalCode(text)) << text;
  EXPECT_EQ(GoalCodeText(GoalCode{'C', 2, true}), "C21");
  EXPECT_EQ(GoalCodeText(GoalCode{'A', 0, false}), "A00");
}

TEST_F(EncodingsTest, GoalListGivesEachSlotItsCode) {
  const GoalList list = DecodeGoalList("A10,B00,C21");
  EXPECT_EQ(list.entries, (Entries{"A10", "B00", "C21"}));
  EXPECT_EQ(list.slots[0], (GoalCode{'A', 1, false}));
  EXPECT_EQ(list.slots[1], (GoalCode{'B', 0, false}));
  EXPECT_EQ(list.slots[2], (GoalCode{'C', 2, true}));
  EXPECT_TRUE(Log::Lines().empty());
}

// Slots are found by letter, not by position: the last three codes come as A, C, B, yet C20 fills
// slot 2 and B21 slot 1. The older codes stay in entries, so encoding gives the same text back.
TEST_F(EncodingsTest, GoalListLastCodeOfEachSlotWins) {
  // Older draws stay in front of the current ones.
  const GoalList list = DecodeGoalList("A00,B00,C00,A11,C20,B21");
  EXPECT_EQ(list.entries.size(), 6u);
  EXPECT_EQ(list.slots[0], (GoalCode{'A', 1, true}));
  EXPECT_EQ(list.slots[1], (GoalCode{'B', 2, true}));
  EXPECT_EQ(list.slots[2], (GoalCode{'C', 2, false}));
  EXPECT_EQ(EncodeGoalList(list.entries), "A00,B00,C00,A11,C20,B21");
}

TEST_F(EncodingsTest, GoalListEmptyTextHoldsNoGoals) {
  const GoalList list = DecodeGoalList("");
  EXPECT_TRUE(list.entries.empty());
  for (const auto& slot : list.slots)
    EXPECT_FALSE(slot.has_value());
  EXPECT_TRUE(Log::Lines().empty());
}

// Six pieces go, the blank among them, which the badge list would have kept. A31 and B90 have the
// right length but a kind above 2; if A31 counted, it would displace A10 as slot A's last code.
TEST_F(EncodingsTest, GoalListSkipsDamagedCodesWithALogLine) {
  // A damaged later code must not replace the slot's readable one.
  const GoalList list = DecodeGoalList("A10,A3,A31,,A0x,Q00,B90,B10");
  EXPECT_EQ(list.entries, (Entries{"A10", "B10"}));
  EXPECT_EQ(list.slots[0], (GoalCode{'A', 1, false}));
  EXPECT_EQ(list.slots[1], (GoalCode{'B', 1, false}));
  EXPECT_FALSE(list.slots[2].has_value());
  EXPECT_EQ(Log::Count("Goal List"), 1);
}

TEST(GoalList, CurrentGoalsAreStoredAsThreeCodesInSlotOrder) {
  EXPECT_EQ(
      EncodeCurrentGoals(GoalCode{'A', 1, false}, GoalCode{'B', 0, true}, GoalCode{'C', 2, false}),
      "A10,B01,C20");
}

namespace {

// The longest line the log holds for one damaged list: its message plus 80 quoted
// characters and the length.
constexpr std::size_t kLongestLogLine = 240;

// Keeps a huge stored text from being copied whole into the log. The failure message is cut to 200
// characters for the same reason.
void ExpectShortLogLines() {
  for (const std::string& line : Log::Lines())
    EXPECT_LE(line.size(), kLongestLogLine) << line.substr(0, 200);
}

TEST(StoredTextLimits, HugeListsDecodeToWhatTheirUseAllowsAndLogAShortQuote) {
  Log::Clear();
  std::string matches;
  for (int i = 0; i < 200000; ++i)
    matches += i == 0 ? "W" : ",L";
  EXPECT_EQ(DecodeLastMatches(matches).size(), 5u);
  ExpectShortLogLines();

  Log::Clear();
  std::string badges;
  // Each badge occurs 100000 times here and must be kept once; the blanks between them may not
  // push the list past its limit.
  for (int i = 0; i < 100000; ++i)
    badges += ",B1,W2,,";
  const std::vector<std::string> kept = DecodeBadgeList(badges);
  EXPECT_LE(kept.size(), kBadgeListEntryLimit);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), "B1"), 1);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), "W2"), 1);
  ExpectShortLogLines();
  EXPECT_TRUE(Log::Contains("repeated entries"));

  // Blank entries first, then every badge: the list stays in bounds and keeps each badge.
  Log::Clear();
  // A limit that simply took entries from the front could be used up by these hundred blanks and
  // lose the badges behind them.
  std::string blanksFirst(100, ',');
  std::vector<std::string> everyBadge;
  for (const char section : kBadgeSections)
    for (int i = 1; i <= kBadgesPerSection; ++i)
      everyBadge.push_back(std::string(1, section) + std::to_string(i));
  for (const std::string& code : everyBadge)
    blanksFirst += code + ",";
  const std::vector<std::string> all = DecodeBadgeList(blanksFirst);
  EXPECT_LE(all.size(), kBadgeListEntryLimit);
  for (const std::string& code : everyBadge)
    EXPECT_EQ(std::count(all.begin(), all.end(), code), 1) << code;
}

TEST(StoredTextLimits, GoalListKeepsItsNewestThirtyCodesCutFromTheFront) {
  Log::Clear();
  // A hundred days of draws, three codes each; the last day's codes are the current goals.
  std::vector<std::string> days;
  for (int day = 0; day < 100; ++day) {
    const int kind = day % 3;
    // Only day 99 is marked claimed, and its kind is 99 % 3 = 0, so the current goals are A01, B01
    // and C01. A cut from the wrong end would leave unclaimed codes in the slots.
    for (const char slot : {'A', 'B', 'C'})
      days.push_back(std::string(1, slot) + std::to_string(kind) + (day == 99 ? "1" : "0"));
  }
  const std::string stored = JoinList(days);
  const GoalList list = DecodeGoalList(stored);
  ASSERT_EQ(list.entries.size(), kGoalListLimit);
  EXPECT_EQ(list.entries, std::vector<std::string>(days.end() - kGoalListLimit, days.end()));
  EXPECT_EQ(list.slots[0], (GoalCode{'A', 0, true}));
  EXPECT_EQ(list.slots[2], (GoalCode{'C', 0, true}));
  // 100 days of three codes make 300 entries; keeping 30, the last ten days, leaves out 270.
  EXPECT_TRUE(Log::Contains("left out 270 older entries"));
  ExpectShortLogLines();
}

}  // namespace
