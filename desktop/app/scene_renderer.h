#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/app/fonts.h"
#include "desktop/app/letterbox.h"
#include "desktop/app/texture_cache.h"
#include "engine/math.h"
#include "engine/widgets.h"

class Engine;
class GameObject;

namespace desktop {

// Draws the scene graph the way the player sees it: every active object in drawing order
// (a parent, then its children in order), each image with its world transform (y up and
// counter-clockwise rotations turned into screen pixels), colour, opacity and fill, each
// text in the game's font, the particles of bursts, and masks and scroll views clipping
// their children. The design space is letterboxed into the output (the window or a
// target texture) with black bars. Pictures and glyphs are painted at the pixel size they
// are drawn at. It reads the scene and changes nothing in it.
class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // See TextureCache::SetPaintBudgetMs; the window uses a budget, screenshots none.
  void SetPaintBudgetMs(double ms) { cache_.SetPaintBudgetMs(ms); }

  // The output's pixel size: the render target when one is set, else the window's pixels.
  void OutputSize(int& width, int& height) const;
  Letterbox CurrentLetterbox() const;

  // Clears the output and draws the engine's scene and its survivors.
  void DrawFrame(const Engine& engine);
  // Draws one tree (for tests and DrawFrame) through a letterbox, without clearing.
  void DrawTree(const GameObject* root, const Letterbox& box);

  TextureCache& cache() { return cache_; }

 private:
  struct Clip {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
  };

  void DrawObject(const GameObject& object, const Affine& parentToPixel, const Clip& clip);
  void DrawImage(const GameObject& object, const Image& image, const Affine& toPixel);
  // Draws a text inside the object's rectangle; returns the right edge of its block in
  // local units (where a caret goes).
  float DrawText(const GameObject& object, const std::string& text, Color color, float fontSize,
                 Text::Align align, bool bold, const Affine& toPixel);
  void DrawInputField(const GameObject& object, const InputField& field, const Affine& toPixel);
  void DrawParticles(const GameObject& object, const ParticleBurst& burst, const Affine& toPixel);
  // Draws triangles given in the unit square of a rect of `size` (local units) centred at
  // the origin, mapping the square onto the texture when there is one.
  void DrawUnitTriangles(const std::vector<Vec2>& unit, Vec2 offset, Vec2 size,
                         const Affine& toPixel, SDL_Texture* texture, Color color);
  SDL_Texture* PictureTexture(const std::string& path, int widthPx, int heightPx);
  void SetClip(const Clip& clip);

  SDL_Renderer* renderer_;
  TextureCache cache_;
  std::unique_ptr<FontLibrary> fonts_;
  const Engine* engine_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace desktop
