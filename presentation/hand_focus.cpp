#include "presentation/hand_focus.h"

#include "presentation/coach_hint.h"

#include "engine/game_object.h"
#include "match/card_component.h"
#include "match/deck_manager.h"
#include "match/turn_manager.h"

namespace hand_focus {

std::optional<int> NextPlayable(const std::vector<bool>& playable, int current, int step) {
  const auto count = static_cast<int>(playable.size());
  if (step == 0 || count == 0)
    return std::nullopt;
  const int direction = step > 0 ? 1 : -1;
  const bool fromNone = current < 0 || current >= count;
  const int at = fromNone ? (direction > 0 ? -1 : count) : current;
  // Once round the hand, the card the focus is on left for last (and then not taken).
  for (int moved = 1; moved <= count; ++moved) {
    const int i = ((at + direction * moved) % count + count) % count;
    if (!fromNone && i == current)
      break;
    if (playable[static_cast<std::size_t>(i)])
      return i;
  }
  return std::nullopt;
}

std::optional<int> NearestPlayable(const std::vector<bool>& playable, int current) {
  const auto count = static_cast<int>(playable.size());
  if (current < 0 || current >= count)
    return NextPlayable(playable, -1, 1);
  for (int distance = 0; distance < count; ++distance) {
    for (const int i : {current + distance, current - distance}) {
      if (i >= 0 && i < count && playable[static_cast<std::size_t>(i)])
        return i;
    }
  }
  return std::nullopt;
}

// Of five cards, playing 2 hands the focus to 3 and playing 4 hands it to 3.
std::optional<int> AfterLeaving(int held, int played) {
  if (played < 0 || played >= held || held <= 1)
    return std::nullopt;
  return played + 1 < held ? played + 1 : played - 1;
}

std::vector<GameObject*> UserHand() {
  std::vector<GameObject*> cards;
  for (const Ref<GameObject>& held : DeckManager::playerACards()) {
    if (GameObject* card = held.get(); card != nullptr && !card->pendingDestroy())
      cards.push_back(card);
  }
  return cards;
}

bool InUserHand(const GameObject* card) {
  if (card == nullptr)
    return false;
  for (const GameObject* held : UserHand()) {
    if (held == card)
      return true;
  }
  return false;
}

namespace {

bool Touchable(const GameObject* card) {
  const Card* part = card != nullptr ? card->GetComponent<Card>() : nullptr;
  return part != nullptr && part->touchable;
}

int IndexOf(const std::vector<GameObject*>& hand, const GameObject* card) {
  for (std::size_t i = 0; i < hand.size(); ++i) {
    if (hand[i] == card)
      return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

bool UserToPlay() {
  if (TurnManager::playerTurn() != 0)
    return false;
  for (const GameObject* card : UserHand()) {
    if (Touchable(card) && card->ActiveInHierarchy())
      return true;
  }
  return false;
}

bool Playable(const GameObject* card) {
  return TurnManager::playerTurn() == 0 && Touchable(card) && InUserHand(card);
}

namespace {

std::vector<bool> PlayableFlags(const std::vector<GameObject*>& hand) {
  std::vector<bool> playable;
  playable.reserve(hand.size());
  for (const GameObject* card : hand)
    playable.push_back(Touchable(card) && card->ActiveInHierarchy());
  return playable;
}

}  // namespace

GameObject* NextCard(const GameObject* current, int step) {
  if (!UserToPlay())
    return nullptr;
  const std::vector<GameObject*> hand = UserHand();
  const std::optional<int> next = NextPlayable(PlayableFlags(hand), IndexOf(hand, current), step);
  return next ? hand[static_cast<std::size_t>(*next)] : nullptr;
}

GameObject* PlayableNear(const GameObject* card) {
  if (!UserToPlay())
    return nullptr;
  const std::vector<GameObject*> hand = UserHand();
  const int at = IndexOf(hand, card);
  if (at < 0)
    return nullptr;
  const std::optional<int> near = NearestPlayable(PlayableFlags(hand), at);
  return near ? hand[static_cast<std::size_t>(*near)] : nullptr;
}

// Call this while the card is still in the hand: once it has gone, IndexOf gives -1 and the answer
// is null. The neighbour may be a greyed card.
GameObject* NeighbourOf(const GameObject* card) {
  const std::vector<GameObject*> hand = UserHand();
  const std::optional<int> next = AfterLeaving(static_cast<int>(hand.size()), IndexOf(hand, card));
  return next ? hand[static_cast<std::size_t>(*next)] : nullptr;
}

void ShowPointedCards(const GameObject* focused, const GameObject* hovered) {
  const bool toPlay = UserToPlay();
  for (GameObject* card : UserHand()) {
    const bool lifted = toPlay && ((card == focused) || (card == hovered && Touchable(card)) ||
                                   card == coach_hints::HintedCardObject());
    const float lift = lifted ? kLift : 0;
    if (card->lift() != lift)
      card->SetLift(lift);
  }
}

}  // namespace hand_focus
