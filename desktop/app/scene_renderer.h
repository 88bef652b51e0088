#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "desktop/app/fonts.h"
#include "desktop/app/letterbox.h"
#include "desktop/app/texture_cache.h"
#include "desktop/art/surface.h"
#include "engine/math.h"
#include "engine/widgets.h"

class Engine;
class GameObject;

namespace desktop {

// Draws the scene graph the way the player sees it: every active object in drawing order
// (a parent, then its children in order), each image with its world transform (y up and
// counter-clockwise rotations turned into screen pixels), colour, opacity and fill, each
// text in the game's font, the particles of bursts, and masks and scroll views clipping
// their children. The design space is fitted into the output (the window or a target
// texture), centred, and the output shows the scene around it too. Pictures and glyphs are painted
// at the pixel size they are drawn at. It reads the scene and changes nothing in it.
//
// Whole pictures are drawn as rectangle copies (SDL_RenderCopy, or a copy of a cached
// rotated raster on the software renderer, whose own rotation is slow); opaque ones without
// blending; one-colour pictures and plain images as filled rectangles. Textured triangles
// are left for what a rectangle cannot show: a radial or rotated partial fill, a skewed
// transform, particles. The reference path draws everything as triangles, as the renderer
// used to; tests compare the two.
class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // See TextureCache::SetPaintBudgetMs; the window uses a budget, screenshots none.
  void SetPaintBudgetMs(double ms) { cache_.SetPaintBudgetMs(ms); }
  // See TextureCache::SetStrictBudget; then Incomplete() says a frame left pictures out.
  void SetStrictPaintBudget(bool on) { cache_.SetStrictBudget(on); }
  // The last frame left out pictures for later frames: draw again, even if nothing moves.
  bool Incomplete() const { return incomplete_; }
  // Draws every picture, text and rectangle as textured triangles (for comparisons).
  void SetReferencePath(bool on) { reference_ = on; }
  // Keeps what is drawn before the first object that changed (the table under a moving
  // card or a popup) in a layer of its own, and from then on draws only the objects after
  // it over a copy of the layer, until something in the layer changes.
  void SetRetainedLayer(bool on) { retain_ = on; }
  // Objects drawn over the layer in the last frame; all of them without one.
  std::size_t ObjectsDrawnLastFrame() const { return drawnLastFrame_; }

  // The output's pixel size: the render target when one is set, else the window's pixels.
  void OutputSize(int& width, int& height) const;
  Letterbox CurrentLetterbox() const;

  // Clears the output and draws the engine's scene and its survivors.
  void DrawFrame(const Engine& engine);
  // Draws one tree (for tests and DrawFrame) through a letterbox, without clearing.
  void DrawTree(const GameObject* root, const Letterbox& box);

  TextureCache& cache() { return cache_; }
  // Takes a picture painted ahead (on another thread) at a pixel size, as if drawn there.
  void AdoptPainted(const std::string& path, const art::Surface& surface);
  // Paints these pictures, each at the pixel sizes `designSizes` take in the output now, on
  // a worker thread; each joins the cache at the next frame after it is done, so the first
  // frame that shows it does not paint it (the cards before the first deal).
  void PaintAhead(std::vector<std::string> paths, const std::vector<Vec2>& designSizes);
  // A picture at the pixel size it will be drawn at.
  struct AheadPicture {
    std::string path;
    int width = 0;
    int height = 0;
  };
  // The same for pictures at sizes of their own (a popup's art at the size it rests at),
  // after whatever the worker has still to paint.
  void PaintAhead(std::vector<AheadPicture> pictures);
  // The pictures of a hidden tree (a popup before its entrance) at the sizes they rest at
  // in the output now: every image's picture that is not of one colour, once per size.
  std::vector<AheadPicture> RestingPictures(const GameObject& root) const;
  // The pixel size a picture of `designSize` is painted at through `box`.
  static std::pair<int, int> PaintedSize(Vec2 designSize, const Letterbox& box);

 private:
  struct Clip {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
  };

  void DrawObject(const GameObject& object, const Affine& parentToPixel, const Clip& clip);
  // Visits both trees in drawing order: hashing each object's look and place, or drawing
  // the objects from `drawFrom_` on.
  void VisitTrees(const Engine& engine, const Letterbox& box);
  // The layer for the current output size, made when missing.
  bool EnsureLayer(int width, int height);
  // Where a rectangle of `size` centred at `offset` (local units) lands on screen.
  struct Placement {
    Vec2 centre;
    float width = 0;   // pixels
    float height = 0;  // pixels
    double angle = 0;  // degrees clockwise on screen, to a tenth, 0 <= angle < 360
    bool flipX = false;
    bool flipY = false;
    bool skewed = false;  // the axes are not at right angles: only triangles show it
    bool Turned() const { return angle != 0 || flipX || flipY; }
  };
  static Placement Place(const Affine& toPixel, Vec2 offset, Vec2 size);

  void DrawImage(const GameObject& object, const Image& image, const Affine& toPixel);
  // A filled rectangle of one colour, or the revealed part of it; false when the placement
  // needs triangles.
  bool FillPlaced(const Placement& at, Color color, Image::Fill fill, float amount);
  // A large rectangle of a colour faded by its alpha, blended on the software renderer by
  // copies of a strip; false when it is not worth it (a small one) or cannot be made.
  bool ShadeStrips(const SDL_Rect& rect, Color color);
  // A texture as a rectangle copy, whole or partly revealed from a side; false when the
  // placement needs triangles.
  bool CopyPlaced(const std::string& identity, const TextureCache::Hit& hit, const Placement& at,
                  Color color, Image::Fill fill, float amount);
  // The texture turned and flipped as the placement says, cached while it is drawn.
  TextureCache::Hit Rotated(const std::string& identity, SDL_Texture* texture, const Placement& at);
  // Draws a text inside the object's rectangle; returns the right edge of its block in
  // local units (where a caret goes).
  // A positive `minCapHeight` (output pixels) draws it at least that tall, unwrapped;
  // `fitWidth` on one line, smaller where it would pass the box's width (text_fit.h).
  float DrawText(const GameObject& object, const std::string& text, Color color, float fontSize,
                 Text::Align align, bool bold, const Affine& toPixel, float minCapHeight = 0,
                 bool fitWidth = false);
  // The size a field's one line of text is drawn at: its own, or smaller to fit the box.
  float FieldFontSize(const GameObject& object, const std::string& text, float fontSize, bool bold,
                      const Affine& toPixel);
  void DrawInputField(const GameObject& object, const InputField& field, const Affine& toPixel);
  void DrawParticles(const GameObject& object, const ParticleBurst& burst, const Affine& toPixel);
  // Draws triangles given in the unit square of a rect of `size` (local units) centred at
  // the origin, mapping the square onto the texture when there is one.
  void DrawUnitTriangles(const std::vector<Vec2>& unit, Vec2 offset, Vec2 size,
                         const Affine& toPixel, SDL_Texture* texture, Color color);
  TextureCache::Hit PictureTexture(const std::string& path, int widthPx, int heightPx,
                                   TextureCache::SizeKey resting);
  // The picture's texture (an exact hit of `size`) with a tint painted into it, once the
  // tint has held a few frames (at once without a paint budget); null until then.
  TextureCache::Hit Tinted(const std::string& tintedIdentity, TextureCache::SizeKey size,
                           const TextureCache::Hit& hit, Color tint);
  static std::string TintedIdentity(const std::string& identity, TextureCache::SizeKey size,
                                    Color tint);
  void TakePaintedAhead();
  void SetClip(const Clip& clip);

  SDL_Renderer* renderer_;
  TextureCache cache_;
  std::unique_ptr<FontLibrary> fonts_;
  const Engine* engine_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  Clip clip_;
  bool software_ = false;
  bool reference_ = false;
  // Pixels per design unit of the tree being drawn.
  float boxScale_ = 0;

  // Pictures painted ahead on the worker, waiting to be taken into the cache.
  struct Ahead {
    std::string path;
    art::Surface surface;
  };
  void PaintAheadWork();
  std::mutex aheadMutex_;
  std::deque<AheadPicture> aheadQueue_;  // under aheadMutex_
  std::vector<Ahead> aheadDone_;         // under aheadMutex_
  std::atomic<bool> aheadStop_{false};
  bool aheadRunning_ = false;  // under aheadMutex_
  bool aheadTrimmed_ = true;   // the worker's memory given back since it last ran
  std::thread aheadWorker_;

  // The retained layer: what the first `layerHashes_.size()` objects drew, on black.
  bool retain_ = false;
  bool hashing_ = false;
  bool standInUsed_ = false;
  bool incomplete_ = false;
  std::size_t visited_ = 0;
  std::size_t drawFrom_ = 0;
  std::size_t drawTo_ = SIZE_MAX;
  std::size_t drawnLastFrame_ = 0;
  std::size_t lastStill_ = 0;
  std::vector<std::uint64_t> hashes_;
  std::vector<std::uint64_t> lastHashes_;
  std::vector<std::uint64_t> layerHashes_;
  SDL_Texture* layer_ = nullptr;
  int layerW_ = 0;
  int layerH_ = 0;
};

}  // namespace desktop
