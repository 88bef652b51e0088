#pragma once

#include <optional>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"

// The two auto-plays the player may switch on: the user's last card of the round, and the
// card when only one of the hand may be played. Both are off unless stored as on, so a
// table that never had them switched on plays as it always did. DeckManager tells it when
// the user's turn is set up; after a short look at the turn it plays the card through the
// same path a tap on it takes.
class AutoPlay : public Behaviour {
 public:
  // Long enough to see whose turn it is and which card goes.
  static constexpr double kLookSeconds = 0.4;

  void Awake() override;
  void OnDestroy() override;

  // The user's turn is laid out: plays a card by itself when a switched-on rule says so.
  void UserTurnStarted();

 private:
  Routine PlayLater(Ref<GameObject> card);
};

// Which card of the hand plays itself: `held` cards in the hand, `playable` of them may be
// played, the first playable at `firstPlayable`; null when none does.
std::optional<int> AutoPlayChoice(int held, int playable, int firstPlayable, bool lastCardOn,
                                  bool onlyCardOn);
