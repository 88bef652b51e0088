#include "tests/support/test_world.h"

#include "engine/log.h"
#include "scenes/scene_registry.h"
#include "tests/support/fake_services.h"

TestWorld::TestWorld() : TestWorld(Options{}) {}

TestWorld::TestWorld(Options options) {
  Log::Clear();
  auto store = std::make_unique<MemoryStore>();
  auto random = std::make_unique<ScriptedRandom>(options.draws, options.seed);
  auto calendar = std::make_unique<FixedCalendar>(options.day, options.year);
  store_ = store.get();
  random_ = random.get();
  calendar_ = calendar.get();
  Engine::Config config;
  config.store = std::move(store);
  config.random = std::move(random);
  config.calendar = std::move(calendar);
  config.storeProblem = options.storeProblem;
  fakes_ = MakeFakeServices();
  config.services = std::make_unique<Services>(std::move(fakes_.services));
  engine_ = std::make_unique<Engine>(std::move(config));
  if (options.registerGameScenes)
    RegisterGameScenes(*engine_);
}

TestWorld::~TestWorld() {
  // Ends the engine in the destructor body, while fakes_ and the other members still exist.
  engine_.reset();
}

Services& TestWorld::services() {
  return engine_->Svc();
}

void TestWorld::Load(const std::string& scene) {
  engine_->MakeCurrent();
  engine_->LoadScene(scene);
}

void TestWorld::RunFor(double seconds) {
  engine_->MakeCurrent();
  // The end is fixed before the first tick, so the clock can pass it by part of a frame, and zero
  // or negative seconds tick nothing.
  const Micros end = engine_->Now() + SecondsToMicros(seconds);
  while (engine_->Now() < end)
    engine_->Tick(kFrameMicros);
}

void TestWorld::RunFrames(int frames) {
  engine_->MakeCurrent();
  for (int i = 0; i < frames; ++i)
    engine_->Tick(kFrameMicros);
}

bool TestWorld::Tap(std::string_view path) {
  GameObject* object = Find(path);
  if (object == nullptr || !object->ActiveInHierarchy())
    return false;
  // The path supplies just the point. Whatever the hit test finds there gets the tap, so true does
  // not prove that this object received it.
  TapAt(object->position().xy());
  return true;
}

void TestWorld::TapAt(Vec2 point) {
  engine_->MakeCurrent();
  engine_->QueueTap(point);
  engine_->Tick(kFrameMicros);
}

GameObject* TestWorld::Find(std::string_view path) const {
  return engine_->Find(path);
}

bool TestWorld::IsActive(std::string_view path) const {
  GameObject* object = Find(path);
  return object != nullptr && object->ActiveInHierarchy();
}

std::string TestWorld::TextOf(std::string_view path) const {
  GameObject* object = Find(path);
  const Text* text = object != nullptr ? object->GetComponent<Text>() : nullptr;
  return text != nullptr ? text->text : std::string();
}

std::string TestWorld::SpriteOf(std::string_view path) const {
  GameObject* object = Find(path);
  const Image* image = object != nullptr ? object->GetComponent<Image>() : nullptr;
  return image != nullptr ? image->sprite : std::string();
}

Color TestWorld::ColorOf(std::string_view path) const {
  GameObject* object = Find(path);
  const Image* image = object != nullptr ? object->GetComponent<Image>() : nullptr;
  // A missing object or image reads as all zeros, the same as an image really set to that colour.
  return image != nullptr ? image->color : Color{0, 0, 0, 0};
}

Color TestWorld::TextColorOf(std::string_view path) const {
  GameObject* object = Find(path);
  const Text* text = object != nullptr ? object->GetComponent<Text>() : nullptr;
  return text != nullptr ? text->color : Color{0, 0, 0, 0};
}

bool TestWorld::IsInteractable(std::string_view path) const {
  GameObject* object = Find(path);
  const Button* button = object != nullptr ? object->GetComponent<Button>() : nullptr;
  return button != nullptr && button->interactable;
}
