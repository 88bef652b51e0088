#pragma once

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "presentation/one_tap_lock.h"

class GameObject;
class Text;

// The new-game popup of the match configuration (GeneralGameSettings): it says which kind
// of match the stored settings produce, warns when a match in progress would count as
// abandoned, and carries the relaxed and competitive start controls (they call the match
// driver's StartRelaxGame and StartCompetativeGame). The table's new-game control and the
// popup's close control call NewGamePopupToggle; the match driver closes the popup when
// it deals (NewGamePopupToggleIE(0) while open), the end of a match opens it without its
// close control (NewGamePopupToggleIE(1)), the settings popup refreshes it when it closes
// (NewGamePopupContent). Reached through InstanceOf<NewGamePopup>().
//
// The popup belongs to the scene: starting or ending a match never cuts its animation short.
class NewGamePopup : public Behaviour {
 public:
  // Set with the screen's design.
  Ref<GameObject> newGameBlack;
  Ref<GameObject> newGamePopup;
  Ref<GameObject> newGameIcon;
  Ref<Text> gameTypeTitle;
  Ref<GameObject> warningSection;
  Ref<GameObject> newCloseButton;
  // The house rules the match will be dealt with, listed under the title; hidden when
  // none is on.
  Ref<Text> houseRulesLine;
  // The start controls answer one tap per opening: a second tap while the popup closes
  // would deal again and count the first match as abandoned. Each opening releases it.
  OneTapLock startLock;

  // NewGamePopupToggleIE's argument: with or without the close control.
  static constexpr int kWithClose = 0;
  static constexpr int kWithoutClose = 1;

  void Awake() override;
  void OnDestroy() override;

  // The table's new-game control and the close control: toggles with the close control.
  void NewGamePopupToggle();
  // Closes the popup when it is open; otherwise opens it, with the close control for
  // state 0 and without it for state 1.
  void NewGamePopupToggleIE(int state);
  // The title ("Partner Game - 250"), the house rules and the abandonment warning; only
  // while open.
  void NewGamePopupContent();
  bool IsOpen() const;

 private:
  Routine NewGamePopupToggleRoutine(int state);
};
