#pragma once

#include <string>
#include <vector>

#include "match/house_rules.h"

// What the table says of the house rules: the settings rows' values and what a tap stores
// next, the names the new-game popup lists, and the paragraphs of the "How to play" page.
// Plain functions on the rules' value, so the screens agree with the scoring by
// construction (the numbers come from match/house_rules.h).
namespace house_rules_text {

// The six rules in the order their settings rows stand.
enum class Rule { kBags, kBlindNil, kNilValue, kSpadesLed, kMinimumBid, kTenForTwoHundred };
inline constexpr Rule kRules[] = {Rule::kBags,      Rule::kBlindNil,   Rule::kNilValue,
                                  Rule::kSpadesLed, Rule::kMinimumBid, Rule::kTenForTwoHundred};

// A rule's settings row label ("Bags") and the value it shows under `rules` ("Off").
std::string RowLabel(Rule rule);
std::string RowValue(Rule rule, const house_rules::HouseRules& rules);
// Whether the rule differs from the table's own (its row shows the "on" switch).
bool IsOn(Rule rule, const house_rules::HouseRules& rules);
// The rules after a tap on the rule's row: the switches turn over, the Nil value steps
// by length -> 50 -> 100 -> by length, the least bid none <-> 4.
house_rules::HouseRules NextValue(Rule rule, house_rules::HouseRules rules);

// The short names of the rules that are on, in row order ("Bags", "Nil 100", ...).
std::vector<std::string> OnRuleNames(const house_rules::HouseRules& rules);
// The new-game popup's line: "House rules: Bags, Blind Nil"; empty when none is on.
std::string NewGameLine(const house_rules::HouseRules& rules);

struct Paragraph {
  std::string heading;
  std::string text;
};
// One paragraph for each rule that is on, then one on the rule bots; none when no rule is
// on. Spades Any Time has none: the page's own section on leading spades says it. The two
// Nil values are those of the short and the long match.
std::vector<Paragraph> HowToPlayParagraphs(const house_rules::HouseRules& rules, int shortNilValue,
                                           int longNilValue);

}  // namespace house_rules_text
