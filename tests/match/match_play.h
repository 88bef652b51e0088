#pragma once

#include <string>
#include <vector>

#include "engine/random.h"
#include "match/deal_rules.h"
#include "match/match_model.h"

// Plays matches on the model alone for the journal, undo and claim tests: plain deals from a
// seeded shuffle, bids and cards drawn from the same source among the legal ones.
namespace match_play {

inline match::DealCommand ShuffledDeal(Random& random) {
  std::vector<std::string> deck;
  for (const char* suit : {"C", "D", "H", "S"}) {
    for (int rank = 1; rank <= cards::kRanks; ++rank)
      deck.push_back(cards::CardName(suit, rank));
  }
  deal_rules::Shuffle(deck, random);
  match::DealCommand deal;
  for (std::size_t i = 0; i < deck.size(); ++i)
    deal.hands[i % 4].push_back(deck[i]);
  return deal;
}

// Each seat one whole suit: A clubs, B diamonds, C hearts, D spades. Every seat but the
// leader is void, so D's spades take every trick.
inline match::DealCommand SuitPerSeat() {
  match::DealCommand deal;
  const char* suits = "CDHS";
  for (int seat = 0; seat < 4; ++seat) {
    for (int rank = 1; rank <= cards::kRanks; ++rank)
      deal.hands[static_cast<std::size_t>(seat)].push_back(
          cards::CardName(std::string(1, suits[seat]), rank));
  }
  return deal;
}

// The sorted deck dealt round the table: A holds C01 C05 C09 C13 D04 D08 D12 H03 H07 H11
// S02 S06 S10, and so on; every seat holds every suit.
inline match::DealCommand RoundTheTable(int pattern = match::DealCommand{}.pattern) {
  match::DealCommand deal;
  deal.pattern = pattern;
  int i = 0;
  for (const char* suit : {"C", "D", "H", "S"}) {
    for (int rank = 1; rank <= cards::kRanks; ++rank, ++i)
      deal.hands[static_cast<std::size_t>(i % 4)].push_back(cards::CardName(suit, rank));
  }
  return deal;
}

// The next command a seat would give now: a deal, a bid or a card.
inline match::Command NextCommand(const match::MatchModel& model, Random& random) {
  const match::MatchState& state = model.state();
  const int seat = state.turn;
  if (state.phase == match::Phase::kDeal)
    return ShuffledDeal(random);
  if (state.phase == match::Phase::kBidding) {
    const std::vector<int> bids = model.LegalBids(seat);
    // Mostly 1 to 4, a Nil now and then.
    const int wish = random.Range(0, 10) == 0 ? 0 : random.Range(1, 5);
    for (const int bid : bids) {
      if (bid == wish)
        return match::BidCommand{seat, bid};
    }
    return match::BidCommand{seat, bids.back()};
  }
  const match::Hand legal = model.LegalCards(seat);
  return match::PlayCommand{
      seat, legal[static_cast<std::size_t>(random.Range(0, static_cast<int>(legal.size())))]};
}

// Applies `count` commands (or fewer, when the match ends first).
inline void Advance(match::MatchModel& model, Random& random, int count) {
  for (int i = 0; i < count && model.state().phase != match::Phase::kOver; ++i)
    model.Apply(NextCommand(model, random));
}

}  // namespace match_play
