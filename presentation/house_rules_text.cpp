#include "presentation/house_rules_text.h"

#include "match/scoring.h"

namespace house_rules_text {

namespace hr = house_rules;

namespace {

std::string Number(int value) {
  return std::to_string(value);
}

std::string OnOff(bool on) {
  return on ? "On" : "Off";
}

}  // namespace

std::string RowLabel(Rule rule) {
  switch (rule) {
    case Rule::kBags:
      return "Bags";
    case Rule::kBlindNil:
      return "Blind Nil";
    case Rule::kNilValue:
      return "Nil Value";
    case Rule::kSpadesLed:
      return "Spades Led";
    case Rule::kMinimumBid:
      return "Minimum Bid";
    case Rule::kTenForTwoHundred:
      return "Ten For 200";
  }
  return {};
}

std::string RowValue(Rule rule, const hr::HouseRules& rules) {
  switch (rule) {
    case Rule::kBags:
      return rules.bags ? Number(hr::kBagsPerPenalty) + " cost " + Number(hr::kBagPenalty) : "Off";
    case Rule::kBlindNil:
      return OnOff(rules.blindNil);
    case Rule::kNilValue:
      return rules.nilValue == hr::kNilByLength ? "By length" : Number(rules.nilValue);
    case Rule::kSpadesLed:
      return rules.spadesAnyTime ? "Any time" : "Once broken";
    case Rule::kMinimumBid:
      return rules.minimumSideBid == hr::kNoMinimumBid ? "None"
                                                       : Number(rules.minimumSideBid) + " a team";
    case Rule::kTenForTwoHundred:
      return OnOff(rules.tenForTwoHundred);
  }
  return {};
}

bool IsOn(Rule rule, const hr::HouseRules& rules) {
  switch (rule) {
    case Rule::kBags:
      return rules.bags;
    case Rule::kBlindNil:
      return rules.blindNil;
    case Rule::kNilValue:
      return rules.nilValue != hr::kNilByLength;
    case Rule::kSpadesLed:
      return rules.spadesAnyTime;
    case Rule::kMinimumBid:
      return rules.minimumSideBid != hr::kNoMinimumBid;
    case Rule::kTenForTwoHundred:
      return rules.tenForTwoHundred;
  }
  return false;
}

hr::HouseRules NextValue(Rule rule, hr::HouseRules rules) {
  switch (rule) {
    case Rule::kBags:
      rules.bags = !rules.bags;
      break;
    case Rule::kBlindNil:
      rules.blindNil = !rules.blindNil;
      break;
    case Rule::kNilValue:
      rules.nilValue = rules.nilValue == hr::kNilByLength ? hr::kNilFifty
                       : rules.nilValue == hr::kNilFifty  ? hr::kNilHundred
                                                          : hr::kNilByLength;
      break;
    case Rule::kSpadesLed:
      rules.spadesAnyTime = !rules.spadesAnyTime;
      break;
    case Rule::kMinimumBid:
      rules.minimumSideBid =
          rules.minimumSideBid == hr::kNoMinimumBid ? hr::kMinimumSideBid : hr::kNoMinimumBid;
      break;
    case Rule::kTenForTwoHundred:
      rules.tenForTwoHundred = !rules.tenForTwoHundred;
      break;
  }
  return rules;
}

std::vector<std::string> OnRuleNames(const hr::HouseRules& rules) {
  std::vector<std::string> names;
  for (const Rule rule : kRules) {
    if (!IsOn(rule, rules))
      continue;
    switch (rule) {
      case Rule::kNilValue:
        names.push_back("Nil " + Number(rules.nilValue));
        break;
      case Rule::kSpadesLed:
        names.push_back("Spades Any Time");
        break;
      case Rule::kMinimumBid:
        names.push_back("Minimum Bid " + Number(rules.minimumSideBid));
        break;
      default:
        names.push_back(RowLabel(rule));
    }
  }
  return names;
}

std::string NewGameLine(const hr::HouseRules& rules) {
  std::string line;
  for (const std::string& name : OnRuleNames(rules))
    line += (line.empty() ? "House rules: " : ", ") + name;
  return line;
}

std::vector<Paragraph> HowToPlayParagraphs(const hr::HouseRules& rules, int shortNilValue,
                                           int longNilValue) {
  std::vector<Paragraph> page;
  if (!rules.AnyOn())
    return page;
  const std::string perTrick = Number(scoring::kPointsPerBidTrick);
  if (rules.bags)
    page.push_back({"Bags",
                    "Every trick a side takes over its bid is a bag, counted across the match (per "
                    "seat in solo play). Each time a side reaches " +
                        Number(hr::kBagsPerPenalty) + " bags it loses " + Number(hr::kBagPenalty) +
                        " points and its count goes down by " + Number(hr::kBagsPerPenalty) +
                        ". A set side gathers no bags; the tricks of a broken Nil are bags of its "
                        "side."});
  if (rules.blindNil) {
    const std::string value =
        rules.nilValue != hr::kNilByLength
            ? Number(hr::kBlindNilFactor * rules.nilValue)
            : Number(hr::kBlindNilFactor * shortNilValue) + " in the short match, " +
                  Number(hr::kBlindNilFactor * longNilValue) + " in the long one";
    page.push_back(
        {"Blind Nil", "Only a side at least " + Number(hr::kBlindNilBehind) +
                          " points behind (in solo play: behind the leading other seat) may bid "
                          "Blind Nil, and only before its cards are turned up. It is a Nil worth "
                          "twice the Nil value (" +
                          value + "), won or lost."});
  }
  if (rules.nilValue != hr::kNilByLength)
    page.push_back({"Nil Value", "A Nil is worth " + Number(rules.nilValue) +
                                     " whatever the match length, won or lost."});
  if (rules.minimumSideBid != hr::kNoMinimumBid)
    page.push_back({"Minimum Bid", "In partnership play the two bids of a side add up to " +
                                       Number(rules.minimumSideBid) +
                                       " at least: the partner who bids second makes up the "
                                       "rest. A Nil counts as nothing."});
  if (rules.tenForTwoHundred)
    page.push_back({"Ten For 200",
                    "A bid of " + Number(hr::kTenForTwoHundredBid) + " or more made scores " +
                        Number(hr::kTenForTwoHundredPoints) +
                        " (and 1 for each trick over) instead of " + perTrick +
                        " a trick; set, it loses " + Number(hr::kTenForTwoHundredPoints) + "."});
  page.push_back({"The bots and the house rules",
                  "The Relaxed and Competitive bots are not rule-aware: they bid and play as "
                  "they do without the house rules. Only where a rule forbids their choice "
                  "does the table change it (a bid under the minimum team bid is raised to it)."});
  return page;
}

}  // namespace house_rules_text
