#include "desktop/app/keyboard_focus.h"

#include <algorithm>
#include <vector>

#include "desktop/app/control_report.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets.h"

namespace desktop {
namespace {

// The ring stands a little outside the control.
constexpr float kRingMargin = 14;

// The controls, not the cards: a card is played by its own keys elsewhere, and the hand
// would fill the ring with thirteen stops.
std::vector<TapTarget> Controls(const Engine& engine) {
  std::vector<TapTarget> targets = FindTapTargets(engine);
  std::erase_if(targets, [](const TapTarget& t) { return t.kind != "button"; });
  return targets;
}

}  // namespace

bool KeyboardFocus::Move(int step) {
  const std::vector<TapTarget> targets = Controls(engine_);
  if (targets.empty()) {
    Clear();
    return false;
  }
  const auto count = static_cast<int>(targets.size());
  int at = -1;
  if (const GameObject* current = focused_.get()) {
    const std::string path = current->Path();
    for (int i = 0; i < count; ++i) {
      if (targets[static_cast<std::size_t>(i)].path == path)
        at = i;
    }
  }
  const int next = at < 0 ? (step > 0 ? 0 : count - 1) : ((at + step) % count + count) % count;
  focused_ = engine_.Find(targets[static_cast<std::size_t>(next)].path);
  Follow();
  return true;
}

bool KeyboardFocus::Press() {
  GameObject* object = focused_.get();
  if (object == nullptr)
    return false;
  for (const TapTarget& t : Controls(engine_)) {
    if (t.path == object->Path()) {
      engine_.QueueTap(t.design);
      return true;
    }
  }
  Clear();
  return false;
}

void KeyboardFocus::Follow() {
  GameObject* object = focused_.get();
  if (object == nullptr || !object->ActiveInHierarchy()) {
    Clear();
    return;
  }
  const Button* button = object->GetComponent<Button>();
  if (button == nullptr || !button->interactable ||
      engine_.HitTest(object->position().xy()) != object) {
    // Covered, locked or gone from under the pointer: the ring would point at nothing.
    if (GameObject* ring = ring_.get())
      ring->SetActive(false);
    return;
  }
  GameObject* ring = Ring();
  if (ring == nullptr)
    return;
  const Vec3 scale = object->lossyScale();
  ring->SetActive(true);
  ring->SetLocalPosition(object->position());
  ring->SetSize({object->size().x * std::abs(scale.x) + kRingMargin,
                 object->size().y * std::abs(scale.y) + kRingMargin});
  ring->SetAsLastSibling();
}

GameObject* KeyboardFocus::Ring() {
  if (GameObject* ring = ring_.get())
    return ring;
  GameObject* root = engine_.SceneRoot();
  if (root == nullptr)
    return nullptr;
  GameObject* ring = GameObject::Create(kRingName, root);
  ring->AddComponent<Image>()->sprite = kRingSprite;
  ring_ = ring;
  return ring;
}

void KeyboardFocus::Clear() {
  focused_ = Ref<GameObject>();
  if (GameObject* ring = ring_.get())
    ring->SetActive(false);
}

}  // namespace desktop
