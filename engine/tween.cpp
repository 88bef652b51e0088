/*
 * Moves values over time: a tween reads its start value once, then writes eased points between
 * start and end. Factories build a typed tween and register it with the current engine's manager,
 * whose Step advances it, evaluates it and runs its completion callback. A sequence is itself a
 * tween whose progress is a position in time; it adopts other tweens and evaluates them at their
 * own offsets, so the manager leaves those alone. Handles share ownership of the tween, and
 * killing only sets flags; the list is cleaned at the end of Step.
 */
#include "engine/tween.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/widgets.h"

namespace {

// Needs a duration above zero; EvaluateAt handles zero before calling this. The division is done
// in double because a float cannot hold large microsecond counts exactly.
float ProgressOf(Micros within, Micros duration) {
  return static_cast<float>(static_cast<double>(within) / static_cast<double>(duration));
}

// A tween of one value of type V, read and written through the given functions.
template <class V>
class PropertyTween final : public TweenBase {
 public:
  std::function<V()> get;
  std::function<void(const V&)> set;
  V end{};
  // When true, end is an offset from the start value rather than the value to reach.
  bool relative = false;
  // The part the value belongs to (an image, a text); the tween ends when it goes.
  std::weak_ptr<void> partAlive;
  // An empty weak_ptr also reports expired, so this flag tells "no part was given" from "the part
  // is gone".
  bool hasPart = false;

  bool PartGone() const { return hasPart && partAlive.expired(); }
  bool TargetGone() const override { return TweenBase::TargetGone() || PartGone(); }

 protected:
  // Runs at the first evaluation past the delay, so the start is the value at that moment, not at
  // creation. From 2 with end 5, the change is 3; if relative it is 5 and the tween ends at 7.
  void Begin() override {
    start_ = get();
    change_ = relative ? end : end - start_;
  }
  void Apply(float progress, int loop) override {
    // The setter holds a raw pointer to the part, so it must not run once the part is gone.
    if (PartGone())
      return;
    V value = start_;
    switch (loopType) {
      case LoopType::Incremental:
        // Each loop carries on where the last one ended: loop 2 at progress 0.5 gives start plus
        // 2.5 changes.
        value = start_ + change_ * (static_cast<float>(loop) + progress);
        break;
      case LoopType::Yoyo:
        // Odd loops run backwards: progress 0.25 in loop 1 becomes 0.75. With two loops the value
        // therefore ends back at its start.
        value = start_ + change_ * ((loop % 2 == 1) ? 1 - progress : progress);
        break;
      case LoopType::Restart:
        value = start_ + change_ * progress;
        break;
    }
    set(value);
  }

 private:
  V start_{};
  V change_{};
};

ScopeId AmbientScope() {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? engine->AmbientScope() : 0;
}

// The scope is taken from the engine at creation, and SetScope can replace it later. Without an
// engine the caller still gets a usable handle, but no manager steps the tween.
void Register(const std::shared_ptr<TweenBase>& tween) {
  tween->scope = AmbientScope();
  if (Engine* engine = Engine::CurrentOrNull()) {
    engine->Tweens().Add(tween);
  } else {
    Log::Write("tween made without an engine; it will not run");
  }
}

template <class V>
TweenRef MakeTween(GameObject* target, std::function<V()> get, std::function<void(const V&)> set,
                   V end, double seconds, const Tracked* part = nullptr) {
  auto tween = std::make_shared<PropertyTween<V>>();
  tween->get = std::move(get);
  tween->set = std::move(set);
  tween->end = end;
  tween->duration = PacedMicros(std::max(0.0, seconds));
  tween->target = target;
  // Remembered apart from the pointer, so that KillTarget and IsTweening do not match targetless
  // tweens when asked about null.
  tween->hasTarget = target != nullptr;
  if (part != nullptr) {
    tween->partAlive = part->AliveToken();
    tween->hasPart = true;
  }
  Register(tween);
  return TweenRef(tween);
}

}  // namespace

// ---- TweenBase ----

Micros TweenBase::TotalDuration() const {
  // Returns -1 for an endless tween. The delay counts once, not per loop: delay 100000 and
  // duration 200000 with 3 loops give 700000.
  if (loops < 0)
    return -1;
  return delay + duration * std::max(1, loops);
}

bool TweenBase::HasCallbacks() const {
  return static_cast<bool>(onComplete) || HasInnerCallbacks();
}

// Takes time since the tween was started, delay included, and returns true once the last loop is
// over. It does not set finished or call onComplete; that is left to the caller.
bool TweenBase::EvaluateAt(Micros time) {
  if (time < delay)
    return false;
  const Micros t = time - delay;
  if (!begun) {
    begun = true;
    Begin();
  }
  const int lastLoop = std::max(1, loops) - 1;
  // Avoids dividing by zero below by jumping straight to the end value. An endless tween still
  // returns false, so it stays active.
  if (duration <= 0) {
    Apply(EaseValue(ease, 1), lastLoop);
    return loops >= 0;
  }
  // Ends exactly on the last loop at full progress. With duration 200, 3 loops and t 600, the
  // division below would give loop 3 at progress 0, a loop that does not exist.
  if (loops >= 0 && t >= duration * std::max(1, loops)) {
    Apply(EaseValue(ease, 1), lastLoop);
    return true;
  }
  // With duration 200 and t 500 this is loop 2, and the remainder 100 gives progress 0.5.
  const int loop = static_cast<int>(t / duration);
  Apply(EaseValue(ease, ProgressOf(t % duration, duration)), loop);
  return false;
}

// ---- TweenRef ----

TweenRef& TweenRef::SetEase(Ease ease) {
  if (tween_)
    tween_->ease = ease;
  return *this;
}

TweenRef& TweenRef::SetDelay(double seconds) {
  if (tween_)
    tween_->delay = PacedMicros(std::max(0.0, seconds));
  return *this;
}

TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
  if (tween_) {
    // Zero means one play; a negative count means endless.
    tween_->loops = loops == 0 ? 1 : loops;
    tween_->loopType = type;
  }
  return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> callback) {
  if (tween_)
    tween_->onComplete = std::move(callback);
  return *this;
}

// Must be called before the tween begins, since the change is worked out only once. The flag lives
// in the typed class, so each value type is tried in turn; a sequence matches none and is left as
// it is.
TweenRef& TweenRef::SetRelative() {
  if (!tween_)
    return *this;
  if (auto* f = dynamic_cast<PropertyTween<float>*>(tween_.get()))
    f->relative = true;
  if (auto* v = dynamic_cast<PropertyTween<Vec3>*>(tween_.get()))
    v->relative = true;
  if (auto* c = dynamic_cast<PropertyTween<Color>*>(tween_.get()))
    c->relative = true;
  return *this;
}

TweenRef& TweenRef::SetTarget(GameObject* target) {
  if (tween_) {
    tween_->target = target;
    tween_->hasTarget = target != nullptr;
  }
  return *this;
}

TweenRef& TweenRef::SetScope(ScopeId scope) {
  if (tween_)
    tween_->scope = scope;
  return *this;
}

// With complete set, a finite tween jumps to its end value and runs its callback; an endless one
// has no end and just stops.
void TweenRef::Kill(bool complete) {
  if (!tween_ || tween_->killed || tween_->finished)
    return;
  if (complete && tween_->loops >= 0) {
    tween_->EvaluateAt(tween_->TotalDuration());
    // Set before the callback runs, so a Kill from inside it returns at once. The callback is
    // moved out first, so it can run only once.
    tween_->finished = true;
    auto callback = std::move(tween_->onComplete);
    tween_->onComplete = nullptr;
    if (callback)
      callback();
  }
  tween_->killed = true;
}

bool TweenRef::IsActive() const {
  return tween_ && !tween_->killed && !tween_->finished;
}

// ---- Sequence ----

class Sequence::Impl final : public TweenBase {
 public:
  // Holds either a tween or a callback, placed at a time counted from the start of the sequence's
  // loop.
  struct Item {
    Micros at = 0;
    std::shared_ptr<TweenBase> tween;
    std::function<void()> callback;
    bool fired = false;
  };
  std::vector<Item> items;
  // Where the latest Append or AppendInterval began; Join places its tween here.
  Micros lastAppendAt = 0;
  int lastLoop = 0;

  // The duration is the latest end of any item: one at 0 lasting 300000 and one at 200000 lasting
  // 200000 give 400000. Child lengths are read only here, so set a child's delay and loops before
  // adding it.
  void Recompute() {
    Micros end = 0;
    for (const auto& item : items) {
      Micros length = 0;
      if (item.tween) {
        length = item.tween->TotalDuration();
        if (length < 0) {
          Log::Write("an endless tween inside a sequence counts as zero length");
          length = 0;
        }
      }
      end = std::max(end, item.at + length);
    }
    duration = end;
  }
  void Add(Item item) {
    if (begun)
      Log::Write("sequence changed after it began");
    items.push_back(std::move(item));
    Recompute();
  }

 protected:
  void Begin() override {}
  void Apply(float progress, int loop) override {
    // A new loop rearms the callbacks so that they fire again.
    if (loop != lastLoop) {
      lastLoop = loop;
      for (auto& item : items)
        item.fired = false;
    }
    // Progress is already eased, so the sequence's ease bends the time its items see. A duration
    // of 400000 at progress 0.25 puts it at 100000.
    const Micros now = static_cast<Micros>(static_cast<double>(duration) * progress);
    for (auto& item : items) {
      // A callback may kill this sequence, so the flag is read again before each item.
      if (killed)
        return;
      if (item.callback) {
        // A long step can pass several callbacks at once; they then fire in the order they were
        // added, not by time. The flag is set before the call so that re-entry cannot fire it
        // twice.
        if (!item.fired && now >= item.at) {
          item.fired = true;
          item.callback();
        }
        continue;
      }
      TweenBase& step = *item.tween;
      if (step.killed || now < item.at)
        continue;
      if (step.TargetGone())
        continue;
      // Holds a step at its own end once passed: placed at 100 and lasting 200, at time 500 it is
      // evaluated at 200. An endless step's -1 becomes 0, so it stays at its beginning.
      step.EvaluateAt(std::min(now - item.at, std::max<Micros>(0, step.TotalDuration())));
    }
  }
  bool HasInnerCallbacks() const override {
    return std::any_of(items.begin(), items.end(), [](const Item& item) {
      return (item.callback && !item.fired) || (item.tween && item.tween->HasCallbacks());
    });
  }
};

Sequence::Sequence() : impl_(std::make_shared<Impl>()) {
  impl_->ease = Ease::Linear;
  Register(impl_);
}

namespace {
// The tween was registered when it was made; this flag makes the manager skip and then drop it,
// leaving the sequence to drive it.
void Adopt(const TweenRef& tween) {
  if (tween.get())
    tween.get()->inSequence = true;
}
}  // namespace

Sequence& Sequence::Append(const TweenRef& tween) {
  if (!tween.get())
    return *this;
  Adopt(tween);
  // Read before Add, which recomputes the duration. After a 0.3 s tween, the next Append starts at
  // 300000, and a Join after it starts there too.
  impl_->lastAppendAt = impl_->duration;
  impl_->Add({impl_->duration, tween.get(), nullptr, false});
  return *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
  if (!tween.get())
    return *this;
  Adopt(tween);
  impl_->Add({impl_->lastAppendAt, tween.get(), nullptr, false});
  return *this;
}

Sequence& Sequence::Insert(double atSeconds, const TweenRef& tween) {
  if (!tween.get())
    return *this;
  Adopt(tween);
  // Leaves lastAppendAt alone, so a later Join still lines up with the last Append.
  impl_->Add({PacedMicros(std::max(0.0, atSeconds)), tween.get(), nullptr, false});
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  const Micros length = PacedMicros(std::max(0.0, seconds));
  impl_->lastAppendAt = impl_->duration;
  // An interval is an empty stretch of time; keep the sequence that long.
  auto pause = std::make_shared<PropertyTween<float>>();
  pause->get = [] { return 0.0f; };
  pause->set = [](const float&) {};
  pause->duration = length;
  pause->inSequence = true;
  impl_->Add({impl_->lastAppendAt, pause, nullptr, false});
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  impl_->Add({impl_->duration, nullptr, std::move(callback), false});
  return *this;
}

Sequence& Sequence::InsertCallback(double atSeconds, std::function<void()> callback) {
  // A time past the current end lengthens the sequence to reach it.
  impl_->Add({PacedMicros(std::max(0.0, atSeconds)), nullptr, std::move(callback), false});
  return *this;
}

Sequence& Sequence::SetEase(Ease ease) {
  impl_->ease = ease;
  return *this;
}

Sequence& Sequence::SetLoops(int loops) {
  impl_->loops = loops == 0 ? 1 : loops;
  impl_->loopType = LoopType::Restart;
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
  impl_->onComplete = std::move(callback);
  return *this;
}

Sequence& Sequence::SetTarget(GameObject* target) {
  impl_->target = target;
  impl_->hasTarget = target != nullptr;
  return *this;
}

Sequence& Sequence::SetScope(ScopeId scope) {
  impl_->scope = scope;
  return *this;
}

void Sequence::Kill(bool complete) {
  AsTween().Kill(complete);
}

bool Sequence::IsActive() const {
  return AsTween().IsActive();
}

// The length of one loop, without the sequence's delay or repeats.
double Sequence::DurationSeconds() const {
  return MicrosToSeconds(impl_->duration);
}

TweenRef Sequence::AsTween() const {
  return TweenRef(impl_);
}

// ---- factories ----

namespace Tween {

// A null target gives an empty handle, on which the TweenRef setters and Kill do nothing.
TweenRef Move(GameObject* target, Vec3 world, double seconds) {
  if (target == nullptr)
    return {};
  return MakeTween<Vec3>(
      target, [target] { return target->position(); },
      [target](const Vec3& v) { target->SetPosition(v); }, world, seconds);
}

TweenRef LocalMove(GameObject* target, Vec3 local, double seconds) {
  if (target == nullptr)
    return {};
  return MakeTween<Vec3>(
      target, [target] { return target->localPosition(); },
      [target](const Vec3& v) { target->SetLocalPosition(v); }, local, seconds);
}

// Angles are blended as plain numbers, with no shortest way round: from 350 to 10 turns back
// through 340 degrees.
TweenRef Rotate(GameObject* target, float degrees, double seconds) {
  if (target == nullptr)
    return {};
  return MakeTween<float>(
      target, [target] { return target->localRotation(); },
      [target](const float& v) { target->SetLocalRotation(v); }, degrees, seconds);
}

TweenRef Scale(GameObject* target, float uniform, double seconds) {
  return Scale(target, Vec3{uniform, uniform, uniform}, seconds);
}

TweenRef Scale(GameObject* target, Vec3 scale, double seconds) {
  if (target == nullptr)
    return {};
  return MakeTween<Vec3>(
      target, [target] { return target->localScale(); },
      [target](const Vec3& v) { target->SetLocalScale(v); }, scale, seconds);
}

TweenRef Fade(Image* image, float alpha, double seconds) {
  if (image == nullptr)
    return {};
  return MakeTween<float>(
      image->gameObject(), [image] { return image->color.a; },
      [image](const float& v) { image->color.a = v; }, alpha, seconds, image);
}

TweenRef Fade(Text* text, float alpha, double seconds) {
  if (text == nullptr)
    return {};
  return MakeTween<float>(
      text->gameObject(), [text] { return text->color.a; },
      [text](const float& v) { text->color.a = v; }, alpha, seconds, text);
}

// Writes the whole colour, alpha included, so it competes with a Fade running on the same image.
TweenRef Colour(Image* image, Color color, double seconds) {
  if (image == nullptr)
    return {};
  return MakeTween<Color>(
      image->gameObject(), [image] { return image->color; },
      [image](const Color& v) { image->color = v; }, color, seconds, image);
}

TweenRef Colour(Text* text, Color color, double seconds) {
  if (text == nullptr)
    return {};
  return MakeTween<Color>(
      text->gameObject(), [text] { return text->color; },
      [text](const Color& v) { text->color = v; }, color, seconds, text);
}

TweenRef Fill(Image* image, float amount, double seconds) {
  if (image == nullptr)
    return {};
  return MakeTween<float>(
      image->gameObject(), [image] { return image->fillAmount; },
      [image](const float& v) { image->fillAmount = v; }, amount, seconds, image);
}

// The target may be null; the tween then runs without one, and whatever the two functions capture
// must outlive it.
TweenRef Float(GameObject* target, std::function<float()> get, std::function<void(float)> set,
               float to, double seconds) {
  return MakeTween<float>(
      target, std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, seconds);
}

Sequence NewSequence() {
  return Sequence();
}

}  // namespace Tween

// ---- TweenManager ----

void TweenManager::Add(std::shared_ptr<TweenBase> tween) {
  tween->createdFrame = frame_;
  tweens_.push_back(std::move(tween));
}

void TweenManager::Step(Micros dt, std::uint64_t frame) {
  frame_ = frame;
  // Callbacks may add or kill tweens; walk a snapshot.
  const auto snapshot = tweens_;
  for (const auto& tween : snapshot) {
    // Flags are read at each visit, so a tween killed by an earlier callback in this step is
    // skipped.
    if (tween->killed || tween->finished || tween->inSequence)
      continue;
    if (tween->TargetGone()) {
      tween->killed = true;
      continue;
    }
    // In a step with the frame number it was added under, a tween is evaluated without moving on.
    if (tween->createdFrame != frame)
      tween->elapsed += dt;
    const bool done = tween->EvaluateAt(tween->elapsed);
    // Evaluation can itself kill the tween, for instance from a sequence callback; its onComplete
    // is then not run here.
    if (done && !tween->killed) {
      tween->finished = true;
      auto callback = std::move(tween->onComplete);
      tween->onComplete = nullptr;
      if (callback)
        callback();
    }
  }
  std::erase_if(tweens_, [](const auto& tween) {
    return tween->killed || tween->finished || tween->inSequence;
  });
}

// Returns how many tweens it ended. Tweens inside a sequence are passed over; the sequence is
// matched by its own target. It walks a copy because completing can run callbacks that add tweens.
int TweenManager::KillTarget(const GameObject* target, bool complete) {
  int killed = 0;
  const auto snapshot = tweens_;
  for (const auto& tween : snapshot) {
    if (tween->killed || tween->finished || tween->inSequence || !tween->hasTarget)
      continue;
    if (tween->target.get() != target)
      continue;
    TweenRef(tween).Kill(complete);
    ++killed;
  }
  return killed;
}

// Runs no completion callbacks; the entries stay listed until the next Step removes them.
void TweenManager::KillScope(ScopeId scope) {
  for (const auto& tween : tweens_) {
    if (tween->scope == scope)
      tween->killed = true;
  }
}

void TweenManager::KillAll() {
  for (const auto& tween : tweens_)
    tween->killed = true;
}

bool TweenManager::IsTweening(const GameObject* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [target](const auto& tween) {
    return !tween->killed && !tween->finished && !tween->inSequence && tween->hasTarget &&
           tween->target.get() == target;
  });
}

// Ended and adopted tweens can still be listed between steps, so they are filtered out here.
int TweenManager::Count() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) {
    return !tween->killed && !tween->finished && !tween->inSequence;
  }));
}

int TweenManager::CountInScope(ScopeId scope) const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [scope](const auto& tween) {
    return !tween->killed && !tween->finished && !tween->inSequence && tween->scope == scope;
  }));
}

bool TweenManager::HasPendingCallbacks() const {
  return std::any_of(tweens_.begin(), tweens_.end(), [](const auto& tween) {
    return !tween->killed && !tween->finished && !tween->inSequence && tween->HasCallbacks();
  });
}
