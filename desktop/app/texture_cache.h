#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace desktop {

// The renderer's textures, each painted for one thing (a picture's path, a text with its
// style) at one pixel size, so what shows on screen is always rasterised at the size it is
// drawn. Painting is slow next to drawing, so while a popup grows or a card zooms (a new
// size every frame) the cache can cap how long one frame spends painting: past the budget
// it hands back the nearest size it already holds of the same thing, scaled, and paints
// the exact size on a later frame. Textures unused for a while are released.
class TextureCache {
 public:
  // The painter for a missing entry; returns an owned texture or null.
  using Painter = std::function<SDL_Texture*()>;
  // A size key: pixel width and height for pictures, point size and wrap width for text.
  using SizeKey = std::pair<int, int>;

  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Milliseconds of painting per frame before stand-ins are used; 0 or less paints every
  // exact size at once (screenshots, tests).
  void SetPaintBudgetMs(double ms) { budgetMs_ = ms; }

  void BeginFrame();
  // Releases what has not been drawn for a while.
  void EndFrame();

  SDL_Texture* Get(const std::string& identity, SizeKey size, const Painter& paint);

  void Clear();
  std::size_t Count() const;
  std::uint64_t Bytes() const { return bytes_; }
  // Textures painted since the cache was made, for tests and the frame statistics.
  int Painted() const { return painted_; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::uint64_t bytes = 0;
    std::uint64_t lastUsed = 0;
  };
  using Sizes = std::map<SizeKey, Entry>;

  void Release(Entry& entry);

  std::map<std::string, Sizes> entries_;
  std::uint64_t frame_ = 0;
  std::uint64_t bytes_ = 0;
  double budgetMs_ = 0;
  double spentMs_ = 0;
  int painted_ = 0;
};

}  // namespace desktop
