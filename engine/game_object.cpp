/*
 * Keeps a tree of objects in which each parent owns its children and each child points back at its
 * parent. World position, rotation and scale are worked out on request by walking up the parent
 * chain, so a change to an ancestor shows at once and there is no cached value to refresh.
 * Destruction has two stages: marking hides a subtree from searches and makes it count as
 * inactive, while its memory lasts until the owning pointer is released. The current engine, if
 * there is one, is told when a part is attached or an object turns active.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  MarkGone();
  // Children go first, then this object's parts, so a part never outlives its object.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(std::move(name));
  // Taken before the move, because the unique_ptr is empty once the parent or engine owns the
  // object.
  GameObject* raw = object.get();
  if (parent != nullptr) {
    parent->AdoptChild(std::move(object));
  } else if (Engine* engine = Engine::CurrentOrNull()) {
    engine->AdoptRoot(std::move(object));
  } else {
    Log::Write("GameObject::Create without a parent or engine: " + raw->name());
    return nullptr;
  }
  return raw;
}

GameObject* GameObject::Child(int index) const {
  if (index < 0 || index >= ChildCount())
    return nullptr;
  // Indexes the stored list directly, so a child awaiting destruction still holds its slot here
  // although Children() leaves it out.
  return children_[static_cast<std::size_t>(index)].get();
}

std::vector<GameObject*> GameObject::Children() const {
  std::vector<GameObject*> out;
  out.reserve(children_.size());
  for (const auto& child : children_) {
    if (!child->pendingDestroy_)
      out.push_back(child.get());
  }
  return out;
}

// Goes down one level per path part: "Hand/Card" looks for Hand among the direct children, then
// Card among Hand's. The first live child with a matching name is taken and there is no
// backtracking to a later namesake. An empty path gives null, not this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at != nullptr) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : at->children_) {
      if (!child->pendingDestroy_ && child->name_ == part) {
        next = child.get();
        break;
      }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at == this ? nullptr : at);
}

// Depth first: a match nested under an earlier child wins over a direct child that comes later.
GameObject* GameObject::FindDeep(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->pendingDestroy_)
      continue;
    if (child->name_ == name)
      return child.get();
    if (GameObject* found = child->FindDeep(name))
      return found;
  }
  return nullptr;
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* at = parent_; at != nullptr; at = at->parent_) {
    if (at == ancestor)
      return true;
  }
  return false;
}

std::string GameObject::Path() const {
  std::string path = name_;
  // Stops below the topmost ancestor, so Card under Table under the root gives "Table/Card", which
  // Find() on the root accepts.
  for (const GameObject* at = parent_; at != nullptr && at->parent_ != nullptr; at = at->parent_) {
    path = at->name_ + "/" + path;
  }
  return path;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
}

// Hands ownership to the caller; dropping the result destroys the object. An object without a
// parent gives null.
std::unique_ptr<GameObject> GameObject::Detach() {
  if (parent_ == nullptr)
    return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const auto& sibling) { return sibling.get() == this; });
  if (it == siblings.end())
    return nullptr;
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
  if (newParent == nullptr) {
    Engine* engine = Engine::CurrentOrNull();
    newParent = engine != nullptr ? engine->SceneRoot() : nullptr;
  }
  // Moving an object under itself or its own descendant would make a cycle of ownership cut off
  // from the tree.
  if (newParent == nullptr || newParent == this || newParent->IsDescendantOf(this)) {
    Log::Write("SetParent refused for " + name_);
    return;
  }
  // World values must be read while the old parent is still linked, since they are derived through
  // it.
  const Vec3 worldPos = position();
  const float worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  const bool wasActive = ActiveInHierarchy();
  std::unique_ptr<GameObject> self = Detach();
  if (!self)
    return;
  newParent->AdoptChild(std::move(self));
  if (keepWorld) {
    const Vec3 parentScale = newParent->lossyScale();
    // A zero parent scale cannot be divided out, so the world scale is then stored as it is.
    // Otherwise a world scale of 2 under a parent scale of 0.5 becomes a local 4.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
    localRotation_ = worldRot - newParent->rotation();
    SetPosition(worldPos);
  }
  // The engine hears only of a change from inactive to active, not of a move between two active
  // parents.
  if (!wasActive && ActiveInHierarchy()) {
    if (Engine* engine = Engine::CurrentOrNull())
      engine->OnBecameActive(this);
  }
}

int GameObject::SiblingIndex() const {
  if (parent_ == nullptr)
    return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this)
      return static_cast<int>(i);
  }
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (parent_ == nullptr)
    return;
  auto& siblings = parent_->children_;
  const int from = SiblingIndex();
  const int last = static_cast<int>(siblings.size()) - 1;
  const int to = std::clamp(index, 0, last);
  if (from == to)
    return;
  std::unique_ptr<GameObject> self = std::move(siblings[static_cast<std::size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  // The target index applies to the list after removal: moving A to 2 in A B C D leaves B C D,
  // then gives B C A D.
  siblings.insert(siblings.begin() + to, std::move(self));
}

void GameObject::SetAsLastSibling() {
  // Any index past the end is clamped to the last slot.
  SetSiblingIndex(1 << 30);
}

void GameObject::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* at = this; at != nullptr; at = at->parent_) {
    if (!at->active_ || at->pendingDestroy_)
      return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active)
    return;
  const bool was = ActiveInHierarchy();
  active_ = active;
  // Under an inactive ancestor the flag is stored but nothing is reported; switching that ancestor
  // on later reports the ancestor.
  if (!was && ActiveInHierarchy()) {
    if (Engine* engine = Engine::CurrentOrNull())
      engine->OnBecameActive(this);
  }
}

Affine GameObject::LocalMatrix() const {
  Affine m = Affine::Trs(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
  if (lift_ != 0) {
    // Up along the object's own tilt, in its parent's units: a fanned card rises out of
    // the fan the way it leans.
    const Affine turn = Affine::Trs({0, 0}, localRotation_, {1, 1});
    const Vec2 rise = turn.Apply({0, lift_});
    m.tx += rise.x;
    m.ty += rise.y;
  }
  return m;
}

Affine GameObject::WorldMatrix() const {
  Affine m = LocalMatrix();
  for (const GameObject* at = parent_; at != nullptr; at = at->parent_)
    m = at->LocalMatrix() * m;
  return m;
}

// The object's own lift is left out, though its ancestors' lifts count through their matrices.
// Depth is the local z, not summed up the chain.
Vec3 GameObject::position() const {
  const Vec2 p =
      parent_ != nullptr ? parent_->WorldMatrix().Apply(localPosition_.xy()) : localPosition_.xy();
  return {p.x, p.y, localPosition_.z};
}

void GameObject::SetPosition(Vec3 world) {
  const Vec2 local =
      parent_ != nullptr ? parent_->WorldMatrix().Inverse().Apply(world.xy()) : world.xy();
  localPosition_ = {local.x, local.y, world.z};
}

float GameObject::rotation() const {
  float degrees = localRotation_;
  for (const GameObject* at = parent_; at != nullptr; at = at->parent_) {
    degrees += at->localRotation_;
  }
  return degrees;
}

void GameObject::SetRotation(float worldDegrees) {
  localRotation_ = worldDegrees - (parent_ != nullptr ? parent_->rotation() : 0.0f);
}

Vec3 GameObject::lossyScale() const {
  Vec3 s = localScale_;
  for (const GameObject* at = parent_; at != nullptr; at = at->parent_) {
    s = {s.x * at->localScale_.x, s.y * at->localScale_.y, s.z * at->localScale_.z};
  }
  return s;
}

bool GameObject::ContainsWorldPoint(Vec2 world) const {
  // Testing in local space lets one centred rectangle serve for any tilt, scale or lift. Edges
  // count as inside: with a size of 100 by 40, local (50, 20) hits and (51, 0) misses.
  const Vec2 local = WorldMatrix().Inverse().Apply(world);
  return std::abs(local.x) <= size_.x / 2 && std::abs(local.y) <= size_.y / 2;
}

void GameObject::Attach(std::unique_ptr<Component> part) {
  // The owner is set before the engine is told, so the part already knows its object by then.
  part->owner_ = this;
  Component* raw = part.get();
  components_.push_back(std::move(part));
  if (Engine* engine = Engine::CurrentOrNull())
    engine->OnComponentAdded(raw);
}

void GameObject::MarkDestroyed() {
  // A repeated call ends here, so a subtree is marked only once.
  if (pendingDestroy_)
    return;
  pendingDestroy_ = true;
  for (auto& child : children_)
    child->MarkDestroyed();
  for (auto& part : components_)
    part->MarkGone();
  MarkGone();
}
