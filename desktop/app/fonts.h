#pragma once

#include <SDL_ttf.h>

#include <list>
#include <map>
#include <string>
#include <utility>

namespace desktop {

// The file of the game's font as fontconfig resolves it ("DejaVu Sans", regular or bold),
// or empty when fontconfig knows no usable font.
std::string FindFontFile(bool bold);

// The game's font opened at the point sizes the renderer asks for (a point is an output
// pixel here). Opening is cheap next to rendering, but a scale animation asks for a new
// size each frame, so only the most recently used few stay open.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // False when SDL_ttf could not start or no font file was found (logged once).
  bool Ready() const { return ready_; }
  // The font at that size, or null (logged once).
  TTF_Font* Get(bool bold, int pointSize);
  // The height of a capital letter as a share of the point size (about 0.73 for the
  // game's font), measured once per weight.
  float CapHeightRatio(bool bold);

 private:
  using Key = std::pair<bool, int>;
  bool ready_ = false;
  bool ttfStarted_ = false;
  std::string regularFile_;
  std::string boldFile_;
  std::map<Key, std::pair<TTF_Font*, std::list<Key>::iterator>> open_;
  std::list<Key> recent_;  // most recent first
  bool loggedFailure_ = false;
  float capRatio_[2] = {0, 0};
};

}  // namespace desktop
