#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bots/expert_model.h"
#include "match/house_rules.h"
#include "match/scoring.h"
#include "match/trick_rules.h"

// The expert difficulty's player. It sees what its seat sees (its hand, the bids so far,
// every card of the round and who threw it, the match score) and nothing else: the other
// hands are sampled again and again, consistently with what it has seen (a seat that did
// not follow a suit holds none of it; a seat that led a spade before spades were broken
// holds only spades; a bid hints at a hand's strength), and each choice is scored by
// playing the round out in every sample. Its budget is a number of samples, never a time,
// so a seed gives the same choice on every machine.
namespace match {
struct SeatView;
}  // namespace match

namespace expert {

// Everything a seat may know when it decides.
struct SeatView {
  int seat = 1;
  std::vector<std::string> hand;               // its cards now
  std::array<int, 4> bids = {-1, -1, -1, -1};  // declared so far; -1 while a seat has not bid
  int firstSeat = 0;                           // the round's first bidder; it leads the first trick
  std::vector<trick_rules::TrickCard> plays;   // the round's throws, in order
  std::string gameMode = "team";               // "team" or "solo"
  int target = 250;
  int nilValue = 50;
  int mercy = 1;
  std::string flow = "clock";
  scoring::MatchTotals totals;    // before this round
  house_rules::HouseRules rules;  // the match's house rules; `nilValue` is already the rule's
  std::array<bool, 4> blind{};    // the Nils bid blind so far this round
};

struct Budget {
  int playSamples = 250;  // sampled deals per card decision
  int bidSamples = 250;   // sampled deals per bid
  int fitTries = 16;      // draws per sample, the one that fits the bids best kept
};

// What the seat has inferred: the round so far on its own hand (the others' hands empty),
// the cards still hidden, and for each other seat how many it holds and the suits it
// cannot hold.
struct InfoSet {
  RoundModel round;
  Mask own = 0;
  Mask hidden = 0;
  std::array<Mask, 4> playedBy{};
  std::array<int, 4> handSize{};
  std::array<unsigned, 4> voids{};
  MatchContext context;
};
InfoSet Track(const SeatView& view);

// One deal of the hidden cards to the other seats consistent with the information set.
// Every hand then holds its right number of cards.
RoundModel SampleWorld(const InfoSet& info, int seat, FastRandom& random, int fitTries);

// The card the seat throws; always one the table's rules permit, empty only for an empty
// hand.
std::string ExpertCard(const SeatView& view, std::uint64_t seed, const Budget& budget = {});

// The bid the seat declares, 0 (Nil) to 13; in a partnership the two bids never add up to
// more than 13, nor under the least partnership bid of the house rules.
int ExpertBid(const SeatView& view, std::uint64_t seed, const Budget& budget = {});

// Whether the seat bids Blind Nil, decided before it looks at its cards (the view's hand is
// not read): only where the house rule allows it, and only when the chance it gives of
// winning the match is worth more than the bid the seat would make once it has looked.
bool ExpertBlindNil(const SeatView& view, std::uint64_t seed, const Budget& budget = {});

// The seed of one decision: `seed` mixed with everything the seat sees (its hand, the bids,
// the round's throws, the match and its score), so no hidden card changes it, and a seat
// that hears the same in a request of the seat protocol decides the same.
std::uint64_t DecisionSeed(std::uint64_t seed, const SeatView& view);

// What the match model lets the seat know, as the expert reads it (the table's expert seats
// and spades-arena's).
SeatView ViewOfSeat(const match::SeatView& seen);
// ---- What the search finds for each choice (the coach reads it) ----

// One choice as the search scored it, averaged over its sampled deals.
struct ChoiceScore {
  int choice = 0;         // a card (0 to 51) or a bid (0 is Nil)
  bool planned = false;   // among the choices the expert itself weighs
  double value = 0;       // the round's value the expert decides by
  double ownTricks = 0;   // the seat's own tricks at the round's end
  double sideTricks = 0;  // its side's (in solo its own)
  double sidePoints = 0;  // what the round adds to the side's score
  double nilKept = -1;    // share of deals the side's Nil is kept; -1: the side has none
  double nilBroken = -1;  // share of deals an opponent's Nil takes a trick; -1: none open
  double setShare = 0;    // share of deals the opponents fall short of their bid
  double winsTrick = 0;   // share of deals the card takes the trick in play
};

// Every legal card worth telling apart (one of each run of cards that play alike), scored
// on the same deals, and so with the same values for the cards, as ExpertCard draws for
// `seed`: the best planned one is the expert's card. Empty for an empty hand.
std::vector<ChoiceScore> ScoreCards(const SeatView& view, std::uint64_t seed,
                                    const Budget& budget = {});
// Every bid the seat may declare, as ExpertBid weighs them for `seed`.
std::vector<ChoiceScore> ScoreBids(const SeatView& view, std::uint64_t seed,
                                   const Budget& budget = {});

}  // namespace expert
