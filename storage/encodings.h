#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text encodings of the stored lists, as pure functions on plain values. Lists are
// entries joined by "," with no blanks. Stored text may be damaged (an old bug, a hand-edited
// file): decoding never fails and never yields an entry a reader could index past; what it
// cannot read is left out with one log line, as if that part had never been written.

// ---- the common list form ----

// Splits at every ",": "" gives one empty entry, ",B1" gives "" and "B1".
std::vector<std::string> SplitList(std::string_view text);
// The first entry alone, each further one behind a ",": the inverse of SplitList.
std::string JoinList(const std::vector<std::string>& entries);

// A decimal whole number with an optional sign and nothing else ("7", "-3"); none when the
// text is empty, holds anything else, or does not fit 32 bits.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);

// ---- "Last Matches": the latest results, "W" or "L" ----

inline constexpr std::string_view kMatchWon = "W";
inline constexpr std::string_view kMatchLost = "L";
inline constexpr std::size_t kLastMatchesLimit = 5;

// Empty text gives an empty list (never one empty entry). Pieces other than "W" and "L"
// are dropped, and only the first five entries are kept, each with a log line.
std::vector<std::string> DecodeLastMatches(std::string_view text);
std::string EncodeLastMatches(const std::vector<std::string>& entries);

// ---- "Badge List": the unlocked badge codes ----

// A section letter (B bids, G goals, W wins, N nils) and the badge's 1-based number in it.
struct BadgeCode {
  char section = 'B';
  int number = 1;

  bool operator==(const BadgeCode&) const = default;
};

inline constexpr std::string_view kBadgeSections = "BGWN";
inline constexpr int kBadgesPerSection = 4;
inline constexpr std::size_t kBadgeCount = 16;
// Every badge once, each behind an empty entry at most: more is damage.
inline constexpr std::size_t kBadgeListEntryLimit = 2 * kBadgeCount + 1;

// "B1" to "N4" exactly; none for anything else ("B0", "B01", "X1", "").
std::optional<BadgeCode> ParseBadgeCode(std::string_view text);
std::string BadgeCodeText(const BadgeCode& code);

// Splits at every "," and keeps the empty entries: a fresh install's list starts with one,
// so the first stored value is ",B1", which is not damage. Pieces that are neither empty
// nor a badge code are dropped with a log line, as are a code seen before and entries past
// what a list of the sixteen badges can hold.
std::vector<std::string> DecodeBadgeList(std::string_view text);
std::string EncodeBadgeList(const std::vector<std::string>& entries);

// ---- "Goal List": the day's goals with their claimed flags ----

inline constexpr std::string_view kGoalSlots = "ABC";
// How many of the newest codes are read; the list grows by three a day.
inline constexpr std::size_t kGoalListLimit = 30;
inline constexpr int kGoalKinds = 3;  // 0 tricks, 1 Nil bids, 2 matches won

// Slot letter, kind digit, claimed digit: "A10" is an unclaimed Nil goal in slot A.
struct GoalCode {
  char slot = 'A';
  int kind = 0;
  bool claimed = false;

  int SlotIndex() const { return slot - 'A'; }  // 0 to 2
  bool operator==(const GoalCode&) const = default;
};

// Exactly three characters with a known slot, kind and flag; none for anything else.
std::optional<GoalCode> ParseGoalCode(std::string_view text);
std::string GoalCodeText(const GoalCode& code);

struct GoalList {
  // Every readable code in stored order (older draws in front of the current ones).
  std::vector<std::string> entries;
  // Each slot's current goal, A to C: the last code with its letter; none when the list
  // held no readable code for it.
  std::array<std::optional<GoalCode>, 3> slots;
};

// Walks the entries in order, the last code of each slot winning. Empty entries are
// skipped quietly; damaged ones ("A3", "A31", "A0x") are skipped with a log line. Only the
// newest kGoalListLimit codes are kept: older ones are cut from the front, logged.
GoalList DecodeGoalList(std::string_view text);
std::string EncodeGoalList(const std::vector<std::string>& entries);
// What claiming or changing a goal stores: exactly the three current codes, A, B, C.
std::string EncodeCurrentGoals(const GoalCode& a, const GoalCode& b, const GoalCode& c);
