#include "match/turn_manager.h"

#include "engine/engine.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "match/table_match.h"
#include "match/turn_order.h"

void TurnManager::Awake() {
  PublishInstance(this);
  anticlockWiseTurn.assign(turn_order::kAnticlockWiseTurn.begin(),
                           turn_order::kAnticlockWiseTurn.end());
  clockWiseTurn.assign(turn_order::kClockWiseTurn.begin(), turn_order::kClockWiseTurn.end());
}

void TurnManager::Start() {
  // The position is the seat number compared with playerTurn, so turn 2 lights playerCIndicator.
  // Until this runs the list is empty and the indicator loops do nothing.
  turnIndicators = {playerAIndicator, playerBIndicator, playerCIndicator, playerDIndicator};
}

void TurnManager::OnDestroy() {
  ClearInstance(this);
}

std::string TurnManager::turnPath() {
  const match::MatchModel* model = table_match::Model();
  return model != nullptr ? model->config().flow : std::string();
}

void TurnManager::PlayerTurnChanger() {
  if (const match::MatchModel* model = table_match::Model())
    shown().playerTurn = model->state().turn;
}

void TurnManager::PlayerTurnControl() {
  for (std::size_t seat = 0; seat < turnIndicators.size(); ++seat) {
    GameObject* indicator = turnIndicators[seat].get();
    if (indicator == nullptr)
      continue;
    if (static_cast<int>(seat) == playerTurn()) {
      // Stops a bounce still running from an earlier call, which BounceAnim registers under this
      // same object.
      Engine::Current().Tweens().KillTarget(indicator);
      indicator->SetActive(true);
      if (auto* image = indicator->GetComponent<Image>()) {
        image->color.a = 0;
        Tween::Fade(image, 1, kFadeInSeconds);
      }
      BounceAnim(indicator);
    } else {
      FadeOut(indicator);
    }
  }
}

void TurnManager::KillTurnIndicators() {
  for (const Ref<GameObject>& indicator : turnIndicators) {
    if (indicator)
      FadeOut(indicator.get());
  }
}

void TurnManager::FadeOut(GameObject* indicator) {
  auto* image = indicator->GetComponent<Image>();
  // With no image there is nothing to fade, so the indicator is hidden at once.
  if (image == nullptr) {
    indicator->SetActive(false);
    return;
  }
  // The handle reads as gone if the indicator is destroyed before the fade ends.
  Ref<GameObject> handle(indicator);
  Tween::Fade(image, 0, kFadeOutSeconds).OnComplete([handle]() {
    if (GameObject* object = handle.get())
      object->SetActive(false);
  });
}

void TurnManager::BounceAnim(GameObject* chosenObject) {
  if (chosenObject == nullptr)
    return;
  BounceAnimB(chosenObject);
  Sequence bounce = Tween::NewSequence();
  bounce.Append(Tween::Scale(chosenObject, 1.1f, 0.2));
  bounce.Append(Tween::Scale(chosenObject, 1.0f, 0.2));
  bounce.SetTarget(chosenObject);
}

void TurnManager::BounceAnimB(GameObject* chosenObject) {
  if (chosenObject == nullptr)
    return;
  GameObject* point = chosenObject->Find("AnimPoint");
  if (point == nullptr)
    return;
  Engine::Current().Tweens().KillTarget(point);
  // Scale and alpha restart from full values because a ripple cut short would leave them midway.
  point->SetLocalScale(1.0f);
  if (auto* image = point->GetComponent<Image>()) {
    image->color.a = 1;
    Tween::Fade(image, 0, 0.3);
  }
  Tween::Scale(point, 1.5f, 0.3);
}
