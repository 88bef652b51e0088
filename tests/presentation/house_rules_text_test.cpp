#include "presentation/house_rules_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/how_to_play.h"

namespace {

using house_rules::HouseRules;
using house_rules_text::Rule;

HouseRules Every() {
  HouseRules r;
  r.bags = r.blindNil = r.spadesAnyTime = r.tenForTwoHundred = true;
  r.nilValue = house_rules::kNilHundred;
  r.minimumSideBid = house_rules::kMinimumSideBid;
  return r;
}

std::string PageOf(const HouseRules& rules) {
  std::string all;
  for (const HowToPlaySection& section : HowToPlaySections(rules))
    all += section.heading + ": " + section.text + "\n";
  return all;
}

}  // namespace

// Each row's taps walk its values and come back to the table's own, the other rules
// untouched; the value shown and the on switch follow.
TEST(HouseRulesText, EachRowCyclesItsOwnRuleBackToOff) {
  struct Case {
    Rule rule;
    std::vector<std::string> shown;  // from off, one per tap, back to off
  };
  const Case cases[] = {
      {Rule::kBags, {"Off", "10 cost 100", "Off"}},
      {Rule::kBlindNil, {"Off", "On", "Off"}},
      {Rule::kNilValue, {"By length", "50", "100", "By length"}},
      {Rule::kSpadesLed, {"Once broken", "Any time", "Once broken"}},
      {Rule::kMinimumBid, {"None", "4 a team", "None"}},
      {Rule::kTenForTwoHundred, {"Off", "On", "Off"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(house_rules_text::RowLabel(c.rule));
    HouseRules rules;
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      EXPECT_EQ(house_rules_text::RowValue(c.rule, rules), c.shown[i]) << "after tap " << i;
      EXPECT_EQ(house_rules_text::IsOn(c.rule, rules), i != 0 && i + 1 != c.shown.size());
      EXPECT_EQ(rules.AnyOn(), house_rules_text::IsOn(c.rule, rules)) << "another rule moved";
      rules = house_rules_text::NextValue(c.rule, rules);
    }
  }
}

TEST(HouseRulesText, NewGameLineListsTheRulesThatAreOn) {
  EXPECT_EQ(house_rules_text::NewGameLine({}), "");
  HouseRules bags;
  bags.bags = true;
  EXPECT_EQ(house_rules_text::NewGameLine(bags), "House rules: Bags");
  EXPECT_EQ(house_rules_text::NewGameLine(Every()),
            "House rules: Bags, Blind Nil, Nil 100, Spades Any Time, Minimum Bid 4, Ten For 200");
}

// With no rule on the page is the table's own; each rule on adds what it changes, and any
// rule on brings the line on the rule bots.
TEST(HouseRulesText, HowToPlayExplainsEachRuleThatIsOn) {
  const std::string plain = PageOf({});
  EXPECT_NE(plain.find("with no penalty for overtricks"), std::string::npos);
  EXPECT_EQ(plain.find("rule-aware"), std::string::npos);
  EXPECT_EQ(plain.find("Blind Nil"), std::string::npos);

  struct Case {
    const char* name;
    void (*turnOn)(HouseRules&);
    std::vector<const char*> says;
  };
  const Case cases[] = {
      {"bags",
       [](HouseRules& r) { r.bags = true; },
       {"10 bags it loses 100 points", "count as bags"}},
      {"blind nil",
       [](HouseRules& r) { r.blindNil = true; },
       {"at least 100 points behind",
        "twice the Nil value (100 in the short match, 200 in the "
        "long one)"}},
      {"blind nil at a fixed Nil of 100",
       [](HouseRules& r) {
         r.blindNil = true;
         r.nilValue = house_rules::kNilHundred;
       },
       {"twice the Nil value (200)", "100 whatever the match length"}},
      {"spades", [](HouseRules& r) { r.spadesAnyTime = true; }, {"led at any time"}},
      {"least bid",
       [](HouseRules& r) { r.minimumSideBid = house_rules::kMinimumSideBid; },
       {"add up to 4 at least"}},
      {"ten for 200",
       [](HouseRules& r) { r.tenForTwoHundred = true; },
       {"A bid of 10 or more made scores 200", "loses 200"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HouseRules rules;
    c.turnOn(rules);
    const std::string page = PageOf(rules);
    for (const char* line : c.says)
      EXPECT_NE(page.find(line), std::string::npos) << line << "\n" << page;
    EXPECT_NE(page.find("Relaxed and Competitive bots are not rule-aware"), std::string::npos);
  }
  // Spades any time replaces the spades-broken rule rather than contradicting it.
  HouseRules spades;
  spades.spadesAnyTime = true;
  EXPECT_EQ(PageOf(spades).find("Nobody may lead a spade"), std::string::npos);
}
