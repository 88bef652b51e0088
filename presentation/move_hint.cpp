#include "presentation/move_hint.h"

#include "engine/engine.h"
#include "engine/widgets.h"

void MoveHint::Awake() {
  PublishInstance(this);
}

void MoveHint::Start() {
  if (line)
    line->SetActive(false);
}

void MoveHint::OnDestroy() {
  ClearInstance(this);
}

void MoveHint::Show(const std::string& message) {
  GameObject* object = line.get();
  if (object == nullptr || message.empty())
    return;
  if (GameObject* child = object->Find("Txt")) {
    if (auto* text = child->GetComponent<Text>())
      text->text = message;
  }
  const bool bidOpen = bidPopup && bidPopup->activeSelf();
  object->SetLocalPosition(bidOpen ? bidPosition : playPosition);
  object->SetActive(true);
  if (hiding_ != 0)
    StopRoutine(hiding_);
  hiding_ = StartRoutine(HideLater(), "MoveHint.HideLater");
}

std::string MoveHint::Shown() const {
  const GameObject* object = line.get();
  if (object == nullptr || !object->activeSelf())
    return {};
  const GameObject* child = object->Find("Txt");
  const auto* text = child != nullptr ? child->GetComponent<Text>() : nullptr;
  return text != nullptr ? text->text : std::string();
}

Routine MoveHint::HideLater() {
  // A line is there to be read: it keeps its length at any pace of play.
  co_await Wait(kShowSeconds / engine().Pace());
  hiding_ = 0;
  if (line)
    line->SetActive(false);
}

void ShowMoveHint(const std::string& message) {
  if (MoveHint* hint = InstanceOf<MoveHint>())
    hint->Show(message);
}
