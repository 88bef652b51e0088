/*
 * Checks the start of the desktop program against real files: where its data goes, and what
 * RunDesktop returns. Each test works in a folder of its own from TempDir and deletes it at the
 * end.
 */
#if SPADES_HAVE_DESKTOP

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "desktop/app/data_folder.h"
#include "desktop/app/desktop_app.h"
#include "engine/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

// The process id keeps test runs going on at the same time apart, and leftovers under the name are
// deleted. The folder is not created here, so a test that needs it beforehand must do so.
fs::path TempDir(const std::string& name) {
  const fs::path dir =
      fs::temp_directory_path() / ("spades-desktop-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(dir);
  return dir;
}

TEST(DataFolder, GivenFolderIsCreatedAndNamesTheFiles) {
  const fs::path dir = TempDir("data");
  const desktop::DataFolder folder = desktop::ResolveDataFolder((dir / "a" / "b").string() + "/");
  ASSERT_TRUE(folder.ok()) << folder.error;
  EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));
  EXPECT_EQ(folder.StorePath(), (dir / "a" / "b" / "spades.db").string());
  EXPECT_EQ(folder.HandHistoryPath(), (dir / "a" / "b" / "hand-history.jsonl").string());
  fs::remove_all(dir);
}

TEST(DataFolder, AFileInTheWayIsAnError) {
  const fs::path dir = TempDir("file");
  fs::create_directories(dir);
  std::ofstream(dir / "taken") << "x";
  EXPECT_FALSE(desktop::ResolveDataFolder((dir / "taken").string()).ok());
  fs::remove_all(dir);
}

TEST(DesktopApp, RefusesToStartWhileAnotherCopyHoldsTheSavedGame) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  const fs::path dir = TempDir("in-use");
  // This handle has to stay open through RunDesktop, as holding it is what makes the start fail
  // with 1.
  auto other = SqliteStore::Open((dir / "spades.db").string());
  ASSERT_NE(other.store, nullptr);
  desktop::Options options;
  options.dataDir = dir.string();
  EXPECT_EQ(desktop::RunDesktop(options), 1);
  // Nothing was touched: no hand history started beside the store.
  EXPECT_FALSE(fs::exists(dir / "hand-history.jsonl"));
  other.store.reset();
  fs::remove_all(dir);
}

TEST(DesktopApp, ScreenshotWritesAPng) {
  const fs::path dir = TempDir("shot");
  fs::create_directories(dir);
  desktop::Options options;
  options.screenshotPath = (dir / "table.png").string();
  options.afterSeconds = 0.1;
  options.seed = 3;
  ASSERT_EQ(desktop::RunDesktop(options), 0);
  std::ifstream png(dir / "table.png", std::ios::binary);
  char signature[8] = {};
  png.read(signature, 8);
  // A PNG file starts with the byte 0x89 and then the letters PNG, so the comparison skips the
  // first byte; a missing or empty file leaves zeros and fails.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  fs::remove_all(dir);
}

}  // namespace

#endif  // SPADES_HAVE_DESKTOP
