#include "scenes/table_undo_claim.h"

#include "engine/widgets.h"
#include "match/deck_manager.h"
#include "presentation/table_keys.h"
#include "presentation/table_strip.h"
#include "presentation/undo_claim_controls.h"
#include "scenes/scene_building.h"

namespace {

constexpr float kControlFontSize = 32;

Button* PlaceControl(const char* name, const char* label, GameObject& table,
                     const table_strip::ControlPlace& place, void (DeckManager::*action)()) {
  GameObject* control = scene_building::PlaceImageObject(name, &table, place.position, place.size,
                                                         "Images/Popup/ButtonBlue");
  scene_building::PlaceText("Txt", control, {0, 0, 0}, label, kControlFontSize, Color::White(),
                            place.size.x);
  // The driver is made after the extras: it is looked up when the control is pressed.
  return scene_building::AddButton(control, [action] {
    if (DeckManager* driver = InstanceOf<DeckManager>())
      (driver->*action)();
  });
}

}  // namespace

void BuildUndoClaimControls(GameObject& table, GameObject& managers) {
  auto* controls = managers.AddComponent<UndoClaimControls>();
  controls->undo = PlaceControl("UndoButton", "Undo", table, table_strip::UndoControl(),
                                &DeckManager::TakeBackCard);
  controls->claim = PlaceControl("ClaimButton", "Claim", table, table_strip::ClaimControl(),
                                 &DeckManager::ClaimRest);
  // A tap on the greyed Undo says why nothing is taken back.
  controls->undo->onRefusedTap = [] {
    if (DeckManager* driver = InstanceOf<DeckManager>())
      driver->TakeBackCard();
  };
  if (TableKeys* keys = managers.GetComponent<TableKeys>()) {
    keys->undoControl = controls->undo;
    keys->claimControl = controls->claim;
  }
}
