#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "match/card.h"
#include "match/house_rules.h"
#include "match/scoring.h"

// The expert's compact game: a card is a number 0 to 51 (suit index times 13 plus the rank
// less one), a hand a 64-bit set of them, a round a small value that can be copied and
// played out thousands of times per decision. Legal throws, trick winners and spades
// breaking come from the table's own trick rules (their suit-index forms); the round's
// score and the end test from the table's scoring. Nothing here is a rule of its own except
// the playout policy, which is how the search imagines the other seats play.
namespace expert {

using Mask = std::uint64_t;

inline constexpr int kCards = cards::kDeckSize;
inline constexpr int kNoCard = -1;
inline constexpr Mask kSuitBits = (Mask{1} << cards::kRanks) - 1;
inline constexpr Mask kAllCards = (Mask{1} << kCards) - 1;
inline constexpr int kSpades = 3;

inline constexpr int SuitOf(int card) {
  return card / cards::kRanks;
}
inline constexpr int RankOf(int card) {
  return card % cards::kRanks + 1;
}
inline constexpr int CardOf(int suit, int rank) {
  return suit * cards::kRanks + rank - 1;
}
inline constexpr Mask Bit(int card) {
  return Mask{1} << card;
}
inline constexpr Mask SuitCards(int suit) {
  return kSuitBits << (cards::kRanks * suit);
}
inline int Count(Mask m) {
  return std::popcount(m);
}
// The lowest and highest card of a non-empty set (lowest rank first within a suit, suits
// in deck order).
inline int Lowest(Mask m) {
  return std::countr_zero(m);
}
inline int Highest(Mask m) {
  return 63 - std::countl_zero(m);
}
// The suits a set holds as a suit bit set.
unsigned SuitsHeld(Mask hand);

// Card names to numbers and back; a name that is not a card reads as kNoCard and is left
// out of a set.
int CardFromName(std::string_view name);
std::string NameOf(int card);
Mask MaskOf(const std::vector<std::string>& names);
std::vector<std::string> NamesOf(Mask cards);

// A small, fast, fully specified random source for the search (splitmix64), so the same
// seed gives the same search on every machine and library.
class FastRandom {
 public:
  explicit FastRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // A number in [0, bound), bound >= 1.
  int Below(int bound);

 private:
  std::uint64_t state_;
};

// Mixes values into one seed.
std::uint64_t MixSeed(std::uint64_t seed, std::uint64_t value);

// What the round's value depends on beyond the round itself.
struct MatchContext {
  bool solo = false;
  int target = 250;
  int nilValue = 50;
  int mercy = 1;
  scoring::MatchTotals totals;    // before this round
  std::array<int, 4> next{};      // the seat after each seat in the direction of play
  house_rules::HouseRules rules;  // the match's house rules (the Nil value is in nilValue)
};

// One round in play, every hand known (a sample of the hidden hands, in the search).
struct RoundModel {
  std::array<Mask, 4> hands{};
  std::array<int, 4> bids{};    // 0 is Nil
  std::array<int, 4> tricks{};  // taken so far
  std::array<int, 4> next{};    // the seat after each seat
  std::array<bool, 4> blind{};  // the Nils bid blind, under that house rule
  int turn = 0;
  bool spadesBroken = false;
  bool spadesAnyTime = false;  // the house rule: spades may be led before they break
  // The trick in play.
  int trickSize = 0;
  std::array<int, 4> trickCards{};
  std::array<int, 4> trickSeats{};
  int ledSuit = -1;
  int highest = 0;  // the best rank so far
  int highestSeat = -1;
  bool trumped = false;  // the trick holds a spade

  Mask Legal() const;
  // The seat in turn throws `card` (which must be legal); a fourth card ends the trick and
  // gives the lead to its winner.
  void Play(int card);
  bool Over() const { return trickSize == 0 && (hands[0] | hands[1] | hands[2] | hands[3]) == 0; }
  // Whether `card` thrown now by the seat in turn would be the trick's best card.
  bool Beats(int card) const;
};

// How the search imagines a seat plays: follows the table's rules, wins a trick only with a
// card no later seat can beat (every hand is known in a sample), covers a partner's Nil,
// lets an opponent's Nil take what it is about to take, and a Nil bidder stays under.
int PolicyCard(const RoundModel& round, bool solo);

// Plays the round to its end with the policy.
void PlayOut(RoundModel& round, bool solo);

// The value of a finished round for `seat`: its side's score after the round less the best
// other side's (in solo the best other seat's, the one to beat), plus the chance of winning
// the match it leads to, weighted heavily: 1 or 0 when the round decides the match. Scored
// under the match's house rules; with bags on, the bags each side then holds count against
// it at BagCost each.
double RoundValue(const RoundModel& round, int seat, const MatchContext& context);
// Under the bags rule, what a bag held after the round is worth in points, to its side's
// loss: the penalty's share per bag while several rounds are still to come, less near the
// end, when the penalty may never come (`leaderScore` the highest score of `target`).
double BagCost(int leaderScore, int target);
// The chance of winning a match from `lead` points ahead (negative: behind) when the
// highest score is `leaderScore` of `target`.
double WinChance(int lead, int leaderScore, int target);

// The tricks a hand is likely to take, read as a careful player would: sure and likely
// winners, spade length and the ruffs short side suits allow. What the expert expects of a
// bid when it cannot know the bidder's formula.
int TrickEstimate(Mask hand);
// How hard a hand is to keep without a trick: the spade honours and length, a side ace
// without low cards to shed first, a suit with no low card at all. 0 for the safest Nil.
int NilDanger(Mask hand);

// The bid the table's rule bots make for a hand, without their draws: the estimate, one
// less from five on, and for a weak hand 1 with an ace or the king of spades, else Nil.
int LikelyRuleBid(Mask hand);
// The rule bots' raw estimate of a hand.
int RuleEstimate(Mask hand);

}  // namespace expert
