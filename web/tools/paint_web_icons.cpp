// Paints the page's icons at build time with the game's own icon painter (the one behind
// the desktop's menu icons), run by node:
//   node paint_web_icons.js FONT_DIR OUT_DIR SIZE...
// writes OUT_DIR/icon-<size>.png for every size given.
#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>

#include "desktop/app/fonts.h"
#include "desktop/art/app_icon.h"
#include "desktop/art/surface.h"
#include "web/src/art_fonts.h"

namespace {

constexpr int kMaxSize = 1024;
std::string fontDir;

bool ParseSize(const std::string& text, int& size) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), size);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && size >= 1 &&
         size <= kMaxSize;
}

}  // namespace

namespace desktop {

std::string FindFontFile(bool bold) {
  return fontDir + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

}  // namespace desktop

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: paint_web_icons FONT_DIR OUT_DIR SIZE...\n", stderr);
    return 2;
  }
  fontDir = argv[1];
  const std::string out = argv[2];
  web::LoadArtFonts();
  for (int i = 3; i < argc; ++i) {
    int size = 0;
    if (!ParseSize(argv[i], size)) {
      std::fprintf(stderr, "paint_web_icons: \"%s\" is not a size from 1 to %d\n", argv[i],
                   kMaxSize);
      return 2;
    }
    const std::string file = out + "/icon-" + std::to_string(size) + ".png";
    const art::Surface icon = art::AppIconImage(size);
    if (!icon.Valid() || !art::SavePng(icon, file)) {
      std::fprintf(stderr, "paint_web_icons: cannot write \"%s\"\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
