#include "desktop/app/control_report.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/engine.h"
#include "engine/json_line.h"
#include "engine/log.h"
#include "engine/tap_map.h"
#include "engine/widgets.h"
#include "match/card_component.h"
#include "match/deck_manager.h"
#include "match/turn_manager.h"

namespace desktop {
namespace {

// The Button is looked at first and decides alone: an object with a disabled Button is no target
// even if it also has a Card. Null means a tap does nothing here.
const char* KindOf(const GameObject& object) {
  if (const Button* button = object.GetComponent<Button>())
    return button->interactable ? "button" : nullptr;
  if (const Card* card = object.GetComponent<Card>()) {
    // A card takes a tap only while it is marked and the turn is the user's.
    return card->touchable && TurnManager::playerTurn() == 0 ? "card" : nullptr;
  }
  return nullptr;
}

void Collect(const TapMap& map, const GameObject& object, std::vector<TapTarget>& out) {
  if (!object.activeSelf() || object.pendingDestroy())
    return;
  if (const char* kind = KindOf(object)) {
    if (auto point = map.ReachablePoint(object))
      out.push_back(TapTarget{object.Path(), kind, *point});
  }
  for (int i = 0; i < object.ChildCount(); ++i)
    Collect(map, *object.Child(i), out);
}

}  // namespace

std::vector<TapTarget> FindTapTargets(const Engine& engine) {
  std::vector<TapTarget> found;
  // One map for every point tested: the trees are walked twice, not once per point.
  const TapMap map(engine);
  if (const GameObject* root = engine.SceneRoot())
    Collect(map, *root, found);
  if (const GameObject* survivors = engine.SurvivorRoot())
    Collect(map, *survivors, found);
  return found;
}

// The box gives pixels, while window coordinates are in points: at 2 pixels per point, pixel 300
// becomes point 150. A density of zero or less counts as 1, which avoids dividing by zero.
Vec2 DesignToWindow(const PointerMapping& mapping, Vec2 design) {
  const Vec2 pixel = mapping.box.DesignToPixel(design);
  const float px = mapping.pixelsPerPointX > 0 ? mapping.pixelsPerPointX : 1;
  const float py = mapping.pixelsPerPointY > 0 ? mapping.pixelsPerPointY : 1;
  return {pixel.x / px, pixel.y / py};
}

std::string JsonString(const std::string& text) {
  return JsonLine::Quote(text);
}

std::int64_t MonotonicMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

ControlReport::ControlReport(const std::string& path) {
  // Mode "w" empties an existing file, so each run starts a fresh report.
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) {
    error_ = "cannot write the control file \"" + path + "\": " + std::strerror(errno);
    Log::Write("desktop: " + error_);
  }
}

ControlReport::~ControlReport() {
  if (file_ != nullptr)
    std::fclose(file_);
}

void ControlReport::WriteLine(const std::string& line) {
  if (file_ == nullptr)
    return;
  std::fputs(line.c_str(), file_);
  std::fputc('\n', file_);
  // Flushed per line so that a script following the file sees each event at once, not when the
  // buffer fills.
  std::fflush(file_);
}

void ControlReport::AtQuit(const Engine& engine, long presents) {
  std::string line = "{\"event\":\"quit\",\"frame\":" + std::to_string(engine.Frame());
  if (presents >= 0)
    line += ",\"presents\":" + std::to_string(presents);
  if (const long kib = PeakMemoryKiB(); kib >= 0)
    line += ",\"peakMemoryKiB\":" + std::to_string(kib);
  WriteLine(line + "}");
}

std::vector<std::array<int, 4>> ControlReport::HandBoxes(const PointerMapping& mapping) const {
  std::vector<std::array<int, 4>> boxes;
  for (const Ref<GameObject>& card : DeckManager::playerACards()) {
    const GameObject* object = card.get();
    if (object == nullptr || !object->ActiveInHierarchy() || object->pendingDestroy())
      continue;
    const Affine world = object->WorldMatrix();
    const Vec2 half = object->size() * 0.5f;
    float left = 1e9f;
    float top = 1e9f;
    float right = -1e9f;
    float bottom = -1e9f;
    for (const Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{-half.x, half.y},
                              Vec2{half.x, half.y}}) {
      const Vec2 at = DesignToWindow(mapping, world.Apply(corner));
      left = std::min(left, at.x);
      right = std::max(right, at.x);
      top = std::min(top, at.y);
      bottom = std::max(bottom, at.y);
    }
    boxes.push_back({static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                     static_cast<int>(std::lround(right)), static_cast<int>(std::lround(bottom))});
  }
  return boxes;
}

void ControlReport::AfterFrame(const Engine& engine, const PointerMapping& mapping,
                               const GameObject* focused, std::optional<std::uint64_t> drawnState) {
  if (file_ == nullptr)
    return;
  if (!firstWritten_) {
    firstWritten_ = true;
    WriteLine("{\"event\":\"firstFrame\",\"frame\":" + std::to_string(engine.Frame()) +
              ",\"monotonicUs\":" + std::to_string(MonotonicMicros()) + "}");
  }
  // The screen in one number: what is drawn, whose turn it is (cards take taps on the
  // user's), where the focus is and the window's shape.
  std::uint64_t screen = drawnState ? *drawnState : engine.DrawnState();
  const auto mix = [&screen](std::uint64_t v) { screen = (screen ^ v) * 1099511628211ull; };
  mix(static_cast<std::uint64_t>(TurnManager::playerTurn() == 0));
  mix(reinterpret_cast<std::uintptr_t>(focused));
  mix(static_cast<std::uint64_t>(std::lround(mapping.windowWidth)));
  mix(static_cast<std::uint64_t>(std::lround(mapping.windowHeight)));
  mix(static_cast<std::uint64_t>(std::lround(mapping.pixelsPerPointX * 1000)));
  const Micros now = engine.Now();
  if (!screenSeen_ || screen != screen_) {
    screenSeen_ = true;
    screen_ = screen;
    screenSince_ = now;
    lookedAtScreen_ = false;
  }
  if (now - screenSince_ >= kSettleMicros) {
    if (!lookedAtScreen_) {
      lookedAtScreen_ = true;
      Look(engine, mapping, focused, true);
    }
    return;
  }
  if (looks_ == 0 || now - lastLook_ >= kMovingLookMicros)
    Look(engine, mapping, focused, false);
}

Micros ControlReport::NextLookDue() const {
  if (file_ == nullptr || lookedAtScreen_)
    return -1;
  return screenSince_ + kSettleMicros;
}

void ControlReport::Look(const Engine& engine, const PointerMapping& mapping,
                         const GameObject* focused, bool settled) {
  const Micros now = engine.Now();
  ++looks_;
  lastLook_ = now;
  Snapshot snapshot;
  std::vector<Placed>& places = snapshot.targets;
  for (const TapTarget& target : FindTapTargets(engine)) {
    const Vec2 at = DesignToWindow(mapping, target.design);
    places.push_back(Placed{target.path, target.kind, static_cast<int>(std::lround(at.x)),
                            static_cast<int>(std::lround(at.y))});
  }
  if (focused != nullptr && focused->ActiveInHierarchy()) {
    const Vec2 at = DesignToWindow(mapping, focused->position().xy());
    places.push_back(Placed{focused->Path(), "focus", static_cast<int>(std::lround(at.x)),
                            static_cast<int>(std::lround(at.y))});
  }
  snapshot.hand = HandBoxes(mapping);
  if (!(snapshot == candidate_)) {
    candidate_ = std::move(snapshot);
    candidateSince_ = now;
  }
  const bool held = settled || now - candidateSince_ >= kSettleMicros;
  if (!held || (reported_ && candidate_ == lastReported_))
    return;

  reported_ = true;
  lastReported_ = candidate_;
  ++seq_;
  std::string line = "{\"event\":\"idle\",\"seq\":" + std::to_string(seq_) +
                     ",\"frame\":" + std::to_string(engine.Frame()) +
                     ",\"monotonicUs\":" + std::to_string(MonotonicMicros()) + ",\"window\":[" +
                     std::to_string(std::lround(mapping.windowWidth)) + "," +
                     std::to_string(std::lround(mapping.windowHeight)) + "],\"targets\":[";
  for (std::size_t i = 0; i < candidate_.targets.size(); ++i) {
    const Placed& p = candidate_.targets[i];
    if (i != 0)
      line += ",";
    line += "{\"path\":" + JsonString(p.path) + ",\"kind\":\"" + p.kind +
            "\",\"x\":" + std::to_string(p.x) + ",\"y\":" + std::to_string(p.y) + "}";
  }
  line += "],\"hand\":[";
  for (std::size_t i = 0; i < candidate_.hand.size(); ++i) {
    const std::array<int, 4>& box = candidate_.hand[i];
    line += std::string(i != 0 ? "," : "") + "[" + std::to_string(box[0]) + "," +
            std::to_string(box[1]) + "," + std::to_string(box[2]) + "," + std::to_string(box[3]) +
            "]";
  }
  line += "]}";
  WriteLine(line);
}

}  // namespace desktop
