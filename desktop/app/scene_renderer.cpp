#include "desktop/app/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "desktop/app/draw_geometry.h"
#include "desktop/art/art.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/widgets.h"

namespace desktop {
namespace {

// The largest texture side painted; anything drawn bigger is this raster stretched.
constexpr int kMaxRasterSide = 4096;
constexpr int kMaxPointSize = 512;
// A button that cannot be pressed shows its picture tinted and half transparent.
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
// Input fields without a Text of their own draw in this style.
constexpr float kFieldFontShare = 0.6f;
constexpr float kPlaceholderOpacity = 0.5f;
constexpr Micros kCaretBlinkMicros = 530000;
constexpr float kCaretWidth = 3;
// Textured triangles are cut below this many pixels a side (see SplitTriangles).
constexpr float kMaxTrianglePx = 256;

// Output pixels per local unit along the local x and y axes.
float AxisScaleX(const Affine& m) {
  return std::hypot(m.a, m.b);
}
float AxisScaleY(const Affine& m) {
  return std::hypot(m.c, m.d);
}

Color Tint(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Uint8 Channel(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

int RasterSide(float pixels) {
  return std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxRasterSide);
}

SDL_Texture* UploadRgba(SDL_Renderer* renderer, const art::Surface& surface) {
  if (!surface.Valid())
    return nullptr;
  // Rgba() gives straight alpha: cairo's premultiplied pixels would darken every soft edge
  // under SDL's blend.
  const std::vector<std::uint8_t> rgba = surface.Rgba();
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, surface.Width(),
                        surface.Height());
  if (texture == nullptr) {
    Log::Write(std::string("desktop: cannot create a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(texture, nullptr, rgba.data(), surface.Width() * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), fonts_(std::make_unique<FontLibrary>()) {}

SceneRenderer::~SceneRenderer() {
  cache_.Clear();
}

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

void SceneRenderer::DrawFrame(const Engine& engine) {
  engine_ = &engine;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Plain rectangles (no texture) blend with the draw blend mode.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const Letterbox box = CurrentLetterbox();
  cache_.BeginFrame();
  DrawTree(engine.SceneRoot(), box);
  DrawTree(engine.SurvivorRoot(), box);
  cache_.EndFrame();
  SDL_RenderSetClipRect(renderer_, nullptr);
  engine_ = nullptr;
}

void SceneRenderer::DrawTree(const GameObject* root, const Letterbox& box) {
  if (root == nullptr || box.scale <= 0)
    return;
  // Nothing shows outside the design space, as on a phone whose screen it is.
  Clip clip;
  clip.x0 = static_cast<int>(std::lround(box.viewport.x));
  clip.y0 = static_cast<int>(std::lround(box.viewport.y));
  clip.x1 = static_cast<int>(std::lround(box.viewport.x + box.viewport.w));
  clip.y1 = static_cast<int>(std::lround(box.viewport.y + box.viewport.h));
  SetClip(clip);
  DrawObject(*root, box.DesignToPixelMatrix(), clip);
}

void SceneRenderer::SetClip(const Clip& clip) {
  const SDL_Rect rect{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SceneRenderer::DrawObject(const GameObject& object, const Affine& parentToPixel,
                               const Clip& clip) {
  if (!object.activeSelf() || object.pendingDestroy())
    return;
  const Affine toPixel = parentToPixel * object.LocalMatrix();

  const Image* image = object.GetComponent<Image>();
  if (image != nullptr)
    DrawImage(object, *image, toPixel);
  if (const InputField* field = object.GetComponent<InputField>()) {
    DrawInputField(object, *field, toPixel);
  } else if (const Text* text = object.GetComponent<Text>()) {
    DrawText(object, text->text, text->color, text->fontSize, text->alignment, text->bold, toPixel);
  }
  if (const ParticleBurst* burst = object.GetComponent<ParticleBurst>())
    DrawParticles(object, *burst, toPixel);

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
    SetClip(childClip);
    clipped = true;
  }
  for (int i = 0; i < object.ChildCount(); ++i)
    DrawObject(*object.Child(i), toPixel, childClip);
  if (clipped)
    SetClip(clip);
}

SDL_Texture* SceneRenderer::PictureTexture(const std::string& path, int widthPx, int heightPx) {
  return cache_.Get("picture:" + path, {widthPx, heightPx}, [&]() -> SDL_Texture* {
    return UploadRgba(renderer_, art::Paint(path, widthPx, heightPx));
  });
}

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
  vertices_.clear();
  vertices_.reserve(pieces.size());
  for (const Vec2 u : pieces) {
    const Vec2 local{offset.x + u.x * size.x, offset.y + u.y * size.y};
    const Vec2 p = toPixel.Apply(local);
    const Vec2 uv = UnitToTexture(u);
    vertices_.push_back(SDL_Vertex{{p.x, p.y}, c, {uv.x, uv.y}});
  }
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     nullptr, 0);
}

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
    size = FitKeepingAspect({static_cast<float>(natural.width), static_cast<float>(natural.height)},
                            size);
  }
  const float widthPx = AxisScaleX(toPixel) * std::fabs(size.x);
  const float heightPx = AxisScaleY(toPixel) * std::fabs(size.y);
  if (widthPx < 0.5f || heightPx < 0.5f)
    return;
  const std::vector<Vec2> triangles = FillTriangles(image.fillMethod, image.fillAmount);
  // An image without a picture is a plain rectangle of its colour (a dimming layer).
  SDL_Texture* texture = nullptr;
  if (!image.sprite.empty()) {
    texture = PictureTexture(image.sprite, RasterSide(widthPx), RasterSide(heightPx));
    if (texture == nullptr)
      return;
  }
  DrawUnitTriangles(triangles, {0, 0}, size, toPixel, texture, color);
}

float SceneRenderer::DrawText(const GameObject& object, const std::string& text, Color color,
                              float fontSize, Text::Align align, bool bold, const Affine& toPixel) {
  const Vec2 box = object.size();
  const float leftEdge = -box.x / 2;
  if (text.empty() || color.a <= 0 || !(fontSize > 0) || !fonts_->Ready())
    return align == Text::Align::Right ? box.x / 2 : (align == Text::Align::Center ? 0 : leftEdge);
  const float pixelsPerUnit = AxisScaleY(toPixel);
  const int pointSize =
      std::min(kMaxPointSize, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
  if (pointSize < 1 || AxisScaleX(toPixel) < 1e-4f)
    return leftEdge;
  // Pixels of the raster per local unit; less than on screen when the size was capped.
  const float rasterScale = static_cast<float>(pointSize) / fontSize;
  const int wrapPx = box.x > 0 ? static_cast<int>(std::lround(box.x * rasterScale)) : 0;
  const int wrapAlign = align == Text::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                        : align == Text::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                      : TTF_WRAPPED_ALIGN_CENTER;
  const std::string identity =
      std::string("text:") + (bold ? "b" : "r") + std::to_string(wrapAlign) + ":" + text;
  SDL_Texture* texture = cache_.Get(identity, {pointSize, wrapPx}, [&]() -> SDL_Texture* {
    TTF_Font* font = fonts_->Get(bold, pointSize);
    if (font == nullptr)
      return nullptr;
    TTF_SetFontWrappedAlign(font, wrapAlign);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapPx));
    if (surface == nullptr) {
      Log::Write(std::string("desktop: cannot draw a text: ") + TTF_GetError());
      return nullptr;
    }
    SDL_Texture* made = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (made != nullptr) {
      SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    }
    return made;
  });
  if (texture == nullptr)
    return leftEdge;
  int texW = 0;
  int texH = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
  // A stand-in raster of another size still covers the block of the exact one.
  const float blockW = static_cast<float>(texW) / rasterScale;
  const float blockH = static_cast<float>(texH) / rasterScale;
  float centreX = 0;
  if (align == Text::Align::Left)
    centreX = leftEdge + blockW / 2;
  else if (align == Text::Align::Right)
    centreX = box.x / 2 - blockW / 2;
  DrawUnitTriangles(FillTriangles(Image::Fill::None, 1), {centreX, 0}, {blockW, blockH}, toPixel,
                    texture, color);
  return centreX + blockW / 2;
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
  const float end = DrawText(object, showPlaceholder ? field.placeholder : field.text, color,
                             fontSize, align, bold, toPixel);
  if (engine_ == nullptr || engine_->FocusedInput() != &field)
    return;
  if ((engine_->Now() / kCaretBlinkMicros) % 2 != 0)
    return;
  const float caretX = showPlaceholder ? (align == Text::Align::Left    ? -object.size().x / 2
                                          : align == Text::Align::Right ? object.size().x / 2
                                                                        : 0)
                                       : end;
  DrawUnitTriangles(FillTriangles(Image::Fill::None, 1), {caretX + kCaretWidth, 0},
                    {kCaretWidth, fontSize}, toPixel, nullptr, color.WithAlpha(1));
}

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
    texture = PictureTexture(burst.sprite, RasterSide(widthPx), RasterSide(heightPx));
    if (texture == nullptr)
      return;
  }
  const std::vector<Vec2> quad = FillTriangles(Image::Fill::None, 1);
  for (const ParticleBurst::Particle& p : particles) {
    const Affine m = toPixel * Affine::Trs(p.position, p.rotation, {p.scale, p.scale});
    DrawUnitTriangles(quad, {0, 0}, {burst.particleSize, burst.particleSize}, m, texture, p.color);
  }
}

}  // namespace desktop
