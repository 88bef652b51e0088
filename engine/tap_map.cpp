#include "engine/tap_map.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets.h"

namespace {

bool IsTapTarget(const GameObject& object) {
  for (const auto& part : object.Components()) {
    const Component* c = part.get();
    if (auto* image = dynamic_cast<const Image*>(c); image != nullptr && image->tapTarget)
      return true;
    if (dynamic_cast<const Button*>(c) != nullptr || dynamic_cast<const InputField*>(c) != nullptr)
      return true;
    if (c->WantsTap())
      return true;
  }
  return false;
}

bool Clips(const GameObject& object) {
  return object.GetComponent<Mask>() != nullptr || object.GetComponent<ScrollView>() != nullptr;
}

}  // namespace

bool TapMap::Rect::Contains(Vec2 world) const {
  const Vec2 local = toLocal.Apply(world);
  return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y;
}

TapMap::TapMap(const Engine& engine) {
  if (GameObject* root = engine.SceneRoot())
    Visit(root, -1);
  if (GameObject* survivors = engine.SurvivorRoot())
    Visit(survivors, -1);
}

void TapMap::Visit(GameObject* object, int clip) {
  if (!object->activeSelf() || object->pendingDestroy())
    return;
  // The same transform, to the last bit, as the object's own point test.
  const Rect rect{object->WorldMatrix().Inverse(), object->size() * 0.5f};
  if (IsTapTarget(*object))
    targets_.push_back(Target{object, rect, clip});
  if (object->ChildCount() == 0)
    return;
  int childClip = clip;
  if (Clips(*object)) {
    clippers_.push_back(Clipper{rect, clip});
    childClip = static_cast<int>(clippers_.size()) - 1;
  }
  for (int i = 0; i < object->ChildCount(); ++i)
    Visit(object->Child(i), childClip);
}

GameObject* TapMap::At(Vec2 point) const {
  // The last one drawn is on top.
  for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
    if (!it->rect.Contains(point))
      continue;
    bool clipped = false;
    for (int c = it->clip; c >= 0 && !clipped; c = clippers_[static_cast<std::size_t>(c)].parent)
      clipped = !clippers_[static_cast<std::size_t>(c)].rect.Contains(point);
    if (!clipped)
      return it->object;
  }
  return nullptr;
}

// The middle, not the first point found (a centre can lie right on a neighbour's edge), so
// a click rounded to whole window pixels still lands on it; a fanned card shows only a strip
// beside the next one.
std::optional<Vec2> TapMap::ReachablePoint(const GameObject& object) const {
  constexpr int kColumns = 17;
  // A stretch this wide (in columns) is plenty; the other rows are not looked at.
  constexpr int kEnough = kColumns / 2;
  static constexpr float kRows[] = {0.0f, 0.3f, -0.3f};
  const Affine world = object.WorldMatrix();
  const Vec2 size = object.size();
  const auto at = [&](float across, float up) {
    return world.Apply({across * size.x, up * size.y});
  };
  const auto acrossOf = [](int column) {
    return -0.48f + 0.96f * static_cast<float>(column) / (kColumns - 1);
  };
  std::optional<Vec2> best;
  int bestRun = 0;
  for (float up : kRows) {
    int runStart = 0;
    int run = 0;
    for (int column = 0; column <= kColumns; ++column) {
      const bool hit = column < kColumns && At(at(acrossOf(column), up)) == &object;
      if (hit) {
        if (run == 0)
          runStart = column;
        ++run;
        continue;
      }
      if (run > bestRun) {
        bestRun = run;
        best = at((acrossOf(runStart) + acrossOf(runStart + run - 1)) / 2, up);
      }
      run = 0;
    }
    if (bestRun >= kEnough)
      break;
  }
  return best;
}
