#include "engine/widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/utf8.h"

void Button::Click() {
  // A handler may replace the listeners (or destroy the button); run a snapshot.
  const auto handlers = onClick;
  for (const auto& handler : handlers) {
    // Calling an empty std::function throws, so empty entries are skipped.
    if (handler)
      handler();
  }
}

bool InputField::Type(const std::string& typed) {
  if (!interactable || typed.empty())
    return false;
  std::string next = text + typed;
  if (characterLimit > 0 && static_cast<int>(next.size()) > characterLimit) {
    next.resize(static_cast<std::size_t>(characterLimit));
    // Never leave half of a multi-byte character behind.
    while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xC0) == 0x80) {
      next.pop_back();
    }
    if (!next.empty() && (static_cast<unsigned char>(next.back()) & 0x80) != 0)
      next.pop_back();
  }
  if (codePointLimit > 0 &&
      utf8::CountCodePoints(next) > static_cast<std::size_t>(codePointLimit)) {
    next = utf8::FirstCodePoints(next, static_cast<std::size_t>(codePointLimit));
  }
  if (next.size() < text.size() + typed.size() && onLimitReached)
    onLimitReached();
  if (next == text)
    return false;
  text = std::move(next);
  if (onValueChanged)
    onValueChanged(text);
  return true;
}

bool InputField::Backspace() {
  if (!interactable || text.empty())
    return false;
  // Drop one whole UTF-8 character.
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) {
    text.pop_back();
  }
  // The loop stops at a lead byte or a plain ASCII byte, which goes here: "a" followed by C3 A9
  // leaves "a".
  if (!text.empty())
    text.pop_back();
  if (onValueChanged)
    onValueChanged(text);
  return true;
}

void InputField::EndEdit() {
  if (onEndEdit)
    onEndEdit(text);
}

float ScrollView::VerticalSlack() const {
  const GameObject* view = gameObject();
  const GameObject* inner = content.get();
  if (view == nullptr || inner == nullptr)
    return 0;
  // Position 0 centres the content, so half the excess lies each way: 1000 units in a 600 unit
  // view give 200.
  return std::max(0.0f, (inner->size().y - view->size().y) / 2);
}

void ScrollView::ScrollPages(float pages) {
  const GameObject* view = gameObject();
  if (view == nullptr)
    return;
  // A 600 unit view moves 510 units per page, leaving 90 in sight.
  const Vec2 page = view->size() * (1.0f - kPageOverlap);
  // Further down means the content moves up (y points up).
  ScrollBy({-pages * page.x, pages * page.y});
}

void ScrollView::ScrollToStart() {
  const GameObject* view = gameObject();
  const GameObject* inner = content.get();
  if (view == nullptr || inner == nullptr)
    return;
  // Past any end: the clamp stops at the content's top and left edges.
  const Vec2 far = inner->size() + view->size();
  ScrollBy({far.x, -far.y});
}

void ScrollView::ScrollToEnd() {
  const GameObject* view = gameObject();
  const GameObject* inner = content.get();
  if (view == nullptr || inner == nullptr)
    return;
  const Vec2 far = inner->size() + view->size();
  ScrollBy({-far.x, far.y});
}

void ScrollView::ScrollBy(Vec2 delta) {
  GameObject* view = gameObject();
  GameObject* inner = content.get();
  if (view == nullptr || inner == nullptr)
    return;
  Vec3 p = inner->localPosition();
  const Vec2 viewSize = view->size();
  const Vec2 contentSize = inner->size();
  auto clampAxis = [](float value, float contentLen, float viewLen) {
    // Content smaller than the view gets zero slack and is held at 0. The floor also keeps the
    // lower bound from exceeding the upper, which std::clamp requires.
    const float slack = std::max(0.0f, (contentLen - viewLen) / 2);
    return std::clamp(value, -slack, slack);
  };
  // An axis that is switched off keeps its position, so callers can pass both components without
  // checking.
  if (horizontal)
    p.x = clampAxis(p.x + delta.x, contentSize.x, viewSize.x);
  if (vertical)
    p.y = clampAxis(p.y + delta.y, contentSize.y, viewSize.y);
  inner->SetLocalPosition(p);
}

namespace {
// A small integer hash so each particle gets its own fixed direction and speed.
float Unit(std::uint32_t seed, int index, int salt) {
  std::uint32_t h = seed * 0x9E3779B1u ^ static_cast<std::uint32_t>(index) * 0x85EBCA77u ^
                    static_cast<std::uint32_t>(salt) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  // A float holds 24 bits exactly, so the result is at least 0 and stays below 1.
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}
}  // namespace

std::vector<ParticleBurst::Particle> ParticleBurst::Particles() const {
  std::vector<Particle> out;
  // The floor keeps the divisions below from dividing by zero.
  const double life = std::max(0.05f, lifetime);
  double t = MicrosToSeconds(elapsed_);
  std::uint32_t cycle = 0;
  if (loop) {
    // With a lifetime of 1.2 and 3 seconds elapsed, this is cycle 2 with about 0.6 seconds left in
    // t, an age of about 0.5.
    cycle = static_cast<std::uint32_t>(t / life);
    t = std::fmod(t, life);
  } else if (t >= life) {
    return out;
  }
  const float age = static_cast<float>(t / life);
  out.reserve(static_cast<std::size_t>(std::max(0, count)));
  for (int i = 0; i < count; ++i) {
    // Mixing in the cycle gives each loop a new pattern, while within a cycle a particle keeps its
    // values from frame to frame.
    const std::uint32_t s = seed + cycle * 7919u;
    const float angle =
        (directionDegrees + (Unit(s, i, 1) - 0.5f) * spreadDegrees) * 3.14159265f / 180.0f;
    // Jitter only slows: at 0.4 the speeds run from just over 60% up to 100% of the set speed.
    const float v = speed * (1.0f - speedJitter * Unit(s, i, 2));
    const float tt = static_cast<float>(t);
    Particle p;
    p.position = {std::cos(angle) * v * tt, std::sin(angle) * v * tt + 0.5f * gravity * tt * tt};
    p.rotation = (Unit(s, i, 3) - 0.5f) * 720.0f * tt;
    p.scale = 0.6f + 0.6f * Unit(s, i, 4);
    const Color base =
        colors.empty() ? Color::White() : colors[static_cast<std::size_t>(i) % colors.size()];
    // The fade is slow at first and quick at the end: at half its life a particle still has 75% of
    // its opacity.
    p.color = base.WithAlpha(base.a * (1.0f - age * age));
    out.push_back(p);
  }
  return out;
}

void ViewFill::Fit(Vec2 view) {
  GameObject* object = gameObject();
  if (object == nullptr)
    return;
  // The first fit learns the design's rectangle; later ones start from it again.
  if (!designed_) {
    designed_ = true;
    designPosition_ = object->localPosition();
    designSize_ = object->size();
  }
  // The view is centred on the design space's centre: work in the scene's units around it.
  const Vec3 parentAt = object->parent() != nullptr ? object->parent()->position() : Vec3{};
  Vec3 position = designPosition_ + parentAt;
  Vec2 size = designSize_;
  // Written as negated comparisons so that a NaN size also lands here.
  if (!(view.x > 0) || !(view.y > 0)) {
    object->SetLocalPosition(designPosition_);
    object->SetSize(designSize_);
    return;
  }
  // Taking the outer edge of the two means the result never shrinks below the designed rectangle.
  const float left = std::min(position.x - size.x / 2, -view.x / 2);
  const float right = std::max(position.x + size.x / 2, view.x / 2);
  float bottom = position.y - size.y / 2;
  float top = position.y + size.y / 2;
  switch (reach) {
    case Reach::kWhole:
      bottom = std::min(bottom, -view.y / 2);
      top = std::max(top, view.y / 2);
      break;
    case Reach::kTopBand:
      top = std::max(top, view.y / 2);
      break;
    case Reach::kBottomBand:
      bottom = std::min(bottom, -view.y / 2);
      break;
  }
  // A top band 1000 by 100 centred at y 450, in a 1200 by 1100 view, spans y 400 to 550, so it
  // becomes 1200 by 150 centred at y 475.
  position.x = (left + right) / 2;
  position.y = (bottom + top) / 2;
  size = {right - left, top - bottom};
  // Subtracting the parent's position alone suffices only while the parents are neither scaled nor
  // turned.
  object->SetLocalPosition(position - parentAt);
  object->SetSize(size);
}
