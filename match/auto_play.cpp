/*
 * Plays a card for the user when a stored preference asks for it. UserTurnStarted counts the hand,
 * AutoPlayChoice decides from those counts alone, and PlayLater waits before it taps the card,
 * checking first that the tap still applies.
 */
#include "match/auto_play.h"

#include <cstddef>

#include "engine/engine.h"
#include "match/card_component.h"
#include "match/deck_manager.h"
#include "match/turn_manager.h"
#include "storage/player_prefs_manager.h"

std::optional<int> AutoPlayChoice(int held, int playable, int firstPlayable, bool lastCardOn,
                                  bool onlyCardOn) {
  if (playable < 1 || firstPlayable < 0)
    return std::nullopt;
  // With lastCardOn, one held card goes if it is playable; with onlyCardOn, five held and one
  // playable also plays, but five held and two playable leaves the choice to the user.
  if ((lastCardOn && held == 1) || (onlyCardOn && playable == 1))
    return firstPlayable;
  return std::nullopt;
}

void AutoPlay::Awake() {
  PublishInstance(this);
}

void AutoPlay::OnDestroy() {
  ClearInstance(this);
}

void AutoPlay::UserTurnStarted() {
  const bool lastCardOn = PlayerPrefsManager::GetAutoLastCard() == 1;
  const bool onlyCardOn = PlayerPrefsManager::GetAutoOnlyCard() == 1;
  if (!lastCardOn && !onlyCardOn)
    return;
  const auto& hand = DeckManager::playerACards();
  int held = 0;
  int playable = 0;
  int firstPlayable = -1;
  for (std::size_t i = 0; i < hand.size(); ++i) {
    // Empty places are not counted as held, yet firstPlayable stays an index into the whole list,
    // so it can be used on `hand` directly.
    const Card* part = hand[i] ? hand[i]->GetComponent<Card>() : nullptr;
    if (part == nullptr)
      continue;
    ++held;
    if (part->touchable) {
      if (playable == 0)
        firstPlayable = static_cast<int>(i);
      ++playable;
    }
  }
  const std::optional<int> choice =
      AutoPlayChoice(held, playable, firstPlayable, lastCardOn, onlyCardOn);
  if (!choice)
    return;
  // Started in the match scope, so a new match ends the wait.
  StartRoutine(PlayLater(hand[static_cast<std::size_t>(*choice)]), engine().CurrentMatchScope(),
               "AutoPlay.PlayLater");
}

Routine AutoPlay::PlayLater(Ref<GameObject> card) {
  co_await Wait(kLookSeconds);
  // The user may have played it meanwhile, or a new match taken the table.
  GameObject* object = card.get();
  Card* part = object != nullptr ? object->GetComponent<Card>() : nullptr;
  if (part != nullptr && part->touchable && TurnManager::playerTurn() == 0)
    part->TouchCard();
}
