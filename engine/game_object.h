#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

class GameObject;
class Engine;

// A part attached to a game object: pictures, texts, buttons and the game's behaviours.
// Parts that a template copy must carry implement Clone (see Copyable).
class Component : public Tracked {
 public:
  Component() = default;
  Component(const Component& other) : Tracked(other) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject* gameObject() const { return owner_; }

  // A fresh copy for Instantiate, or null for parts that cannot be copied.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }

  // Parts that take taps themselves (a card) make their object a tap target.
  virtual bool WantsTap() const { return false; }
  virtual void OnTap() {}
  // A named key press ("Enter", "Left", "7", "N") offered to the parts of active objects,
  // topmost first, before any button shortcut; true when the part used it.
  virtual bool OnKey(std::string_view /*key*/) { return false; }

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};

// Gives a part a Clone through its copy constructor.
template <class Derived, class Base = Component>
class Copyable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

// A node of the scene graph: a name, an active flag, an ordered child list (the drawing
// order: later children draw over earlier ones), a local transform and a rectangle size
// centred on its position. Children are owned by their parent; roots by their scene.
class GameObject : public Tracked {
 public:
  explicit GameObject(std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // Creates a child at the end of parent's drawing order.
  static GameObject* Create(std::string name, GameObject* parent);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  GameObject* Child(int index) const;
  std::vector<GameObject*> Children() const;
  // A direct child by name, or a path of child names joined by "/".
  GameObject* Find(std::string_view path) const;
  // The first object of that name anywhere below, depth first in drawing order.
  GameObject* FindDeep(std::string_view name) const;
  bool IsDescendantOf(const GameObject* ancestor) const;
  std::string Path() const;
  // Moves this object to the end of newParent's children. With keepWorld the object stays
  // where it is on screen (its local values are recomputed); otherwise its local values
  // are kept and now count relative to the new parent.
  void SetParent(GameObject* newParent, bool keepWorld = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  // Active flags: self, and in hierarchy (self and every ancestor).
  bool activeSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // Local transform.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  void SetLocalScale(float s) { localScale_ = {s, s, s}; }
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  // A rise along the object's own up axis, added after its local position: a card pointed
  // at stands a little out of its fan while the fan's layout (and its tweens) keep the
  // position they set. Drawing and hit tests see it (through the matrices); the positions
  // (localPosition(), position()) stay the pose.
  float lift() const { return lift_; }
  void SetLift(float lift) { lift_ = lift; }

  // World transform.
  Affine LocalMatrix() const;
  Affine WorldMatrix() const;
  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const;
  // Whether a point in design space lies inside this object's rectangle.
  bool ContainsWorldPoint(Vec2 world) const;

  // Parts.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto part = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = part.get();
    Attach(std::move(part));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& part : components_) {
      if (auto* typed = dynamic_cast<T*>(part.get()))
        return typed;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void CollectComponents(std::vector<T*>& out, bool includeInactive) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Objects marked this way are not destroyed by a scene change.
  bool survivesSceneChange() const { return survives_; }

  // Destruction as the engine performs it; game code calls Destroy() (engine.h).
  bool pendingDestroy() const { return pendingDestroy_; }

 private:
  friend class Engine;
  friend class Scene;
  void Attach(std::unique_ptr<Component> part);
  std::unique_ptr<GameObject> Detach();
  void AdoptChild(std::unique_ptr<GameObject> child);
  void MarkDestroyed();

  std::string name_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool survives_ = false;
  bool pendingDestroy_ = false;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  Vec2 size_{100, 100};
  float lift_ = 0;
};

template <class T>
void GameObject::CollectComponents(std::vector<T*>& out, bool includeInactive) const {
  if (pendingDestroy_ || (!includeInactive && !active_))
    return;
  for (const auto& part : components_) {
    if (auto* typed = dynamic_cast<T*>(part.get()))
      out.push_back(typed);
  }
  for (const auto& child : children_)
    child->CollectComponents(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectComponents(found, includeInactive);
  return found.empty() ? nullptr : found.front();
}
