#include "bench/desktop/table_driver.h"

#include <SDL.h>
#include <time.h>

#include <cmath>

#include "desktop/app/desktop_app.h"
#include "desktop/app/desktop_services.h"
#include "desktop/app/letterbox.h"
#include "desktop/app/offscreen_target.h"
#include "desktop/app/scene_renderer.h"
#include "engine/calendar.h"
#include "engine/engine.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "match/hand_history.h"
#include "scenes/scene_registry.h"

namespace bench {
namespace {

// The process clock adds up the CPU time of all threads and leaves out time spent asleep, so a
// figure can exceed the wall time.
double CpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

bool Busy(Phase phase) {
  return phase != Phase::kOther;
}

// Frames after a tap that changed nothing visible before the user taps again; after a bid
// pick the confirm is tapped this soon.
constexpr std::uint64_t kRetryFrames = 300;
// Frames the tap targets must hold before the script acts (the window's report waits as
// long: a fifth of a second).
constexpr int kSteadyFrames = 12;
constexpr std::uint64_t kConfirmFrames = 20;

// The result points into the caller's vector and holds only until that vector changes.
const desktop::TapTarget* Find(const std::vector<desktop::TapTarget>& targets,
                               const std::string& path) {
  for (const desktop::TapTarget& t : targets) {
    if (t.path == path)
      return &t;
  }
  return nullptr;
}

}  // namespace

TableDriver::TableDriver(std::uint64_t seed, int width, int height,
                         const std::vector<std::pair<std::string, std::string>>& stored) {
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  sdlStarted_ = SDL_Init(0) == 0;
  if (!sdlStarted_) {
    error_ = std::string("SDL did not start: ") + SDL_GetError();
    return;
  }
  Engine::Config config;
  auto store = std::make_unique<MemoryStore>();
  for (const auto& [key, value] : stored) {
    const bool number = !value.empty() && value.size() < 10 &&
                        value.find_first_not_of("0123456789") == std::string::npos;
    if (number)
      store->SetInt(key, std::stoi(value));
    else
      store->SetString(key, value);
  }
  config.store = std::move(store);
  config.random = std::make_unique<SeededRandom>(seed);
  config.calendar = std::make_unique<SystemCalendar>();
  config.services = std::make_unique<Services>(MakeDesktopServices());
  engine_ = std::make_unique<Engine>(std::move(config));
  HandHistory::Current().SetSink([this](const std::string& line) { OnHistory(line); });

  target_ = std::make_unique<desktop::OffscreenTarget>(width, height);
  if (!target_->Valid()) {
    error_ = target_->Error();
    return;
  }
  engine_->SetViewSize(desktop::ComputeLetterbox(width, height).view);
  renderer_ = std::make_unique<desktop::SceneRenderer>(target_->Renderer());
  renderer_->SetPaintBudgetMs(desktop::kWindowPaintBudgetMs);
  renderer_->SetRetainedLayer(true);
  RegisterGameScenes(*engine_);
  engine_->LoadScene(desktop::FirstSceneName(engine_->HasScene("Splash")));
  desktop::PaintCardsAhead(*renderer_);
  ok_ = true;
}

TableDriver::~TableDriver() {
  // The scene renderer draws through the target's SDL renderer, so it goes first, and both go
  // before SDL_Quit.
  renderer_.reset();
  target_.reset();
  engine_.reset();
  if (sdlStarted_)
    SDL_Quit();
}

// Deal-in lasts from the deal to the first bid, and a collection from a finished trick to the next
// play or the round's end. Later bids find another phase and change nothing.
void TableDriver::OnHistory(const std::string& line) {
  const auto is = [&line](const char* event) {
    return line.find(std::string("\"event\":\"") + event + "\"") != std::string::npos;
  };
  if (is("deal"))
    phase_ = Phase::kDealIn;
  else if (is("bid") && phase_ == Phase::kDealIn)
    phase_ = Phase::kOther;
  else if (is("trick")) {
    phase_ = Phase::kTrickCollection;
    ++tricks_;
  } else if ((is("play") || is("round")) && phase_ == Phase::kTrickCollection)
    phase_ = Phase::kOther;
}

double TableDriver::Frame() {
  if (!ok_)
    return 0;
  const Phase before = phase_;
  const double start = CpuMicros();
  engine_->Tick(kFrameMicros);
  popupsAhead_.AfterTick(*engine_, *renderer_);
  if (drawing_) {
    renderer_->DrawFrame(*engine_);
    SDL_RenderFlush(target_->Renderer());
  }
  const double spent = CpuMicros() - start;
  // The frame that starts a busy stretch (the deal itself) and the one that ends it both
  // belong to it.
  framePhase_ = Busy(phase_) ? phase_ : before;
  ++frames_;
  Look();
  return spent;
}

void TableDriver::Redraw() {
  if (!ok_)
    return;
  renderer_->DrawFrame(*engine_);
  SDL_RenderFlush(target_->Renderer());
}

bool TableDriver::SavePng(const std::string& path) const {
  return ok_ && target_->SavePng(path);
}

void TableDriver::Tap(const desktop::TapTarget& target) {
  // The callback sees the screen before the tap takes effect. It must not call Frame(), which
  // refills targets_, where target usually lives.
  if (beforeTap)
    beforeTap(targets_);
  engine_->QueueTap(target.design);
  actedOn_ = candidate_;
  actedAtFrame_ = frames_;
}

void TableDriver::Look() {
  targets_ = desktop::FindTapTargets(*engine_);
  const std::vector<desktop::TapTarget>& targets = targets_;
  std::vector<Seen> now;
  for (const desktop::TapTarget& t : targets) {
    now.push_back(Seen{t.path, static_cast<int>(std::lround(t.design.x)),
                       static_cast<int>(std::lround(t.design.y))});
  }
  if (now == candidate_) {
    ++steadyFrames_;
  } else {
    candidate_ = std::move(now);
    steadyFrames_ = 1;
  }
  if (steadyFrames_ < kSteadyFrames)
    return;
  const std::uint64_t wait = bidPicked_ ? kConfirmFrames : kRetryFrames;
  if (candidate_ == actedOn_ && frames_ - actedAtFrame_ < wait)
    return;

  if (const auto* one = Find(targets, "alignmentPopup/lineContent/alignmentOne")) {
    Tap(*one);
  } else if (const auto* low = Find(targets, "alignmentPopup/sortingContent/sortingLow")) {
    Tap(*low);
  } else if (const auto* confirm = Find(targets, "BiddingPopup/Confirm")) {
    if (bidPicked_) {
      bidPicked_ = false;
      Tap(*confirm);
      return;
    }
    for (int bid : {3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) {
      if (const auto* button = Find(targets, "BiddingPopup/Bid" + std::to_string(bid))) {
        Tap(*button);
        bidPicked_ = true;
        return;
      }
    }
  } else if (const auto* next = Find(targets, "Table/endTurnPopup/finalButton")) {
    Tap(*next);
    ++roundsFinished_;
  } else {
    for (const desktop::TapTarget& t : targets) {
      if (t.kind == "card") {
        Tap(t);
        return;
      }
    }
  }
}

}  // namespace bench
