#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "bots/suit_lists.h"
#include "engine/random.h"
#include "match/trick_rules.h"

// How a computer seat chooses its card in a trick when it bid a number of tricks: a fixed,
// ordered list of cases on its position in the trick, the partner's and the Nil bidders'
// state and the cards of earlier tricks. `BotManager` gathers the position from the scene
// and plays the returned name. At the relaxed difficulty the user's two opponents (B and D)
// miss some of the stronger plays by chance; the user's partner plays the same at both.
//
// Every rule here draws from the given source in a fixed order, so a scripted source
// replays a decision exactly.
namespace bots {

// Everything a computer seat reads when its turn comes.
struct BotPosition {
  int seat = 1;                                // the deciding seat, 1 to 3 (B to D)
  std::vector<std::string> cardList;           // its hand
  trick_rules::Trick trick;                    // the trick so far; empty when it leads
  std::vector<std::string> thrownCardRecords;  // the cards of the round's completed tricks
  std::array<int, 4> bids{};                   // playerABid .. playerDBid; 0 is Nil
  std::array<int, 4> points{};                 // tricks taken so far, playerAPoint .. playerDPoint
  std::string gameMode = "team";               // "solo" or "team"
  std::string gameDiff = "competative";        // "relax" or "competative"
  bool spadesBroken = false;
};

// For each suit the ranks 1 to 13 not yet seen in a completed trick of the round,
// ascending.
struct UnplayedRanks {
  std::vector<int> heartsThrown;
  std::vector<int> spadesThrown;
  std::vector<int> clubsThrown;
  std::vector<int> diamondsThrown;

  const std::vector<int>& Of(std::string_view suit) const;
};
UnplayedRanks DivideThrownCards(const std::vector<std::string>& thrownCardRecords);

// A master card, a sure winner of its suit: at least the highest unplayed rank. A side
// suit of which the other three seats hold three cards or fewer is never trusted: one of
// them is likely void and would trump it.
bool HighCardCheck(std::string_view card, const SuitLists& suits, const UnplayedRanks& unplayed);

// The lowest card of the led suit that beats `highest`; the lowest of the suit when none
// does or `highest` is the ace.
std::string LastPlayPick(const SuitLists& suits, std::string_view chosenSuit, int highest);
// The same search among the spades: the cheapest overtrump, else the lowest spade.
std::string LastPlayPickSpades(const SuitLists& suits, int highest);

// The relaxed difficulty's slip: always true at "competative", otherwise true with
// `chosenChance` chances in 100.
bool CheckGameDiff(int chosenChance, std::string_view gameDiff, Random& random);
// The partner holds the best card of the trick (B and D see it only by `CheckGameDiff(25)`
// at the relaxed difficulty).
bool CheckPartnership(const BotPosition& position, Random& random);
// The partner did not bid Nil.
bool CheckPartnerNil(const BotPosition& position);
// An opponent who bid Nil and has no trick yet holds the best card, so the seat lets the
// trick go to that opponent.
bool CheckOpponentNil(const BotPosition& position, Random& random);
// When playing last: give the trick away cheaply.
bool CheckPartnerAction(const BotPosition& position, Random& random);
// When playing third: the partner's jack or better is likely to hold.
bool CheckPartnerActionB(const BotPosition& position, Random& random);

// The regular decision for a seat that bid 1 to 13. Empty, and logged, for an empty hand.
std::string BotCardPickingLogic(const BotPosition& position, Random& random);

// The card a computer seat plays: the Nil procedure for a seat that bid 0, the regular
// decision otherwise. Empty, and logged, for the user's seat or an empty hand.
std::string PickBotCard(const BotPosition& position, Random& random);

}  // namespace bots
