#if SPADES_HAVE_DESKTOP

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "desktop/app/data_folder.h"
#include "desktop/app/desktop_app.h"
#include "engine/sqlite_store.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFolder, GivenFolderIsCreatedAndNamesTheFiles) {
  const ScratchFolder dir("spades-desktop-data");
  const desktop::DataFolder folder = desktop::ResolveDataFolder((dir / "a" / "b").string() + "/");
  ASSERT_TRUE(folder.ok()) << folder.error;
  EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));
  EXPECT_EQ(folder.StorePath(), (dir / "a" / "b" / "spades.db").string());
  EXPECT_EQ(folder.HandHistoryPath(), (dir / "a" / "b" / "hand-history.jsonl").string());
}

TEST(DataFolder, AFileInTheWayIsAnError) {
  const ScratchFolder dir("spades-desktop-file");
  std::ofstream(dir / "taken") << "x";
  EXPECT_FALSE(desktop::ResolveDataFolder((dir / "taken").string()).ok());
}

TEST(DesktopApp, RefusesToStartWhileAnotherCopyHoldsTheSavedGame) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  const ScratchFolder dir("spades-desktop-in-use");
  auto other = SqliteStore::Open((dir / "spades.db").string());
  ASSERT_NE(other.store, nullptr);
  desktop::Options options;
  options.dataDir = dir.path().string();
  EXPECT_EQ(desktop::RunDesktop(options), 1);
  // Nothing was touched: no hand history started beside the store.
  EXPECT_FALSE(fs::exists(dir / "hand-history.jsonl"));
  other.store.reset();
}

TEST(DesktopApp, ScreenshotWritesAPng) {
  const ScratchFolder dir("spades-desktop-shot");
  desktop::Options options;
  options.screenshotPath = (dir / "table.png").string();
  options.afterSeconds = 0.1;
  options.seed = 3;
  ASSERT_EQ(desktop::RunDesktop(options), 0);
  std::ifstream png(dir / "table.png", std::ios::binary);
  char signature[8] = {};
  png.read(signature, 8);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

}  // namespace

#endif  // SPADES_HAVE_DESKTOP
