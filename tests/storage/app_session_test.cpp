/*
 * Checks what the start-up step does with the stored "App Session" count when its row is damaged,
 * missing or zero. SetUp writes a returning player's values to a new store file, a test edits the
 * rows by raw SQL, and StartUp opens the file on a new engine and runs the step. The engine is
 * dropped before the file is edited again.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sqlite_store.h"
#include "storage/player_prefs_manager.h"
#include "tests/support/store_files.h"

namespace fs = std::filesystem;

namespace {

using store_files::RawExec;

using P = PlayerPrefsManager;

// A returning player's store on disk, then the start-up step on an engine over it.
class AppSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "spades-session-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a writable
    // string.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = dir_ / "spades.db";
    auto opened = SqliteStore::Open(path_.string());
    ASSERT_NE(opened.store, nullptr);
    // The name and game type differ from the first-run values "You" and "team", so a start wrongly
    // taken for a first run shows.
    opened.store->SetString("Player Name", "Robin");
    opened.store->SetString("Player Avatar", "17");
    opened.store->SetString("Game Type", "solo");
    opened.store->SetInt("Mercy Rule", 0);
  }
  void TearDown() override {
    engine_.reset();
    std::error_code error;
    fs::remove_all(dir_, error);
  }

  void StartUp() {
    auto opened = SqliteStore::Open(path_.string());
    ASSERT_NE(opened.store, nullptr);
    Engine::Config config;
    config.store = std::move(opened.store);
    engine_ = std::make_unique<Engine>(std::move(config));
    engine_->MakeCurrent();
    // Cleared last, so the log checks see only what the start-up step writes.
    Log::Clear();
    P::StartUp();
  }

  fs::path dir_;
  fs::path path_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(AppSessionTest, UnreadableOrNegativeSessionCountIsRepairedWithoutTouchingTheOtherKeys) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"NULL", "'int', NULL, NULL"},
      {"text", "'text', NULL, 'seven'"},
      {"real", "'int', 2.5, NULL"},
      {"blob", "'int', x'07', NULL"},
      {"64-bit", "'int', 81985529216486895, NULL"},
      {"int32 max + 1", "'int', 2147483648, NULL"},
      {"negative", "'int', -4, NULL"},
  };
  for (const auto& [name, row] : cases) {
    SCOPED_TRACE(name);
    // Replaces the row the previous case's start repaired. Each bad value counts as 0 and this
    // start adds one, hence the session of 1 below.
    RawExec(path_, "INSERT OR REPLACE INTO kv VALUES ('App Session', " + row + ")");
    StartUp();
    EXPECT_EQ(P::GetPlayerName(), "Robin");
    EXPECT_EQ(P::GetPlayerAvatar(), "17");
    EXPECT_EQ(P::GetGameType(), "solo");
    EXPECT_EQ(P::GetMercyRule(), 0);
    EXPECT_EQ(P::GetAppSession(), 1);
    EXPECT_TRUE(Log::Contains("counting again from 0"));
    engine_.reset();
  }
}

TEST_F(AppSessionTest, OnlyAStoreWithoutTheRowIsAFirstRun) {
  RawExec(path_, "DELETE FROM kv WHERE key = 'App Session'");
  StartUp();
  EXPECT_EQ(P::GetPlayerName(), "You");
  EXPECT_EQ(P::GetGameType(), "team");
  EXPECT_EQ(P::GetAppSession(), 1);
  engine_.reset();

  // Needs the rows written by the first start: an UPDATE on a missing row changes nothing, and the
  // next start would be a first run again.
  RawExec(path_,
          "UPDATE kv SET int_value = 0 WHERE key = 'App Session';"
          "UPDATE kv SET text_value = 'Robin' WHERE key = 'Player Name'");
  // A count of 0 written by an older start is a returning player too.
  StartUp();
  EXPECT_EQ(P::GetPlayerName(), "Robin");
  EXPECT_EQ(P::GetAppSession(), 1);
}

}  // namespace
