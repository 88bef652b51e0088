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
  if (auto* text = object->GetComponent<Text>())
    text->text = message;
  object->SetActive(true);
  if (hiding_ != 0)
    StopRoutine(hiding_);
  hiding_ = StartRoutine(HideLater(), "MoveHint.HideLater");
}

std::string MoveHint::Shown() const {
  const GameObject* object = line.get();
  if (object == nullptr || !object->activeSelf())
    return {};
  const auto* text = object->GetComponent<Text>();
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
