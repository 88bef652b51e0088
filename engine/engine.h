#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/run.h"
#include "engine/time.h"
#include "engine/tween.h"

class Calendar;
class Engine;
class InputField;
class KeyValueStore;
class ParticleBurst;
class Random;
struct Services;

// A loaded scene: a named root whose children are the scene's objects.
class Scene {
 public:
  Scene(std::string name, std::unique_ptr<GameObject> root)
      : name_(std::move(name)), root_(std::move(root)) {}
  const std::string& name() const { return name_; }
  GameObject* Root() const { return root_.get(); }
  GameObject* Find(std::string_view path) const { return root_->Find(path); }

 private:
  friend class Engine;
  std::string name_;
  std::unique_ptr<GameObject> root_;
};

// Builds a scene's objects and components. scenes/ registers one per scene name.
using SceneBuilder = std::function<void(Scene&)>;

// The platform layer's centre: owns the run, the scene, the routines and tweens, the
// store, the random source, the calendar and the outside services, and steps them all
// from Tick(). The desktop ticks it once per drawn frame; tests and the simulator tick
// it with fixed 16,667 us steps. One engine per thread is current at a time.
class Engine {
 public:
  // What the engine takes from outside; a part left empty gets a stand-in. Its special
  // members live in engine.cpp, so the parts' headers are needed only where they are built.
  struct Config {
    Config();
    Config(Config&&) noexcept;
    Config& operator=(Config&&) noexcept;
    ~Config();
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<Random> random;
    std::unique_ptr<Calendar> calendar;
    std::unique_ptr<Services> services;
    // Why the player's progress is not being saved this run; empty when it is.
    std::string storeProblem;
  };
  // The scope everything belongs to unless told otherwise; it ends with the scene.
  static constexpr ScopeId kSceneScope = 1;

  explicit Engine(Config config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();
  void MakeCurrent();

  Run& run() { return run_; }
  KeyValueStore& Store() { return *store_; }
  // Why the player's progress is not being saved now: the problem found at start, else the
  // store's own (a write that failed in play); empty while everything is saved.
  std::string StoreProblem() const;
  // Called at the end of a tick whenever StoreProblem() changed since the last call (or since
  // the watch began); the scene that shows the problem sets it. One watcher at a time.
  void WatchStoreProblem(std::function<void(const std::string&)> watcher);
  Random& Rand() { return *random_; }
  Calendar& Cal() { return *calendar_; }
  Services& Svc() { return *services_; }
  Scheduler& Routines() { return scheduler_; }
  TweenManager& Tweens() { return tweens_; }

  // ---- the frame loop ----
  // The pace of timed work: every wait and tween started from now on lasts `factor` times
  // its written length (1 as written, 0.5 twice as fast). Work already running keeps its
  // length. A factor outside (0, 1] is logged and read as 1.
  void SetPace(double factor);
  double Pace() const { return pace_; }
  Micros Paced(Micros length) const;

  Micros Now() const { return now_; }
  std::uint64_t Frame() const { return frame_; }
  // Seconds since the current scene started (the hand history's clock).
  double SceneSeconds() const { return MicrosToSeconds(now_ - sceneStart_); }
  // One frame: pending starts, taps, due routines, tweens, destroys, a pending scene load.
  void Tick(Micros dt);
  // How many whole frames of length frameDt can be jumped without skipping anything a
  // routine, a tap or an animation callback would do in them.
  std::int64_t SkippableFrames(Micros frameDt) const;
  // Jumps that many idle frames in one step (the simulator's fast path).
  void SkipFrames(std::int64_t frames, Micros frameDt);
  // The earliest engine time at which the scene may change without input: Now() while
  // anything moves or is about to (a running tween, a live particle burst, a routine
  // waiting for the next frame, a pending start, tap, destroy or scene load, an outside
  // service's pending answer); else when the first waiting routine is due or the focused
  // field's caret blinks; -1 when only input can change it. The window sleeps until then.
  Micros NextChangeDue() const;
  // A fingerprint of what the scene and its survivors draw (drawn_state.h), with the
  // caret's blink phase; a frame whose fingerprint is the last drawn one's need not be drawn.
  std::uint64_t DrawnState() const;
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // ---- the screen ----
  // The design units the output shows, centred on the design space's centre: the design
  // rectangle itself, or wider or taller in a window of another shape. Every ViewFill in
  // the scene and its survivors is fitted to it at once, and again after each scene load.
  // Zero (no output, the tests' default) keeps every object as designed.
  void SetViewSize(Vec2 view);
  Vec2 ViewSize() const { return view_; }

  // ---- scenes ----
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
  // Takes effect at the end of the frame that asks (at once outside a frame).
  void LoadScene(const std::string& name);
  Scene* ActiveScene() const { return scene_.get(); }
  std::string ActiveSceneName() const { return scene_ ? scene_->name() : std::string(); }
  GameObject* SceneRoot() const { return scene_ ? scene_->Root() : nullptr; }
  GameObject* SurvivorRoot() const { return survivors_.get(); }
  // An object by path from the scene's root (then from the survivors').
  GameObject* Find(std::string_view path) const;
  // Marks a root object to survive scene changes.
  void KeepAcrossScenes(GameObject* object);
  int sceneLoads() const { return sceneLoads_; }

  // ---- objects ----
  void Destroy(GameObject* object);
  // A deep copy of original (its parts that can be copied, its children) placed under
  // parent (the scene root when null) with the original's local values.
  GameObject* Instantiate(const GameObject* original, GameObject* parent);
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    if (scene_)
      scene_->Root()->CollectComponents(found, includeInactive);
    survivors_->CollectComponents(found, includeInactive);
    return found;
  }

  // ---- input ----
  // A tap at a point in design space, delivered at the start of the next frame.
  void QueueTap(Vec2 point);
  // The topmost tap target under the point, or null.
  GameObject* HitTest(Vec2 point) const;
  // A point of the object that a tap reaches (HitTest finds the object there), or none
  // when other targets cover it all or it is no tap target.
  std::optional<Vec2> ReachablePoint(const GameObject& object) const;
  InputField* FocusedInput() const;
  void TypeText(const std::string& text);
  // A key press: offered to the active objects' parts (Component::OnKey), topmost first;
  // else clicks the active, interactable button whose shortcut it is (the first in drawing
  // order). Returns whether one took it.
  bool PressKey(std::string_view key);
  void Backspace();
  void SubmitText();
  int tapsDelivered() const { return tapsDelivered_; }

  // ---- cancellation scopes ----
  ScopeId NewScope() { return nextScope_++; }
  // Stops every routine and kills every tween of the scope.
  void EndScope(ScopeId scope);
  // The scope new routines and tweens join: the pushed one, else the running routine's,
  // else the scene's.
  ScopeId AmbientScope() const;
  void PushScope(ScopeId scope) { scopeStack_.push_back(scope); }
  void PopScope() {
    if (!scopeStack_.empty())
      scopeStack_.pop_back();
  }
  // The current match's scope (0 before the first); BeginMatchScope ends the old one and
  // opens a new one.
  ScopeId MatchScope() const { return matchScope_; }
  ScopeId BeginMatchScope();
  // The scope match work joins: the current match's, or a new one when none is open yet
  // (a table that has not dealt, a test scene). A tap handler runs outside any routine,
  // so match work it starts names this scope explicitly.
  ScopeId CurrentMatchScope();

  // ---- called by the scene graph ----
  void AdoptRoot(std::unique_ptr<GameObject> object);
  void OnBecameActive(GameObject* object);
  void OnComponentAdded(Component* component);

 private:
  void ApplySceneLoad(const std::string& name);
  void FitToView(GameObject* root);
  void RunDestroyHooks(GameObject* object);
  void BeginBatch() { ++batch_; }
  void EndBatch(bool startNow);
  void RunPendingStarts();
  void DeliverTap(Vec2 point);
  void CopyInto(const GameObject& from, GameObject& to);
  void AdvanceParticles(Micros dt);

  Run run_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Calendar> calendar_;
  std::unique_ptr<Services> services_;
  std::string storeProblem_;
  std::function<void(const std::string&)> storeProblemWatcher_;
  std::string watchedStoreProblem_;
  Scheduler scheduler_;
  TweenManager tweens_;
  Engine* previous_ = nullptr;

  Micros now_ = 0;
  double pace_ = 1;
  Micros sceneStart_ = 0;
  std::uint64_t frame_ = 0;
  bool ticking_ = false;
  int targetFrameRate_ = 0;
  bool quitRequested_ = false;

  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<GameObject> survivors_;
  std::string pendingScene_;
  int sceneLoads_ = 0;

  Vec2 view_{};

  int batch_ = 0;
  std::vector<Ref<Behaviour>> pendingAwake_;
  std::vector<Ref<Behaviour>> dormant_;
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Ref<ParticleBurst>> bursts_;
  std::vector<GameObject*> destroyQueue_;

  std::deque<Vec2> taps_;
  int tapsDelivered_ = 0;
  Ref<InputField> focused_;

  ScopeId nextScope_ = kSceneScope + 1;
  ScopeId matchScope_ = 0;
  std::vector<ScopeId> scopeStack_;
};

// The engine's object operations as the game code calls them.
void Destroy(GameObject* object);
GameObject* Instantiate(const GameObject* original, GameObject* parent);
// A length of `seconds` at the current engine's pace (as written without an engine).
Micros PacedMicros(double seconds);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectsOfType<T>(includeInactive);
}

// Runs code with a cancellation scope as the ambient one (a tap that starts match work).
class InScope {
 public:
  explicit InScope(ScopeId scope) { Engine::Current().PushScope(scope); }
  ~InScope() { Engine::Current().PopScope(); }
  InScope(const InScope&) = delete;
  InScope& operator=(const InScope&) = delete;
};
