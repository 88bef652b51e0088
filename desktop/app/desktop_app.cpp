#include "desktop/app/desktop_app.h"
#include "match/history_reconcile.h"

#include <SDL.h>
#include <fontconfig/fontconfig.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "desktop/app/background_sound_player.h"
#include "desktop/app/control_report.h"
#include "desktop/app/data_folder.h"
#include "desktop/app/desktop_services.h"
#include "desktop/app/frame_pacing.h"
#include "desktop/app/gamepad_rumble.h"
#include "desktop/app/input_mapper.h"
#include "desktop/app/offscreen_target.h"
#include "desktop/app/renderer_choice.h"
#include "desktop/app/scene_renderer.h"
#include "desktop/app/sdl_sound_player.h"
#include "desktop/app/window_icon.h"
#include "desktop/app/window_placement.h"
#include "desktop/art/art.h"
#include "engine/calendar.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/program_info.h"
#include "engine/random.h"
#include "engine/rotating_file.h"
#include "engine/sqlite_store.h"
#include "match/card.h"
#include "match/card_component.h"
#include "match/hand_history.h"
#include "presentation/hands_screen.h"
#include "presentation/popup_toggle.h"
#include "scenes/game_scene.h"
#include "scenes/hands_scene.h"
#include "scenes/scene_building.h"
#include "scenes/scene_registry.h"
#include "scenes/splash_scene.h"
#include "storage/player_prefs_manager.h"
#include "storage/storage_keys.h"

namespace desktop {
namespace {

constexpr const char* kWindowTitle = "Spade Table";
constexpr const char* kSplashSceneName = "Splash";
constexpr int kDefaultWindowWidth = 540;
constexpr int kDefaultWindowHeight = 960;
// Room left for the title bar and the panel when a window must shrink to fit the display.
constexpr int kDisplayMargin = 80;
// Screenshots show the whole design space at one pixel per unit.
constexpr int kScreenshotWidth = 1080;
constexpr int kScreenshotHeight = 1920;
// The longest frame the game is told about: after a stall it steps on instead of leaping.
constexpr Micros kMaxFrameMicros = 100000;
// How often the store looks at its file between changes (see the loop).
constexpr Uint64 kStoreLookMs = 2000;
constexpr std::uint64_t kScreenshotDefaultSeed = 1;

struct SdlSession {
  explicit SdlSession(Uint32 flags) { ok = SDL_Init(flags) == 0; }
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool ok = false;
};

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                    std::chrono::system_clock::now().time_since_epoch().count());
}

// The outside services of the desktop, with SDL's sound and the controller rumble.
Services MakeServices(bool withSound, const std::shared_ptr<GamepadRumble>& rumble) {
  Services services = MakeDesktopServices();
  if (withSound)
    services.sound = std::make_unique<BackgroundSoundPlayer>([]() -> std::unique_ptr<SoundPlayer> {
      // The log is kept per thread; the player's lines (no sound card) go to the terminal.
      Log::SetEcho(true);
      return std::make_unique<SdlSoundPlayer>();
    });
  if (rumble) {
    services.vibrator = std::make_unique<RumbleVibrator>(rumble);
    services.platformVibrator = std::make_unique<RumblePlatformVibrator>(rumble);
  }
  return services;
}

// Opens the splash (and the table after it), or with --replay the Hands screen on the
// file: its list, or the replay of the match and round asked for.
void StartScenes(Engine& engine, const Options& options) {
  RegisterGameScenes(engine);
  if (!options.replayPath.empty()) {
    HandsRequest& request = HandsRequest::Current();
    request.path = options.replayPath;
    // Without --match the file's list opens, to pick a match from.
    request.match = options.replayMatch;
    request.round = std::max(1, options.replayRound);
    request.autoplay = true;
    // Nothing to go back to: the replay has no saved game to play on.
    request.returnScene.clear();
    engine.LoadScene(kHandsSceneName);
    return;
  }
  engine.LoadScene(FirstSceneName(engine.HasScene(kSplashSceneName)));
}

int TakeScreenshot(const Options& options) {
  // No window and no sound: the frame comes from the software renderer alone.
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SdlSession sdl(0);
  if (!sdl.ok) {
    std::fprintf(stderr, "spade-table: SDL did not start: %s\n", SDL_GetError());
    return 1;
  }
  // A fresh in-memory store: a screenshot shows a first start and never touches the
  // player's saved game.
  Engine::Config config;
  config.store = std::make_unique<MemoryStore>();
  if (options.fourColour)
    config.store->SetInt(std::string(StorageKeys::FOUR_COLOUR_DECK.key), 1);
  config.random = std::make_unique<SeededRandom>(options.seed.value_or(kScreenshotDefaultSeed));
  config.calendar = std::make_unique<SystemCalendar>();
  config.services = std::make_unique<Services>(MakeServices(false, nullptr));
  Engine engine(std::move(config));
  const bool sized = options.windowWidth > 0 && options.windowHeight > 0;
  const int width = sized ? options.windowWidth : kScreenshotWidth;
  const int height = sized ? options.windowHeight : kScreenshotHeight;
  engine.SetViewSize(ComputeLetterbox(width, height).view);
  StartScenes(engine, options);

  // The virtual clock, in the same 60 fps steps as the tests; at least one frame, so the
  // scene's start hooks have run.
  const Micros end = SecondsToMicros(options.afterSeconds);
  do {
    engine.Tick(kFrameMicros);
  } while (engine.Now() < end);

  OffscreenTarget target(width, height);
  if (!target.Valid()) {
    std::fprintf(stderr, "spade-table: %s\n", target.Error().c_str());
    return 1;
  }
  SceneRenderer renderer(target.Renderer());
  renderer.DrawFrame(engine);
  if (!target.SavePng(options.screenshotPath)) {
    std::fprintf(stderr, "spade-table: could not write the screenshot \"%s\"\n",
                 options.screenshotPath.c_str());
    return 1;
  }
  std::printf("spade-table: saved %s (%d x %d, after %.3f s of game time)\n",
              options.screenshotPath.c_str(), width, height, MicrosToSeconds(engine.Now()));
  return 0;
}

// The saved game, or a clear reason why the game must not start. A store that cannot be
// reached now is left alone: the game plays from defaults in memory and `problem` says why.
std::unique_ptr<KeyValueStore> OpenStore(const DataFolder& folder, bool& inUse,
                                         std::string& problem) {
  inUse = false;
  SqliteStore::OpenResult opened = SqliteStore::Open(folder.StorePath());
  switch (opened.status) {
    case SqliteStore::OpenStatus::kOpened:
    case SqliteStore::OpenStatus::kCreated:
    case SqliteStore::OpenStatus::kRestored:
      return std::move(opened.store);
    case SqliteStore::OpenStatus::kRecovered:
      std::fprintf(stderr,
                   "spade-table: the saved game could not be read; it was kept as \"%s\" and the "
                   "game starts afresh\n",
                   opened.setAsidePath.c_str());
      return std::move(opened.store);
    case SqliteStore::OpenStatus::kInUse:
      inUse = true;
      return nullptr;
    case SqliteStore::OpenStatus::kUnavailable:
      problem = opened.reason;
      break;
    case SqliteStore::OpenStatus::kFailed:
      problem = "the saved game cannot be used";
      break;
  }
  std::fprintf(stderr,
               "spade-table: the saved game \"%s\" cannot be used now (%s); playing without saving "
               "this time\n",
               folder.StorePath().c_str(), problem.c_str());
  return std::make_unique<MemoryStore>();
}

struct OpenedStore {
  DataFolder folder;
  std::unique_ptr<KeyValueStore> store;
  bool inUse = false;
  std::string problem;  // why progress is not being saved this run
};

// Picks the window: the default size where the display has room; where it has not, full
// screen, or with --windowed a smaller window of the same shape. --size overrides all that.
void ChooseWindow(const Options& options, int& width, int& height, bool& fullScreen) {
  width = kDefaultWindowWidth;
  height = kDefaultWindowHeight;
  fullScreen = false;
  if (options.windowWidth > 0 && options.windowHeight > 0) {
    // Asked for by size: a script means exactly this window, whatever the display.
    width = options.windowWidth;
    height = options.windowHeight;
    return;
  }
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0)
    return;
  if (usable.h >= height + kDisplayMargin)
    return;
  if (!options.windowed) {
    fullScreen = true;
    return;
  }
  height = std::max(320, usable.h - kDisplayMargin);
  width = height * kDefaultWindowWidth / kDefaultWindowHeight;
}

// Whether this run keeps the window's place: not when a script sized it (--size) or a
// replay runs on a store of its own.
bool KeepsPlacement(const Options& options) {
  return options.windowWidth == 0 && options.replayPath.empty();
}

// The window as the player left it last time, fitted to the displays there are now.
void RestorePlacement(const Options& options, const KeyValueStore& store, int& x, int& y,
                      int& width, int& height, bool& fullScreen) {
  if (!KeepsPlacement(options))
    return;
  const std::optional<WindowPlacement> saved = LoadWindowPlacement(store);
  if (!saved)
    return;
  std::vector<DisplayArea> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(i, &usable) == 0)
      displays.push_back({usable.x, usable.y, usable.w, usable.h});
  }
  const WindowPlacement fitted = FitWindowPlacement(*saved, displays);
  x = fitted.x;
  y = fitted.y;
  width = fitted.width;
  height = fitted.height;
  // --windowed asks for a window this time, whatever the last run ended in.
  fullScreen = fitted.fullScreen && !options.windowed;
}

// Keeps the window's place for the next start.
void RememberPlacement(const Options& options, SDL_Window* window, KeyValueStore& store) {
  if (!KeepsPlacement(options))
    return;
  WindowPlacement placement;
  placement.fullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_GetWindowPosition(window, &placement.x, &placement.y);
  SDL_GetWindowSize(window, &placement.width, &placement.height);
  SaveWindowPlacement(store, placement);
}

// The splash's background, painted on a worker while SDL starts and the window opens, at
// the size the window most likely has (the one asked for, else the default).
std::future<art::Surface> PaintSplashEarly(const Options& options, int& width, int& height) {
  const bool sized = options.windowWidth > 0 && options.windowHeight > 0;
  const Letterbox box = ComputeLetterbox(sized ? options.windowWidth : kDefaultWindowWidth,
                                         sized ? options.windowHeight : kDefaultWindowHeight);
  // The splash's background fills the window, so it is painted at the whole view's size.
  std::tie(width, height) = SceneRenderer::PaintedSize(box.view, box);
  return std::async(std::launch::async,
                    [width, height] { return art::Paint(SplashBackground(), width, height); });
}

int Play(const Options& options) {
  int splashW = 0;
  int splashH = 0;
  std::future<art::Surface> splash = PaintSplashEarly(options, splashW, splashH);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  // Touch arrives as finger events; mouse copies of them are dropped by the input mapper.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The saved game opens (a lock, a file, a sync) and the fonts are found while SDL starts.
  std::future<OpenedStore> opening = std::async(
      std::launch::async, [dataDir = options.dataDir, replay = !options.replayPath.empty()] {
        Log::SetEcho(true);
        OpenedStore opened{ResolveDataFolder(dataDir), nullptr, false, {}};
        if (opened.folder.ok() && !replay)
          opened.store = OpenStore(opened.folder, opened.inUse, opened.problem);
        // Loading the font configuration is the slow part of finding the game's font; done
        // here, the renderer's font lookup is quick.
        FcInit();
        return opened;
      });
  SdlSession sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  OpenedStore opened = opening.get();
  if (!sdl.ok) {
    std::fprintf(stderr, "spade-table: SDL did not start: %s\n", SDL_GetError());
    return 1;
  }
  // Not a window nobody sees, holding the saved game's lock: say so and stop.
  if (const std::string problem =
          NoDisplayProblem(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER));
      !problem.empty()) {
    std::fprintf(stderr, "spade-table: %s\n", problem.c_str());
    return 1;
  }

  const DataFolder& folder = opened.folder;
  if (!folder.ok()) {
    std::fprintf(stderr, "spade-table: %s\n", folder.error.c_str());
    return 1;
  }
  // A replay reads its file only: it opens neither the saved game nor the history.
  const bool replay = !options.replayPath.empty();
  std::unique_ptr<KeyValueStore> store = std::move(opened.store);
  if (replay) {
    store = std::make_unique<MemoryStore>();
    if (options.fourColour)
      store->SetInt(std::string(StorageKeys::FOUR_COLOUR_DECK.key), 1);
  }
  if (opened.inUse && !replay) {
    std::fprintf(
        stderr,
        "spade-table: another Spade Table is already running with the saved game in \"%s\".\n"
        "Close it first (or give this one another --data-dir).\n",
        folder.path.c_str());
    return 1;
  }
  // Every match's events, one JSON line each, flushed as they happen (HAND_HISTORY.md).
  RotatingFile handHistory(folder.HandHistoryPath());
  if (!replay && handHistory.Open() && store)
    history_reconcile::Reconcile(
        *store, folder.HandHistoryPath(),
        [&handHistory](const std::string& line) { return handHistory.Append(line); });

  auto rumble = std::make_shared<GamepadRumble>();
  Engine::Config config;
  config.store = std::move(store);
  config.random = std::make_unique<SeededRandom>(options.seed.value_or(ClockSeed()));
  config.calendar = std::make_unique<SystemCalendar>();
  config.services = std::make_unique<Services>(MakeServices(true, rumble));
  config.storeProblem = opened.problem;
  Engine engine(std::move(config));
  // The history lives in the engine's run; the file outlives the engine, so the sink never
  // points at a closed file.
  if (!replay) {
    HandHistory::Current().SetSink(
        [&handHistory](const std::string& line) { handHistory.Append(line); });
    HandHistory::Current().SetWallClock(&SystemCalendar::LocalMinute);
    HandsRequest::Current().path = folder.HandHistoryPath();
  }

  int width = 0;
  int height = 0;
  bool fullScreen = false;
  ChooseWindow(options, width, height, fullScreen);
  int windowX = SDL_WINDOWPOS_CENTERED;
  int windowY = SDL_WINDOWPOS_CENTERED;
  RestorePlacement(options, engine.Store(), windowX, windowY, width, height, fullScreen);
  // The window is made for the renderer that will draw into it: one made without the GL
  // flag is made again by the GL renderer.
  const bool software = UseSoftwareRenderer(SDL_GetHint(SDL_HINT_RENDER_DRIVER));
  if (software)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!software)
    windowFlags |= SDL_WINDOW_OPENGL;
  if (fullScreen)
    windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(kWindowTitle, windowX, windowY, width, height, windowFlags);
  if (window == nullptr) {
    std::fprintf(stderr, "spade-table: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetWindowMinimumSize(window, 180, 320);
  SetWindowIcon(window);
  SDL_Renderer* sdlRenderer =
      software
          ? nullptr
          : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (sdlRenderer == nullptr && !software) {
    Log::Write(std::string("desktop: no accelerated renderer (") + SDL_GetError() +
               "); drawing in software");
  }
  if (sdlRenderer == nullptr)
    sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (sdlRenderer == nullptr) {
    std::fprintf(stderr, "spade-table: cannot draw into the window: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdlRenderer, &info);
  // What the renderer says; the pacer does not take its word for it.
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

  std::unique_ptr<ControlReport> report;
  if (!options.controlFilePath.empty()) {
    report = std::make_unique<ControlReport>(options.controlFilePath);
    if (!report->ok()) {
      std::fprintf(stderr, "spade-table: %s\n", report->error().c_str());
      SDL_DestroyRenderer(sdlRenderer);
      SDL_DestroyWindow(window);
      return 1;
    }
  }

  {
    SceneRenderer renderer(sdlRenderer);
    renderer.SetPaintBudgetMs(kWindowPaintBudgetMs);
    renderer.SetRetainedLayer(true);
    renderer.AdoptPainted(SplashBackground(), splash.get());
    InputMapper input(engine);
    SDL_StopTextInput();
    StartScenes(engine, options);
    PaintCardsAhead(renderer);

    FramePacer pacer(window, vsync);
    PopupArtAhead popupsAhead;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const auto microsSince = [frequency](Uint64 start) {
      return static_cast<Micros>((SDL_GetPerformanceCounter() - start) * 1000000 / frequency);
    };
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    int framesDrawn = 0;
    int shotsSaved = 0;
    bool shotWanted = false;
    std::uint64_t drawnState = 0;
    // Real time spent asleep on purpose since the last tick: game time all the same.
    Micros slept = 0;
    // --frames counts the loop's turns, which keep the frame pace while it counts: an idle
    // table draws no frames, yet must quit too.
    int turns = 0;
    Uint64 lastStoreLook = SDL_GetTicks64();
    while (running && !engine.quitRequested()) {
      if (options.frames > 0 && turns++ >= options.frames)
        break;
      int windowW = 0;
      int windowH = 0;
      int outputW = 0;
      int outputH = 0;
      SDL_GetWindowSize(window, &windowW, &windowH);
      SDL_GetRendererOutputSize(sdlRenderer, &outputW, &outputH);
      const PointerMapping mapping = MakePointerMapping(windowW, windowH, outputW, outputH);
      // The backgrounds follow the window's shape before this frame's input and update.
      engine.SetViewSize(mapping.box.view);

      // Any event (input, a resize, an exposure) draws the next frame.
      bool anyEvent = false;
      SDL_Event event;
      while (SDL_PollEvent(&event) != 0) {
        anyEvent = true;
        if (event.type == SDL_WINDOWEVENT)
          pacer.FollowDisplay();  // moved, perhaps to another display
        if (event.type == SDL_QUIT) {
          running = false;
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 &&
                   event.key.repeat == 0) {
          const bool isFull = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
          SDL_SetWindowFullscreen(window, isFull ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 &&
                   event.key.repeat == 0 && !options.shotDir.empty()) {
          shotWanted = true;
        } else if (event.type == SDL_CONTROLLERDEVICEADDED ||
                   event.type == SDL_CONTROLLERDEVICEREMOVED) {
          rumble->HandleEvent(event);
        } else {
          input.HandleEvent(event, mapping);
        }
      }

      const Micros loopStart = FramePacer::Now();
      const Uint64 now = SDL_GetPerformanceCounter();
      const auto measured = static_cast<Micros>((now - last) * 1000000 / frequency);
      last = now;
      const Micros step = std::clamp<Micros>(measured, 0, kMaxFrameMicros + slept);
      slept = 0;
      // A faster clock runs whole frames, so the game steps just as it does at 60 fps.
      for (int i = 0; i < options.speed && !engine.quitRequested(); ++i)
        engine.Tick(step);
      popupsAhead.AfterTick(engine, renderer);
      input.SyncTextInput();
      // Now and then, between changes too, the store looks whether its file is still the one
      // under its name and writes again what a full disk refused.
      if (SDL_GetTicks64() - lastStoreLook >= kStoreLookMs) {
        lastStoreLook = SDL_GetTicks64();
        engine.Store().Flush();
      }

      if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0) {
        // Nothing to show and no vsync to wait for: the game ticks on at a gentle pace.
        SDL_Delay(static_cast<Uint32>(kFrameMicros / 1000));
        continue;
      }
      // A frame is drawn only when something on screen changed.
      const std::uint64_t state = engine.DrawnState();
      const bool draw = framesDrawn == 0 || anyEvent || state != drawnState;
      if (draw || shotWanted) {
        renderer.DrawFrame(engine);
        if (shotWanted) {
          // Read before presenting: afterwards the back buffer's content is undefined.
          shotWanted = false;
          const std::string path =
              options.shotDir + "/shot-" + std::to_string(++shotsSaved) + ".png";
          if (SaveRendererPng(sdlRenderer, path))
            Log::Write("desktop: saved " + path);
        }
        SDL_RenderPresent(sdlRenderer);
        ++framesDrawn;
        drawnState = state;
      }
      if (report)
        report->AfterFrame(engine, mapping, input.focus().focused(), state);

      Micros due = engine.NextChangeDue();
      // Something moves: the next frame comes at the display's pace. A presented frame is
      // paced too, so a stream of events (a mouse moving) draws no faster than the display.
      // While --frames counts, the loop keeps that pace too.
      const bool moving = (due >= 0 && due <= engine.Now()) || options.frames > 0;
      if (moving || (draw && pacer.enabled()))
        pacer.AfterFrame(draw, loopStart);
      if (moving)
        continue;
      // The report looks once more when the table may have settled.
      if (report) {
        const Micros look = report->NextLookDue();
        if (look >= 0)
          due = due < 0 ? look : std::min(due, look);
      }
      // Nothing moves: sleep until the next event or until the engine is next due (at most
      // a second, to stay in touch), and tell the clock how long. SDL's own wait polls
      // every millisecond once a game controller is open, so this looks every few
      // milliseconds instead: well within a frame of the input, and next to no CPU.
      constexpr Micros kLongestSleep = 1000000;
      constexpr Uint32 kLookEveryMs = 8;
      const Micros wait = due < 0 ? kLongestSleep : std::min(kLongestSleep, due - engine.Now());
      const Uint64 asleep = SDL_GetPerformanceCounter();
      while (microsSince(asleep) < wait) {
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
          break;
        const Micros left = wait - microsSince(asleep);
        SDL_Delay(static_cast<Uint32>(std::clamp<Micros>((left + 999) / 1000, 1, kLookEveryMs)));
      }
      slept = microsSince(asleep);
    }
    if (report)
      report->AtQuit(engine, framesDrawn);
  }
  // One more try for what the disk refused in play; what it still refuses is said plainly.
  engine.Store().Flush();
  const std::string lost = LostAtQuitText(engine.Store());
  if (!lost.empty()) {
    std::fprintf(stderr, "spade-table: %s\n", lost.c_str());
    Log::Write("desktop: " + lost);
  }
  RememberPlacement(options, window, engine.Store());
  SDL_DestroyRenderer(sdlRenderer);
  SDL_DestroyWindow(window);
  return 0;
}

}  // namespace

std::string LostAtQuitText(const KeyValueStore& store) {
  const std::size_t unsaved = store.UnsavedKeys();
  if (unsaved == 0)
    return {};
  const std::string problem = store.SaveProblem();
  return "your progress since the last save could not be saved (" +
         (problem.empty() ? std::string("the disk refused it") : problem) +
         "): " + std::to_string(unsaved) + (unsaved == 1 ? " value is" : " values are") +
         " lost now that the game closes";
}

const char* FirstSceneName(bool hasSplash) {
  return hasSplash ? kSplashSceneName : kGameSceneName;
}

void PaintCardsAhead(SceneRenderer& renderer) {
  // The table deals the blue back while no colour is stored.
  const std::string colour = PlayerPrefsManager::GetCardColor();
  std::vector<std::string> pictures{"Images/Cards/BackofCards/" +
                                    (colour.empty() ? std::string("Blue") : colour) + "Back"};
  for (std::string_view suit : cards::kSuitLetters) {
    for (int rank = 1; rank <= cards::kRanks; ++rank)
      pictures.push_back(CardFaceSprite(cards::CardName(suit, rank)));
  }
  // In the user's hand, and half that size in the other hands and the trick.
  renderer.PaintAhead(std::move(pictures),
                      {scene_building::kCardSize, scene_building::kCardSize * 0.5f});
}

void PopupArtAhead::AfterTick(const Engine& engine, SceneRenderer& renderer) {
  if (engine.sceneLoads() == sceneLoads_)
    return;
  sceneLoads_ = engine.sceneLoads();
  // The bid popup enters every round, over a table still dealing. (The round's end, painted
  // ahead as well, would hold some 5 MiB from the first deal on, for one frame a round.)
  if (const GameObject* popup = engine.Find("BiddingPopup")) {
    renderer.PaintAhead(renderer.RestingPictures(*popup));
    renderer.PaintAhead(renderer.RestingTexts(*popup));
    // The peak of its bounce, which its entrance and its exit dwell at for a few frames: the
    // texts and the small pictures (a large panel's resting raster stands in well enough).
    std::vector<SceneRenderer::AheadPicture> peak;
    for (SceneRenderer::AheadPicture& picture : renderer.RestingPictures(*popup, kPopupOvershoot)) {
      if (static_cast<std::uint64_t>(picture.width) * picture.height * 4 <
          TextureCache::kLargeBytes)
        peak.push_back(std::move(picture));
    }
    renderer.PaintAhead(std::move(peak));
    renderer.PaintAhead(renderer.RestingTexts(*popup, kPopupOvershoot));
  }
}

void GiveLargeBlocksBack() {
#if defined(__GLIBC__)
  // glibc's own starting threshold, fixed: setting it keeps it from growing.
  constexpr int kLargeBlockBytes = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

int RunDesktop(const Options& options) {
  if (options.help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(VersionText("spade-table").c_str(), stdout);
    return 0;
  }
  Log::SetEcho(true);
  if (!options.contactSheetPath.empty()) {
    if (!art::SaveContactSheet(options.contactSheetPath,
                               options.fourColour ? art::Deck::FourColour : art::Deck::TwoColour)) {
      std::fprintf(stderr, "spade-table: could not write the contact sheet \"%s\"\n",
                   options.contactSheetPath.c_str());
      return 1;
    }
    std::printf("spade-table: saved %s\n", options.contactSheetPath.c_str());
    return 0;
  }
  GiveLargeBlocksBack();
  if (!options.screenshotPath.empty())
    return TakeScreenshot(options);
  return Play(options);
}

}  // namespace desktop
