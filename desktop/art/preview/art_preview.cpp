// Writes review sheets of every picture into a folder, so the art can be judged by eye:
//   spades_art_preview /work/art-preview
// or a sheet of chosen pictures at a chosen cell size:
//   spades_art_preview out.png CELL_PX PATH...
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "desktop/art/art.h"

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
