#include "match/house_rules.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

#include "engine/json/json_value.h"
#include "engine/log.h"

namespace house_rules {

namespace {

// The members of the `rules` object.
constexpr std::string_view kBagsMember = "bags";
constexpr std::string_view kBlindNilMember = "blindNil";
constexpr std::string_view kNilMember = "nil";
constexpr std::string_view kSpadesAnyTimeMember = "spadesAnyTime";
constexpr std::string_view kMinimumBidMember = "minBid";
constexpr std::string_view kTenForTwoHundredMember = "tenFor200";

// The names of a `--rules` list, each turning on one rule.
struct ListName {
  std::string_view name;
  void (*apply)(HouseRules&);
};
constexpr std::array<ListName, 7> kListNames = {{
    {"bags", [](HouseRules& r) { r.bags = true; }},
    {"blind-nil", [](HouseRules& r) { r.blindNil = true; }},
    {"nil-50", [](HouseRules& r) { r.nilValue = kNilFifty; }},
    {"nil-100", [](HouseRules& r) { r.nilValue = kNilHundred; }},
    {"spades-any-time", [](HouseRules& r) { r.spadesAnyTime = true; }},
    {"min-bid-4", [](HouseRules& r) { r.minimumSideBid = kMinimumSideBid; }},
    {"ten-for-200", [](HouseRules& r) { r.tenForTwoHundred = true; }},
}};
constexpr std::string_view kListNamesText =
    "bags, blind-nil, nil-50, nil-100, spades-any-time, min-bid-4, ten-for-200";

void Problem(std::vector<std::string>* problems, const std::string& text) {
  Log::Write("house rules: " + text);
  if (problems != nullptr)
    problems->push_back(text);
}

// An on/off member: true, false or missing; anything else leaves the rule off.
bool ReadSwitch(const JsonValue& object, std::string_view member,
                std::vector<std::string>* problems) {
  const JsonValue* value = object.Find(member);
  if (value == nullptr)
    return false;
  if (value->kind() == JsonValue::Kind::kBool)
    return value->boolean();
  Problem(problems, "\"" + std::string(member) + "\" is not true or false; the rule is off");
  return false;
}

// A numbered member that takes one of `allowed`; missing or anything else gives `off`.
int ReadChoice(const JsonValue& object, std::string_view member, std::initializer_list<int> allowed,
               int off, std::vector<std::string>* problems) {
  const JsonValue* value = object.Find(member);
  if (value == nullptr)
    return off;
  if (const std::optional<int> number = value->AsInt()) {
    for (int choice : allowed) {
      if (*number == choice)
        return choice;
    }
  }
  std::string choices;
  for (int choice : allowed)
    choices += (choices.empty() ? "" : " or ") + std::to_string(choice);
  Problem(problems, "\"" + std::string(member) + "\" is not " + choices + "; the rule is off");
  return off;
}

}  // namespace

bool HouseRules::AnyOn() const {
  return *this != HouseRules{};
}

int NilValue(const HouseRules& rules, int lengthNilValue) {
  return rules.nilValue == kNilByLength ? lengthNilValue : rules.nilValue;
}

JsonLine RulesObject(const HouseRules& rules) {
  JsonLine object;
  if (rules.bags)
    object.Bool(kBagsMember, true);
  if (rules.blindNil)
    object.Bool(kBlindNilMember, true);
  if (rules.nilValue != kNilByLength)
    object.Field(kNilMember, rules.nilValue);
  if (rules.spadesAnyTime)
    object.Bool(kSpadesAnyTimeMember, true);
  if (rules.minimumSideBid != kNoMinimumBid)
    object.Field(kMinimumBidMember, rules.minimumSideBid);
  if (rules.tenForTwoHundred)
    object.Bool(kTenForTwoHundredMember, true);
  return object;
}

HouseRules ReadRules(const JsonValue& object, std::vector<std::string>* problems) {
  HouseRules rules;
  if (!object.IsObject()) {
    Problem(problems, "\"rules\" is not an object; no house rule is on");
    return rules;
  }
  rules.bags = ReadSwitch(object, kBagsMember, problems);
  rules.blindNil = ReadSwitch(object, kBlindNilMember, problems);
  rules.nilValue = ReadChoice(object, kNilMember, {kNilFifty, kNilHundred}, kNilByLength, problems);
  rules.spadesAnyTime = ReadSwitch(object, kSpadesAnyTimeMember, problems);
  rules.minimumSideBid =
      ReadChoice(object, kMinimumBidMember, {kMinimumSideBid}, kNoMinimumBid, problems);
  rules.tenForTwoHundred = ReadSwitch(object, kTenForTwoHundredMember, problems);
  return rules;
}

bool ParseRuleList(std::string_view list, HouseRules& rules, std::string& error) {
  if (list.empty())
    return true;
  HouseRules parsed = rules;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = list.find(',', from);
    const std::string_view name =
        list.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
    const ListName* known = nullptr;
    for (const ListName& entry : kListNames) {
      if (entry.name == name)
        known = &entry;
    }
    if (known == nullptr) {
      error = "unknown house rule \"" + std::string(name) +
              "\" (rules: " + std::string(kListNamesText) + ")";
      return false;
    }
    known->apply(parsed);
    if (comma == std::string_view::npos)
      break;
    from = comma + 1;
  }
  rules = parsed;
  return true;
}

std::string RuleList(const HouseRules& rules) {
  std::string list;
  for (const ListName& entry : kListNames) {
    HouseRules only = rules;
    entry.apply(only);
    // A name is in the list when turning it on changes nothing.
    if (only == rules)
      list += (list.empty() ? "" : ",") + std::string(entry.name);
  }
  return list;
}

std::string_view RuleListNames() {
  return kListNamesText;
}

bool BlindNilAllowed(const HouseRules& rules, int ownTotal, int bestOtherTotal) {
  // Widened: totals are stored numbers and their difference must not overflow.
  return rules.blindNil && static_cast<long long>(bestOtherTotal) - ownTotal >= kBlindNilBehind;
}

std::string MinimumBidRefusal(const HouseRules& rules, bool solo, int partnerBid, int bid) {
  if (solo || rules.minimumSideBid == kNoMinimumBid || partnerBid < 0)
    return std::string();
  // Nil (0) adds nothing to the partnership's bid.
  if (partnerBid + bid < rules.minimumSideBid)
    return std::string(kMinimumBidRefusal);
  return std::string();
}

int LowestBid(const HouseRules& rules, bool solo, int partnerBid) {
  if (solo || rules.minimumSideBid == kNoMinimumBid || partnerBid < 0)
    return 1;
  return std::max(1, rules.minimumSideBid - partnerBid);
}

int AllowedBid(const HouseRules& rules, bool solo, int partnerBid, int bid) {
  if (MinimumBidRefusal(rules, solo, partnerBid, bid).empty())
    return bid;
  return LowestBid(rules, solo, partnerBid);
}

}  // namespace house_rules
