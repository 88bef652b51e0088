// Paints the menu icons at build time, from the same painter as the window icon:
//   spades_paint_icons OUT_DIR APP_ID SIZE...
// writes OUT_DIR/hicolor/<n>x<n>/apps/APP_ID.png for every size given and
// OUT_DIR/hicolor/scalable/apps/APP_ID.svg.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "desktop/art/app_icon.h"

namespace {

constexpr int kMaxSize = 1024;
// The SVG's own size; desktops scale it to whatever they need.
constexpr double kSvgSide = 512;

bool MakeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "spades_paint_icons: cannot create \"%s\": %s\n", folder.c_str(),
                 error.message().c_str());
    return false;
  }
  return true;
}

bool ParseSize(const std::string& text, int& size) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), size);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && size >= 1 &&
         size <= kMaxSize;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: spades_paint_icons OUT_DIR APP_ID SIZE...\n", stderr);
    return 2;
  }
  const std::filesystem::path theme = std::filesystem::path(argv[1]) / "hicolor";
  const std::string name = argv[2];

  for (int i = 3; i < argc; ++i) {
    int size = 0;
    if (!ParseSize(argv[i], size)) {
      std::fprintf(stderr, "spades_paint_icons: \"%s\" is not a size from 1 to %d\n", argv[i],
                   kMaxSize);
      return 2;
    }
    const auto folder = theme / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    if (!MakeFolder(folder))
      return 1;
    const art::Surface icon = art::AppIconImage(size);
    if (!icon.Valid() || !art::SavePng(icon, (folder / (name + ".png")).string())) {
      std::fprintf(stderr, "spades_paint_icons: cannot write the %d px icon\n", size);
      return 1;
    }
  }
  const auto scalable = theme / "scalable" / "apps";
  if (!MakeFolder(scalable) ||
      !art::SaveAppIconSvg((scalable / (name + ".svg")).string(), kSvgSide))
    return 1;
  return 0;
}
