#pragma once

#include <string>

#include "engine/engine.h"

// An engine with an empty scene and no outside services, for tests of the engine itself.
struct BareEngine {
  Engine engine{Engine::Config{}};

  BareEngine() {
    engine.RegisterScene("Empty", [](Scene&) {});
    engine.LoadScene("Empty");
  }

  template <class T>
  T* AddToScene(const std::string& name) {
    GameObject* object = GameObject::Create(name, engine.SceneRoot());
    return object->AddComponent<T>();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      engine.Tick(kFrameMicros);
  }
  void Seconds(double seconds) {
    const Micros end = engine.Now() + SecondsToMicros(seconds);
    while (engine.Now() < end)
      engine.Tick(kFrameMicros);
  }
};
