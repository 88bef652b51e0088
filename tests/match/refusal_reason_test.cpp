/*
 * Checks the text that explains why a card may not be played, by passing a hand, the trick's state
 * and one card to the rule function and comparing the reason. An empty reason means the card is
 * allowed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/trick_rules.h"

namespace {

struct RefusalCase {
  const char* what;
  std::vector<std::string> hand;
  int playCount;
  const char* chosenSuit;
  bool spadesBroken;
  const char* card;
  const char* reason;
};

TEST(TrickRules, RefusalReasonNamesTheRuleThatGreysTheCard) {
  const std::vector<std::string> mixed = {"H05", "D10", "S02", "C13"};
  // A play count of 0 means the card leads the trick, so no suit is set and only the spade rule
  // applies. Otherwise the led suit binds as long as the hand holds it: with H05 in hand and "H"
  // led, D10 is refused, while a hand without diamonds may answer "D" with S02.
  const RefusalCase cases[] = {
      {"off suit while holding the led suit", mixed, 1, "H", false, "D10", "Follow suit: hearts"},
      {"a spade while holding the led suit", mixed, 2, "C", true, "S02", "Follow suit: clubs"},
      {"following the led suit is fine", mixed, 1, "D", false, "D10", ""},
      {"void in the led suit plays anything", {"H05", "S02"}, 1, "D", false, "S02", ""},
      {"a spade lead before spades break", mixed, 0, "", false, "S02", "Spades are not broken yet"},
      {"a spade lead once broken", mixed, 0, "", true, "S02", ""},
      {"a spade lead with only spades left", {"S02", "S09"}, 0, "", false, "S09", ""},
      {"a heart lead", mixed, 0, "", false, "H05", ""},
  };
  for (const RefusalCase& c : cases) {
    EXPECT_EQ(trick_rules::RefusalReason(c.hand, c.playCount, c.chosenSuit, c.spadesBroken, c.card),
              c.reason)
        << c.what;
  }
}

}  // namespace
