#pragma once

#include <optional>
#include <vector>

#include "engine/math.h"

class Engine;
class GameObject;

// Every object a tap can land on, in drawing order, with what a point test needs: its
// inverse world transform, its half size and the clipping rectangles (masks, scroll views)
// above it. Made in one walk of the scene and its survivors, so that many points are tested
// without walking the trees again; the control report and the keyboard focus ask for a few
// hundred at once. It holds plain pointers: use it before anything changes.
class TapMap {
 public:
  explicit TapMap(const Engine& engine);

  // The topmost tap target under the point, or null.
  GameObject* At(Vec2 point) const;
  // The middle of the widest stretch of the object a tap reaches (At finds the object
  // there), or none when other targets cover it all or it is no tap target.
  std::optional<Vec2> ReachablePoint(const GameObject& object) const;

  std::size_t size() const { return targets_.size(); }

 private:
  struct Rect {
    Affine toLocal;
    Vec2 half;
    bool Contains(Vec2 world) const;
  };
  struct Target {
    GameObject* object = nullptr;
    Rect rect;
    int clip = -1;  // the innermost clipping rectangle above it, or -1
  };
  struct Clipper {
    Rect rect;
    int parent = -1;
  };

  void Visit(GameObject* object, int clip);

  std::vector<Target> targets_;
  std::vector<Clipper> clippers_;
};
