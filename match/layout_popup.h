#pragma once

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"

class Button;
class GameObject;

// The first-match layout popup of the match configuration (GeneralGameSettings): shown
// once, when the table starts and no match was ever dealt ("Game Count" 0; the match
// driver calls AlignmentPopup instead of dealing). It asks for the hand layout (one line
// or two) and then for the card order (low or high first); the order choice closes the
// popup and deals the first match. Reached through InstanceOf<LayoutPopup>(). The popup
// belongs to the scene, like every popup of the configuration.
class LayoutPopup : public Behaviour {
 public:
  // Set with the screen's design.
  Ref<GameObject> alignmentBlack;
  Ref<GameObject> alignmentPopup;
  // Texts and pictures of the design, left as they are.
  Ref<GameObject> alignmentTitle;
  Ref<GameObject> alignmentWarning;
  Ref<GameObject> alignmentIcon;
  Ref<GameObject> alignmentBg;
  // The two steps and their marks.
  Ref<GameObject> lineContent;
  Ref<GameObject> sortingContent;
  Ref<GameObject> circleA;
  Ref<GameObject> circleB;
  // The four choices.
  Ref<Button> alignmentOne;
  Ref<Button> alignmentTwo;
  Ref<Button> sortingLow;
  Ref<Button> sortingHigh;

  // The line step: the popup starts growing after kOpenDelaySeconds; the line choices
  // grow in after kLineStepDelaySeconds more and can be chosen kLineSettleSeconds later.
  static constexpr double kOpenDelaySeconds = 0.25;
  static constexpr double kLineStepDelaySeconds = 0.35;
  static constexpr double kLineSettleSeconds = 0.25;
  static constexpr float kBounceOvershoot = 1.2f;
  static constexpr float kBounceUndershoot = 0.9f;
  static constexpr double kBounceOvershootSeconds = 0.15;
  static constexpr double kBounceUndershootSeconds = 0.1;
  static constexpr double kBounceSettleSeconds = 0.05;
  // The order step's choices open this long after the line choice, longer than a double
  // click lasts: the click that chose the line must not also answer the page it uncovers.
  static constexpr double kOrderSettleSeconds = 0.5;

  void Awake() override;
  void OnDestroy() override;

  // Opens the popup when it is closed, closes it when it is open.
  void AlignmentPopup();
  // The line choice: stores "Deck Line" 0 or 1 and moves on to the order step.
  void AlignmentSingleButton();
  void AlignmentTwoButton();
  // The order choice: stores "Card Order" 0 or 1, closes the popup and deals the first
  // match, relaxed unless the configuration already says competitive.
  void SortingLowButton();
  void SortingHighButton();
  bool IsOpen() const;

 private:
  Routine AlignmentPopupRoutine();
  Routine AlignmentAnimations();
  void AlignmentBounce();
  Routine OrderStepSettle();
  void LineChoice(int deckLine);
  void OrderChoice(int cardOrder);
  void SetLineChoicesInteractable(bool interactable);
  void SetOrderChoicesInteractable(bool interactable);
  // The line step again, for a popup that opens a second time.
  void ShowLineStep();
};
