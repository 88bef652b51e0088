/*
 * Exercises the badge rules as plain functions, without a scene or a store. Counters, limits and
 * the unlocked codes go in, and the results come back as codes, optional numbers or a progress
 * record. Codes are compared as text, so a failed check prints readable names.
 */
#include "progression/badge_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Codes(const std::vector<BadgeCode>& codes) {
  std::vector<std::string> texts;
  for (const BadgeCode& code : codes)
    texts.push_back(BadgeCodeText(code));
  return texts;
}

TEST(BadgeRules, ReadyBadgesFollowTheCountersAndTheUnlockedList) {
  struct Case {
    const char* name;
    BadgeCounters counters;
    std::vector<std::string> unlocked;
    std::vector<std::string> ready;
  };
  // The four counters feed sections B, G, W and N in that order. In the full case 10 in third
  // place readies W1 alone, while 25 in fourth place readies both N1 and N2.
  const std::vector<Case> cases = {
      {"fresh install", {}, {""}, {}},
      {"one short of the first limit", {49, 9, 9, 9}, {""}, {}},
      {"exactly at a limit", {50, 0, 0, 0}, {""}, {"B1"}},
      {"300 tricks make two ready at once", {300, 0, 0, 0}, {""}, {"B1", "B2"}},
      {"unlocked ones are not ready", {300, 0, 0, 0}, {"", "B1", "B2"}, {}},
      {"out of order unlock", {300, 0, 0, 0}, {"", "B2"}, {"B1"}},
      {"every section, in order",
       {1500, 100, 10, 25},
       {""},
       {"B1", "B2", "B3", "B4", "G1", "G2", "G3", "G4", "W1", "N1", "N2"}},
      {"negative counters count as nothing", {-5, -1, -100, 0}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Codes(ReadyBadges(c.counters, BadgeLimits{}, c.unlocked)), c.ready);
    const std::optional<BadgeCode> first = FirstReadyBadge(c.counters, BadgeLimits{}, c.unlocked);
    // A fatal check, because front() below must not run on an empty list if the two functions
    // disagree.
    ASSERT_EQ(first.has_value(), !c.ready.empty());
    if (first) {
      EXPECT_EQ(BadgeCodeText(*first), c.ready.front());
    }
  }
}

TEST(BadgeRules, LimitsSetByTheDesignAreUsed) {
  BadgeLimits limits;
  // Replaces one section and leaves the others at their defaults; a counter of 3 reaches 1, 2 and
  // 3 but not 4.
  limits.wins = {1, 2, 3, 4};
  EXPECT_EQ(Codes(ReadyBadges({0, 0, 3, 0}, limits, {""})),
            (std::vector<std::string>{"W1", "W2", "W3"}));
}

TEST(BadgeRules, LookupsRefuseWhatIsNoSectionOrBadge) {
  EXPECT_EQ(SectionCounter('G', {1, 2, 3, 4}), 2);
  EXPECT_EQ(SectionCounter('N', {1, 2, 3, 4}), 4);
  EXPECT_FALSE(SectionCounter('X', {1, 2, 3, 4}).has_value());
  EXPECT_EQ(BadgeLimit({'B', 4}, BadgeLimits{}), 1500);
  EXPECT_EQ(BadgeLimit({'N', 2}, BadgeLimits{}), 25);
  // Numbering starts at 1 and section B ends at 4, so 0 and 5 bracket the valid range.
  EXPECT_FALSE(BadgeLimit({'B', 0}, BadgeLimits{}).has_value());
  EXPECT_FALSE(BadgeLimit({'B', 5}, BadgeLimits{}).has_value());
  EXPECT_FALSE(BadgeLimit({'Q', 1}, BadgeLimits{}).has_value());
}

TEST(BadgeRules, LockedProgressShowsCounterOverLimit) {
  using Look = LockedProgress::Look;
  struct Case {
    std::int64_t counter;
    std::int32_t limit;
    Look look;
    float fill;
    const char* text;
    bool ready;
  };
  // The shown counter is held between 0 and the limit: 300 of 250 reads "250/250" and -7 reads as
  // 0. In between, the fill is the plain ratio, 300 / 750 = 0.4.
  const Case cases[] = {
      {0, 50, Look::Empty, 0.0f, "0/50", false},
      {-7, 50, Look::Empty, 0.0f, "0/50", false},
      {300, 750, Look::Partial, 0.4f, "300/750", false},
      {1, 1500, Look::Partial, 1.0f / 1500, "1/1500", false},
      {50, 50, Look::Full, 1.0f, "50/50", true},
      {300, 250, Look::Full, 1.0f, "250/250", true},
      // A design limit of 0 must not divide by zero.
      {0, 0, Look::Empty, 0.0f, "0/0", false},
      {4, 0, Look::Full, 1.0f, "0/0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.counter) + " of " + std::to_string(c.limit));
    const LockedProgress progress = LockedBadgeProgress(c.counter, c.limit);
    EXPECT_EQ(progress.look, c.look);
    EXPECT_FLOAT_EQ(progress.fill, c.fill);
    EXPECT_EQ(progress.text, c.text);
    EXPECT_EQ(progress.ready, c.ready);
  }
}

}  // namespace
