/*
 * Times one engine tick while a hundred coroutine loops and a hundred endless rotations are alive.
 * Both loads are set up once before the timed loop and never finish, so each iteration advances
 * the same standing population.
 */
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/widgets.h"

namespace {

class Waiter : public Behaviour {
 public:
  Routine Loop(double seconds) {
    for (;;)
      co_await Wait(seconds);
  }
};

// One frame of a busy table: 100 routines waiting on the clock and 100 running tweens.
void BM_FrameWith100RoutinesAnd100Tweens(benchmark::State& state) {
  Engine engine{Engine::Config{}};
  engine.RegisterScene("Bench", [](Scene&) {});
  engine.LoadScene("Bench");
  GameObject* root = engine.SceneRoot();
  auto* waiter = GameObject::Create("Waiter", root)->AddComponent<Waiter>();
  // The waits run from 0.05 s to 0.34 s as i % 30 goes from 0 to 29, which spreads the wake-ups
  // over different ticks.
  for (int i = 0; i < 100; ++i)
    waiter->StartRoutine(waiter->Loop(0.05 + 0.01 * (i % 30)));
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 100; ++i) {
    GameObject* box = GameObject::Create("Box", root);
    box->AddComponent<Image>();
    Tween::Rotate(box, 1.0f, 0.05)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    boxes.push_back(box);
  }
  for (auto _ : state) {
    engine.Tick(kFrameMicros);
  }
  benchmark::DoNotOptimize(boxes.front()->localRotation());
}
BENCHMARK(BM_FrameWith100RoutinesAnd100Tweens);

}  // namespace
