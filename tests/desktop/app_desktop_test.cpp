#if SPADES_HAVE_DESKTOP

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "desktop/app/data_folder.h"
#include "desktop/app/desktop_app.h"
#include "engine/sqlite_store.h"
#include "tests/support/failing_vfs.h"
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

// An empty or relative XDG_DATA_HOME or HOME counts as unset: the saved game never lands at
// the root of the file system or in whatever folder the game was started from.
TEST(DataFolder, UserFolderFollowsTheEnvironmentAndSkipsEmptyOrRelativeValues) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* account;
    std::string folder;
  };
  const std::string game = "/SpadeTable/Spade Table";
  const Case cases[] = {
      {"/data", "/home/ann", "/home/acct", "/data" + game},
      {nullptr, "/home/ann", "/home/acct", "/home/ann/.local/share" + game},
      {"", "/home/ann", "/home/acct", "/home/ann/.local/share" + game},
      {"relative/data", "/home/ann", "/home/acct", "/home/ann/.local/share" + game},
      {nullptr, "", "/home/acct", "/home/acct/.local/share" + game},
      {"", "", "/home/acct", "/home/acct/.local/share" + game},
      {nullptr, nullptr, "/home/acct", "/home/acct/.local/share" + game},
      {nullptr, "", "", ""},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(desktop::UserDataFolder(c.xdg, c.home, c.account), c.folder);
  }
}

TEST(DataFolder, AFileInTheWayIsAnError) {
  const ScratchFolder dir("spades-desktop-file");
  std::ofstream(dir / "taken") << "x";
  EXPECT_FALSE(desktop::ResolveDataFolder((dir / "taken").string()).ok());
}

// What a full disk kept from the file is said plainly as the game closes, and only then.
TEST(DesktopApp, ValuesTheDiskRefusedAreNamedAsLostAtQuit) {
  const ScratchFolder dir("spades-desktop-lost");
  FailingVfs::Register();
  FailingVfs::Reset();
  SqliteStore::OpenOptions options;
  options.vfs = FailingVfs::kName;
  auto opened = SqliteStore::Open((dir / "spades.db").string(), options);
  ASSERT_NE(opened.store, nullptr);
  opened.store->SetInt("Win Bid", 1);
  EXPECT_EQ(desktop::LostAtQuitText(*opened.store), "");

  FailingVfs::FailWrites(true);
  opened.store->SetInt("Win Bid", 2);
  opened.store->SetInt("Player Score", 120);
  opened.store->Flush();
  EXPECT_EQ(desktop::LostAtQuitText(*opened.store),
            "your progress since the last save could not be saved (the disk is full): 2 values "
            "are lost now that the game closes");
  FailingVfs::Reset();
  opened.store->Flush();
  EXPECT_EQ(desktop::LostAtQuitText(*opened.store), "");
  opened.store.reset();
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
