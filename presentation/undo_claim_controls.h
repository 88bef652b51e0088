#pragma once

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"

class Button;

// The table's Undo and Claim controls at the left end of the strip above the user's hand.
// The match driver says after every change what they may do; this component only shows it:
// Undo hidden in a match that allows no take-back, greyed while there is nothing to take
// back; Claim shown only while a claim holds.
class UndoClaimControls : public Behaviour {
 public:
  // Scene content (set in the scene).
  Ref<Button> undo;
  Ref<Button> claim;

  void Awake() override;
  void OnDestroy() override;

  void Show(bool undoShown, bool undoOn, bool claimShown);

  bool UndoShown() const;
  bool UndoOn() const;
  bool ClaimShown() const;
};
