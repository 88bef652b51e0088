#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rules of one trick as plain values: which suits the user may play, how a throw
// recolours the trick, when spades break, how the running best card is kept and who wins.
// `GameLogic` and `ThrowCardManager` keep the same state on the scene and call these; the
// bots read the same `Trick` when they choose a card.
namespace trick_rules {

// One card of the trick and the seat (0 to 3) that played it.
struct TrickCard {
  std::string card;
  int seat = 0;
};

// The state of the trick in play, as `GameLogic` keeps it.
struct Trick {
  std::string chosenSuit;        // the led suit; empty until the first card
  int highest = 0;               // rank of the best card so far; 0 before the first card
  std::string highestPlayer;     // seat of the best card as "0" .. "3"; empty before the lead
  std::vector<TrickCard> cards;  // the cards played so far, in play order

  // Cards already played: 0 while the next card leads, 3 for the fourth card.
  int playCount() const { return static_cast<int>(cards.size()); }
  bool IsLead() const { return cards.empty(); }
};

// When a spade may lead: the table's own rule waits for spades to be broken (or a hand of
// nothing but spades); the house rule "spades led any time" lifts the wait.
enum class SpadeLead { kOnceBroken, kAnyTime };

// The suits the user may play, always in the order "H", "D", "C", "S". `hand` is the
// user's remaining card names, `playCount` the cards already in the trick, `chosenSuit`
// the led suit. Follow suit when possible; a void hand plays anything; a lead may not be a
// spade before spades are broken unless only spades are left (or `spadeLead` says any
// time).
std::vector<std::string> PermittedSuits(const std::vector<std::string>& hand, int playCount,
                                        std::string_view chosenSuit, bool spadesBroken,
                                        SpadeLead spadeLead = SpadeLead::kOnceBroken);

// Why the user may not play `card` now, as the line the table shows ("Follow suit:
// hearts", "Spades are not broken yet"); empty when the card may be played. The arguments
// are those of `PermittedSuits`.
std::string RefusalReason(const std::vector<std::string>& hand, int playCount,
                          std::string_view chosenSuit, bool spadesBroken, std::string_view card,
                          SpadeLead spadeLead = SpadeLead::kOnceBroken);

// The same rules on suit indices (the order of cards::kSuitLetters, spades 3), for the
// expert's search, which plays thousands of tricks per decision. Suit sets are bit sets,
// bit i for suit index i.
inline constexpr int kSpadeIndex = 3;
// The suits a hand holding `heldSuits` may play; `ledSuit` is the led suit's index, or -1
// when it is not a suit, and is read only when `lead` is false.
unsigned PermittedSuitSet(unsigned heldSuits, bool lead, int ledSuit, bool spadesBroken,
                          SpadeLead spadeLead = SpadeLead::kOnceBroken);
// Whether a card of suit index `suit` and rank `rank` becomes the best card of a trick led
// in `ledSuit` whose best rank so far is `highest` (0 before the lead); `trumped` says the
// trick already holds a spade.
bool TakesLead(int suit, int rank, int ledSuit, bool trumped, int highest);
// Whether a throw of suit index `suit` breaks spades: a spade lead, or a spade on a trick
// led in another suit; never once broken.
bool BreaksSpades(int suit, bool lead, int ledSuit, bool spadesBroken);

// True when the trick was led in a suit other than spades and holds a spade: it has been
// trumped and only spades can win it.
bool SpadesTurnResult(const Trick& trick);

// Records the led suit: the first card of the trick sets it, later ones leave it.
void SetSuit(Trick& trick, std::string_view cardName);
// Updates the running best card for `cardName` thrown by `seat`. Call after `SetSuit`
// and before the card joins `trick.cards`, so `trick.cards` still means the cards
// played before it.
void SetHighestSuit(Trick& trick, std::string_view cardName, int seat);
// One throw as the trick state sees it: `SetSuit`, `SetHighestSuit`, then the card joins
// the trick. A name that is not a card, a seat out of range or a fifth card is logged and
// leaves the trick untouched; the result says whether the card was recorded.
bool RecordCard(Trick& trick, std::string_view cardName, int seat);

// What a throw does to the colours of the trick (white for the best card, grey for the
// others), worked out before the card is recorded.
enum class ThrowColouring {
  kNone,        // the card leads: nothing changes
  kGreyAtOnce,  // a discard of a third suit: grey at once
  kFadeToGrey,  // beaten by the best card so far: fades to grey
  kTakesLead,   // the new best card: every earlier card fades to grey, this one stays white
};
// `trick` is the trick before `cardName` joins it.
ThrowColouring CardColorChange(const Trick& trick, std::string_view cardName);

// Whether the throw of `cardName`, now recorded as the last card of `trick`, breaks
// spades: a spade on a trick led in another suit, or a spade lead. False once broken.
bool ThrowBreaksSpades(const Trick& trick, bool spadesBroken);

// The end of a full trick.
struct TrickWinner {
  std::string lastWinner;     // the winner's seat as "0" .. "3"
  int seat = 0;               // the same seat as a number
  std::string winnerCard;     // the winning card's name
  std::size_t cardIndex = 0;  // where the winning card lies in `trick.cards`
};
// The winning suit is spades once the trick has been trumped, otherwise the led suit; the
// winning card is that suit with rank `highest` ("H09" for a ten of hearts). A trick
// whose state does not name one of its own cards is logged and gives no winner.
std::optional<TrickWinner> PickWinnerCard(const Trick& trick);

}  // namespace trick_rules
