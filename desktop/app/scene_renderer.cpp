#include "desktop/app/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <tuple>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "desktop/app/draw_geometry.h"
#include "desktop/app/text_fit.h"
#include "desktop/art/art.h"
#include "engine/drawn_state.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/widgets.h"

namespace desktop {
namespace {

// The largest texture side painted; anything drawn bigger is this raster stretched.
constexpr int kMaxRasterSide = 4096;
constexpr int kMaxPointSize = kMaxTextPointSize;
// A button that cannot be pressed shows its picture tinted and half transparent.
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
// Input fields without a Text of their own draw in this style.
constexpr float kFieldFontShare = 0.6f;
constexpr float kPlaceholderOpacity = 0.5f;
constexpr float kCaretWidth = 3;
// How far a field's text keeps from its ends, in design units.
constexpr float kFieldInset = 22;
// Textured triangles are cut below this many pixels a side (see SplitTriangles).
constexpr float kMaxTrianglePx = 256;

// Output pixels per local unit along the local x and y axes.
float AxisScaleX(const Affine& m) {
  // The length of what one unit along x becomes, so turning or mirroring the object does not
  // change it and the result is never negative.
  return std::hypot(m.a, m.b);
}
float AxisScaleY(const Affine& m) {
  return std::hypot(m.c, m.d);
}

// Multiplies channel by channel, so white leaves the other colour as it is. White under
// kDisabledTint becomes 0.78 grey at half opacity.
Color Tint(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Uint8 Channel(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Never below 1, since a texture cannot have an empty side: 0.2 pixels gives 1, and 5000 gives
// 4096.
int RasterSide(float pixels) {
  return std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxRasterSide);
}

// Makes a texture from a painted surface. An invalid surface or a failed creation gives an empty
// result, which the drawing code takes as no texture. The opaque flag goes along so that
// CopyPlaced can copy without blending.
TextureCache::Painted UploadArgb(SDL_Renderer* renderer, const art::Surface& surface) {
  if (!surface.Valid())
    return {};
  // Straight alpha: cairo's premultiplied pixels would darken every soft edge under SDL's
  // blend. ARGB8888 is the software renderer's own format, so copies need no conversion.
  bool opaque = false;
  const std::vector<std::uint32_t> argb = surface.Argb(opaque);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                        surface.Width(), surface.Height());
  if (texture == nullptr) {
    Log::Write(std::string("desktop: cannot create a texture: ") + SDL_GetError());
    return {};
  }
  SDL_UpdateTexture(texture, nullptr, argb.data(), surface.Width() * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return {texture, opaque};
}

// The modulation stays on the texture until it is set again, and cached textures are shared
// between objects, so each copy sets it just before drawing.
void Modulate(SDL_Texture* texture, Color color) {
  SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
  SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

// The first pixel whose centre lies at or past an edge, as triangles fill them.
int PixelAt(float edge) {
  // An edge at 10.5 gives 10 and one at 10.6 gives 11. Two shapes sharing an edge get the same
  // pixel for it, so they neither overlap nor leave a gap.
  return static_cast<int>(std::ceil(edge - 0.5f));
}

// The first pixel of a span `length` long centred at `centre`.
int Start(float centre, float length) {
  // A span of 5 pixels centred at 100 begins at 97.5, so its first pixel is 97 and its last 101.
  return PixelAt(centre - length / 2);
}

}  // namespace

// The renderer is kept but not destroyed here. It has to outlive this object, whose destructor
// still destroys textures made with it.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), fonts_(std::make_unique<FontLibrary>()) {
  SDL_RendererInfo info{};
  // The software renderer turns a picture pixel by pixel on every copy; there rotated
  // copies are cached.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr &&
              std::string(info.name) == "software";
}

// The worker uses this object's members, so it has to end before they go. It looks at the stop
// flag between pictures, so the join waits for at most the one being painted.
SceneRenderer::~SceneRenderer() {
  aheadStop_ = true;
  if (aheadWorker_.joinable())
    aheadWorker_.join();
  if (layer_ != nullptr)
    SDL_DestroyTexture(layer_);
  cache_.Clear();
}

// The size of the bound target texture, or of the window when none is bound. If SDL cannot tell,
// the size stays zero; the letterbox then has scale 0 and DrawTree draws nothing.
void SceneRenderer::OutputSize(int& width, int& height) const {
  width = 0;
  height = 0;
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
    SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    return;
  }
  SDL_GetRendererOutputSize(renderer_, &width, &height);
}

Letterbox SceneRenderer::CurrentLetterbox() const {
  int w = 0;
  int h = 0;
  OutputSize(w, h);
  return ComputeLetterbox(w, h);
}

namespace {

// A layer is worth keeping once this many objects at the start hold still.
constexpr std::size_t kLayerMinObjects = 8;

// Counts the leading entries that agree: {1, 2, 3} and {1, 2, 9, 3} give 2. Only such a prefix can
// go into the layer, because anything after a changed object may be drawn over it.
std::size_t CommonPrefix(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < n && a[i] == b[i])
    ++i;
  return i;
}

}  // namespace

// Numbers the objects from zero on each walk. The hashing walk and the drawing walks have to visit
// the same objects in the same order, because hashes_, drawFrom_ and drawTo_ all refer to these
// numbers. The survivor tree comes second and so lies on top.
void SceneRenderer::VisitTrees(const Engine& engine, const Letterbox& box) {
  visited_ = 0;
  DrawTree(engine.SceneRoot(), box);
  DrawTree(engine.SurvivorRoot(), box);
}

// Makes sure there is a layer of the output's size. False means there is none, and DrawFrame then
// draws the frame directly; the next frame tries again.
bool SceneRenderer::EnsureLayer(int width, int height) {
  if (layer_ != nullptr && layerW_ == width && layerH_ == height)
    return true;
  if (layer_ != nullptr)
    SDL_DestroyTexture(layer_);
  // The new texture holds nothing yet, so no object may count as kept in it.
  layerHashes_.clear();
  layer_ = width > 0 && height > 0 ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                       SDL_TEXTUREACCESS_TARGET, width, height)
                                   : nullptr;
  layerW_ = width;
  layerH_ = height;
  // Copying the layer replaces the output's pixels, so the output needs no clearing first.
  if (layer_ != nullptr)
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
  return layer_ != nullptr;
}

void SceneRenderer::PaintAhead(std::vector<std::string> paths,
                               const std::vector<Vec2>& designSizes) {
  std::vector<AheadPicture> pictures;
  for (const Vec2 size : designSizes) {
    const auto [w, h] = PaintedSize(size, CurrentLetterbox());
    for (const std::string& path : paths)
      pictures.push_back(AheadPicture{path, w, h});
  }
  PaintAhead(std::move(pictures));
}

void SceneRenderer::PaintAhead(std::vector<AheadPicture> pictures) {
  if (pictures.empty())
    return;
  const std::lock_guard<std::mutex> lock(aheadMutex_);
  for (AheadPicture& picture : pictures)
    aheadQueue_.push_back(std::move(picture));
  if (aheadRunning_)
    return;
  // A worker that ran out of work touches nothing after saying so: it is joined here.
  if (aheadWorker_.joinable())
    aheadWorker_.join();
  aheadRunning_ = true;
  aheadTrimmed_ = false;
  aheadWorker_ = std::thread([this] { PaintAheadWork(); });
}

void SceneRenderer::PaintAheadWork() {
  for (;;) {
    AheadPicture job;
    {
      const std::lock_guard<std::mutex> lock(aheadMutex_);
      if (aheadStop_ || aheadQueue_.empty()) {
        aheadRunning_ = false;
        return;
      }
      job = std::move(aheadQueue_.front());
      aheadQueue_.pop_front();
    }
    art::Surface surface = art::Paint(job.path, job.width, job.height);
    const std::lock_guard<std::mutex> lock(aheadMutex_);
    aheadDone_.push_back(Ahead{std::move(job.path), std::move(surface)});
  }
}

std::vector<SceneRenderer::AheadPicture> SceneRenderer::RestingPictures(
    const GameObject& root) const {
  const float scale = CurrentLetterbox().scale;
  std::vector<AheadPicture> pictures;
  std::set<std::tuple<std::string, int, int>> seen;
  // The root itself may be shrunk to nothing before its entrance; what lies under it rests
  // at its own scales.
  const auto visit = [&](const auto& self, const GameObject& object, Vec2 parentScale) -> void {
    if (object.pendingDestroy())
      return;
    const Vec3 own = &object == &root ? Vec3{1, 1, 1} : object.localScale();
    const Vec2 at{parentScale.x * std::fabs(own.x), parentScale.y * std::fabs(own.y)};
    if (const Image* image = object.GetComponent<Image>();
        image != nullptr && !image->sprite.empty() && !art::FlatColour(image->sprite)) {
      Vec2 size = object.size();
      if (image->preserveAspect) {
        const art::Size natural = art::NaturalSize(image->sprite);
        size = FitKeepingAspect(
            {static_cast<float>(natural.width), static_cast<float>(natural.height)}, size);
      }
      const int w = RasterSide(std::fabs(size.x) * at.x * scale);
      const int h = RasterSide(std::fabs(size.y) * at.y * scale);
      if (w > 1 && h > 1 && seen.emplace(image->sprite, w, h).second)
        pictures.push_back(AheadPicture{image->sprite, w, h});
    }
    for (int i = 0; i < object.ChildCount(); ++i)
      self(self, *object.Child(i), at);
  };
  visit(visit, root, Vec2{1, 1});
  return pictures;
}

void SceneRenderer::TakePaintedAhead() {
  if (aheadTrimmed_)
    return;
  std::vector<Ahead> done;
  bool finished = false;
  {
    const std::lock_guard<std::mutex> lock(aheadMutex_);
    done.swap(aheadDone_);
    finished = !aheadRunning_;
  }
  for (const Ahead& ahead : done) {
    if (!ahead.surface.Valid())
      continue;
    cache_.Adopt("picture:" + ahead.path, {ahead.surface.Width(), ahead.surface.Height()},
                 [&]() { return UploadArgb(renderer_, ahead.surface); });
  }
  if (!finished)
    return;
  done.clear();
  aheadTrimmed_ = true;
#if defined(__GLIBC__)
  // The worker's pictures were made in an allocator arena of its own; freed here, they
  // would stay resident in it for good.
  malloc_trim(0);
#endif
}

void SceneRenderer::DrawFrame(const Engine& engine) {
  engine_ = &engine;
  const Letterbox box = CurrentLetterbox();
  cache_.BeginFrame();
  TakePaintedAhead();
  const auto clear = [this] {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Plain rectangles (no texture) blend with the draw blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  };
  drawFrom_ = 0;
  drawTo_ = SIZE_MAX;
  int w = 0;
  int h = 0;
  OutputSize(w, h);
  std::size_t keep = 0;
  if (retain_ && !reference_ && EnsureLayer(w, h)) {
    hashing_ = true;
    hashes_.clear();
    VisitTrees(engine, box);
    hashing_ = false;
    // The layer holds while every object in it looks and sits as it did.
    keep = layerHashes_.size();
    if (keep > 0 && CommonPrefix(hashes_, layerHashes_) < keep) {
      keep = 0;
      layerHashes_.clear();
    }
    // A new layer of the objects that held still since the last frame, when there is none
    // or when many more have held still for two frames running.
    const std::size_t still = CommonPrefix(hashes_, lastHashes_);
    const bool grow = still >= keep + kLayerMinObjects && lastStill_ >= still;
    lastStill_ = still;
    if ((keep == 0 && still >= kLayerMinObjects) || grow) {
      SDL_Texture* output = SDL_GetRenderTarget(renderer_);
      SDL_SetRenderTarget(renderer_, layer_);
      // A layer that grows keeps what it holds and takes the next objects on top.
      if (keep == 0)
        clear();
      standInUsed_ = false;
      drawFrom_ = keep;
      drawTo_ = still;
      const int deferred = cache_.Deferred();
      VisitTrees(engine, box);
      // A picture left out of the layer would stay out of it.
      if (cache_.Deferred() != deferred)
        standInUsed_ = true;
      drawFrom_ = 0;
      drawTo_ = SIZE_MAX;
      SDL_SetRenderTarget(renderer_, output);
      keep = still;
      // A stand-in in the layer would outstay its exact size: this frame only.
      if (standInUsed_)
        layerHashes_.clear();
      else
        layerHashes_.assign(hashes_.begin(), hashes_.begin() + static_cast<std::ptrdiff_t>(still));
    }
    lastHashes_ = hashes_;
  }
  if (keep > 0) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawFrom_ = keep;
  } else {
    clear();
  }
  VisitTrees(engine, box);
  drawnLastFrame_ = visited_ - std::min(visited_, drawFrom_);
  drawFrom_ = 0;
  incomplete_ = cache_.Deferred() > 0;
  cache_.EndFrame();
  SDL_RenderSetClipRect(renderer_, nullptr);
  engine_ = nullptr;
}

void SceneRenderer::DrawTree(const GameObject* root, const Letterbox& box) {
  if (root == nullptr || box.scale <= 0)
    return;
  // The whole output shows the scene: its backgrounds reach past the design space's edges.
  Clip clip;
  clip.x0 = static_cast<int>(std::lround(box.output.x));
  clip.y0 = static_cast<int>(std::lround(box.output.y));
  clip.x1 = static_cast<int>(std::lround(box.output.x + box.output.w));
  clip.y1 = static_cast<int>(std::lround(box.output.y + box.output.h));
  SetClip(clip);
  // Kept for DrawImage, which needs the plain design scale without any parent's zoom to work out a
  // picture's resting size.
  boxScale_ = box.scale;
  // The design-to-pixel matrix acts as the root's parent, so matrices further down lead from local
  // units straight to output pixels.
  DrawObject(*root, box.DesignToPixelMatrix(), clip);
}

// Remembers the clip as well as setting it: Tinted and Rotated lift it while they paint into
// another texture, then restore it from clip_. The right and bottom edges are exclusive, so 10 to
// 30 is 20 pixels wide.
void SceneRenderer::SetClip(const Clip& clip) {
  clip_ = clip;
  const SDL_Rect rect{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SceneRenderer::DrawObject(const GameObject& object, const Affine& parentToPixel,
                               const Clip& clip) {
  if (!object.activeSelf() || object.pendingDestroy())
    return;
  const Affine toPixel = parentToPixel * object.LocalMatrix();
  const std::size_t index = visited_++;
  if (hashing_) {
    // Its look, where it lands and what clips it; the caret's phase on the focused field.
    std::uint64_t seed = reinterpret_cast<std::uintptr_t>(&object);
    const auto mix = [&seed](std::uint64_t v) { seed = (seed ^ v) * 1099511628211ull; };
    for (const float f : {toPixel.a, toPixel.b, toPixel.c, toPixel.d, toPixel.tx, toPixel.ty}) {
      std::uint32_t bits = 0;
      std::memcpy(&bits, &f, sizeof bits);
      mix(bits);
    }
    for (const int edge : {clip.x0, clip.y0, clip.x1, clip.y1})
      mix(static_cast<std::uint32_t>(edge));
    if (const InputField* field = object.GetComponent<InputField>();
        field != nullptr && engine_ != nullptr && engine_->FocusedInput() == field) {
      mix(1 + static_cast<std::uint64_t>((engine_->Now() / InputField::kCaretBlinkMicros) % 2));
    }
    hashes_.push_back(DrawnPartsHash(object, seed));
  } else if (index >= drawFrom_ && index < drawTo_) {
    const Image* image = object.GetComponent<Image>();
    if (image != nullptr)
      DrawImage(object, *image, toPixel);
    if (const InputField* field = object.GetComponent<InputField>()) {
      DrawInputField(object, *field, toPixel);
    } else if (const Text* text = object.GetComponent<Text>()) {
      DrawText(object, text->text, text->color, text->fontSize, text->alignment, text->bold,
               toPixel, text->minCapHeight, text->fitWidth);
    }
    if (const ParticleBurst* burst = object.GetComponent<ParticleBurst>())
      DrawParticles(object, *burst, toPixel);
  }

  if (object.ChildCount() == 0)
    return;
  Clip childClip = clip;
  bool clipped = false;
  if (object.GetComponent<Mask>() != nullptr || object.GetComponent<ScrollView>() != nullptr) {
    // Clips to the rectangle's bounding box on screen (exact while it is not rotated).
    const Vec2 half = object.size() * 0.5f;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y},
                              Vec2{-half.x, half.y}}) {
      const Vec2 p = toPixel.Apply(corner);
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
    childClip.x0 = std::max(clip.x0, static_cast<int>(std::lround(minX)));
    childClip.y0 = std::max(clip.y0, static_cast<int>(std::lround(minY)));
    childClip.x1 = std::min(clip.x1, static_cast<int>(std::lround(maxX)));
    childClip.y1 = std::min(clip.y1, static_cast<int>(std::lround(maxY)));
    if (childClip.Empty())
      return;
    if (!hashing_)
      SetClip(childClip);
    clipped = true;
  }
  for (int i = 0; i < object.ChildCount(); ++i)
    DrawObject(*object.Child(i), toPixel, childClip);
  if (clipped && !hashing_)
    SetClip(clip);
}

TextureCache::Hit SceneRenderer::PictureTexture(const std::string& path, int widthPx, int heightPx,
                                                TextureCache::SizeKey resting) {
  return cache_.Get("picture:" + path, {widthPx, heightPx}, resting,
                    [&](TextureCache::SizeKey size) {
                      return UploadArgb(renderer_, art::Paint(path, size.first, size.second));
                    });
}

// Names a tinted texture by source, size and rounded colour. Source "picture:A" at 100 x 50 with
// 0.5 in each channel gives "tinted:picture:A@100x50#80808080".
std::string SceneRenderer::TintedIdentity(const std::string& identity, TextureCache::SizeKey size,
                                          Color tint) {
  char hex[9];
  std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x", Channel(tint.r), Channel(tint.g),
                Channel(tint.b), Channel(tint.a));
  return "tinted:" + identity + "@" + std::to_string(size.first) + "x" +
         std::to_string(size.second) + "#" + hex;
}

// Paints the picture with its tint into a new texture of the same size. DrawImage calls it only
// with an exact raster, as the result is filed under the exact size. An empty result means the
// caller has to modulate the untinted texture instead.
TextureCache::Hit SceneRenderer::Tinted(const std::string& tintedIdentity,
                                        TextureCache::SizeKey size, const TextureCache::Hit& hit,
                                        Color tint) {
  const int w = size.first;
  const int h = size.second;
  return cache_.GetHeld(tintedIdentity, {w, h}, [&]() -> TextureCache::Painted {
    SDL_Texture* out =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (out == nullptr)
      return {};
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, out);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Copied, not blended: the tinted pixels are what modulation makes of them, alpha too.
    SDL_SetTextureBlendMode(hit.texture, SDL_BLENDMODE_NONE);
    Modulate(hit.texture, tint);
    // Covers the whole target without blending, so the new texture needs no clearing first.
    SDL_RenderCopy(renderer_, hit.texture, nullptr, nullptr);
    // The untinted texture is shared with other objects, so its colour and blend mode go back to
    // what they expect.
    Modulate(hit.texture, Color::White());
    SDL_SetTextureBlendMode(hit.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, previous);
    // The clip was lifted for painting and the previous target may be the layer, so it is set
    // again for the drawing under way.
    SetClip(clip_);
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out, SDL_ScaleModeLinear);
    // A see-through tint makes even an opaque picture need blending.
    return {out, hit.opaque && Channel(tint.a) == 255};
  });
}

// Takes in a picture painted elsewhere, filed under the surface's own size. It matches a later
// draw exactly only if it was painted at the size PaintedSize gives.
void SceneRenderer::AdoptPainted(const std::string& path, const art::Surface& surface) {
  if (!surface.Valid())
    return;
  cache_.Get("picture:" + path, {surface.Width(), surface.Height()},
             [&]() { return UploadArgb(renderer_, surface); });
}

// Rounds as DrawImage does for its exact size: 200 x 300 units at scale 0.5 gives 100 x 150
// pixels.
std::pair<int, int> SceneRenderer::PaintedSize(Vec2 designSize, const Letterbox& box) {
  return {RasterSide(designSize.x * box.scale), RasterSide(designSize.y * box.scale)};
}

// Takes the matrix apart into what an SDL copy understands: a centre, a width and height in
// pixels, an angle in degrees and mirror flags. Offset and size are in local units. An empty size
// returns early with only the centre and lengths set.
SceneRenderer::Placement SceneRenderer::Place(const Affine& toPixel, Vec2 offset, Vec2 size) {
  Placement at;
  at.centre = toPixel.Apply(offset);
  // The picture's right and up edges on screen.
  const Vec2 right{toPixel.a * size.x, toPixel.b * size.x};
  // The matrix already turns y downwards, so this is the picture's up edge in y-down pixels.
  const Vec2 up{toPixel.c * size.y, toPixel.d * size.y};
  at.width = std::hypot(right.x, right.y);
  at.height = std::hypot(up.x, up.y);
  if (at.width <= 0 || at.height <= 0)
    return at;
  const Vec2 rn{right.x / at.width, right.y / at.width};
  const Vec2 down{-up.x / at.height, -up.y / at.height};
  // The two edges should stand at right angles; if their cosine exceeds 0.001, no turned rectangle
  // fits and the callers fall back to triangles.
  at.skewed = std::fabs(rn.x * down.x + rn.y * down.y) > 1e-3f;
  double degrees = std::atan2(rn.y, rn.x) * 180.0 / 3.14159265358979;
  // Down as it would be after turning alone: the other way round means a mirror image.
  const double rad = degrees * 3.14159265358979 / 180.0;
  // An object mirrored left to right has its right edge pointing left, which reads as 180 degrees.
  // Turned that far, down would point up, yet it still points down, so flipY is set. The step
  // below turns this into angle 0 with flipX.
  at.flipY = -std::sin(rad) * down.x + std::cos(rad) * down.y < 0;
  // Whole tenths of a degree, the steps by which Rotated files its textures; 12.34 becomes 12.3.
  degrees = std::round(degrees * 10) / 10;
  // Brings the angle into 0 to 360, so -90 becomes 270 and equal directions share one cached copy.
  degrees = std::fmod(degrees + 360.0, 360.0);
  if (degrees >= 359.95)
    degrees = 0;
  // Half a turn with a vertical mirror is a horizontal mirror.
  if (at.flipY && std::fabs(degrees - 180) < 0.05) {
    degrees = 0;
    at.flipY = false;
    at.flipX = true;
  }
  at.angle = degrees;
  return at;
}

bool SceneRenderer::FillPlaced(const Placement& at, Color color, Image::Fill fill, float amount) {
  if (at.skewed || (at.angle != 0 && std::fabs(at.angle - 180) > 0.05))
    return false;
  if (fill == Image::Fill::Radial && amount < 1)
    return false;
  const bool upright = at.angle == 0 && !at.flipX && !at.flipY;
  if (!upright && fill != Image::Fill::None && amount < 1)
    return false;
  float x0 = at.centre.x - at.width / 2;
  float y0 = at.centre.y - at.height / 2;
  float w = at.width;
  float h = at.height;
  if (fill != Image::Fill::None && amount < 1) {
    if (!(amount > 0))
      return true;
    if (fill == Image::Fill::Horizontal) {
      w *= amount;
    } else {
      y0 += h * (1 - amount);
      h *= amount;
    }
  }
  const int left = PixelAt(x0);
  const int top = PixelAt(y0);
  const SDL_Rect rect{left, top, PixelAt(x0 + w) - left, PixelAt(y0 + h) - top};
  if (rect.w <= 0 || rect.h <= 0)
    return true;
  const Uint8 alpha = Channel(color.a);
  if (alpha == 0)
    return true;
  if (alpha != 255 && software_ && ShadeStrips(rect, color))
    return true;
  SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), alpha);
  SDL_RenderFillRect(renderer_, &rect);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

bool SceneRenderer::ShadeStrips(const SDL_Rect& rect, Color color) {
  // The software renderer blends a filled rectangle pixel by pixel in plain C; a copy of a
  // picture without an alpha channel, faded by its alpha, takes its vector blitter at a
  // third of the cost. Worth it for a shade over much of the window (a dimming layer), so
  // a strip of the colour is kept and copied down the rectangle.
  constexpr int kLeastArea = 128 * 1024;
  constexpr int kStripRows = 64;
  if (rect.w * rect.h < kLeastArea)
    return false;
  const Uint8 r = Channel(color.r);
  const Uint8 g = Channel(color.g);
  const Uint8 b = Channel(color.b);
  char hex[7];
  std::snprintf(hex, sizeof hex, "%02x%02x%02x", r, g, b);
  const int w = rect.w;
  const TextureCache::Hit strip = cache_.Get(
      std::string("shade:") + hex, {w, kStripRows},
      [&]() -> TextureCache::Painted {
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                                 SDL_TEXTUREACCESS_STATIC, w, kStripRows);
        if (texture == nullptr)
          return {};
        const std::vector<std::uint32_t> pixels(
            static_cast<std::size_t>(w) * kStripRows,
            0xff000000u | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return {texture, true};
      },
      false);
  if (strip.texture == nullptr)
    return false;
  SDL_SetTextureAlphaMod(strip.texture, Channel(color.a));
  for (int y = 0; y < rect.h; y += kStripRows) {
    const int rows = std::min(kStripRows, rect.h - y);
    const SDL_Rect src{0, 0, w, rows};
    const SDL_Rect dst{rect.x, rect.y + y, w, rows};
    SDL_RenderCopy(renderer_, strip.texture, &src, &dst);
  }
  return true;
}

// Gives a cached copy of the texture already turned and mirrored, so the software renderer can
// draw it with a straight copy. The identity has to name everything that affects the texture's
// look apart from its size, which is added here.
TextureCache::Hit SceneRenderer::Rotated(const std::string& identity, SDL_Texture* texture,
                                         const Placement& at) {
  int w = 0;
  int h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  const double rad = at.angle * 3.14159265358979 / 180.0;
  const double c = std::fabs(std::cos(rad));
  const double sn = std::fabs(std::sin(rad));
  // The turned picture's bounding box, a pixel of margin for the filtered edge, and the
  // same parity as the picture so it sits centred on whole pixels.
  const auto side = [](double span, int own) {
    // A 100 x 50 picture at 30 degrees spans 111.6 across: rounded up to 112, plus 2 makes 114,
    // already even like 100. Its height spans 93.3 and becomes 96.
    int out = static_cast<int>(std::ceil(span)) + 2;
    if ((out - own) % 2 != 0)
      ++out;
    return out;
  };
  const int outW = side(w * c + h * sn, w);
  const int outH = side(w * sn + h * c, h);
  const std::string key = "turned:" + identity + "@" + std::to_string(w) + "x" + std::to_string(h) +
                          (at.flipX ? "h" : "") + (at.flipY ? "v" : "");
  // The angle takes the place of the size in the cache key: 12.3 degrees is filed as 123.
  const int tenths = static_cast<int>(std::lround(at.angle * 10));
  return cache_.Get(
      key, {tenths, 0},
      [&]() -> TextureCache::Painted {
        SDL_Texture* out = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, outW, outH);
        if (out == nullptr)
          return {};
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, out);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // Copied, not blended, so the turned pixels keep their own straight alpha.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        // Turned untinted; the colour is applied when the copy is drawn, so one copy serves any
        // tint.
        Modulate(texture, Color::White());
        const SDL_Rect dst{(outW - w) / 2, (outH - h) / 2, w, h};
        const int flip = (at.flipX ? SDL_FLIP_HORIZONTAL : 0) | (at.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyEx(renderer_, texture, nullptr, &dst, at.angle, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer_, previous);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SetClip(clip_);
        SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(out, SDL_ScaleModeLinear);
        // The corners around the turned picture are transparent, so it needs blending even if the
        // picture was opaque.
        return {out, false};
      },
      false);
}

// Draws a texture as a rectangle copy. False sends the caller to triangles: for a skewed
// placement, a missing texture, a radial part or a partial fill of a turned picture. True also
// covers cases with nothing to show.
bool SceneRenderer::CopyPlaced(const std::string& identity, const TextureCache::Hit& hit,
                               const Placement& at, Color color, Image::Fill fill, float amount) {
  if (at.skewed || hit.texture == nullptr)
    return false;
  // Tells DrawFrame not to keep a layer with this object in it, since a better raster should
  // replace it later.
  if (!hit.exact)
    standInUsed_ = true;
  const bool partial = fill != Image::Fill::None && amount < 1;
  if (partial && (fill == Image::Fill::Radial || at.Turned()))
    return false;
  if (partial && !(amount > 0))
    return true;
  const Uint8 alpha = Channel(color.a);
  if (alpha == 0)
    return true;
  int texW = 0;
  int texH = 0;
  SDL_QueryTexture(hit.texture, nullptr, nullptr, &texW, &texH);
  // A raster of the drawn size is copied pixel for pixel; a stand-in of another size (or a
  // capped one) is stretched over the rectangle.
  const bool asPainted = std::fabs(static_cast<float>(texW) - at.width) <= 1 &&
                         std::fabs(static_cast<float>(texH) - at.height) <= 1;
  // At a drawn width of 100.4 a raster of 100 is copied unscaled and stays sharp; at 150 it is
  // stretched to 150.
  const int w = asPainted ? texW : std::max(1, static_cast<int>(std::lround(at.width)));
  const int h = asPainted ? texH : std::max(1, static_cast<int>(std::lround(at.height)));
  SDL_Texture* texture = hit.texture;
  bool opaque = hit.opaque;
  SDL_Rect dst{Start(at.centre.x, static_cast<float>(w)), Start(at.centre.y, static_cast<float>(h)),
               w, h};
  if (at.Turned()) {
    // Only a raster of the drawn size is worth turning into the cache. Stretched ones, and other
    // renderers, turn the picture during the copy below.
    if (software_ && asPainted) {
      const TextureCache::Hit turned = Rotated(identity, hit.texture, at);
      if (turned.texture == nullptr)
        return false;
      int outW = 0;
      int outH = 0;
      SDL_QueryTexture(turned.texture, nullptr, nullptr, &outW, &outH);
      texture = turned.texture;
      // The transparent corners would otherwise be copied over what lies beneath.
      opaque = false;
      texW = outW;
      texH = outH;
      dst = {Start(at.centre.x, static_cast<float>(outW)),
             Start(at.centre.y, static_cast<float>(outH)), outW, outH};
    } else {
      Modulate(texture, color);
      const SDL_FRect fdst{at.centre.x - at.width / 2, at.centre.y - at.height / 2, at.width,
                           at.height};
      const int flip = (at.flipX ? SDL_FLIP_HORIZONTAL : 0) | (at.flipY ? SDL_FLIP_VERTICAL : 0);
      SDL_RenderCopyExF(renderer_, texture, nullptr, &fdst, at.angle, nullptr,
                        static_cast<SDL_RendererFlip>(flip));
      return true;
    }
  }
  SDL_Rect src{0, 0, texW, texH};
  if (partial) {
    if (fill == Image::Fill::Horizontal) {
      src.w = static_cast<int>(std::lround(static_cast<float>(texW) * amount));
      dst.w = static_cast<int>(std::lround(static_cast<float>(w) * amount));
    } else {
      // Keeps the bottom part: of 80 rows at amount 0.25 the last 20 are taken, from row 60, and
      // the target moves down to match.
      src.h = static_cast<int>(std::lround(static_cast<float>(texH) * amount));
      src.y = texH - src.h;
      const int shown = static_cast<int>(std::lround(static_cast<float>(h) * amount));
      dst.y += h - shown;
      dst.h = shown;
    }
    // Rounding can leave a small fill without a single pixel.
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0)
      return true;
  }
  Modulate(texture, color);
  // Without blending an opaque picture gives the same result for less work. The mode is put back
  // after the copy, as other draws of this shared texture rely on blending.
  SDL_SetTextureBlendMode(texture,
                          opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(renderer_, texture, &src, &dst);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return true;
}

// The general way to draw, for any matrix and fill shape: each point is scaled by size, moved by
// offset and taken to pixels. The colour goes into the vertices. A null texture draws plain colour
// and needs no splitting.
void SceneRenderer::DrawUnitTriangles(const std::vector<Vec2>& unit, Vec2 offset, Vec2 size,
                                      const Affine& toPixel, SDL_Texture* texture, Color color) {
  if (unit.empty())
    return;
  const SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
  if (c.a == 0)
    return;
  const Vec2 pixelsPerUnit{AxisScaleX(toPixel) * std::fabs(size.x),
                           AxisScaleY(toPixel) * std::fabs(size.y)};
  const std::vector<Vec2> pieces =
      texture != nullptr ? SplitTriangles(unit, pixelsPerUnit, kMaxTrianglePx) : unit;
  // A member, so that its memory is reused from one draw to the next.
  vertices_.clear();
  vertices_.reserve(pieces.size());
  for (const Vec2 u : pieces) {
    const Vec2 local{offset.x + u.x * size.x, offset.y + u.y * size.y};
    const Vec2 p = toPixel.Apply(local);
    const Vec2 uv = UnitToTexture(u);
    vertices_.push_back(SDL_Vertex{{p.x, p.y}, c, {uv.x, uv.y}});
  }
  // Without an index list, every three vertices in a row form one triangle.
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     nullptr, 0);
}

// Tries the cheapest way first: a plain fill, a baked tinted copy, a modulated copy, then
// triangles. Fully transparent images and those under half a pixel wide or high are skipped before
// any texture is asked for.
void SceneRenderer::DrawImage(const GameObject& object, const Image& image, const Affine& toPixel) {
  Color color = image.color;
  if (const Button* button = object.GetComponent<Button>();
      button != nullptr && !button->interactable) {
    color = Tint(color, kDisabledTint);
  }
  if (color.a <= 0)
    return;
  Vec2 size = object.size();
  if (image.preserveAspect && !image.sprite.empty()) {
    const art::Size natural = art::NaturalSize(image.sprite);
    // The fitted size replaces the object's own, so the raster, the placement and the triangles
    // agree on it.
    size = FitKeepingAspect({static_cast<float>(natural.width), static_cast<float>(natural.height)},
                            size);
  }
  const float widthPx = AxisScaleX(toPixel) * std::fabs(size.x);
  const float heightPx = AxisScaleY(toPixel) * std::fabs(size.y);
  if (widthPx < 0.5f || heightPx < 0.5f)
    return;
  const Placement at = Place(toPixel, {0, 0}, size);
  // The fallback for skewed, radial and other shapes that the rectangle paths turn down.
  const auto triangles = [&](SDL_Texture* texture, Color c) {
    DrawUnitTriangles(FillTriangles(image.fillMethod, image.fillAmount), {0, 0}, size, toPixel,
                      texture, c);
  };
  // An image without a picture is a plain rectangle of its colour (a dimming layer), and so
  // is a picture of one colour.
  if (image.sprite.empty()) {
    if (reference_ || !FillPlaced(at, color, image.fillMethod, image.fillAmount))
      triangles(nullptr, color);
    return;
  }
  if (!reference_) {
    if (const std::optional<art::Flat> flat = art::FlatColour(image.sprite)) {
      const Color own{static_cast<float>(flat->r), static_cast<float>(flat->g),
                      static_cast<float>(flat->b), static_cast<float>(flat->a)};
      // The picture's own colour times the image's tint, as modulating a texture of it would give.
      const Color c = Tint(own, color);
      if (!FillPlaced(at, c, image.fillMethod, image.fillAmount))
        triangles(nullptr, c);
      return;
    }
  }
  const TextureCache::SizeKey exact{RasterSide(widthPx), RasterSide(heightPx)};
  const std::string identity = "picture:" + image.sprite;
  // A tint that holds is painted into a texture of its own and the copy goes unmodulated
  // (the software renderer's plain copies are far faster); fades and colour changes keep
  // modulating, or every frame of them would paint a texture. Once baked, the untinted
  // texture is not asked for and ages out of the cache.
  const bool tinted = !reference_ && (Channel(color.r) != 255 || Channel(color.g) != 255 ||
                                      Channel(color.b) != 255 || Channel(color.a) != 255);
  const std::string tintedIdentity = tinted ? TintedIdentity(identity, exact, color) : "";
  if (tinted) {
    // Only looks, without painting: a tint baked earlier is drawn without touching the untinted
    // texture.
    const TextureCache::Hit baked = cache_.Find(tintedIdentity, exact);
    if (baked.texture != nullptr &&
        CopyPlaced(tintedIdentity, baked, at, Color::White(), image.fillMethod, image.fillAmount))
      return;
  }
  // The size it rests at, unscaled by any parent: what stands in while it zooms.
  const TextureCache::SizeKey resting{RasterSide(std::fabs(size.x) * boxScale_),
                                      RasterSide(std::fabs(size.y) * boxScale_)};
  // A picture 200 units wide at scale 0.5 rests at 100 pixels; while a parent zooms it by 1.3 the
  // exact size is 130.
  const TextureCache::Hit hit = PictureTexture(image.sprite, exact.first, exact.second, resting);
  if (hit.texture == nullptr)
    return;
  if (!hit.exact)
    standInUsed_ = true;
  if (!reference_) {
    const TextureCache::Hit baked =
        tinted && hit.exact ? Tinted(tintedIdentity, exact, hit, color) : TextureCache::Hit{};
    if (baked.texture != nullptr) {
      // White, because the tint is already in the pixels and would otherwise be applied twice.
      if (CopyPlaced(tintedIdentity, baked, at, Color::White(), image.fillMethod, image.fillAmount))
        return;
    } else if (tinted) {
      // Not baked yet: a layer would keep the modulated look past the bake.
      standInUsed_ = true;
    }
    if (CopyPlaced(identity, hit, at, color, image.fillMethod, image.fillAmount))
      return;
  }
  triangles(hit.texture, color);
}

float SceneRenderer::DrawText(const GameObject& object, const std::string& text, Color color,
                              float fontSize, Text::Align align, bool bold, const Affine& toPixel,
                              float minCapHeight, bool fitWidth) {
  const Vec2 box = object.size();
  const float leftEdge = -box.x / 2;
  if (text.empty() || color.a <= 0 || !(fontSize > 0) || !fonts_->Ready())
    return align == Text::Align::Right ? box.x / 2 : (align == Text::Align::Center ? 0 : leftEdge);
  const float pixelsPerUnit = AxisScaleY(toPixel);
  const TextRaster raster =
      RasterFor(*fonts_, text, fontSize, bold, box.x, pixelsPerUnit, minCapHeight, fitWidth);
  fontSize = raster.fontSize;
  const bool wrap = raster.wrap;
  const int pointSize = raster.pointSize;
  if (pointSize < 1 || AxisScaleX(toPixel) < 1e-4f)
    return leftEdge;
  // Pixels of the raster per local unit; less than on screen when the size was capped.
  const float rasterScale = static_cast<float>(pointSize) / fontSize;
  const int wrapPx = box.x > 0 && wrap ? static_cast<int>(std::lround(box.x * rasterScale)) : 0;
  const int wrapAlign = align == Text::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                        : align == Text::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                      : TTF_WRAPPED_ALIGN_CENTER;
  const std::string identity =
      std::string("text:") + (bold ? "b" : "r") + std::to_string(wrapAlign) + ":" + text;
  const TextureCache::Hit hit = cache_.Get(identity, {pointSize, wrapPx}, [&]() {
    TextureCache::Painted painted;
    TTF_Font* font = fonts_->Get(bold, pointSize);
    if (font == nullptr)
      return painted;
    TTF_SetFontWrappedAlign(font, wrapAlign);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapPx));
    if (surface == nullptr) {
      Log::Write(std::string("desktop: cannot draw a text: ") + TTF_GetError());
      return painted;
    }
    painted.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (painted.texture != nullptr) {
      SDL_SetTextureBlendMode(painted.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(painted.texture, SDL_ScaleModeLinear);
    }
    return painted;
  });
  SDL_Texture* texture = hit.texture;
  if (texture == nullptr)
    return leftEdge;
  int texW = 0;
  int texH = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
  // A stand-in raster of another size still covers the block of the exact one: its pixels
  // are scaled by the ratio of the two point sizes (a page that just shrank shows last
  // size's rasters until the new ones are painted, and they must not draw larger).
  const float standIn =
      !hit.exact && hit.standInSize.first > 0
          ? static_cast<float>(pointSize) / static_cast<float>(hit.standInSize.first)
          : 1.0f;
  const float blockW = static_cast<float>(texW) * standIn / rasterScale;
  const float blockH = static_cast<float>(texH) * standIn / rasterScale;
  float centreX = 0;
  if (align == Text::Align::Left)
    centreX = leftEdge + blockW / 2;
  else if (align == Text::Align::Right)
    centreX = box.x / 2 - blockW / 2;
  const Placement at = Place(toPixel, {centreX, 0}, {blockW, blockH});
  if (reference_ || !CopyPlaced(identity + "#" + std::to_string(pointSize), hit, at, color,
                                Image::Fill::None, 1)) {
    DrawUnitTriangles(FillTriangles(Image::Fill::None, 1), {centreX, 0}, {blockW, blockH}, toPixel,
                      texture, color);
  }
  return centreX + blockW / 2;
}

float SceneRenderer::FieldFontSize(const GameObject& object, const std::string& text,
                                   float fontSize, bool bold, const Affine& toPixel) {
  // A field is one line: a text too wide for its box is drawn smaller, never wrapped over
  // the field's edge.
  const float pixelsPerUnit = AxisScaleY(toPixel);
  const float room = object.size().x - 2 * (kFieldInset + kCaretWidth);
  const int pointSize =
      std::min(kMaxPointSize, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
  if (text.empty() || room <= 0 || pointSize < 1 || !fonts_->Ready())
    return fontSize;
  TTF_Font* font = fonts_->Get(bold, pointSize);
  int width = 0;
  int height = 0;
  if (font == nullptr || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0 || width <= 0)
    return fontSize;
  const float widthUnits = static_cast<float>(width) * fontSize / static_cast<float>(pointSize);
  return widthUnits <= room ? fontSize : fontSize * room / widthUnits;
}

void SceneRenderer::DrawInputField(const GameObject& object, const InputField& field,
                                   const Affine& toPixel) {
  // A Text on the same object gives the field its style; otherwise a plain one.
  const Text* style = object.GetComponent<Text>();
  Color color = style != nullptr ? style->color : Color::White();
  const float fontSize = style != nullptr ? style->fontSize : object.size().y * kFieldFontShare;
  const Text::Align align = style != nullptr ? style->alignment : Text::Align::Left;
  const bool bold = style != nullptr ? style->bold : false;
  const bool showPlaceholder = field.text.empty();
  if (showPlaceholder)
    color = color.WithAlpha(color.a * kPlaceholderOpacity);
  const std::string& shown = showPlaceholder ? field.placeholder : field.text;
  // The text keeps off the field's rounded ends.
  const float shift = align == Text::Align::Left    ? kFieldInset
                      : align == Text::Align::Right ? -kFieldInset
                                                    : 0;
  const Affine inset = toPixel * Affine{1, 0, 0, 1, shift, 0};
  const float end =
      shift + DrawText(object, shown, color, FieldFontSize(object, shown, fontSize, bold, toPixel),
                       align, bold, inset);
  if (engine_ == nullptr || engine_->FocusedInput() != &field)
    return;
  if ((engine_->Now() / InputField::kCaretBlinkMicros) % 2 != 0)
    return;
  const float caretX = showPlaceholder
                           ? (align == Text::Align::Left    ? -object.size().x / 2 + shift
                              : align == Text::Align::Right ? object.size().x / 2 + shift
                                                            : 0)
                           : end;
  const Vec2 caretAt{caretX + kCaretWidth, 0};
  const Vec2 caretSize{kCaretWidth, fontSize};
  if (reference_ ||
      !FillPlaced(Place(toPixel, caretAt, caretSize), color.WithAlpha(1), Image::Fill::None, 1)) {
    DrawUnitTriangles(FillTriangles(Image::Fill::None, 1), caretAt, caretSize, toPixel, nullptr,
                      color.WithAlpha(1));
  }
}

// Draws each particle as its own quad through triangles, since particles turn and scale freely.
// Without a sprite they are plain squares.
void SceneRenderer::DrawParticles(const GameObject&, const ParticleBurst& burst,
                                  const Affine& toPixel) {
  const std::vector<ParticleBurst::Particle> particles = burst.Particles();
  if (particles.empty() || !(burst.particleSize > 0))
    return;
  // One raster for the burst, at its largest particle size; the rest are scaled down.
  constexpr float kLargestParticleScale = 1.2f;
  SDL_Texture* texture = nullptr;
  if (!burst.sprite.empty()) {
    const float side = burst.particleSize * kLargestParticleScale;
    const float widthPx = AxisScaleX(toPixel) * side;
    const float heightPx = AxisScaleY(toPixel) * side;
    if (widthPx < 0.5f || heightPx < 0.5f)
      return;
    const TextureCache::SizeKey exact{RasterSide(widthPx), RasterSide(heightPx)};
    texture = PictureTexture(burst.sprite, exact.first, exact.second, exact).texture;
    // A sprite that gives no texture draws nothing, rather than falling back to squares.
    if (texture == nullptr)
      return;
  }
  const std::vector<Vec2> quad = FillTriangles(Image::Fill::None, 1);
  for (const ParticleBurst::Particle& p : particles) {
    // Positions are local to the object, so the burst moves, turns and scales with it.
    const Affine m = toPixel * Affine::Trs(p.position, p.rotation, {p.scale, p.scale});
    DrawUnitTriangles(quad, {0, 0}, {burst.particleSize, burst.particleSize}, m, texture, p.color);
  }
}

}  // namespace desktop
