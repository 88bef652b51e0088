#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bots/suit_lists.h"
#include "match/trick_rules.h"

// How a computer seat that bid Nil plays: it stays under the current winner, sheds its
// highest cards when it cannot follow or when the trick is already lost to a trump, and
// never looks at its partner, the difficulty or the earlier tricks. It draws nothing.
namespace bots {

struct BotPosition;

// The Nil decision. Empty, and logged, for an empty hand.
std::string BotPlayNil(const BotPosition& position);

// Following the led suit `chosenType`.
std::string PickChosenLowestNil(const SuitLists& suits, const trick_rules::Trick& trick,
                                std::string_view chosenType);
// The highest card of `chosenList` (one suit, lowest first) below the winning rank
// `highest`; the list's lowest card when none is below it, which then takes the lead.
std::string PickHighestLow(const std::vector<std::string>& chosenList, int highest);
// The highest side card to shed, added to `chosenList` (clubs, hearts, diamonds on equal
// ranks, the diamond last); the lowest spade when no side card is held.
std::string PickHighestLeft(std::vector<std::string> chosenList, const SuitLists& suits);
// The lowest card of `chosenList` is below the winning rank.
bool SpadesControlNil(const std::vector<std::string>& chosenList, int highest);

}  // namespace bots
