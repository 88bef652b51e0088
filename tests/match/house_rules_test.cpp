#include "match/house_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/json_value.h"
#include "engine/log.h"

namespace {

using house_rules::HouseRules;

HouseRules EveryRule() {
  HouseRules rules;
  rules.bags = true;
  rules.blindNil = true;
  rules.nilValue = house_rules::kNilHundred;
  rules.spadesAnyTime = true;
  rules.minimumSideBid = house_rules::kMinimumSideBid;
  rules.tenForTwoHundred = true;
  return rules;
}

JsonValue Parse(const std::string& text) {
  std::string error;
  std::optional<JsonValue> value = ParseJson(text, error);
  EXPECT_TRUE(value.has_value()) << text << ": " << error;
  return value.value_or(JsonValue());
}

TEST(HouseRules, NoneIsTheTablesOwnRules) {
  EXPECT_FALSE(HouseRules{}.AnyOn());
  EXPECT_EQ(house_rules::NilValue(HouseRules{}, 50), 50);
  EXPECT_EQ(house_rules::NilValue(HouseRules{}, 100), 100);
  HouseRules fixed;
  fixed.nilValue = house_rules::kNilFifty;
  EXPECT_TRUE(fixed.AnyOn());
  EXPECT_EQ(house_rules::NilValue(fixed, 100), 50);
}

TEST(HouseRules, ObjectNamesOnlyTheRulesThatAreOn) {
  EXPECT_EQ(house_rules::RulesObject(HouseRules{}).str(), "{}");
  HouseRules bags;
  bags.bags = true;
  EXPECT_EQ(house_rules::RulesObject(bags).str(), "{\"bags\":true}");
  EXPECT_EQ(house_rules::RulesObject(EveryRule()).str(),
            "{\"bags\":true,\"blindNil\":true,\"nil\":100,\"spadesAnyTime\":true,\"minBid\":4,"
            "\"tenFor200\":true}");
}

TEST(HouseRules, ObjectReadsBackAsTheSameRules) {
  std::vector<HouseRules> cases = {EveryRule(), HouseRules{}};
  HouseRules some;
  some.nilValue = house_rules::kNilFifty;
  some.tenForTwoHundred = true;
  cases.push_back(some);
  for (const HouseRules& rules : cases) {
    std::vector<std::string> problems;
    const std::string text = house_rules::RulesObject(rules).str();
    EXPECT_EQ(house_rules::ReadRules(Parse(text), &problems), rules) << text;
    EXPECT_TRUE(problems.empty()) << text;
  }
}

TEST(HouseRules, BadMembersLeaveTheirRuleOffAndAreLogged) {
  struct Case {
    const char* text;
    HouseRules expected;
    std::size_t problems;
  };
  HouseRules bagsOnly;
  bagsOnly.bags = true;
  const std::vector<Case> cases = {
      {R"({"bags":true,"nil":75})", bagsOnly, 1},
      {R"({"bags":true,"minBid":3,"blindNil":"yes"})", bagsOnly, 2},
      {R"({"bags":true,"nil":"100","tenFor200":1})", bagsOnly, 2},
      {R"({"bags":true,"spadesAnyTime":null})", bagsOnly, 1},
      // A rule of a later version is not this game's to judge.
      {R"({"bags":true,"jokers":true})", bagsOnly, 0},
      {R"({"bags":false})", HouseRules{}, 0},
      {R"([true])", HouseRules{}, 1},
      {R"("bags")", HouseRules{}, 1},
  };
  for (const Case& c : cases) {
    Log::Clear();
    std::vector<std::string> problems;
    EXPECT_EQ(house_rules::ReadRules(Parse(c.text), &problems), c.expected) << c.text;
    EXPECT_EQ(problems.size(), c.problems) << c.text;
    EXPECT_EQ(static_cast<std::size_t>(Log::Count("house rules: ")), c.problems) << c.text;
  }
}

TEST(HouseRules, RuleListTurnsOnTheNamedRules) {
  HouseRules rules;
  std::string error;
  ASSERT_TRUE(house_rules::ParseRuleList(
      "bags,blind-nil,nil-100,spades-any-time,min-bid-4,ten-for-200", rules, error));
  EXPECT_EQ(rules, EveryRule());
  HouseRules none;
  ASSERT_TRUE(house_rules::ParseRuleList("", none, error));
  EXPECT_EQ(none, HouseRules{});
  HouseRules fifty;
  ASSERT_TRUE(house_rules::ParseRuleList("nil-50", fifty, error));
  EXPECT_EQ(fifty.nilValue, house_rules::kNilFifty);
}

TEST(HouseRules, RuleListRefusesUnknownNamesAndChangesNothing) {
  for (const char* list : {"bag", "bags,", ",bags", "bags,,nil-50", "BAGS", "nil-75"}) {
    HouseRules rules;
    std::string error;
    EXPECT_FALSE(house_rules::ParseRuleList(list, rules, error)) << list;
    EXPECT_EQ(rules, HouseRules{}) << list;
    EXPECT_NE(error.find("blind-nil"), std::string::npos) << error;
  }
}

TEST(HouseRules, BlindNilOnlyWithTheRuleAndAHundredBehind) {
  struct Case {
    bool rule;
    int own, other;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {true, 0, 100, true},
      {true, 0, 99, false},
      {true, -150, -50, true},
      {true, 200, 250, false},
      {true, 100, 0, false},
      {false, 0, 300, false},
      {true, -2147483647 - 1, 2147483647, true},
      {true, 2147483647, -2147483647 - 1, false},
  };
  for (const Case& c : cases) {
    HouseRules rules;
    rules.blindNil = c.rule;
    EXPECT_EQ(house_rules::BlindNilAllowed(rules, c.own, c.other), c.allowed)
        << c.own << " against " << c.other;
  }
}

TEST(HouseRules, MinimumBidHoldsThePartnersToFourTogether) {
  HouseRules rules;
  rules.minimumSideBid = house_rules::kMinimumSideBid;
  struct Case {
    bool solo;
    int partnerBid, bid;
    bool refused;
  };
  const std::vector<Case> cases = {
      {false, 1, 3, false},  {false, 1, 2, true}, {false, 0, 3, true}, {false, 0, 4, false},
      {false, 4, 0, false},  {false, 3, 0, true}, {false, 0, 0, true}, {false, -1, 1, false},
      {false, -1, 0, false}, {true, 0, 1, false}, {true, 2, 0, false}, {false, 13, 0, false},
  };
  for (const Case& c : cases) {
    const std::string refusal = house_rules::MinimumBidRefusal(rules, c.solo, c.partnerBid, c.bid);
    EXPECT_EQ(refusal, c.refused ? "Your team must bid 4 at least" : "")
        << c.partnerBid << " then " << c.bid << (c.solo ? " solo" : "");
    if (c.bid > 0) {
      EXPECT_EQ(c.bid < house_rules::LowestBid(rules, c.solo, c.partnerBid), c.refused);
    }
  }
  // A bot's estimate under the minimum is lifted to the least bid; Nil with it.
  EXPECT_EQ(house_rules::AllowedBid(rules, false, 1, 2), 3);
  EXPECT_EQ(house_rules::AllowedBid(rules, false, 1, 0), 3);
  EXPECT_EQ(house_rules::AllowedBid(rules, false, 0, 0), 4);
  EXPECT_EQ(house_rules::AllowedBid(rules, false, 5, 0), 0);
  EXPECT_EQ(house_rules::AllowedBid(rules, false, -1, 1), 1);
  EXPECT_EQ(house_rules::AllowedBid(rules, true, 0, 0), 0);
  EXPECT_EQ(house_rules::MinimumBidRefusal(HouseRules{}, false, 0, 1), "");
  EXPECT_EQ(house_rules::LowestBid(HouseRules{}, false, 0), 1);
}

}  // namespace
