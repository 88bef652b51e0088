#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/random.h"
#include "match/deal_rules.h"
#include "match/match_model.h"

// A seeded match on the model alone (every seat bids its fourth legal bid and plays a random
// legal card), stopped at its end or after `count` accepted commands: those commands.
inline std::vector<match::Command> SeededMatchCommands(
    const match::MatchConfig& config, std::uint64_t seed,
    std::size_t count = std::numeric_limits<std::size_t>::max()) {
  SeededRandom random(seed);
  match::MatchModel model(config);
  while (model.journal().size() < count && model.state().phase != match::Phase::kOver) {
    const match::MatchState& s = model.state();
    if (s.phase == match::Phase::kDeal) {
      std::vector<std::string> deck = deal_rules::GenerateDeck();
      deal_rules::Shuffle(deck, random);
      match::DealCommand deal;
      for (std::size_t i = 0; i < deck.size(); ++i)
        deal.hands[i % 4].push_back(deck[i]);
      model.Apply(deal);
    } else if (s.phase == match::Phase::kBidding) {
      model.Apply(match::BidCommand{s.turn, model.LegalBids(s.turn).at(3)});
    } else {
      const match::Hand legal = model.LegalCards(s.turn);
      model.Apply(match::PlayCommand{
          s.turn,
          legal[static_cast<std::size_t>(random.Range(0, static_cast<int>(legal.size())))]});
    }
  }
  return model.journal();
}
