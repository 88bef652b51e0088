#include "engine/engine.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "engine/absent_services.h"
#include "engine/calendar.h"
#include "engine/drawn_state.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/tap_map.h"
#include "engine/widgets.h"

namespace {
thread_local Engine* tCurrent = nullptr;
}

Engine::Config::Config() = default;
Engine::Config::Config(Config&&) noexcept = default;
Engine::Config& Engine::Config::operator=(Config&&) noexcept = default;
Engine::Config::~Config() = default;

Engine::Engine(Config config)
    : store_(std::move(config.store)),
      random_(std::move(config.random)),
      calendar_(std::move(config.calendar)),
      services_(std::move(config.services)),
      storeProblem_(std::move(config.storeProblem)),
      survivors_(std::make_unique<GameObject>("Survivors")) {
  // An engine built for a benchmark or an engine test may leave parts out; stand-ins keep
  // every accessor safe instead of handing out a null reference.
  if (!store_)
    store_ = std::make_unique<MemoryStore>();
  if (!random_)
    random_ = std::make_unique<SeededRandom>(1);
  if (!calendar_)
    calendar_ = std::make_unique<SystemCalendar>();
  if (!services_)
    services_ = std::make_unique<Services>(MakeAbsentServices());
  // Engines nest: the one current before is remembered and becomes current again in the
  // destructor, so nested engines must be destroyed in reverse order of creation.
  previous_ = tCurrent;
  MakeCurrent();
}

Engine::~Engine() {
  // Destructors of components look up the current engine to stop their routines, so this one must
  // be current while its objects die.
  tCurrent = this;
  Run::SetCurrent(&run_);
  if (scene_) {
    RunDestroyHooks(scene_->Root());
    auto root = std::move(scene_->root_);
    scene_.reset();
    root.reset();
  }
  RunDestroyHooks(survivors_.get());
  survivors_.reset();
  scheduler_.StopAll();
  tweens_.KillAll();
  tCurrent = previous_;
  Run::SetCurrent(previous_ != nullptr ? &previous_->run_ : nullptr);
}

std::string Engine::StoreProblem() const {
  return storeProblem_.empty() ? store_->SaveProblem() : storeProblem_;
}

void Engine::WatchStoreProblem(std::function<void(const std::string&)> watcher) {
  storeProblemWatcher_ = std::move(watcher);
  watchedStoreProblem_ = StoreProblem();
}

Engine& Engine::Current() {
  if (tCurrent == nullptr) {
    // Every caller runs inside an engine; reaching here is a programming error.
    Log::Write("Engine::Current with no engine on this thread");
    std::terminate();
  }
  return *tCurrent;
}

Engine* Engine::CurrentOrNull() {
  return tCurrent;
}

void Engine::SetPace(double factor) {
  if (!(factor > 0 && factor <= 1)) {
    Log::Write("Engine.SetPace: pace " + std::to_string(factor) + " is not in (0, 1]; 1 used");
    factor = 1;
  }
  pace_ = factor;
}

Micros Engine::Paced(Micros length) const {
  if (pace_ == 1 || length <= 0)
    return length;
  // Rounds to the nearest microsecond: 5 at pace 0.5 gives 2.5 + 0.5, so 3.
  return static_cast<Micros>(static_cast<double>(length) * pace_ + 0.5);
}

Micros PacedMicros(double seconds) {
  const Micros length = SecondsToMicros(seconds);
  const Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? engine->Paced(length) : length;
}

// Both must change together: Engine::Current and the run's Instance slots have to belong to the
// same engine.
void Engine::MakeCurrent() {
  tCurrent = this;
  Run::SetCurrent(&run_);
}

// ---- frame loop ----

void Engine::Tick(Micros dt) {
  MakeCurrent();
  ticking_ = true;
  ++frame_;
  now_ += std::max<Micros>(0, dt);
  scheduler_.SetClock(now_, frame_);
  tweens_.SetFrame(frame_);
  RunPendingStarts();
  if (services_)
    services_->Pump();
  while (!taps_.empty()) {
    const Vec2 point = taps_.front();
    taps_.pop_front();
    DeliverTap(point);
  }
  scheduler_.Resume(now_, frame_);
  tweens_.Step(dt, frame_);
  AdvanceParticles(dt);
  for (GameObject* object : std::exchange(destroyQueue_, {})) {
    // Already marked; now actually free it.
    if (object->parent_ != nullptr) {
      std::unique_ptr<GameObject> owned = object->Detach();
      owned.reset();
    }
  }
  ticking_ = false;
  if (storeProblemWatcher_) {
    std::string problem = StoreProblem();
    if (problem != watchedStoreProblem_) {
      watchedStoreProblem_ = std::move(problem);
      storeProblemWatcher_(watchedStoreProblem_);
    }
  }
  if (!pendingScene_.empty())
    ApplySceneLoad(std::exchange(pendingScene_, {}));
}

// Zero means the next frame must be run by Tick. Queued work rules out skipping because SkipFrames
// moves time on without handling it.
std::int64_t Engine::SkippableFrames(Micros frameDt) const {
  if (frameDt <= 0 || !taps_.empty() || !pendingScene_.empty() || !pendingStart_.empty() ||
      !destroyQueue_.empty() || tweens_.HasPendingCallbacks()) {
    return 0;
  }
  if (services_ && services_->HasPending())
    return 0;
  const Micros due = scheduler_.NextDue();
  if (due < 0)
    return 0;  // nothing waits on the clock: stepping is all there is
  if (due <= now_ + frameDt)
    return 0;
  // The frame at or after `due` must run normally; every frame before it can be jumped.
  const std::int64_t framesUntilDue = (due - now_ + frameDt - 1) / frameDt;
  // With due 100 microseconds ahead and 30 per frame, the rounded-up division gives 4: three
  // frames reach 90 and the fourth covers 100.
  return std::max<std::int64_t>(0, framesUntilDue - 1);
}

// Earliest time at which something may change: now_ means immediately, -1 means nothing is
// scheduled.
Micros Engine::NextChangeDue() const {
  if (!taps_.empty() || !pendingScene_.empty() || !pendingStart_.empty() ||
      !destroyQueue_.empty() || tweens_.Count() > 0) {
    return now_;
  }
  if (services_ && services_->HasPending())
    return now_;
  for (const auto& burst : bursts_) {
    if (burst && burst->gameObject()->ActiveInHierarchy() &&
        (burst->loop || burst->elapsed() < SecondsToMicros(std::max(0.05f, burst->lifetime))))
      return now_;
  }
  Micros due = scheduler_.NextDue();
  if (FocusedInput() != nullptr) {
    // The next multiple of the blink period strictly after now_: at 1.5 periods it is 2, at
    // exactly 2 it is 3.
    const Micros blink = (now_ / InputField::kCaretBlinkMicros + 1) * InputField::kCaretBlinkMicros;
    due = due < 0 ? blink : std::min(due, blink);
  }
  return due < 0 ? -1 : std::max(due, now_);
}

std::uint64_t Engine::DrawnState() const {
  std::uint64_t caret = 0;
  // The blink phase is not part of any hashed component, so it goes in as the seed: 0 without
  // focus, 1 or 2 for the two halves of the blink. The scene's hash then seeds the survivors',
  // which joins both trees.
  if (FocusedInput() != nullptr)
    caret = 1 + static_cast<std::uint64_t>((now_ / InputField::kCaretBlinkMicros) % 2);
  return DrawnStateHash(survivors_.get(), DrawnStateHash(SceneRoot(), caret));
}

// Jumps the clock without running Starts, services, taps or routines, so the count must not exceed
// what SkippableFrames allows. Tweens and bursts take the whole jump as one step.
void Engine::SkipFrames(std::int64_t frames, Micros frameDt) {
  if (frames <= 0)
    return;
  MakeCurrent();
  frame_ += static_cast<std::uint64_t>(frames);
  const Micros jump = frames * frameDt;
  now_ += jump;
  scheduler_.SetClock(now_, frame_);
  tweens_.SetFrame(frame_);
  tweens_.Step(jump, frame_);
  AdvanceParticles(jump);
}

void Engine::AdvanceParticles(Micros dt) {
  std::erase_if(bursts_, [](const Ref<ParticleBurst>& burst) { return !burst; });
  for (const auto& burst : bursts_) {
    if (burst->gameObject()->ActiveInHierarchy())
      burst->Advance(dt);
  }
}

// ---- scenes ----

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}

void Engine::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Write("LoadScene: no scene named " + name);
    return;
  }
  if (ticking_) {
    // Replaced, not queued: the last registered scene asked for during a tick wins.
    pendingScene_ = name;
  } else {
    ApplySceneLoad(name);
  }
}

void Engine::ApplySceneLoad(const std::string& name) {
  MakeCurrent();
  // The watcher shows the problem on the scene that goes now.
  storeProblemWatcher_ = nullptr;
  if (scene_) {
    RunDestroyHooks(scene_->Root());
    auto old = std::move(scene_);
    auto root = std::move(old->root_);
    root.reset();
  }
  // What belonged to the old scene ends with it; survivors keep their routines.
  scheduler_.StopScope(kSceneScope);
  tweens_.KillScope(kSceneScope);
  if (matchScope_ != 0)
    EndScope(std::exchange(matchScope_, 0));
  std::erase_if(dormant_, [](const Ref<Behaviour>& b) { return !b; });
  std::erase_if(pendingStart_, [](const Ref<Behaviour>& b) { return !b; });
  taps_.clear();

  scene_ = std::make_unique<Scene>(name, std::make_unique<GameObject>(name));
  sceneStart_ = now_;
  ++sceneLoads_;
  BeginBatch();
  builders_[name](*scene_);
  // Fitted before any hook runs, so what they read is what the screen shows.
  FitToView(scene_->Root());
  EndBatch(/*startNow=*/true);
}

void Engine::SetViewSize(Vec2 view) {
  if (!(view.x >= 0) || !(view.y >= 0))
    view = {};
  if (view.x == view_.x && view.y == view_.y)
    return;
  view_ = view;
  FitToView(SceneRoot());
  FitToView(survivors_.get());
}

void Engine::FitToView(GameObject* root) {
  if (root == nullptr)
    return;
  std::vector<ViewFill*> fills;
  root->CollectComponents(fills, /*includeInactive=*/true);
  for (ViewFill* fill : fills)
    fill->Fit(view_);
  std::vector<ViewFitted*> layouts;
  root->CollectComponents(layouts, /*includeInactive=*/true);
  for (ViewFitted* layout : layouts)
    layout->FitView(view_);
}

GameObject* Engine::Find(std::string_view path) const {
  if (scene_) {
    if (GameObject* found = scene_->Root()->Find(path))
      return found;
  }
  return survivors_->Find(path);
}

void Engine::KeepAcrossScenes(GameObject* object) {
  if (object == nullptr || object->pendingDestroy_)
    return;
  object->survives_ = true;
  if (object->parent_ == survivors_.get())
    return;
  // Moving the object under the survivors' root is what saves it, since ApplySceneLoad frees only
  // the scene's own tree.
  std::unique_ptr<GameObject> owned = object->Detach();
  if (owned)
    survivors_->AdoptChild(std::move(owned));
}

// ---- lifecycle ----

void Engine::OnComponentAdded(Component* component) {
  if (auto* burst = dynamic_cast<ParticleBurst*>(component))
    bursts_.emplace_back(burst);
  // A background made while the table plays is fitted as it comes; a scene's own are
  // fitted once its builder is done, when their places are set.
  if (auto* fill = dynamic_cast<ViewFill*>(component); fill != nullptr && batch_ == 0)
    fill->Fit(view_);
  auto* behaviour = dynamic_cast<Behaviour*>(component);
  if (behaviour == nullptr)
    return;
  // Inside a batch even the active check waits, since the builder may still switch the object off.
  if (batch_ > 0) {
    pendingAwake_.emplace_back(behaviour);
    return;
  }
  if (behaviour->gameObject()->ActiveInHierarchy()) {
    // Set before the call, since RunDestroyHooks gives OnDestroy only to awoken components,
    // including one destroyed from its own Awake.
    behaviour->awoken_ = true;
    behaviour->Awake();
    pendingStart_.emplace_back(behaviour);
  } else {
    dormant_.emplace_back(behaviour);
  }
}

void Engine::EndBatch(bool startNow) {
  // Batches nest; only the outermost end runs the hooks, and its startNow decides for all
  // collected components.
  if (--batch_ > 0)
    return;
  // Taken out of the member first, because an Awake may open a batch of its own and fill the list
  // again. Holding Refs lets the loops skip components that an earlier hook destroyed.
  std::vector<Ref<Behaviour>> awake = std::exchange(pendingAwake_, {});
  std::vector<Ref<Behaviour>> toStart;
  for (const auto& ref : awake) {
    Behaviour* behaviour = ref.get();
    if (behaviour == nullptr)
      continue;
    if (!behaviour->gameObject()->ActiveInHierarchy()) {
      dormant_.push_back(ref);
      continue;
    }
    behaviour->awoken_ = true;
    behaviour->Awake();
    toStart.push_back(ref);
  }
  if (startNow) {
    for (const auto& ref : toStart) {
      Behaviour* behaviour = ref.get();
      if (behaviour == nullptr || behaviour->started_)
        continue;
      behaviour->started_ = true;
      behaviour->Start();
    }
  } else {
    pendingStart_.insert(pendingStart_.end(), toStart.begin(), toStart.end());
  }
}

void Engine::RunPendingStarts() {
  // Repeats because a Start may create components, whose own Start then still runs in this tick.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Behaviour>> batch = std::exchange(pendingStart_, {});
    for (const auto& ref : batch) {
      Behaviour* behaviour = ref.get();
      if (behaviour == nullptr || behaviour->started_ || !behaviour->awoken_)
        continue;
      behaviour->started_ = true;
      behaviour->Start();
    }
  }
}

void Engine::OnBecameActive(GameObject* object) {
  // Bursts under the object emit afresh.
  std::vector<ParticleBurst*> bursts;
  object->CollectComponents(bursts, false);
  for (ParticleBurst* burst : bursts)
    burst->Restart();
  if (dormant_.empty())
    return;
  std::vector<Ref<Behaviour>> still;
  std::vector<Behaviour*> wake;
  for (const auto& ref : dormant_) {
    Behaviour* behaviour = ref.get();
    if (behaviour == nullptr)
      continue;
    if (behaviour->gameObject()->ActiveInHierarchy()) {
      wake.push_back(behaviour);
    } else {
      still.push_back(ref);
    }
  }
  // Stored before any Awake runs: an Awake can add new dormant components, which a later
  // assignment would wipe out.
  dormant_ = std::move(still);
  for (Behaviour* behaviour : wake) {
    behaviour->awoken_ = true;
    behaviour->Awake();
    pendingStart_.emplace_back(behaviour);
  }
}

void Engine::RunDestroyHooks(GameObject* object) {
  for (auto& part : object->components_) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(part.get())) {
      // Running routines stop before OnDestroy, so they cannot resume on a component that has
      // cleaned up.
      scheduler_.StopOwner(behaviour);
      // The hook pairs with Awake and runs once, although a component can be visited twice, for
      // instance when a child and then its parent are destroyed in the same tick.
      if (behaviour->awoken_ && !behaviour->destroyHookRan_) {
        behaviour->destroyHookRan_ = true;
        behaviour->OnDestroy();
      }
    }
  }
  for (auto& child : object->children_)
    RunDestroyHooks(child.get());
}

void Engine::AdoptRoot(std::unique_ptr<GameObject> object) {
  GameObject* root = SceneRoot();
  if (root == nullptr)
    root = survivors_.get();
  root->AdoptChild(std::move(object));
}

void Engine::Destroy(GameObject* object) {
  if (object == nullptr || object->pendingDestroy_)
    return;
  if (object->parent_ == nullptr) {
    Log::Write("Destroy of a scene root ignored: " + object->name());
    return;
  }
  // OnDestroy runs at once, but inside a tick the memory is kept until the tick's end, so handlers
  // on the stack and later code in the frame do not lose the object under them.
  RunDestroyHooks(object);
  object->MarkDestroyed();
  if (ticking_) {
    destroyQueue_.push_back(object);
  } else {
    std::unique_ptr<GameObject> owned = object->Detach();
    owned.reset();
  }
}

GameObject* Engine::Instantiate(const GameObject* original, GameObject* parent) {
  if (original == nullptr || original->pendingDestroy_) {
    Log::Write("Instantiate of a missing object");
    return nullptr;
  }
  if (parent == nullptr)
    parent = SceneRoot() != nullptr ? SceneRoot() : survivors_.get();
  auto copy = std::make_unique<GameObject>(original->name());
  GameObject* raw = copy.get();
  // Batched so the copy's components wake only once the whole tree, including children, is in
  // place and fitted. Their Start comes with a later RunPendingStarts.
  BeginBatch();
  parent->AdoptChild(std::move(copy));
  CopyInto(*original, *raw);
  FitToView(raw);
  EndBatch(/*startNow=*/false);
  if (raw->ActiveInHierarchy()) {
    std::vector<ParticleBurst*> bursts;
    raw->CollectComponents(bursts, false);
    for (ParticleBurst* burst : bursts)
      burst->Restart();
  }
  return raw;
}

void Engine::CopyInto(const GameObject& from, GameObject& to) {
  to.active_ = from.active_;
  to.localPosition_ = from.localPosition_;
  to.lift_ = from.lift_;
  to.localRotation_ = from.localRotation_;
  to.localScale_ = from.localScale_;
  to.size_ = from.size_;
  for (const auto& part : from.components_) {
    std::unique_ptr<Component> clone = part->Clone();
    if (!clone) {
      Log::Write(std::string("Instantiate: a part cannot be copied on ") + from.name());
      continue;
    }
    to.Attach(std::move(clone));
  }
  for (const auto& child : from.children_) {
    if (child->pendingDestroy_)
      continue;
    auto copy = std::make_unique<GameObject>(child->name());
    GameObject* raw = copy.get();
    to.AdoptChild(std::move(copy));
    CopyInto(*child, *raw);
  }
}

// ---- input ----

void Engine::QueueTap(Vec2 point) {
  taps_.push_back(point);
}

GameObject* Engine::HitTest(Vec2 point) const {
  return TapMap(*this).At(point);
}

std::optional<Vec2> Engine::ReachablePoint(const GameObject& object) const {
  return TapMap(*this).ReachablePoint(object);
}

void Engine::DeliverTap(Vec2 point) {
  ++tapsDelivered_;
  GameObject* target = HitTest(point);
  if (target == nullptr)
    return;
  // A button takes the tap before an input field, and either one keeps it from the OnTap handlers,
  // even when not interactable.
  if (auto* button = target->GetComponent<Button>()) {
    if (button->interactable)
      button->Click();
    else if (button->onRefusedTap)
      button->onRefusedTap();
    return;
  }
  if (auto* field = target->GetComponent<InputField>()) {
    if (field->interactable)
      focused_ = field;
    return;
  }
  // Snapshot: a tap handler may add or remove parts.
  std::vector<Component*> takers;
  for (const auto& part : target->Components()) {
    if (part->WantsTap())
      takers.push_back(part.get());
  }
  Ref<GameObject> alive(target);
  for (Component* taker : takers) {
    if (!alive)
      break;
    taker->OnTap();
  }
}

// Focus on a hidden field is ignored but not cleared, so it returns when the field is active
// again.
InputField* Engine::FocusedInput() const {
  InputField* field = focused_.get();
  if (field == nullptr || !field->gameObject()->ActiveInHierarchy())
    return nullptr;
  return field;
}

void Engine::TypeText(const std::string& text) {
  if (InputField* field = FocusedInput())
    field->Type(text);
}

bool Engine::PressKey(std::string_view key) {
  // The last component found is asked first, and the first to accept the key ends the search;
  // button shortcuts are tried only after all have declined.
  const std::vector<Component*> parts = FindObjectsOfType<Component>();
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if ((*it)->OnKey(key))
      return true;
  }
  for (Button* button : FindObjectsOfType<Button>()) {
    if (button->interactable && !button->shortcut.empty() && button->shortcut == key) {
      button->Click();
      return true;
    }
  }
  return false;
}

void Engine::Backspace() {
  if (InputField* field = FocusedInput())
    field->Backspace();
}

void Engine::SubmitText() {
  if (InputField* field = FocusedInput()) {
    // Focus is cleared first, so code run by EndEdit sees no focused field.
    focused_ = Ref<InputField>();
    field->EndEdit();
  }
}

// ---- scopes ----

void Engine::EndScope(ScopeId scope) {
  if (scope == 0)
    return;
  scheduler_.StopScope(scope);
  tweens_.KillScope(scope);
}

// An explicitly pushed scope wins, then that of the running routine; the scene's is the default.
ScopeId Engine::AmbientScope() const {
  if (!scopeStack_.empty())
    return scopeStack_.back();
  const ScopeId running = scheduler_.RunningScope();
  return running != 0 ? running : kSceneScope;
}

// Only one match scope is open at a time: opening another ends the routines and tweens of the
// last.
ScopeId Engine::BeginMatchScope() {
  if (matchScope_ != 0)
    EndScope(matchScope_);
  matchScope_ = NewScope();
  return matchScope_;
}

ScopeId Engine::CurrentMatchScope() {
  return matchScope_ != 0 ? matchScope_ : BeginMatchScope();
}

// ---- free functions ----

void Destroy(GameObject* object) {
  Engine::Current().Destroy(object);
}

GameObject* Instantiate(const GameObject* original, GameObject* parent) {
  return Engine::Current().Instantiate(original, parent);
}
