#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace desktop {

// The renderer's textures, each painted for one thing (a picture's path, a text with its
// style, a rotated copy) at one pixel size, so what shows on screen is rasterised at the size
// it is drawn. Painting is slow next to drawing, and while a popup grows or a card zooms
// every frame asks for a new size. So a size the cache does not hold is painted only once
// it has been asked for a few frames running (kHoldFrames); until then the nearest size
// held of the same thing stands in, scaled. A stand-in less than half the size asked for
// would look blurred, so then the exact size is painted at once, within a paint budget
// per frame. Textures not drawn for a while are released, and past a byte budget the
// least recently drawn go first.
class TextureCache {
 public:
  // A texture as painted: owned, and whether every pixel of it is opaque (drawn without
  // blending when it is not faded).
  struct Painted {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
  };
  // The painter for a missing entry; a null texture means it could not be painted.
  using Painter = std::function<Painted()>;
  // A size key: pixel width and height for pictures, point size and wrap width for text.
  using SizeKey = std::pair<int, int>;

  // Frames a new size must be asked for before it is painted.
  static constexpr std::uint64_t kHoldFrames = 4;
  static constexpr std::uint64_t kDefaultByteBudget = 32ull * 1024 * 1024;

  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Milliseconds of painting per frame before stand-ins are used even where they would look
  // blurred; 0 or less paints every exact size at once, with no waiting for it to hold
  // (screenshots, tests).
  void SetPaintBudgetMs(double ms) { budgetMs_ = ms; }
  // With a strict budget, a picture with nothing to stand in for it is not painted either
  // once the frame's budget is spent: it is left out of this frame (Deferred() counts it)
  // and painted in a later one, so a scene's first frames share out its painting. For a
  // page whose every paint is on the main loop (no painter thread).
  void SetStrictBudget(bool on) { strict_ = on; }
  // Pictures left out of this frame under a strict budget.
  int Deferred() const { return deferred_; }
  void SetByteBudget(std::uint64_t bytes) { byteBudget_ = bytes; }

  void BeginFrame();
  // Releases what has not been drawn for a while, then the least recently drawn while the
  // cache holds more than its byte budget (never what this frame drew).
  void EndFrame();

  // The texture of `identity` at `size`, or a stand-in of another size (exact = false).
  // With standIns false the exact size is always painted (rotated copies: a stand-in at
  // another angle would show the wrong picture).
  struct Hit {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    bool exact = false;
    // For a stand-in, the size it was painted at (what a caller that sizes its drawing by
    // the texture scales it from).
    SizeKey standInSize{};
  };
  Hit Get(const std::string& identity, SizeKey size, const Painter& paint, bool standIns = true);
  // As Get, for a picture that rests at `resting` and is now drawn at another size (a popup
  // zooming in): while nothing of it is held, the resting size is painted and stands in,
  // rather than each step of the zoom painted in turn. A resting size less than half the
  // one asked for is not used.
  Hit Get(const std::string& identity, SizeKey size, SizeKey resting,
          const std::function<Painted(SizeKey)>& paintAt);
  // The texture only once it has been asked for kHoldFrames frames running (at once without
  // a paint budget); a null texture until then. For what is worth a texture of its own only
  // while it holds still, such as a picture with its tint baked in.
  Hit GetHeld(const std::string& identity, SizeKey size, const Painter& paint);
  // The texture when it is held at exactly this size (and counts it as drawn), else null;
  // nothing is asked for or painted.
  Hit Find(const std::string& identity, SizeKey size);
  // Takes a texture painted ahead of its first use; it is kept until it has been drawn (or
  // the byte budget needs its room), however long that takes.
  void Adopt(const std::string& identity, SizeKey size, const Painter& paint);

  void Clear();
  std::size_t Count() const;
  std::uint64_t Bytes() const { return bytes_; }
  std::uint64_t PeakBytes() const { return peakBytes_; }
  // Textures painted since the cache was made, for tests and the frame statistics.
  int PaintedCount() const { return painted_; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    // False while the size is only asked for (waiting to hold), and for a failed paint
    // (remembered so it is not retried every frame).
    bool painted = false;
    std::uint64_t bytes = 0;
    std::uint64_t lastUsed = 0;
    std::uint64_t firstAsked = 0;
    // Painted ahead and not drawn yet: not released for being idle.
    bool ahead = false;
  };
  using Sizes = std::map<SizeKey, Entry>;

  void Release(Entry& entry);
  // The entry of `size`, marked as asked for this frame (its hold count restarted after a gap).
  Entry& Ask(Sizes& sizes, SizeKey size);
  Hit Paint(Entry& entry, const Painter& paint);
  void EvictOverBudget();

  std::map<std::string, Sizes> entries_;
  std::uint64_t frame_ = 0;
  std::uint64_t bytes_ = 0;
  std::uint64_t peakBytes_ = 0;
  std::uint64_t byteBudget_ = kDefaultByteBudget;
  double budgetMs_ = 0;
  double spentMs_ = 0;
  bool strict_ = false;
  int deferred_ = 0;
  int painted_ = 0;
};

}  // namespace desktop
