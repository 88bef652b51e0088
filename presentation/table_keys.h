#pragma once

#include <optional>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"

class Button;

// The table's own keys: in the bid popup the arrows move the selected bid, a digit picks
// that bid, 0 or N picks Nil, H presses the hint and Enter confirms (while it offers a
// Blind Nil: B bids it, S or Enter turns the cards up); Enter presses the
// round-end (and match-end) popup's control; L presses the "Last trick" control; Backspace
// and Ctrl+Z press "Undo", C presses "Claim" while it shows; H, out of the bid popup,
// presses the card hint's control. Each key
// taps its control where a click would land, through the same hit test and guards, so the
// bid buttons' tap lock and partnership cap, a popup covering a control and the one-tap
// locks all hold for keys as for taps. The desktop offers it every key the focus ring and
// the hand do not take (Engine::PressKey).
class TableKeys : public Behaviour {
 public:
  // Scene content (set in the scene).
  Ref<Button> lastTrickControl;
  Ref<Button> undoControl;
  Ref<Button> claimControl;
  Ref<Button> cardHintControl;

  bool OnKey(std::string_view key) override;

 private:
  bool BidKey(std::string_view key);
  // Taps the control where a click on it would land; false when nothing of it can be hit.
  bool TapControl(const GameObject* control);
};
