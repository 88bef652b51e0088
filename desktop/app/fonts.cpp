#include "desktop/app/fonts.h"

#include <string>

#include "engine/log.h"

namespace desktop {
namespace {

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
  std::string regularFile = FindFontFile(false);
  std::string boldFile = FindFontFile(true);
  if (boldFile.empty())
    boldFile = regularFile;
  if (regularFile.empty())
    regularFile = boldFile;
  if (regularFile.empty()) {
    Log::Write("desktop: fontconfig found no \"DejaVu Sans\" font; texts are not drawn");
    return;
  }
  const std::string* files[2] = {&regularFile, &boldFile};
  for (int weight = 0; weight < 2; ++weight) {
    fonts_[weight] = TTF_OpenFont(files[weight]->c_str(), kMeasureSize);
    sizes_[weight] = kMeasureSize;
    if (fonts_[weight] == nullptr) {
      Log::Write("desktop: cannot open the font \"" + *files[weight] + "\": " + TTF_GetError() +
                 "; texts are not drawn");
      return;
    }
  }
  ready_ = true;
}

FontLibrary::~FontLibrary() {
  for (TTF_Font* font : fonts_) {
    if (font != nullptr)
      TTF_CloseFont(font);
  }
  if (ttfStarted_)
    TTF_Quit();
}

TTF_Font* FontLibrary::Get(bool bold, int pointSize) {
  if (!ready_ || pointSize < 1)
    return nullptr;
  const int weight = bold ? 1 : 0;
  TTF_Font* font = fonts_[weight];
  if (sizes_[weight] != pointSize) {
    if (TTF_SetFontSize(font, pointSize) != 0) {
      if (!loggedFailure_)
        Log::Write("desktop: cannot size the font to " + std::to_string(pointSize) +
                   " points: " + TTF_GetError());
      loggedFailure_ = true;
      // Whatever size it was left at is unknown now.
      sizes_[weight] = 0;
      return nullptr;
    }
    sizes_[weight] = pointSize;
  }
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
