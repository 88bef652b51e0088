#pragma once

#if SPADES_HAVE_DESKTOP

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desktop/app/letterbox.h"
#include "desktop/app/offscreen_target.h"
#include "desktop/app/scene_renderer.h"
#include "engine/engine.h"
#include "engine/game_object.h"

// The pixels a player sees of a headless table: the engine's scene drawn by the game's
// renderer with the software renderer into an offscreen target (540 x 960 by default, the
// default window), read back for checks on what was actually painted.
class PaintedFrame {
 public:
  struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
  };
  // A rectangle of pixels, right and bottom exclusive.
  struct Rect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
  };

  explicit PaintedFrame(const Engine& engine, int width = 540, int height = 960)
      : width_(width), height_(height) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    desktop::OffscreenTarget target(width, height);
    if (!target.Valid())
      return;
    desktop::SceneRenderer renderer(target.Renderer());
    renderer.DrawFrame(engine);
    pixels_ = target.ReadPixels();
    box_ = desktop::ComputeLetterbox(width, height);
    if (const char* keep = std::getenv("SPADES_KEEP_FRAMES"); keep != nullptr && *keep != 0)
      target.SavePng(std::string(keep) + "/frame-" + std::to_string(++Saved()) + ".png");
  }
  ~PaintedFrame() {
    if (started_)
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  PaintedFrame(const PaintedFrame&) = delete;
  PaintedFrame& operator=(const PaintedFrame&) = delete;

  bool Valid() const { return !pixels_.empty(); }
  int Width() const { return width_; }
  int Height() const { return height_; }

  Rgb At(int x, int y) const {
    const std::uint32_t p = pixels_[static_cast<std::size_t>(y * width_ + x)];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
  }

  // The pixels an object's rectangle covers on screen (its world box, unrotated).
  Rect RectOf(const GameObject& object) const {
    const Vec3 at = object.position();
    const Vec3 scale = object.lossyScale();
    const float halfW = object.size().x * std::fabs(scale.x) / 2;
    const float halfH = object.size().y * std::fabs(scale.y) / 2;
    const Vec2 a = box_.DesignToPixel({at.x - halfW, at.y + halfH});
    const Vec2 b = box_.DesignToPixel({at.x + halfW, at.y - halfH});
    return Clamp({static_cast<int>(std::floor(std::min(a.x, b.x))),
                  static_cast<int>(std::floor(std::min(a.y, b.y))),
                  static_cast<int>(std::ceil(std::max(a.x, b.x))),
                  static_cast<int>(std::ceil(std::max(a.y, b.y)))});
  }

  // Relative luminance and contrast ratio as the web's accessibility guidelines define them.
  static double Luminance(Rgb c) {
    const auto channel = [](int v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
  }
  static double Contrast(Rgb a, Rgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  }
  static int Distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }

  // Two frames, one with `object` hidden: the pixels that differ inside `area` are what the
  // object paints there (its ink), found whatever the colours around it.
  struct Ink {
    std::unique_ptr<PaintedFrame> shown;
    std::unique_ptr<PaintedFrame> hidden;
    Rect box{10000, 10000, -1, -1};
    bool Found() const { return box.x1 >= box.x0; }
  };
  static Ink InkOf(const Engine& engine, GameObject& object, const Rect& area, int threshold = 150,
                   int width = 540, int height = 960) {
    Ink ink;
    ink.shown = std::make_unique<PaintedFrame>(engine, width, height);
    const bool wasActive = object.activeSelf();
    object.SetActive(false);
    ink.hidden = std::make_unique<PaintedFrame>(engine, width, height);
    object.SetActive(wasActive);
    for (int y = area.y0; y < area.y1; ++y) {
      for (int x = area.x0; x < area.x1; ++x) {
        if (Distance(ink.shown->At(x, y), ink.hidden->At(x, y)) > threshold) {
          ink.box.x0 = std::min(ink.box.x0, x);
          ink.box.y0 = std::min(ink.box.y0, y);
          ink.box.x1 = std::max(ink.box.x1, x + 1);
          ink.box.y1 = std::max(ink.box.y1, y + 1);
        }
      }
    }
    return ink;
  }

 private:
  Rect Clamp(Rect r) const {
    r.x0 = std::max(r.x0, 0);
    r.y0 = std::max(r.y0, 0);
    r.x1 = std::min(r.x1, width_);
    r.y1 = std::min(r.y1, height_);
    return r;
  }
  static int& Saved() {
    static int saved = 0;
    return saved;
  }

  int width_;
  int height_;
  bool started_ = false;
  desktop::Letterbox box_{};
  std::vector<std::uint32_t> pixels_;
};

#endif  // SPADES_HAVE_DESKTOP
