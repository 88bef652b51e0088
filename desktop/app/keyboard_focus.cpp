#include "desktop/app/keyboard_focus.h"

#include <algorithm>
#include <vector>

#include "desktop/app/control_report.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets.h"
#include "presentation/hand_focus.h"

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
  onCard_ = false;
  Follow();
  return true;
}

bool KeyboardFocus::MoveCard(int step) {
  if (!hand_focus::UserToPlay())
    return false;
  // From the focused card, else from the one under the mouse.
  GameObject* from = onCard() ? focused_.get() : hovered_.get();
  GameObject* next = hand_focus::NextCard(from, step);
  if (next == nullptr)
    next = from;  // nothing further that way: the focus stays (or takes the hovered card)
  if (next == nullptr)
    return true;
  if (!engine_.ReachablePoint(*next))
    return false;  // a popup covers the hand: the key is the popup's
  if (next != focused_.get())
    afterPlay_ = Ref<GameObject>();
  focused_ = next;
  onCard_ = true;
  hovered_ = Ref<GameObject>();
  HideRing();
  Follow();
  return true;
}

bool KeyboardFocus::Press() {
  GameObject* object = focused_.get();
  if (object == nullptr)
    return false;
  if (onCard_) {
    // A greyed card is tapped too: the table then says why it cannot be played.
    const std::optional<Vec2> point = engine_.ReachablePoint(*object);
    if (!point)
      return false;
    afterPlay_ = hand_focus::NeighbourOf(object);
    engine_.QueueTap(*point);
    return true;
  }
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
  if (onCard_ && focused_.get() != nullptr && !hand_focus::InUserHand(focused_.get())) {
    // Played (or gone with the round): its neighbour takes the focus.
    if (hand_focus::InUserHand(afterPlay_.get()))
      focused_ = afterPlay_;
    else
      Clear();
    afterPlay_ = Ref<GameObject>();
  }
  if (onCard_) {
    // The legal cards change from turn to turn: a focus left on a card that may not be
    // played now moves to the nearest one that may, so Enter plays and the arrows go on.
    if (GameObject* near = hand_focus::PlayableNear(focused_.get());
        near != nullptr && near != focused_.get()) {
      focused_ = near;
    }
  }
  hand_focus::ShowPointedCards(onCard() ? focused_.get() : nullptr, hovered_.get());
  GameObject* object = focused_.get();
  if (object == nullptr || !object->ActiveInHierarchy()) {
    Clear();
    return;
  }
  if (onCard_) {
    HideRing();
    return;
  }
  const Button* button = object->GetComponent<Button>();
  if (button == nullptr || !button->interactable ||
      engine_.HitTest(object->position().xy()) != object) {
    // Covered, locked or gone from under the pointer: the ring would point at nothing.
    HideRing();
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

void KeyboardFocus::Hover(GameObject* card) {
  // The mouse moving onto another card takes over from the keys: one card stands out.
  if (card != nullptr && card != hovered_.get() && onCard() && card != focused_.get())
    Clear();
  hovered_ = card;
}

void KeyboardFocus::HideRing() {
  if (GameObject* ring = ring_.get(); ring != nullptr && ring->activeSelf())
    ring->SetActive(false);
}

void KeyboardFocus::Clear() {
  focused_ = Ref<GameObject>();
  onCard_ = false;
  HideRing();
}

}  // namespace desktop
