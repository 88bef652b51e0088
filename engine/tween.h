#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ease.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/time.h"

class Image;
class Text;

enum class LoopType { Restart, Incremental, Yoyo };

// One running value animation: a property tween or a sequence of them. Its clock starts
// in the frame it is made; a step takes its start value when it begins. A killed tween
// fires no completion; a finished one fires it once. A tween whose target is destroyed
// ends quietly.
class TweenBase {
 public:
  virtual ~TweenBase() = default;

  Micros duration = 0;  // of one loop
  Micros delay = 0;
  Ease ease = kDefaultEase;
  int loops = 1;  // -1 = endless
  LoopType loopType = LoopType::Restart;
  std::function<void()> onComplete;
  Ref<GameObject> target;
  bool hasTarget = false;
  ScopeId scope = 0;

  bool killed = false;
  bool finished = false;
  bool begun = false;
  bool inSequence = false;
  std::uint64_t createdFrame = 0;
  Micros elapsed = 0;

  // Total length including the delay and every loop; -1 for endless.
  Micros TotalDuration() const;
  virtual bool TargetGone() const { return hasTarget && !target; }
  // Puts the animation at `time` since it was made; returns true once it has finished.
  bool EvaluateAt(Micros time);
  bool HasCallbacks() const;

 protected:
  virtual void Begin() = 0;
  // `progress` is eased progress within loop `loop` (0-based).
  virtual void Apply(float progress, int loop) = 0;
  virtual bool HasInnerCallbacks() const { return false; }
};

// The handle game code holds and configures: Tween::Scale(obj, 1.2f, 0.2).SetEase(...).
class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(std::shared_ptr<TweenBase> tween) : tween_(std::move(tween)) {}

  TweenRef& SetEase(Ease ease);
  TweenRef& SetDelay(double seconds);
  TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenRef& OnComplete(std::function<void()> callback);
  // The end value counts from the start value (Rotate by +1 degree instead of to 1).
  TweenRef& SetRelative();
  TweenRef& SetTarget(GameObject* target);
  TweenRef& SetScope(ScopeId scope);
  // Stops it; with complete it jumps to its end and fires its completion first.
  void Kill(bool complete = false);
  bool IsActive() const;
  const std::shared_ptr<TweenBase>& get() const { return tween_; }

 private:
  std::shared_ptr<TweenBase> tween_;
};

// A timeline of tweens, intervals and callbacks. Append places a step after everything
// so far, Join places it at the start of the step appended last, Insert at a time. A
// sequence ease remaps the sequence's time while each step keeps its own curve.
class Sequence {
 public:
  Sequence();
  Sequence& Append(const TweenRef& tween);
  Sequence& Join(const TweenRef& tween);
  Sequence& Insert(double atSeconds, const TweenRef& tween);
  Sequence& AppendInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(double atSeconds, std::function<void()> callback);
  Sequence& SetEase(Ease ease);
  Sequence& SetLoops(int loops);
  Sequence& OnComplete(std::function<void()> callback);
  Sequence& SetTarget(GameObject* target);
  Sequence& SetScope(ScopeId scope);
  void Kill(bool complete = false);
  bool IsActive() const;
  double DurationSeconds() const;
  TweenRef AsTween() const;

 private:
  class Impl;
  std::shared_ptr<Impl> impl_;
};

// Factories of property tweens. Each starts at once on the engine's tween manager, in
// the ambient cancellation scope (the running routine's, else the scene's).
namespace Tween {
TweenRef Move(GameObject* target, Vec3 world, double seconds);
TweenRef LocalMove(GameObject* target, Vec3 local, double seconds);
TweenRef Rotate(GameObject* target, float degrees, double seconds);
TweenRef Scale(GameObject* target, float uniform, double seconds);
TweenRef Scale(GameObject* target, Vec3 scale, double seconds);
TweenRef Fade(Image* image, float alpha, double seconds);
TweenRef Fade(Text* text, float alpha, double seconds);
TweenRef Colour(Image* image, Color color, double seconds);
TweenRef Colour(Text* text, Color color, double seconds);
TweenRef Fill(Image* image, float amount, double seconds);
// Any float the caller can read and write (a counter on a label); target may be null.
TweenRef Float(GameObject* target, std::function<float()> get, std::function<void(float)> set,
               float to, double seconds);
Sequence NewSequence();
}  // namespace Tween

// Steps every running tween once per frame, after the routines.
class TweenManager {
 public:
  void Add(std::shared_ptr<TweenBase> tween);
  void Step(Micros dt, std::uint64_t frame);
  // Kills the tweens aimed at target (standalone tweens and sequences set to it).
  int KillTarget(const GameObject* target, bool complete = false);
  void KillScope(ScopeId scope);
  void KillAll();
  bool IsTweening(const GameObject* target) const;
  int Count() const;
  int CountInScope(ScopeId scope) const;
  // Whether any running tween still has a callback to fire (frames cannot be skipped).
  bool HasPendingCallbacks() const;
  std::uint64_t frame() const { return frame_; }
  void SetFrame(std::uint64_t frame) { frame_ = frame; }

 private:
  std::vector<std::shared_ptr<TweenBase>> tweens_;
  std::uint64_t frame_ = 0;
};
