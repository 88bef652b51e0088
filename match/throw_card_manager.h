#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"

class AlignmentManager;
class BotManager;
class DeckManager;
class GameLogic;
class TurnManager;

// Plays a card into the trick: the user's tapped card or a bot's chosen name. Each throw
// goes to the match in play as a play command (which passes the turn on and, with the
// fourth card, resolves the trick), colours the trick so only its best card shows in full
// colour, records the card in the table's trick, flies the card to the thrower's place in
// the middle, announces spades broken, and shows the next seat's turn or, after the fourth
// card, hands the trick to GameLogic to gather.
//
// Everything a throw starts runs in the match's cancellation scope, so a new match stops
// a card in flight together with the rest of the old match.
class ThrowCardManager : public Behaviour {
 public:
  using CardObjects = std::vector<Ref<GameObject>>;

  static constexpr double kFlySeconds = 0.3;
  static constexpr double kScaleStepSeconds = 0.15;
  static constexpr float kLandedScale = 0.7f;
  static constexpr double kGreyFadeSeconds = 0.2;
  // The grey of a card that can no longer win the trick (169/255 on each channel).
  static constexpr Color kGrey = Color::Rgb255(169, 169, 169);

  // Where each seat's card comes to rest, and the parent of the cards in the trick
  // (set in the scene).
  Ref<GameObject> playerALocation;
  Ref<GameObject> playerBLocation;
  Ref<GameObject> playerCLocation;
  Ref<GameObject> playerDLocation;
  Ref<GameObject> midCardLocation;
  // Taken from their Instance when the scene starts.
  Ref<GameLogic> gameLogic;
  Ref<AlignmentManager> alignmentManager;
  Ref<TurnManager> turnManager;
  Ref<BotManager> botManager;
  Ref<DeckManager> deckManager;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The user's throw of one of the cards of their hand.
  void ThrowCard(GameObject* pickedCard);
  // A bot's throw of `cardName`, shown on one of the seat's face-down objects.
  void BotThrowCard(const std::string& cardName, CardObjects& chosenList);

  // Colours the trick for `chosenCard`, before the card is recorded.
  void CardColorChange(GameObject* chosenCard);
  // Every card already in the trick fades to grey: `chosenCard` is the new best card.
  void ColorChangeAction(GameObject* chosenCard);
  // The announcement, when the match says the card just played broke spades.
  void SpadesBrokenControl(bool broke);

  // Where `seat`'s thrown card lands; null for a seat the scene does not place.
  GameObject* LocationOf(int seat) const;

 private:
  // The throw goes to the match in play (which also resolves a full trick); true when the
  // match answers that it broke spades.
  bool PlayToMatch(int seat, const std::string& cardName);
};
