// Writes review sheets of every picture into a folder, so the art can be judged by eye:
//   spades_art_preview /work/art-preview
// or a sheet of chosen pictures at a chosen cell size:
//   spades_art_preview out.png CELL_PX PATH...
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <cairo.h>

#include <cmath>

#include "desktop/art/art.h"
#include "presentation/art_paths.h"

namespace {
// Cell sizes, in pixels, of the group sheets.
constexpr int kSmallCell = 180;
constexpr int kLargeCell = 320;
constexpr int kColumns = 6;

std::string GroupOf(const std::string& path) {
  // "Images/Group/..." -> "Group"; the setting icons get a sheet of their own.
  if (path.rfind("Images/BigSetting/Icons/", 0) == 0)
    return "SettingIcons";
  const auto first = path.find('/');
  const auto second = path.find('/', first + 1);
  return path.substr(first + 1, second - first - 1);
}

// A rough table in the default 540 x 960 window (half the design size), to judge the pieces
// together: tinted felt, top bar, seat panels with avatars, bubbles and the user's fan.
constexpr double kMockScale = 0.5;
constexpr int kMockW = 540;
constexpr int kMockH = 960;

// Draws a picture centred at design point (x, y) (origin top left, y down), at `scale` times
// its natural size and turned by `degrees`.
void Put(cairo_t* cr, const std::string& path, double x, double y, double scale = 1,
         double degrees = 0) {
  const art::Size n = art::NaturalSize(path);
  const int w = static_cast<int>(n.width * scale * kMockScale);
  const int h = static_cast<int>(n.height * scale * kMockScale);
  const art::Surface s = art::Paint(path, w, h);
  cairo_save(cr);
  cairo_translate(cr, x * kMockScale, y * kMockScale);
  cairo_rotate(cr, degrees * 3.14159265358979 / 180);
  cairo_set_source_surface(cr, s.Raw(), -w / 2.0, -h / 2.0);
  cairo_paint(cr);
  cairo_restore(cr);
}

bool MockTable(const std::string& pngPath) {
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kMockW, kMockH);
  cairo_t* cr = cairo_create(target);
  // The theme's tint multiplies the neutral felt.
  Put(cr, art::paths::kFelt, 540, 960);
  cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
  cairo_set_source_rgb(cr, 21 / 255.0, 115 / 255.0, 14 / 255.0);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  Put(cr, art::paths::kTopBar, 540, 110);
  Put(cr, art::paths::kScoreboard, 540, 110);
  Put(cr, art::paths::kScoreTeamA, 360, 110, 0.9);
  Put(cr, art::paths::kScoreTeamB, 720, 110, 0.9);
  Put(cr, art::paths::kScoreTick, 500, 80);
  Put(cr, art::paths::kSettingsButton, 80, 110, 0.8);
  Put(cr, art::paths::kGoalsButton, 1000, 110, 0.8);
  struct Seat {
    double x, y;
    const char* panel;
    const char* avatar;
    const char* bubble;
    double bx, by;
  };
  const Seat seats[] = {
      {160, 1400, "Images/PlayerBoard/BlueContainer", "Images/Avatars/5", "Images/Bidding/BidBlue",
       300, 1330},
      {960, 860, "Images/PlayerBoard/RedContainer", "Images/Avatars/12",
       "Images/Bidding/BidRedRight", 800, 860},
      {540, 380, "Images/PlayerBoard/BlueContainer", "Images/Avatars/21", "Images/Bidding/BidBlue",
       700, 380},
      {120, 860, "Images/PlayerBoard/RedContainer", "Images/Avatars/30",
       "Images/Bidding/BidRedLeft", 280, 860},
  };
  for (const Seat& s : seats) {
    Put(cr, s.panel, s.x, s.y, 0.8);
    Put(cr, s.avatar, s.x, s.y - 6, 0.8);
    Put(cr, s.bubble, s.bx, s.by, 0.8);
  }
  Put(cr, art::paths::kTurnIndicator, seats[1].x, seats[1].y - 6, 0.8);
  Put(cr, art::paths::kPointIndicator, 160, 1530);
  Put(cr, art::paths::kNilMarker, 540, 500, 0.8);
  for (int i = 0; i < 4; ++i)
    Put(cr, art::paths::kTrickDot, 100 + i * 36, 1580);
  // Four cards in the middle and the user's fan.
  Put(cr, "Images/Cards/New/H12", 540, 1080);
  Put(cr, "Images/Cards/New/S04", 660, 960, 1, 8);
  Put(cr, "Images/Cards/New/H05", 540, 840, 1, -4);
  Put(cr, "Images/Cards/New/H13", 420, 960, 1, 5);
  const char* hand[] = {"D02", "D09", "D12", "C04", "C10", "C13", "H03",
                        "H07", "H11", "S01", "S06", "S09", "S13"};
  const double c = 1000.0 / 15;
  for (int i = 0; i < 13; ++i) {
    const double twist = -10 + i * 20 / 12.1;
    const double x = 540 - 6 * c + i * c;
    const double y = 1760 + std::abs(twist) * 2.2;
    Put(cr, std::string("Images/Cards/New/") + hand[i], x, y, 1, twist);
  }
  Put(cr, art::paths::kBannerCover, 540, 1920 - 90);
  cairo_destroy(cr);
  const art::Surface sheet(target);
  return art::SavePng(sheet, pngPath);
}
}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : ".";
  if (argc > 3) {
    const std::vector<std::string> paths(argv + 3, argv + argc);
    const int cell = std::atoi(argv[2]);
    const bool ok = art::SavePictureSheet(paths, cell, cell, kColumns, out);
    return ok ? 0 : 1;
  }
  bool ok = art::SaveContactSheet(out + "/contact.png");
  ok = MockTable(out + "/table-mock.png") && ok;
  std::map<std::string, std::vector<std::string>> groups;
  for (const auto& path : art::AllPaths()) {
    if (path.rfind("Images/Cards/", 0) == 0 && path.find("Shadow") == std::string::npos)
      continue;
    groups[GroupOf(path)].push_back(path);
  }
  const std::vector<std::string> large = {"PopupStable", "Celebration", "EndTurn",    "LevelUp",
                                          "Splash",      "Table",       "Scoreboard", "Goals"};
  for (const auto& [group, paths] : groups) {
    bool big = false;
    for (const auto& g : large)
      big = big || g == group;
    const int cell = big ? kLargeCell : kSmallCell;
    ok = art::SavePictureSheet(paths, cell, cell, kColumns, out + "/" + group + ".png") && ok;
  }
  std::printf("%s\n", ok ? "sheets written" : "some sheets failed");
  return ok ? 0 : 1;
}
