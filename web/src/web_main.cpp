// The game as a web page: the same engine, scenes, renderer and input as the desktop, with
// the browser driving the frames (one call of Step per animation frame), the saved game in
// the browser's persistent storage and the window filling the page.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "desktop/app/command_line.h"
#include "desktop/app/control_report.h"
#include "desktop/app/data_folder.h"
#include "desktop/app/desktop_app.h"
#include "desktop/app/desktop_services.h"
#include "desktop/app/input_mapper.h"
#include "desktop/app/scene_renderer.h"
#include "engine/calendar.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/rotating_file.h"
#include "engine/sqlite_store.h"
#include "match/hand_history.h"
#include "match/history_reconcile.h"
#include "scenes/game_scene.h"
#include "scenes/scene_registry.h"
#include "web/src/art_fonts.h"
#include "web/src/gesture_sound.h"
#include "web/src/save_folder.h"

namespace web {
namespace {

constexpr const char* kWindowTitle = "Spade Table";
constexpr const char* kSplashSceneName = "Splash";
// The longest frame the game is told about, as on the desktop: after the tab was in the
// background it steps on instead of leaping.
constexpr Micros kMaxFrameMicros = 100000;

// clang-format off
EM_JS(int, ViewportWidth, (), { return window.innerWidth | 0; });
EM_JS(int, ViewportHeight, (), { return window.innerHeight | 0; });
EM_JS(void, TellPageStarted, (), { if (Module.spadesStarted) Module.spadesStarted(); });
EM_JS(void, TellPageFailed, (), { if (Module.spadesFailed) Module.spadesFailed(); });
// clang-format on

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                    std::chrono::system_clock::now().time_since_epoch().count());
}

// The saved game; one that cannot be reached now is left alone, and `problem` says why.
std::unique_ptr<KeyValueStore> OpenStore(const desktop::DataFolder& folder, std::string& problem) {
  SqliteStore::OpenResult opened = SqliteStore::Open(folder.StorePath());
  switch (opened.status) {
    case SqliteStore::OpenStatus::kOpened:
    case SqliteStore::OpenStatus::kCreated:
    case SqliteStore::OpenStatus::kRestored:
      return std::move(opened.store);
    case SqliteStore::OpenStatus::kRecovered:
      Log::Write("web: the saved game could not be read; it was kept as \"" + opened.setAsidePath +
                 "\" and the game starts afresh");
      return std::move(opened.store);
    case SqliteStore::OpenStatus::kUnavailable:
      problem = opened.reason;
      break;
    case SqliteStore::OpenStatus::kInUse:
    case SqliteStore::OpenStatus::kFailed:
      problem = "the saved game cannot be used";
      break;
  }
  Log::Write("web: the saved game \"" + folder.StorePath() + "\" cannot be used now (" + problem +
             "); playing without saving this time");
  return std::make_unique<MemoryStore>();
}

bool IsGesture(const SDL_Event& event) {
  return event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN ||
         event.type == SDL_KEYDOWN;
}

// Everything the page keeps between frames.
class WebGame {
 public:
  bool Start(const desktop::Options& options) {
    options_ = options;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The page's own keys (reload, zoom, developer tools) stay the browser's.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      Log::Write(std::string("web: SDL did not start: ") + SDL_GetError());
      return false;
    }
    // Every event SDL takes in (input, a resize) ends a rest of the main loop.
    SDL_AddEventWatch(WakeOnEvent, nullptr);
    LoadArtFonts();
    folder_ = desktop::ResolveDataFolder(kSaveFolder);
    std::unique_ptr<KeyValueStore> store;
    std::string storeProblem;
    if (!StorageUsable()) {
      // The stored game was not read this visit: nothing may be written over it. The table
      // says why (SyncingStore asks the page).
      Log::Write("web: " + StorageProblem() + "; playing without saving this time");
      store = std::make_unique<SyncingStore>(std::make_unique<MemoryStore>());
    } else if (folder_.ok()) {
      store = std::make_unique<SyncingStore>(OpenStore(folder_, storeProblem));
      handHistory_ = std::make_unique<RotatingFile>(folder_.HandHistoryPath());
      if (handHistory_->Open() && store) {
        // What the last visit's match kept of its history and the file did not get.
        history_reconcile::Reconcile(
            *store, folder_.HandHistoryPath(),
            [this](const std::string& line) { return handHistory_->Append(line); });
      }
    } else {
      Log::Write("web: " + folder_.error + "; playing without saving this time");
      store = std::make_unique<MemoryStore>();
    }

    Services services = MakeDesktopServices();
    auto sound = std::make_unique<GestureSoundPlayer>();
    sound_ = sound.get();
    services.sound = std::move(sound);
    Engine::Config config;
    config.store = std::move(store);
    config.storeProblem = storeProblem;
    config.random = std::make_unique<SeededRandom>(options.seed.value_or(ClockSeed()));
    config.calendar = std::make_unique<SystemCalendar>();
    config.services = std::make_unique<Services>(std::move(services));
    engine_ = std::make_unique<Engine>(std::move(config));
    if (handHistory_) {
      HandHistory::Current().SetSink([this](const std::string& line) {
        handHistory_->Append(line);
        RequestSaveSync();
      });
      HandHistory::Current().SetWallClock(&SystemCalendar::LocalMinute);
    }

    // Any size other than the page's makes SDL follow the canvas's CSS size, which fills
    // the viewport (shell.html), through every resize and turn of the device.
    window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               std::max(1, ViewportWidth() - 1), std::max(1, ViewportHeight() - 1),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
      Log::Write(std::string("web: no canvas to draw on: ") + SDL_GetError());
      return false;
    }
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (sdlRenderer_ == nullptr) {
      Log::Write(std::string("web: no WebGL renderer (") + SDL_GetError() +
                 "); drawing in software");
      sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (sdlRenderer_ == nullptr) {
      Log::Write(std::string("web: cannot draw on the canvas: ") + SDL_GetError());
      return false;
    }
    if (!options.controlFilePath.empty()) {
      report_ = std::make_unique<desktop::ControlReport>(options.controlFilePath);
      if (!report_->ok())
        report_.reset();
    }
    renderer_ = std::make_unique<desktop::SceneRenderer>(sdlRenderer_);
    renderer_->SetPaintBudgetMs(desktop::kWindowPaintBudgetMs);
    // Every paint here is on the main loop: a scene's first frames share out its painting.
    renderer_->SetStrictPaintBudget(true);
    renderer_->SetRetainedLayer(true);
    input_ = std::make_unique<desktop::InputMapper>(*engine_);
    SDL_StopTextInput();
    RegisterGameScenes(*engine_);
    engine_->LoadScene(engine_->HasScene(kSplashSceneName) ? kSplashSceneName : kGameSceneName);
    last_ = SDL_GetPerformanceCounter();
    return true;
  }

  // Started for a script (with the control report), which may write values as the game does.
  bool Scripted() const { return !options_.controlFilePath.empty(); }

  // One animation frame: events, the game's ticks, the drawing.
  void Step() {
    if (engine_->quitRequested()) {
      if (report_)
        report_->AtQuit(*engine_);
      report_.reset();
      emscripten_cancel_main_loop();
      return;
    }
    int windowW = 0;
    int windowH = 0;
    int outputW = 0;
    int outputH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(sdlRenderer_, &outputW, &outputH);
    const desktop::PointerMapping mapping =
        desktop::MakePointerMapping(windowW, windowH, outputW, outputH);
    // The backgrounds follow the page's shape before this frame's input and update.
    engine_->SetViewSize(mapping.box.view);

    // Any event (input, a resize) draws the next frame.
    bool anyEvent = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      anyEvent = true;
      if (IsGesture(event))
        sound_->OnGesture();
      input_->HandleEvent(event, mapping);
    }

    const Uint64 now = SDL_GetPerformanceCounter();
    const auto measured =
        static_cast<Micros>((now - last_) * 1000000 / SDL_GetPerformanceFrequency());
    // Nothing came in and nothing falls due by now: this animation frame has nothing to do
    // (the browser keeps calling while the page shows), and the time counts towards the
    // next frame that has.
    if (started_ && !anyEvent && NothingDueWithin(measured)) {
      idle_ = measured;
      if (++idleFrames_ >= kIdleFramesBeforeRest)
        Rest();
      return;
    }
    idleFrames_ = 0;
    last_ = now;
    const Micros step = std::clamp<Micros>(measured, 0, std::max(kMaxFrameMicros, idle_));
    idle_ = 0;
    for (int i = 0; i < options_.speed && !engine_->quitRequested(); ++i)
      engine_->Tick(step);
    input_->SyncTextInput();

    // As on the desktop, a frame is drawn only when something on screen changed; the
    // canvas keeps showing the last one meanwhile.
    const std::uint64_t state = engine_->DrawnState();
    if (!started_ || anyEvent || state != drawnState_ || renderer_->Incomplete()) {
      renderer_->DrawFrame(*engine_);
      SDL_RenderPresent(sdlRenderer_);
      drawnState_ = state;
    }
    if (report_)
      report_->AfterFrame(*engine_, mapping, nullptr, state);
    if (!started_) {
      started_ = true;
      TellPageStarted();
    }
  }

 private:
  // Animation frames with nothing to do before the loop rests.
  static constexpr int kIdleFramesBeforeRest = 3;
  // How long a rest may count as idle when nothing at all is due.
  static constexpr Micros kLongestRest = 3600LL * 1000000;

  // Stops the browser's animation frames until an event comes in or the game, or its
  // report, is next due: a settled page then costs the browser nothing.
  void Rest() {
    Micros due = engine_->NextChangeDue();
    const Micros look = report_ ? report_->NextLookDue() : -1;
    if (look >= 0)
      due = due < 0 ? look : std::min(due, look);
    idle_ = due < 0 ? kLongestRest : std::max<Micros>(0, due - engine_->Now());
    if (due >= 0)
      emscripten_async_call(WakeUp, nullptr, static_cast<int>((idle_ + 999) / 1000));
    resting = true;
    emscripten_pause_main_loop();
  }

 public:
  // Starts the animation frames again after a rest (a timer's or an event's call).
  static void WakeUp(void*) {
    if (!resting)
      return;
    resting = false;
    emscripten_resume_main_loop();
  }
  static int WakeOnEvent(void*, SDL_Event*) {
    WakeUp(nullptr);
    return 0;
  }

 private:
  static inline bool resting = false;

  // Whether the game, its report and its drawing have nothing to do for `micros` more.
  bool NothingDueWithin(Micros micros) const {
    if (renderer_->Incomplete())
      return false;
    const Micros until = engine_->Now() + micros;
    const Micros due = engine_->NextChangeDue();
    if (due >= 0 && due <= until)
      return false;
    const Micros look = report_ ? report_->NextLookDue() : -1;
    return look < 0 || look > until;
  }

  desktop::Options options_;
  desktop::DataFolder folder_;
  std::unique_ptr<RotatingFile> handHistory_;
  GestureSoundPlayer* sound_ = nullptr;
  std::unique_ptr<Engine> engine_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<desktop::ControlReport> report_;
  std::unique_ptr<desktop::SceneRenderer> renderer_;
  std::unique_ptr<desktop::InputMapper> input_;
  Uint64 last_ = 0;
  // Real time since the last tick that was idle throughout: the next tick's step may span it.
  Micros idle_ = 0;
  int idleFrames_ = 0;
  std::uint64_t drawnState_ = 0;
  bool started_ = false;
};

// The page's one game; it lives as long as the page.
WebGame* game = nullptr;

// How long each main-loop iteration took, in milliseconds, for the benchmark's script: the
// first kLoopTimesKept of them (a table entering is well within).
constexpr std::size_t kLoopTimesKept = 20000;
std::vector<float> loopTimes;

bool ScriptsMayWrite() {
  return game != nullptr && game->Scripted();
}

void StepGame() {
  const double start = emscripten_get_now();
  game->Step();
  if (loopTimes.size() < kLoopTimesKept)
    loopTimes.push_back(static_cast<float>(emscripten_get_now() - start));
}

}  // namespace
}  // namespace web

// The page's script reads a stored value through this, e.g. to check that a reload kept
// the statistics. Returns `absent` for a key never written.
extern "C" EMSCRIPTEN_KEEPALIVE int spades_stored_int(const char* key, int absent) {
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr || key == nullptr)
    return absent;
  return engine->Store().GetInt(key, absent);
}

// The main loop's iteration times so far (spades_loop_time_count of them), oldest first.
extern "C" EMSCRIPTEN_KEEPALIVE int spades_loop_time_count() {
  return static_cast<int>(web::loopTimes.size());
}
extern "C" EMSCRIPTEN_KEEPALIVE double spades_loop_time(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= web::loopTimes.size())
    return -1;
  return web::loopTimes[static_cast<std::size_t>(index)];
}

// For scripts that drive the page with its control report on (?control=1): writes a value
// as the game would, and reads the reason the table gives for not saving ("" when none).
extern "C" EMSCRIPTEN_KEEPALIVE int spades_set_stored_int(const char* key, int value) {
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr || key == nullptr || !web::ScriptsMayWrite())
    return 0;
  engine->Store().SetInt(key, value);
  engine->Store().Flush();
  return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* spades_store_problem() {
  static std::string problem;
  Engine* engine = Engine::CurrentOrNull();
  problem = engine != nullptr ? engine->StoreProblem() : std::string();
  return problem.c_str();
}

int main(int argc, char** argv) {
  // The page passes its query (shell.html) as arguments, in the desktop's form.
  const desktop::ParsedCommandLine parsed = desktop::ParseCommandLine(argc, argv);
  if (!parsed.ok()) {
    std::fprintf(stderr, "spades: %s\n", parsed.error.c_str());
    web::TellPageFailed();
    return 2;
  }
  Log::SetEcho(true);
  web::game = new web::WebGame();
  if (!web::game->Start(parsed.options)) {
    web::TellPageFailed();
    return 1;
  }
  // 0 frames per second: the browser's animation frames, so a hidden tab rests.
  emscripten_set_main_loop(web::StepGame, 0, false);
  return 0;
}
