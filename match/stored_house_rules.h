#pragma once

#include "match/house_rules.h"

// The house rules as the settings keep them: one stored key per rule, read through
// PlayerPrefsManager (damaged values read as the rule off). A new match is dealt with
// StoredHouseRules(); the settings rows and spades-sim's --rules write them.
namespace house_rules {

HouseRules StoredHouseRules();
// Writes each rule's key; a rule whose key already reads as it is left unwritten.
void StoreHouseRules(const HouseRules& rules);

}  // namespace house_rules
