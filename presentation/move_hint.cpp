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
  Shape(false);
  if (GameObject* child = object->Find("Txt")) {
    if (auto* text = child->GetComponent<Text>())
      text->text = message;
  }
  const bool bidOpen = bidPopup && bidPopup->activeSelf();
  object->SetLocalPosition(bidOpen ? bidPosition : playPosition);
  object->SetActive(true);
  if (hiding_ != 0)
    StopRoutine(hiding_);
  hiding_ = StartRoutine(HideLater(kShowSeconds), "MoveHint.HideLater");
}

void MoveHint::ShowLong(const std::string& message) {
  Show(message);
  if (line == nullptr || message.empty())
    return;
  Shape(true);
  if (hiding_ != 0)
    StopRoutine(hiding_);
  hiding_ = StartRoutine(HideLater(kLongShowSeconds), "MoveHint.HideLater");
}

void MoveHint::Shape(bool longLine) {
  GameObject* object = line.get();
  GameObject* child = object != nullptr ? object->Find("Txt") : nullptr;
  auto* text = child != nullptr ? child->GetComponent<Text>() : nullptr;
  if (text == nullptr || (!shaped_ && !longLine))
    return;
  if (!shaped_) {
    plateSize_ = object->size();
    textSize_ = child->size();
    fontSize_ = text->fontSize;
    shaped_ = true;
  }
  // Two lines of letters four fifths as tall fit a plate twice as tall.
  constexpr float kLongFontShare = 0.8f;
  constexpr float kLongHeightShare = 2.0f;
  object->SetSize(longLine ? Vec2{plateSize_.x, plateSize_.y * kLongHeightShare} : plateSize_);
  child->SetSize(longLine ? Vec2{textSize_.x, textSize_.y * kLongHeightShare} : textSize_);
  text->fontSize = longLine ? fontSize_ * kLongFontShare : fontSize_;
}

std::string MoveHint::Shown() const {
  const GameObject* object = line.get();
  if (object == nullptr || !object->activeSelf())
    return {};
  const GameObject* child = object->Find("Txt");
  const auto* text = child != nullptr ? child->GetComponent<Text>() : nullptr;
  return text != nullptr ? text->text : std::string();
}

Routine MoveHint::HideLater(double seconds) {
  // A line is there to be read: it keeps its length at any pace of play.
  co_await Wait(seconds / engine().Pace());
  hiding_ = 0;
  if (line)
    line->SetActive(false);
}

void ShowMoveHint(const std::string& message) {
  if (MoveHint* hint = InstanceOf<MoveHint>())
    hint->Show(message);
}

void ShowLongMoveHint(const std::string& message) {
  if (MoveHint* hint = InstanceOf<MoveHint>())
    hint->ShowLong(message);
}
