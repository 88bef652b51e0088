#pragma once

#include <map>
#include <memory>
#include <typeindex>

// The run-lifetime object: values that live for one run of the game and survive scene
// reloads (the game's class-level values). Each Engine owns one, so every test starts
// from a fresh run and simulator threads never share state.
class Run {
 public:
  // The value block of type T, default-constructed on first use.
  template <class T>
  T& Get() {
    auto it = values_.find(typeid(T));
    if (it == values_.end()) {
      auto owned = std::make_unique<T>();
      Holder holder(owned.release(), [](void* p) { std::unique_ptr<T>(static_cast<T*>(p)); });
      it = values_.emplace(typeid(T), std::move(holder)).first;
    }
    return *static_cast<T*>(it->second.get());
  }

  // The run of the engine on this thread (or a thread-local spare when none is running,
  // so pure rules can be called without an engine).
  static Run& Current();
  static void SetCurrent(Run* run);

 private:
  using Holder = std::unique_ptr<void, void (*)(void*)>;
  std::map<std::type_index, Holder> values_;
};
