#include "match/layout_popup.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "match/deck_manager.h"
#include "match/general_game_settings.h"
#include "presentation/popup_toggle.h"
#include "storage/player_prefs_manager.h"

void LayoutPopup::Awake() {
  PublishInstance(this);
}

void LayoutPopup::OnDestroy() {
  ClearInstance(this);
}

bool LayoutPopup::IsOpen() const {
  return alignmentPopup && alignmentPopup->activeSelf();
}

void LayoutPopup::AlignmentPopup() {
  // The routine uses both objects without testing them at its start, so they are checked here.
  if (!alignmentPopup || !alignmentBlack) {
    Log::Write("LayoutPopup: the layout popup is not in the scene");
    return;
  }
  StartRoutine(AlignmentPopupRoutine(), Engine::kSceneScope);
}

Routine LayoutPopup::AlignmentPopupRoutine() {
  GameObject* popup = alignmentPopup.get();
  // Stops a grow or shrink still running on the popup, which would work against the one started
  // below.
  engine().Tweens().KillTarget(popup);
  if (popup->activeSelf()) {
    PopupShrink(popup);
    // Gives the shrink time to be seen before both objects are hidden.
    co_await Wait(kPopupCloseWaitSeconds);
    PopupHide(alignmentBlack, alignmentPopup);
    co_return;
  }

  ShowLineStep();
  // Over whatever else is open on the table (the bid popup, the round end).
  alignmentBlack->SetAsLastSibling();
  popup->SetAsLastSibling();
  PopupShow(alignmentBlack.get(), *popup);
  // Nothing can be chosen until the line step has bounced in.
  SetLineChoicesInteractable(false);
  co_await Wait(kOpenDelaySeconds);
  // Fetched again because the popup may have gone during the wait.
  popup = alignmentPopup.get();
  if (popup == nullptr)
    co_return;
  StartRoutine(AlignmentAnimations());
  PopupGrow(popup);
}

Routine LayoutPopup::AlignmentAnimations() {
  SetLineChoicesInteractable(false);
  if (lineContent)
    lineContent->SetLocalScale(0.0f);
  co_await Wait(kLineStepDelaySeconds);
  AlignmentBounce();
  co_await Wait(kLineSettleSeconds);
  // Reached about 0.25 + 0.35 + 0.25 = 0.85 seconds after the popup was asked to open.
  SetLineChoicesInteractable(true);
}

void LayoutPopup::AlignmentBounce() {
  GameObject* content = lineContent.get();
  if (content == nullptr) {
    Log::Write("LayoutPopup: the popup has no line step");
    return;
  }
  // The scale runs from 0 to 1.2, back to 0.9 and then to 1, in 0.15 + 0.1 + 0.05 = 0.3 seconds.
  Sequence bounce = Tween::NewSequence();
  bounce.Append(Tween::Scale(content, kBounceOvershoot, kBounceOvershootSeconds))
      .Append(Tween::Scale(content, kBounceUndershoot, kBounceUndershootSeconds))
      .Append(Tween::Scale(content, 1.0f, kBounceSettleSeconds))
      .SetTarget(content);
}

void LayoutPopup::AlignmentSingleButton() {
  LineChoice(0);
}

void LayoutPopup::AlignmentTwoButton() {
  LineChoice(1);
}

void LayoutPopup::LineChoice(int deckLine) {
  SetLineChoicesInteractable(false);
  PlayerPrefsManager::SetDeckLine(deckLine);
  if (lineContent)
    lineContent->SetActive(false);
  if (sortingContent)
    sortingContent->SetActive(true);
  if (circleA)
    circleA->SetActive(false);
  if (circleB)
    circleB->SetActive(true);
  SetOrderChoicesInteractable(false);
  StartRoutine(OrderStepSettle(), Engine::kSceneScope);
}

Routine LayoutPopup::OrderStepSettle() {
  co_await Wait(kOrderSettleSeconds);
  if (sortingContent && sortingContent->activeSelf())
    SetOrderChoicesInteractable(true);
}

void LayoutPopup::SortingLowButton() {
  OrderChoice(0);
}

void LayoutPopup::SortingHighButton() {
  OrderChoice(1);
}

void LayoutPopup::OrderChoice(int cardOrder) {
  SetOrderChoicesInteractable(false);
  PlayerPrefsManager::SetCardOrder(cardOrder);
  // The popup is open at this point, so this call closes it. The deal below does not wait for the
  // shrink.
  AlignmentPopup();
  // Must come before the deal, so that the match starts with one of the known difficulties.
  GeneralGameSettings::NormaliseDifficulty();
  if (DeckManager* driver = InstanceOf<DeckManager>())
    driver->NewGameDealer();
  else
    Log::Write("LayoutPopup: no match driver on the table; the first match is not dealt");
}

void LayoutPopup::SetLineChoicesInteractable(bool interactable) {
  if (alignmentOne)
    alignmentOne->interactable = interactable;
  if (alignmentTwo)
    alignmentTwo->interactable = interactable;
}

void LayoutPopup::SetOrderChoicesInteractable(bool interactable) {
  if (sortingHigh)
    sortingHigh->interactable = interactable;
  if (sortingLow)
    sortingLow->interactable = interactable;
}

void LayoutPopup::ShowLineStep() {
  if (lineContent)
    lineContent->SetActive(true);
  if (sortingContent)
    sortingContent->SetActive(false);
  if (circleA)
    circleA->SetActive(true);
  if (circleB)
    circleB->SetActive(false);
  // OrderChoice leaves these buttons locked, so a popup opened again needs them released.
  SetOrderChoicesInteractable(true);
}
