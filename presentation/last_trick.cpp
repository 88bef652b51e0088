#include "presentation/last_trick.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "bidding/bidding_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/widgets.h"
#include "match/card_component.h"
#include "match/deck_manager.h"
#include "match/turn_manager.h"
#include "presentation/seat_labels.h"

namespace {

bool IsSeat(int seat) {
  return seat >= 0 && seat < 4;
}

}  // namespace

void LastTrick::Awake() {
  PublishInstance(this);
}

void LastTrick::Start() {
  if (panel)
    panel->SetActive(false);
}

void LastTrick::OnDestroy() {
  ClearInstance(this);
}

void LastTrick::NotePlay(int seat, const std::string& card) {
  if (!IsSeat(seat))
    return;
  // Tested before the card is stored: only the first play finds all four places empty. If seat 2
  // leads, its filled place makes seat 3's play an ordinary one.
  const bool lead = std::all_of(pending_.begin(), pending_.end(),
                                [](const std::string& noted) { return noted.empty(); });
  pending_[static_cast<std::size_t>(seat)] = card;
  if (lead) {
    if (SeatLabels* labels = InstanceOf<SeatLabels>())
      labels->MarkLeader(seat);
  }
}

void LastTrick::NoteTrick(int winner) {
  if (!IsSeat(winner)) {
    Log::Write("LastTrick: no seat " + std::to_string(winner) + " won; the trick is not kept");
    return;
  }
  // Emptying pending_ after the copy is what makes the next play count as a lead.
  cards_ = pending_;
  pending_ = {};
  winner_ = winner;
  if (SeatLabels* labels = InstanceOf<SeatLabels>())
    labels->MarkLeader(-1);
}

// The winner of -1 makes HasTrick false, which stops Toggle from opening an empty panel.
void LastTrick::Forget() {
  Close();
  if (SeatLabels* labels = InstanceOf<SeatLabels>())
    labels->MarkLeader(-1);
  pending_ = {};
  cards_ = {};
  winner_ = -1;
}

void LastTrick::Restore(const std::array<std::string, 4>& last, int winner,
                        const std::array<std::string, 4>& pending, int leader) {
  Forget();
  if (IsSeat(winner)) {
    cards_ = last;
    winner_ = winner;
  }
  pending_ = pending;
  if (SeatLabels* labels = InstanceOf<SeatLabels>())
    labels->MarkLeader(IsSeat(leader) ? leader : -1);
}

bool LastTrick::IsOpen() const {
  return panel && panel->activeSelf();
}

void LastTrick::Toggle() {
  if (IsOpen()) {
    Close();
    return;
  }
  if (!HasTrick() || !panel)
    return;
  for (std::size_t seat = 0; seat < spots.size(); ++seat) {
    GameObject* spot = spots[seat].get();
    if (spot == nullptr)
      continue;
    if (auto* image = spot->GetComponent<Image>())
      image->sprite = CardFaceSprite(cards_[seat]);
    spot->SetActive(!cards_[seat].empty());
  }
  if (GameObject* mark = winnerMark.get()) {
    if (GameObject* spot = spots[static_cast<std::size_t>(winner_)].get())
      mark->SetLocalPosition(spot->localPosition());
  }
  const std::vector<std::string> seatNames = SeatLabels::SeatNames();
  for (std::size_t seat = 0; seat < names.size(); ++seat) {
    Text* name = names[seat].get();
    if (name == nullptr)
      continue;
    name->text = seat < seatNames.size() ? seatNames[seat] : std::string();
    name->color = static_cast<int>(seat) == winner_ ? kWinnerColour : kNameColour;
  }
  panel->SetActive(true);
  if (watching_ != 0)
    StopRoutine(watching_);
  watching_ = StartRoutine(WatchWhileOpen(engine().tapsDelivered(), UserTurnNeedsTheTable()),
                           "LastTrick.Watch");
}

void LastTrick::Close() {
  if (watching_ != 0) {
    StopRoutine(watching_);
    watching_ = 0;
  }
  if (panel)
    panel->SetActive(false);
}

// The user's turn alone is not enough: either the bid popup must be open or at least one card in
// the hand must be touchable.
bool LastTrick::UserTurnNeedsTheTable() const {
  if (TurnManager::playerTurn() != 0)
    return false;
  if (const BiddingManager* bidding = InstanceOf<BiddingManager>()) {
    if (bidding->biddingPopup && bidding->biddingPopup->activeSelf())
      return true;
  }
  for (const Ref<GameObject>& card : DeckManager::playerACards()) {
    const Card* part = card ? card->GetComponent<Card>() : nullptr;
    if (part != nullptr && part->touchable)
      return true;
  }
  return false;
}

Routine LastTrick::WatchWhileOpen(int tapsAtOpening, bool neededAtOpening) {
  // Opened during the user's turn it stays until a tap (it covers nothing of the hand);
  // opened during another seat's, it goes when the user's turn comes.
  while (true) {
    co_await NextFrame();
    if (engine().tapsDelivered() != tapsAtOpening || (!neededAtOpening && UserTurnNeedsTheTable()))
      break;
  }
  // Cleared by the routine itself as it ends, so a later Close does not try to stop a finished
  // routine.
  watching_ = 0;
  if (panel)
    panel->SetActive(false);
}
