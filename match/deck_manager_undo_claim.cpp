// The match driver's take-back and claim, kept apart from the deal and turn sequences.
#include <algorithm>
#include <array>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/widgets.h"
#include "match/card.h"
#include "match/deck_manager.h"
#include "match/game_logic.h"
#include "match/throw_card_manager.h"
#include "match/trick_rules.h"
#include "match/turn_manager.h"
#include "presentation/alignment_manager.h"
#include "presentation/game_speed.h"
#include "presentation/last_trick.h"
#include "presentation/move_hint.h"
#include "presentation/resting_pose.h"
#include "presentation/undo_claim_controls.h"

bool DeckManager::UndoOffered() const {
  return model_ && model_->InPlay() && model_->config().undo;
}

bool DeckManager::CanTakeBack() const {
  return model_ && model_->UndoRefusal(cards::kUser).empty();
}

void DeckManager::RefreshMatchControls() {
  if (UndoClaimControls* controls = InstanceOf<UndoClaimControls>())
    controls->Show(UndoOffered(), CanTakeBack(), claimOffered_);
}

void DeckManager::TakeBackCard() {
  if (!model_) {
    Log::Write("DeckManager: no match in play; nothing to take back");
    return;
  }
  if (const std::string refusal = model_->UndoRefusal(cards::kUser); !refusal.empty()) {
    ShowMoveHint(refusal);
    return;
  }
  const match::Outcome outcome = Send(match::UndoCommand{cards::kUser});
  if (!outcome.accepted())
    return;
  // Whatever the throws that followed still had running (a card in flight, a bot thinking,
  // the trick being gathered, spades' announcement) ends here; the round is then put back
  // as the model holds it, as a resumed one is.
  const ScopeId scope = engine().BeginMatchScope();
  RestoreMatchGuards();
  RestoreRestingPoses();
  InScope inMatch(scope);
  if (LastTrick* last = InstanceOf<LastTrick>())
    last->Close();
  Log::Write("DeckManager: the user's card was taken back");
  ShowRestoredRound();
  RefreshMatchControls();
}

bool DeckManager::UserTurnUnderClaim() {
  claimOffered_ = false;
  if (!model_) {
    RefreshMatchControls();
    return false;
  }
  if (model_->state().claimedBy == cards::kUser) {
    RefreshMatchControls();
    StartRoutine(PlayClaimedCardRoutine(), engine().CurrentMatchScope());
    return true;
  }
  claimOffered_ = model_->ClaimRefusal(cards::kUser).empty();
  RefreshMatchControls();
  return false;
}

void DeckManager::ClaimRest() {
  if (!model_ || !claimOffered_) {
    ShowMoveHint(std::string(match::kClaimNotNow));
    return;
  }
  const ScopeId scope = engine().CurrentMatchScope();
  InScope inMatch(scope);
  const match::Outcome outcome = Send(match::ClaimCommand{cards::kUser});
  if (!outcome.accepted()) {
    ShowMoveHint(outcome.refusal);
    return;
  }
  // The hand takes no taps from here: the claim chooses the user's cards.
  if (AlignmentManager* layout = alignmentManager.get()) {
    layout->chosenTypes.clear();
    layout->AlignPlayerContainer();
  }
  // The rest is played out at the quickest pace; the round's end brings the chosen one back.
  if (!paceBeforeClaim_)
    paceBeforeClaim_ = engine().Pace();
  engine().SetPace(std::min(engine().Pace(), PaceOf(GameSpeed::kInstant)));
  if (TurnManager::playerTurn() == cards::kUser)
    StartRoutine(PlayClaimedCardRoutine(), scope);
}

void DeckManager::EndClaimPace() {
  if (!paceBeforeClaim_)
    return;
  engine().SetPace(*paceBeforeClaim_);
  paceBeforeClaim_.reset();
}

Routine DeckManager::PlayClaimedCardRoutine() {
  co_await Wait(kTurnDelay);
  const std::optional<std::string> card = model_ ? model_->ClaimCard() : std::nullopt;
  if (!card) {
    Log::Write("DeckManager: the claim has no card for the user now");
    co_return;
  }
  ThrowCardManager* throws = InstanceOf<ThrowCardManager>();
  for (const Ref<GameObject>& object : playerACards()) {
    if (object && object->name() == *card && throws != nullptr) {
      throws->ThrowCard(object.get());
      co_return;
    }
  }
  Log::Write("DeckManager: the claim's card " + *card + " is not in the user's hand");
}

void DeckManager::RestoreTrickViews() {
  if (!model_)
    return;
  const match::MatchState& state = model_->state();
  // The trick's cards as the throws left them: the best card so far bright, the rest grey.
  if (GameLogic* logic = gameLogic.get()) {
    const std::size_t count = std::min(logic->thrownCardList.size(), state.trick.cards.size());
    for (std::size_t i = 0; i < count; ++i) {
      GameObject* card = logic->thrownCardList[i].get();
      Image* image = card != nullptr ? card->GetComponent<Image>() : nullptr;
      if (image == nullptr)
        continue;
      const bool best = std::to_string(state.trick.cards[i].seat) == state.trick.highestPlayer;
      image->color = best ? Color::White() : ThrowCardManager::kGrey;
    }
  }
  LastTrick* last = InstanceOf<LastTrick>();
  if (last == nullptr)
    return;
  std::array<std::string, 4> gathered{};
  int winner = -1;
  if (state.tricksDone > 0 &&
      state.plays.size() >= static_cast<std::size_t>(state.tricksDone) * 4) {
    trick_rules::Trick trick;
    const std::size_t from = static_cast<std::size_t>(state.tricksDone - 1) * 4;
    for (std::size_t i = from; i < from + 4; ++i) {
      trick_rules::RecordCard(trick, state.plays[i].card, state.plays[i].seat);
      if (cards::IsSeat(state.plays[i].seat))
        gathered[static_cast<std::size_t>(state.plays[i].seat)] = state.plays[i].card;
    }
    if (const std::optional<trick_rules::TrickWinner> won = trick_rules::PickWinnerCard(trick))
      winner = won->seat;
  }
  std::array<std::string, 4> pending{};
  for (const trick_rules::TrickCard& play : state.trick.cards) {
    if (cards::IsSeat(play.seat))
      pending[static_cast<std::size_t>(play.seat)] = play.card;
  }
  const int leader = state.trick.cards.empty() ? -1 : state.trick.cards.front().seat;
  last->Restore(gathered, winner, pending, leader);
}
