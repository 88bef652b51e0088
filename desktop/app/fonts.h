#pragma once

#include <SDL_ttf.h>

#include <string>

namespace desktop {

// The file of the game's font as fontconfig resolves it ("DejaVu Sans", regular or bold),
// or empty when fontconfig knows no usable font.
std::string FindFontFile(bool bold);

// The game's font, each weight opened once as the library is made (a frame never opens a
// file), and set to the point size the renderer asks for (a point is an output pixel here).
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // False when SDL_ttf could not start or no font file was found (logged once).
  bool Ready() const { return ready_; }
  // The font of that weight at that size, or null (logged once). It stays at that size
  // until the next Get of the same weight.
  TTF_Font* Get(bool bold, int pointSize);
  // The height of a capital letter as a share of the point size (about 0.73 for the
  // game's font), measured once per weight.
  float CapHeightRatio(bool bold);

 private:
  bool ready_ = false;
  bool ttfStarted_ = false;
  TTF_Font* fonts_[2] = {nullptr, nullptr};  // regular, bold
  int sizes_[2] = {0, 0};
  bool loggedFailure_ = false;
  float capRatio_[2] = {0, 0};
};

}  // namespace desktop
