/*
 * Calls the settings rules directly with stored or typed values and compares what they return,
 * with no table, scene or store involved. Most checks are lists of cases walked by one loop, which
 * prints the input when a case fails. Broken input gets as much attention as good input, because
 * stored text can hold anything and each rule still has to give a usable answer.
 */
#include "match/settings_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sr = settings_rules;

TEST(SettingsRules, TextRowsCycleAndAnythingElseMovesToTheFirstValue) {
  struct Case {
    // A plain function pointer lets rules of the same shape share one loop. A rule with another
    // signature, such as the number rows, needs its own checks.
    std::string (*next)(std::string_view);
    std::string stored;
    std::string want;
  };
  // The known values form rings: Green, Blue, Red, Black and back to Green. Matching is
  // case-sensitive, so "green" counts as unknown and moves to "Green". A garbled type plays as
  // team and a garbled flow as anticlock, so moving to solo or clock still changes something for
  // the player.
  const std::vector<Case> cases = {
      {sr::NextCardStyle, "New", "Classic"},    {sr::NextCardStyle, "Classic", "New"},
      {sr::NextCardStyle, "", "New"},           {sr::NextCardColor, "Blue", "Red"},
      {sr::NextCardColor, "Red", "Black"},      {sr::NextCardColor, "Black", "Blue"},
      {sr::NextCardColor, "Purple", "Blue"},    {sr::NextCardColor, "", "Blue"},
      {sr::NextGameBg, "Green", "Blue"},        {sr::NextGameBg, "Blue", "Red"},
      {sr::NextGameBg, "Red", "Black"},         {sr::NextGameBg, "Black", "Green"},
      {sr::NextGameBg, "green", "Green"},       {sr::NextGameType, "solo", "team"},
      {sr::NextGameType, "team", "solo"},       {sr::NextGameType, "duo", "solo"},
      {sr::NextGameFlow, "clock", "anticlock"}, {sr::NextGameFlow, "anticlock", "clock"},
      {sr::NextGameFlow, "sideways", "clock"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.next(c.stored), c.want) << c.stored;
}

TEST(SettingsRules, NumberRowsFlipWhatTheyShow) {
  // The two rules treat odd numbers in opposite ways. NextZeroOne takes any of the non-zero values
  // tried here as on, so 7 goes to 0, while NextMercyRule takes only 1 as on, so 5 goes to 1.
  EXPECT_EQ(sr::NextZeroOne(0), 1);
  EXPECT_EQ(sr::NextZeroOne(1), 0);
  EXPECT_EQ(sr::NextZeroOne(7), 0);  // shown as "not 0": the tap shows the other
  EXPECT_EQ(sr::NextMercyRule(1), 0);
  EXPECT_EQ(sr::NextMercyRule(0), 1);
  EXPECT_EQ(sr::NextMercyRule(5), 1);  // shown off: the tap turns it on
}

TEST(SettingsRules, OnlyTheExactTextsOneToThirtySixAreAvatars) {
  // Over a million digits, far beyond any built-in integer, so the range decision must not depend
  // on the number fitting in one.
  const std::string huge(1 << 20, '7');
  struct Case {
    std::string stored;
    bool avatar;
    bool above36;
    std::string next;
  };
  // Leading zeros, signs and spaces rule a text out as an avatar, yet "0099" still counts as above
  // 36. A valid number steps by one and 36 wraps to 1. Above 36 also goes to 1, but other bad text
  // goes to 2, because it is shown as 1 and the tap must move on from there.
  const std::vector<Case> cases = {
      {"1", true, false, "2"},           {"35", true, false, "36"}, {"36", true, false, "1"},
      {"37", false, true, "1"},          {"100", false, true, "1"}, {"0099", false, true, "1"},
      {"99999999999", false, true, "1"}, {huge, false, true, "1"},  {"", false, false, "2"},
      {"garbage", false, false, "2"},    {"07", false, false, "2"}, {"+1", false, false, "2"},
      {"-3", false, false, "2"},         {"0", false, false, "2"},  {" 5", false, false, "2"},
      {"5 ", false, false, "2"},
  };
  for (const Case& c : cases) {
    // Cut short so that a failure on the huge text stays readable.
    const std::string label = c.stored.substr(0, 20);
    EXPECT_EQ(sr::IsAvatarId(c.stored), c.avatar) << label;
    EXPECT_EQ(sr::IsAvatarAbove36(c.stored), c.above36) << label;
    EXPECT_EQ(sr::AvatarToShow(c.stored), c.avatar ? c.stored : "1") << label;
    EXPECT_EQ(sr::NextAvatar(c.stored), c.next) << label;
  }
}

TEST(SettingsRules, NameRulesAcceptTrimAndRefuseWithAReason) {
  using Outcome = sr::NameCheck::Outcome;
  struct Case {
    std::string typed;
    Outcome outcome;
    std::string stored;  // what is stored when accepted
  };
  const std::string emoji = "\xF0\x9F\x82\xA1";  // a playing card: 4 bytes, one code point
  // Length is counted in code points after the spaces are trimmed: 4 to 16 are stored, fewer leave
  // the name unchanged, more are refused. Trimming does not remove control characters, so
  // "Robin\r" is refused. The surrogate text is split in two because a hex escape swallows
  // following hex digits, and "abcd" is made of them.
  const std::vector<Case> cases = {
      {"Robin", Outcome::kStore, "Robin"},
      {"  Robin  ", Outcome::kStore, "Robin"},
      {"Zoë Ærøskøbing", Outcome::kStore, "Zoë Ærøskøbing"},
      {"abcdefghijklmnop", Outcome::kStore, "abcdefghijklmnop"},  // 16
      {"abcdefghijklmnopq", Outcome::kRefused, ""},               // 17
      {"ææææææææææææææææ", Outcome::kStore, "ææææææææææææææææ"},  // 16 two-byte letters
      {emoji + emoji + emoji + emoji, Outcome::kStore, emoji + emoji + emoji + emoji},
      {emoji + emoji + emoji, Outcome::kUnchanged, ""},  // 3 code points, 12 bytes
      {"Rob\nin", Outcome::kRefused, ""},
      {"Robin\r", Outcome::kRefused, ""},
      {"Rob\tin", Outcome::kRefused, ""},
      {"Rob\x7F"
       "in",
       Outcome::kRefused, ""},
      {"Rob\xC2\x85"
       "in",
       Outcome::kRefused, ""},  // NEL
      {"Rob\xE2\x80\xA8"
       "in",
       Outcome::kRefused, ""},  // line separator
      {"Rob\xFF"
       "in",
       Outcome::kRefused, ""},             // not UTF-8
      {"Rob\xC3", Outcome::kRefused, ""},  // cut short
      {"\xED\xA0\x80"
       "abcd",
       Outcome::kRefused, ""},  // a surrogate
      {"Bob", Outcome::kUnchanged, ""},
      {"  Bo  ", Outcome::kUnchanged, ""},
      {"", Outcome::kUnchanged, ""},
      {"You", Outcome::kUnchanged, ""},
      {"Sam Stored", Outcome::kUnchanged, ""},  // the stored name
  };
  for (const Case& c : cases) {
    // The second argument is the name already stored; typing it again counts as no change.
    const sr::NameCheck check = sr::CheckDisplayName(c.typed, "Sam Stored");
    EXPECT_EQ(check.outcome, c.outcome) << c.typed;
    if (c.outcome == Outcome::kStore) {
      EXPECT_EQ(check.name, c.stored);
    }
    if (c.outcome == Outcome::kRefused) {
      EXPECT_FALSE(check.reason.empty()) << c.typed;
      EXPECT_EQ(check.reason.find('\n'), std::string::npos);
    }
  }
}
