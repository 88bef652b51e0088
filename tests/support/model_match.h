#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "match/card.h"
#include "match/deck_manager.h"
#include "match/match_model.h"
#include "match/turn_manager.h"

// Puts a table's match model where a test needs it, through its own commands: a match
// begun in a known configuration and dealt, so that the bids and throws the test then
// makes on the table are the match's own.
namespace model_match {

// A lawful deal: the sorted deck dealt round the table (A holds C01, C05, C09 ...).
inline match::DealCommand RoundTheTable() {
  match::DealCommand deal;
  int i = 0;
  for (const char* suit : {"C", "D", "H", "S"}) {
    for (int rank = 1; rank <= cards::kRanks; ++rank, ++i)
      deal.hands[static_cast<std::size_t>(i % cards::kSeats)].push_back(
          cards::CardName(suit, rank));
  }
  return deal;
}

// Begins a match in which `start` bids first, dealt `deal`.
inline void Begin(DeckManager& driver, const std::string& mode, const std::string& flow, int start,
                  const match::DealCommand& deal = RoundTheTable(), int length = 0,
                  const std::string& diff = "relax") {
  driver.BeginMatch(match::MatchConfig::For(mode, diff, length, flow, 1, start));
  driver.Send(deal);
}

// Shows `seat` as the seat to act, as the match in play has it: a match begun on the table
// (its driver and turn display added to a scene that lacks them) with `seat` to bid first.
inline void ShowTurn(int seat) {
  DeckManager* driver = InstanceOf<DeckManager>();
  if (driver == nullptr) {
    GameObject* holder = GameObject::Create("MatchInPlay", Engine::Current().SceneRoot());
    driver = holder->AddComponent<DeckManager>();
    if (InstanceOf<TurnManager>() == nullptr)
      holder->AddComponent<TurnManager>();
  }
  Begin(*driver, "team", "anticlock", seat);
}

// Plays the rest of the match's round at once, as commands: every seat still to bid bids 1,
// then every seat throws its first lawful card. For tests that put a round's outcome on the
// table themselves and go on to the next deal.
inline void FinishRound(DeckManager& driver) {
  for (const match::MatchModel* model = driver.model();
       model != nullptr && (model->state().phase == match::Phase::kBidding ||
                            model->state().phase == match::Phase::kPlaying);
       model = driver.model()) {
    const int seat = model->state().turn;
    if (model->state().phase == match::Phase::kBidding)
      driver.Send(match::BidCommand{seat, 1});
    else
      driver.Send(match::PlayCommand{seat, model->LegalCards(seat).front()});
  }
}

// Deals and plays a whole round at once, as commands, in which the seats bid `bids` and take
// `tricks` (thirteen in all); the match must be waiting for its next deal. The deal makes it
// lawful: nine side-suit tricks and three spade tricks of four cards each, every one won by
// the seat dealt its highest card, then a last trick of the four leftover cards, taken by
// the one spade among them. The seat with the most tricks holds that spade, wins the ninth
// trick and so leads the first spade trick holding nothing but spades.
// With `takeBackOnce` the user's first card is taken back and played again.
inline void PlayRound(DeckManager& driver, const std::array<int, 4>& bids,
                      const std::array<int, 4>& tricks, bool takeBackOnce = false) {
  const match::MatchModel* model = driver.model();
  if (model == nullptr || model->state().phase != match::Phase::kDeal)
    return;
  const int most =
      static_cast<int>(std::max_element(tricks.begin(), tricks.end()) - tricks.begin());
  // Who wins tricks 1 to 12 (index 0 to 11); the thirteenth is `most`'s.
  std::array<int, 4> left = tricks;
  left[static_cast<std::size_t>(most)] -= 2;
  std::array<int, 12> winners{};
  winners[8] = most;
  int seat = 0;
  for (int t = 0; t < 12; ++t) {
    if (t == 8)
      continue;
    while (left[static_cast<std::size_t>(seat)] == 0)
      ++seat;
    winners[static_cast<std::size_t>(t)] = seat;
    --left[static_cast<std::size_t>(seat)];
  }
  // Trick t's four cards, and which seat plays which.
  const char* suits = "CDHS";
  std::array<std::array<std::string, 4>, 13> cardOf{};
  for (int t = 0; t < 12; ++t) {
    const std::string suit(1, suits[t / 3]);
    const int base = (t % 3) * 4;
    int low = 1;
    for (int s = 0; s < 4; ++s) {
      const bool wins = s == winners[static_cast<std::size_t>(t)];
      cardOf[static_cast<std::size_t>(t)][static_cast<std::size_t>(s)] =
          cards::CardName(suit, base + (wins ? 4 : low++));
    }
  }
  int side = 0;
  for (int s = 0; s < 4; ++s) {
    cardOf[12][static_cast<std::size_t>(s)] =
        s == most ? "S13" : cards::CardName(std::string(1, suits[side++]), 13);
  }
  match::DealCommand deal;
  for (int s = 0; s < 4; ++s) {
    for (int t = 0; t < 13; ++t)
      deal.hands[static_cast<std::size_t>(s)].push_back(
          cardOf[static_cast<std::size_t>(t)][static_cast<std::size_t>(s)]);
  }
  driver.Send(deal);
  for (int i = 0; i < 4; ++i) {
    const int bidder = driver.model()->state().turn;
    driver.Send(match::BidCommand{bidder, bids[static_cast<std::size_t>(bidder)]});
  }
  for (int t = 0; t < 13; ++t) {
    for (int i = 0; i < 4; ++i) {
      const int player = driver.model()->state().turn;
      const std::string& card =
          cardOf[static_cast<std::size_t>(t)][static_cast<std::size_t>(player)];
      driver.Send(match::PlayCommand{player, card});
      if (takeBackOnce && t == 0 && player == 0) {
        driver.Send(match::UndoCommand{0});
        driver.Send(match::PlayCommand{player, card});
      }
    }
  }
  EXPECT_EQ(driver.model()->state().tricks, tricks) << "the round was not played as planned";
  EXPECT_EQ(driver.model()->state().bids, bids) << "the bids were not all taken";
}

// A match in `mode` whose totals are those of one round played with `bids` and `tricks`,
// dealt its second round (`RoundTheTable`) and bidding: the table's boxes read those totals.
inline void BeginWithTotals(DeckManager& driver, const std::string& mode,
                            const std::array<int, 4>& bids, const std::array<int, 4>& tricks) {
  driver.BeginMatch(match::MatchConfig::For(mode, "relax", 0, "anticlock", 1, 0));
  PlayRound(driver, bids, tricks);
  driver.Send(RoundTheTable());
}

}  // namespace model_match
