#include "match/stored_house_rules.h"

#include "storage/player_prefs_manager.h"

namespace house_rules {

namespace {

using P = PlayerPrefsManager;

// The store keeps the rules' own numbers.
static_assert(P::kHouseNilByLength == kNilByLength && P::kHouseNilFifty == kNilFifty &&
              P::kHouseNilHundred == kNilHundred);
static_assert(P::kHouseNoMinimumBid == kNoMinimumBid && P::kHouseMinimumBid == kMinimumSideBid);

constexpr std::int32_t kOn = 1;
constexpr std::int32_t kOff = 0;

std::int32_t Switch(bool on) {
  return on ? kOn : kOff;
}

}  // namespace

HouseRules StoredHouseRules() {
  HouseRules rules;
  rules.bags = P::GetHouseBags() == kOn;
  rules.blindNil = P::GetHouseBlindNil() == kOn;
  rules.nilValue = P::GetHouseNilValue();
  rules.spadesAnyTime = P::GetHouseSpadesLed() == kOn;
  rules.minimumSideBid = P::GetHouseMinimumBid();
  rules.tenForTwoHundred = P::GetHouseTenFor200() == kOn;
  return rules;
}

void StoreHouseRules(const HouseRules& rules) {
  P::SetHouseBags(Switch(rules.bags));
  P::SetHouseBlindNil(Switch(rules.blindNil));
  P::SetHouseNilValue(rules.nilValue);
  P::SetHouseSpadesLed(Switch(rules.spadesAnyTime));
  P::SetHouseMinimumBid(rules.minimumSideBid);
  P::SetHouseTenFor200(Switch(rules.tenForTwoHundred));
}

}  // namespace house_rules
