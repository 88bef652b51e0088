#include "presentation/undo_claim_controls.h"

#include "engine/widgets.h"

void UndoClaimControls::Awake() {
  PublishInstance(this);
  Show(false, false, false);
}

void UndoClaimControls::OnDestroy() {
  ClearInstance(this);
}

void UndoClaimControls::Show(bool undoShown, bool undoOn, bool claimShown) {
  if (Button* button = undo.get()) {
    button->gameObject()->SetActive(undoShown);
    button->interactable = undoShown && undoOn;
  }
  if (Button* button = claim.get())
    button->gameObject()->SetActive(claimShown);
}

bool UndoClaimControls::UndoShown() const {
  return undo && undo->gameObject()->activeSelf();
}

bool UndoClaimControls::UndoOn() const {
  return UndoShown() && undo->interactable;
}

bool UndoClaimControls::ClaimShown() const {
  return claim && claim->gameObject()->activeSelf();
}
