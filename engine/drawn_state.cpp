#include "engine/drawn_state.h"

#include <cstring>
#include <string>

#include "engine/game_object.h"
#include "engine/widgets.h"

namespace {

// FNV-1a over the bytes of each value, in order.
class Hasher {
 public:
  explicit Hasher(std::uint64_t seed) : h_(kOffset ^ seed) {}
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      h_ ^= p[i];
      h_ *= kPrime;
    }
  }
  // Hashes the raw bytes, so T must have no padding and must not keep its content behind a
  // pointer; strings go through Text instead.
  template <class T>
  void Value(const T& value) {
    Bytes(&value, sizeof value);
  }
  void Text(const std::string& text) {
    // The length goes first so neighbouring strings cannot run together: "ab", "c" and "a", "bc"
    // would otherwise feed the same bytes.
    Value(text.size());
    Bytes(text.data(), text.size());
  }
  void Colour(Color c) {
    Value(c.r);
    Value(c.g);
    Value(c.b);
    Value(c.a);
  }
  std::uint64_t Result() const { return h_; }

 private:
  static constexpr std::uint64_t kOffset = 14695981039346656037ull;
  static constexpr std::uint64_t kPrime = 1099511628211ull;
  std::uint64_t h_;
};

void Parts(const GameObject& object, Hasher& h) {
  for (const auto& part : object.Components()) {
    const Component* c = part.get();
    if (const auto* image = dynamic_cast<const Image*>(c)) {
      h.Value('I');
      h.Text(image->sprite);
      h.Colour(image->color);
      h.Value(image->fillAmount);
      h.Value(image->fillMethod);
      h.Value(image->preserveAspect);
    } else if (const auto* text = dynamic_cast<const Text*>(c)) {
      h.Value('T');
      h.Text(text->text);
      h.Colour(text->color);
      h.Value(text->fontSize);
      h.Value(text->alignment);
      h.Value(text->bold);
      h.Value(text->fitWidth);
    } else if (const auto* field = dynamic_cast<const InputField*>(c)) {
      h.Value('F');
      h.Text(field->text);
      h.Text(field->placeholder);
    } else if (const auto* button = dynamic_cast<const Button*>(c)) {
      h.Value('B');
      h.Value(button->interactable);
    } else if (const auto* burst = dynamic_cast<const ParticleBurst*>(c)) {
      h.Value('P');
      h.Value(burst->elapsed());
      h.Text(burst->sprite);
    } else if (dynamic_cast<const Mask*>(c) != nullptr || dynamic_cast<const ScrollView*>(c)) {
      h.Value('M');
    }
  }
}

void Visit(const GameObject& object, Hasher& h) {
  if (!object.activeSelf() || object.pendingDestroy())
    return;
  // The object itself: which one it is, where it is in the drawing order, where it is.
  h.Value(&object);
  h.Value(object.localPosition());
  h.Value(object.lift());
  h.Value(object.localRotation());
  h.Value(object.localScale());
  h.Value(object.size());
  Parts(object, h);
  // Without the count, a grandchild and a second child would feed the same bytes.
  h.Value(object.ChildCount());
  for (int i = 0; i < object.ChildCount(); ++i)
    Visit(*object.Child(i), h);
}

}  // namespace

std::uint64_t DrawnStateHash(const GameObject* root, std::uint64_t seed) {
  Hasher h(seed);
  if (root != nullptr)
    Visit(*root, h);
  return h.Result();
}

std::uint64_t DrawnPartsHash(const GameObject& object, std::uint64_t seed) {
  Hasher h(seed);
  Parts(object, h);
  return h.Result();
}
