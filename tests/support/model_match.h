#pragma once

#include <string>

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

}  // namespace model_match
