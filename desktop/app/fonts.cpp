#include "desktop/app/fonts.h"

#include "engine/log.h"

namespace desktop {
namespace {

constexpr std::size_t kOpenFonts = 24;
// Large enough that the measured cap height is exact to a fraction of a per cent.
constexpr int kMeasureSize = 200;
// What a capital measures in the usual sans fonts, when the font cannot tell.
constexpr float kTypicalCapRatio = 0.73f;

}  // namespace

FontLibrary::FontLibrary() {
  // TTF_Init counts its callers, so each library starts and quits it once.
  if (TTF_Init() != 0) {
    Log::Write(std::string("desktop: SDL_ttf did not start (") + TTF_GetError() +
               "); texts are not drawn");
    return;
  }
  ttfStarted_ = true;
  regularFile_ = FindFontFile(false);
  boldFile_ = FindFontFile(true);
  if (boldFile_.empty())
    boldFile_ = regularFile_;
  if (regularFile_.empty())
    regularFile_ = boldFile_;
  if (regularFile_.empty()) {
    Log::Write("desktop: fontconfig found no \"DejaVu Sans\" font; texts are not drawn");
    return;
  }
  ready_ = true;
}

FontLibrary::~FontLibrary() {
  for (auto& [key, entry] : open_)
    TTF_CloseFont(entry.first);
  open_.clear();
  if (ttfStarted_)
    TTF_Quit();
}

TTF_Font* FontLibrary::Get(bool bold, int pointSize) {
  if (!ready_ || pointSize < 1)
    return nullptr;
  const Key key{bold, pointSize};
  if (auto found = open_.find(key); found != open_.end()) {
    recent_.splice(recent_.begin(), recent_, found->second.second);
    return found->second.first;
  }
  const std::string& file = bold ? boldFile_ : regularFile_;
  TTF_Font* font = TTF_OpenFont(file.c_str(), pointSize);
  if (font == nullptr) {
    if (!loggedFailure_)
      Log::Write("desktop: cannot open the font \"" + file + "\": " + TTF_GetError());
    loggedFailure_ = true;
    return nullptr;
  }
  if (open_.size() >= kOpenFonts) {
    const Key oldest = recent_.back();
    recent_.pop_back();
    TTF_CloseFont(open_[oldest].first);
    open_.erase(oldest);
  }
  recent_.push_front(key);
  open_[key] = {font, recent_.begin()};
  return font;
}

float FontLibrary::CapHeightRatio(bool bold) {
  float& ratio = capRatio_[bold ? 1 : 0];
  if (ratio > 0)
    return ratio;
  ratio = kTypicalCapRatio;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_Font* font = Get(bold, kMeasureSize);
      font != nullptr && TTF_GlyphMetrics(font, 'H', &minX, &maxX, &minY, &maxY, &advance) == 0 &&
      maxY > 0) {
    ratio = static_cast<float>(maxY) / static_cast<float>(kMeasureSize);
  }
  return ratio;
}

}  // namespace desktop
