#pragma once

#include <memory>

// Base of everything a handle can point at. Its liveness token dies when the object is
// destroyed (or marked destroyed), so every Ref to it reads as gone from then on.
class Tracked {
 public:
  Tracked() : alive_(std::make_shared<char>(0)) {}
  // A copy is a new object with its own identity: handles to the original stay on it.
  Tracked(const Tracked&) : alive_(std::make_shared<char>(0)) {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() = default;

  std::weak_ptr<void> AliveToken() const { return alive_; }
  bool IsAlive() const { return alive_ != nullptr; }

 protected:
  void MarkGone() { alive_.reset(); }

 private:
  std::shared_ptr<char> alive_;
};

// A non-owning handle that reads as null once its object is gone. References the game
// keeps across scene reloads (the seat card lists) are these.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object)
      : ptr_(object) {  // NOLINT(google-explicit-constructor): handles read like pointers
    if (object != nullptr)
      alive_ = object->AliveToken();
  }

  T* get() const { return alive_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> alive_;
};
