#include "match/game_logic.h"

#include "match/turn_end_manager.h"

#include <algorithm>
#include <optional>

#include "bidding/bidding_manager.h"
#include "bidding/nil_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "match/card.h"
#include "match/deck_manager.h"
#include "match/turn_manager.h"
#include "match/turn_order.h"
#include "presentation/last_trick.h"
#include "presentation/sound_manager.h"
#include "presentation/trick_counts.h"
#include "presentation/vibration_manager.h"

void GameLogic::Awake() {
  PublishInstance(this);
}

void GameLogic::Start() {
  playerBoxList = {playerABox, playerBBox, playerCBox, playerDBox};
}

void GameLogic::OnDestroy() {
  ClearInstance(this);
}

void GameLogic::MarkNewMatch(bool starting) {
  if (starting)
    gameState = "New";
  else
    gameState.clear();
}

void GameLogic::ResetRound() {
  chosenSuit.clear();
  playCount = 0;
  highestPlayer.clear();
  highest = 0;
  lastWinner.clear();
  winnerCard.clear();
  thrownCardRecords.clear();
}

void GameLogic::ResetMatch() {
  ResetRound();
  endTurnCount = 0;
}

void GameLogic::ClearTable() {
  ClearAllTurnList();
  endTurnCount = 0;
  RefreshTrickCounts();
  if (LastTrick* last = InstanceOf<LastTrick>())
    last->Forget();
}

void GameLogic::RecordThrow(GameObject* card, int seat) {
  if (card == nullptr)
    return;
  // The thrower is the seat that follows the last card on the table, which is the next seat
  // TrickState asks for.
  const std::string name = card->name();
  // The rules read the trick as it stands before this card joins it.
  trick_rules::Trick trick = TrickState(seat);
  trick_rules::SetSuit(trick, name);
  trick_rules::SetHighestSuit(trick, name, seat);
  // The rules changed a local copy of the trick, so their results are written back to the fields.
  chosenSuit = trick.chosenSuit;
  highest = trick.highest;
  highestPlayer = trick.highestPlayer;
  thrownCardList.push_back(card);
}

bool GameLogic::CountPlay() {
  // The first three throws raise the count to 1, 2 and 3. The fourth finds 3 and leaves it there,
  // which is the value GameControl requires.
  if (playCount >= 3)
    return false;
  playCount += 1;
  return true;
}

void GameLogic::ClearAllTurnList() {
  // This destroys nothing: card objects are destroyed only through collectedCardList below.
  thrownCardList.clear();
  // A gathered trick is four cards; one whose objects were already destroyed (a deal
  // cleared the table first) still leaves its name-less slots behind, so skip those.
  for (int i = 0; i < 4 && !collectedCardList.empty(); ++i) {
    Ref<GameObject> card = collectedCardList.front();
    collectedCardList.erase(collectedCardList.begin());
    if (GameObject* object = card.get()) {
      thrownCardRecords.push_back(object->name());
      Destroy(object);
    }
  }
}

// ---- the end of a trick ----

namespace {

// The seat before `seat` along the direction of play.
int PreviousSeat(int seat) {
  // Inverts NextInCycle by trying each seat of the cycle. If play runs 0, 1, 2, 3, the seat that
  // leads to 1 is 0; if no seat leads to the given one, it is returned unchanged.
  const auto& cycle = turn_order::CycleFor(TurnManager::turnPath());
  int previous = seat;
  for (int candidate : cycle) {
    if (turn_order::NextInCycle(cycle, candidate) == seat)
      previous = candidate;
  }
  return previous;
}

}  // namespace

trick_rules::Trick GameLogic::TrickState(int nextSeat) const {
  trick_rules::Trick trick;
  trick.chosenSuit = chosenSuit;
  trick.highest = highest;
  trick.highestPlayer = highestPlayer;
  std::vector<int> seats(thrownCardList.size());
  int seat = nextSeat;
  // Walks back from the next seat. With three cards, play running 0, 1, 2, 3 and seat 3 next, the
  // cards get seats 2, 1 and 0 from last to first. Seats are given out before destroyed cards are
  // skipped, so a gap does not shift the others.
  for (std::size_t i = seats.size(); i-- > 0;) {
    seat = PreviousSeat(seat);
    seats[i] = seat;
  }
  for (std::size_t i = 0; i < thrownCardList.size(); ++i) {
    if (const GameObject* card = thrownCardList[i].get())
      trick.cards.push_back({card->name(), seats[i]});
  }
  return trick;
}

bool GameLogic::SpadesTurnResult() const {
  if (chosenSuit == cards::kSpades)
    return false;
  for (const Ref<GameObject>& card : thrownCardList) {
    if (card && cards::IsSpade(card->name()))
      return true;
  }
  return false;
}

void GameLogic::GameControl() {
  if (playCount != 3) {
    Log::Write("GameLogic.GameControl: the trick holds " + std::to_string(playCount + 1) +
               " cards; it is not ended");
    return;
  }
  playCount = 0;
  endTurnCount += 1;
  lastWinner = highestPlayer;
  PickWinnerCard();

  if (LastTrick* last = InstanceOf<LastTrick>())
    last->NoteTrick(cards::SeatFromText(lastWinner).value_or(-1));
  TurnWinnerCards();
}

void GameLogic::PickWinnerCard() {
  // Cleared before the rule runs, so a trick without a winner leaves both empty and the gathering
  // then moves no card.
  winnerCard.clear();
  winnerCardObject = Ref<GameObject>();
  // The seats of the cards play no part in the winner; any next seat will do.
  const std::optional<trick_rules::TrickWinner> winner =
      trick_rules::PickWinnerCard(TrickState(TurnManager::playerTurn()));
  if (!winner)
    return;  // logged by the rule
  winnerCard = winner->winnerCard;
  for (const Ref<GameObject>& card : thrownCardList) {
    if (card && card->name() == winnerCard) {
      winnerCardObject = card;
      break;
    }
  }
}

void GameLogic::TurnWinnerCards() {
  std::optional<int> winner = cards::SeatFromText(lastWinner);
  if (!winner) {
    // A trick without a recorded best card cannot name its winner; the seat that played
    // last takes it so the round still goes on.
    Log::Write("GameLogic: the trick has no winner \"" + lastWinner + "\"; seat " +
               std::to_string(TurnManager::playerTurn()) + " takes it");
    winner = TurnManager::playerTurn();
    // StartSmallTurn reads the winner from this text to choose who leads, so the seat is stored
    // here as well as passed to the routine.
    lastWinner = cards::SeatText(*winner);
  }
  StartRoutine(TurnWinnerCardsRoutine(*winner), engine().CurrentMatchScope());
}

Routine GameLogic::TurnWinnerCardsRoutine(int winner) {
  co_await Wait(kCollectDelay);

  if (NilManager* nils = InstanceOf<NilManager>())
    nils->SetPlayerNilState(winner);
  WinnerCardScaleAnim();
  SoundManager* sound = InstanceOf<SoundManager>();
  // A copy, because the member list may be emptied while the routine waits between cards. For the
  // same reason each object is looked up again after its wait.
  const CardObjects trick = thrownCardList;
  for (const Ref<GameObject>& card : trick) {
    co_await Wait(kGatherStep);
    GameObject* object = card.get();
    if (object == nullptr)
      continue;
    // From here ClearAllTurnList is responsible for the card: it records the name and destroys the
    // object.
    collectedCardList.push_back(card);
    if (card == winnerCardObject) {
      object->SetAsLastSibling();
    } else if (GameObject* target = winnerCardObject.get()) {
      Tween::Move(object, target->position(), kGatherMoveSeconds).SetEase(Ease::OutBack);
      if (sound != nullptr)
        sound->GatheringCards();
    }
  }
  // The winning card goes last, so it is the last to leave for the box.
  if (winnerCardObject) {
    const auto it = std::find(collectedCardList.begin(), collectedCardList.end(), winnerCardObject);
    if (it != collectedCardList.end()) {
      // Copied before the erase, which would invalidate a reference into the list. With the winner
      // W third, a, b, W, d becomes a, b, d, W.
      const Ref<GameObject> kept = *it;
      collectedCardList.erase(it);
      collectedCardList.push_back(kept);
    }
  }
  co_await Wait(kGatheredPause);

  GameObject* box = winner < static_cast<int>(playerBoxList.size())
                        ? playerBoxList[static_cast<std::size_t>(winner)].get()
                        : nullptr;
  const CardObjects collected = collectedCardList;
  for (const Ref<GameObject>& card : collected) {
    if (GameObject* object = card.get()) {
      // Without a box the cards still shrink and fade where they lie, and the trick is counted
      // further down all the same.
      Tween::Scale(object, 0.1f, kSendScaleSeconds);
      if (box != nullptr)
        Tween::Move(object, box->position(), kSendMoveSeconds);
      if (auto* image = object->GetComponent<Image>())
        Tween::Fade(image, 0, kSendFadeSeconds);
    }
    co_await Wait(kSendStep);
  }

  if (SoundManager* s = InstanceOf<SoundManager>())
    s->GottenBySound();
  if (winner == cards::kUser) {
    if (VibrationManager* vibration = InstanceOf<VibrationManager>())
      vibration->VibrateLight();
  }
  co_await Wait(kCountPause);

  if (BiddingManager* bidding = InstanceOf<BiddingManager>())
    bidding->ScoreAdjustment(winner);
  else
    Log::Write("GameLogic: no bidding on the table; seat " + std::to_string(winner) +
               "'s trick is not counted");
  RefreshTrickCounts();
  // Looked up again because the box may have been destroyed during the waits since the first
  // lookup.
  box = winner < static_cast<int>(playerBoxList.size())
            ? playerBoxList[static_cast<std::size_t>(winner)].get()
            : nullptr;
  if (box == nullptr) {
    Log::Write("GameLogic: no trick box for seat " + std::to_string(winner));
    // The next trick normally starts when the box animation completes; with no box to animate it
    // is started directly, or the round would stop here.
    StartSmallTurn();
    co_return;
  }
  const ScopeId scope = engine().CurrentMatchScope();
  // The callback runs about 0.45 s later, so it holds a Ref that can turn out empty instead of a
  // bare pointer. InScope puts what StartSmallTurn starts into the scope of the match that won the
  // trick.
  Ref<GameLogic> self(this);
  Tween::NewSequence()
      .Append(Tween::Scale(box, 1.3f, 0.2))
      .Append(Tween::Scale(box, 1.1f, 0.25))
      .SetEase(Ease::OutBounce)
      .SetScope(scope)
      .OnComplete([self, scope] {
        if (GameLogic* logic = self.get()) {
          InScope inMatch(scope);
          logic->StartSmallTurn();
        }
      });
}

void GameLogic::WinnerCardScaleAnim() {
  StartRoutine(WinnerCardScaleAnimRoutine(winnerCardObject), engine().CurrentMatchScope());
}

Routine GameLogic::WinnerCardScaleAnimRoutine(Ref<GameObject> winner) {
  // The card is passed in by value, so a change of winnerCardObject during this wait has no
  // effect. The pulse ends 0.35 s after its start, before four gathering steps and the pause (0.45
  // s) let the cards shrink towards the box.
  co_await Wait(kWinnerScaleDelay);
  if (GameObject* card = winner.get()) {
    Tween::NewSequence()
        .Append(Tween::Scale(card, 0.9f, 0.1))
        .Append(Tween::Scale(card, 0.7f, 0.1));
  }
}

void GameLogic::StartSmallTurn() {
  if (endTurnCount >= kTricksPerRound) {
    // The round is over; the seat that played its last card keeps the turn and bids first
    // in the next round.
    if (TurnEndManager* roundEnd = InstanceOf<TurnEndManager>())
      roundEnd->DeckEndPopup();
    else
      Log::Write("GameLogic: no round-end popup on the table");
    return;
  }
  ClearAllTurnList();
  chosenSuit.clear();
  highest = 0;
  playCount = 0;
  // The match passed the turn to the winner when the fourth card fell; the table shows it now.
  if (TurnManager* turns = InstanceOf<TurnManager>())
    turns->PlayerTurnChanger();
  if (DeckManager* driver = InstanceOf<DeckManager>())
    driver->RegularTurnStart();
  else
    Log::Write("GameLogic: no match driver on the table; the next trick does not start");
  lastWinner.clear();
}
