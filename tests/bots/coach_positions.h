#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "match/match_model.h"

// Positions with one clearly right card for the coach's tests, built with the match model's
// own commands.
namespace coach_positions {

inline constexpr std::uint64_t kSeed = 7;

// A first trick as seat A sees it last to play: B led, then C and D; the direction of
// play is A, B, C, D. A's hand is fixed; the others hold the cards they threw and the rest
// of the deck dealt by `variant`, so each variant is another deal of the unseen cards.
struct Position {
  const char* name = "";
  std::vector<std::string> own;    // A's thirteen cards
  std::array<int, 4> bids{};       // seat order
  std::vector<std::string> trick;  // B's, C's and D's cards
  std::string card;                // the one right card
  std::string reason;              // what its line must say
  std::string voidOfD;             // a suit letter seat D holds none of (it ruffed)
};

inline match::MatchModel Dealt(const Position& p, unsigned variant) {
  match::MatchModel model(match::MatchConfig::For("team", "expert", 0, "anticlock", 1, 1));
  std::vector<std::string> rest;
  for (const char* suit : {"C", "D", "H", "S"}) {
    for (int rank = 1; rank <= cards::kRanks; ++rank) {
      const std::string name = cards::CardName(suit, rank);
      if (std::find(p.own.begin(), p.own.end(), name) == p.own.end() &&
          std::find(p.trick.begin(), p.trick.end(), name) == p.trick.end())
        rest.push_back(name);
    }
  }
  std::mt19937 shuffle(variant);
  std::shuffle(rest.begin(), rest.end(), shuffle);
  match::DealCommand deal;
  deal.hands[0] = p.own;
  // D first, so a suit it is void in is left for the others.
  for (int seat : {3, 1, 2}) {
    auto& hand = deal.hands[static_cast<std::size_t>(seat)];
    hand.push_back(p.trick[static_cast<std::size_t>(seat - 1)]);
    while (hand.size() < cards::kHandSize) {
      // Seat D takes none of the suit it is void in; the others share those.
      auto take = rest.end() - 1;
      while (seat == 3 && !p.voidOfD.empty() && take != rest.begin() &&
             take->substr(0, 1) == p.voidOfD)
        --take;
      hand.push_back(*take);
      rest.erase(take);
    }
  }
  EXPECT_TRUE(model.Apply(deal).accepted()) << p.name;
  for (int seat : {1, 2, 3, 0})
    EXPECT_TRUE(
        model.Apply(match::BidCommand{seat, p.bids[static_cast<std::size_t>(seat)]}).accepted())
        << p.name;
  for (int seat = 1; seat < cards::kSeats; ++seat)
    EXPECT_TRUE(model.Apply(match::PlayCommand{seat, p.trick[static_cast<std::size_t>(seat - 1)]})
                    .accepted())
        << p.name << " " << p.trick[static_cast<std::size_t>(seat - 1)];
  return model;
}

inline std::vector<Position> Positions() {
  return {
      {"cover partner's Nil when last",
       {"H13", "H01", "C13", "C12", "C11", "D13", "D12", "D11", "S13", "S12", "S11", "S10", "S09"},
       {4, 3, 0, 3},
       {"H04", "H12", "H02"},
       "H13",
       "wins the trick and saves partner's Nil (Nil kept in ",
       ""},
      {"stay under with one's own Nil",
       {"H11", "H04", "C01", "C02", "C03", "C04", "D01", "D02", "D03", "D04", "S01", "S02", "S03"},
       {0, 3, 4, 3},
       {"H09", "H02", "H03"},
       "H04",
       "stays under ♥10 to keep your Nil (Nil kept in ",
       ""},
      {"duck under an opponent's Nil",
       {"H12", "H01", "C13", "C12", "C03", "D13", "D12", "D03", "S13", "S12", "S04", "S05", "S06"},
       {3, 0, 3, 4},
       {"H04", "H02", "H03"},
       "H01",
       "stays under ♥5 so the Nil takes the trick (Nil broken in 100 % of deals)",
       ""},
      {"ruff to set",
       {"S01", "S05", "S08", "D02", "D03", "D04", "D05", "D06", "H02", "H03", "H04", "H05", "H06"},
       {1, 6, 1, 7},
       {"C13", "C02", "C04"},
       "S01",
       "ruffs the trick and sets the opponents (set in 100 % of deals)",
       ""},
      {"keep a boss card",
       {"C13", "C03", "D13", "D05", "D06", "H08", "H09", "H10", "S02", "S03", "S04", "S07", "S08"},
       {3, 3, 3, 3},
       {"C04", "C12", "C02"},
       "C03",
       "partner's ♣K is winning; keep ♣A, the best of the clubs left, for later",
       ""},
      {"duck under a Nil partner already safe",
       {"H13", "H01", "C13", "C12", "C11", "D13", "D12", "D11", "S13", "S12", "S02", "S03", "S04"},
       {4, 3, 0, 3},
       {"H04", "H02", "S05"},
       "H01",
       "partner's Nil is safe under ♠6; keep ♥A, the best of the hearts left, for later",
       "H"},
  };
}

}  // namespace coach_positions
