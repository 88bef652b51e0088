#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/sqlite_store.h"
#include "tests/support/failing_vfs.h"
#include "tests/support/store_files.h"

namespace fs = std::filesystem;

namespace {

using store_files::RawExec;
using store_files::ReadBytes;
using store_files::WriteBytes;

// Finds the marker anywhere in the name, so journal files kept aside are counted too. A directory
// is listed in no particular order, so use the size of the result and not positions in it.
std::vector<std::string> KeptAside(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(".damaged-") != std::string::npos)
      names.push_back(entry.path().filename().string());
  }
  return names;
}

// Runs `check` in a child process that cannot override file permissions (root gives up its
// rights there), so "not readable" and "read-only" mean what they say. The child's exit
// code is check's result.
int RunUnprivileged(const std::function<int()>& check) {
  const pid_t child = fork();
  if (child == 0) {
    // The group has to go first: once the user id is given up, the process may no longer change
    // its group. Exit code 100 says that the rights could not be dropped.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
      _exit(100);
    // _exit skips the exit handlers and the stdio buffers the child inherited, so the parent's
    // test output is not written twice.
    _exit(check());
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal has no exit code and gives 101. A check should therefore return
  // values from 0 to 255 other than 100 and 101.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// Gives each test its own folder and clean global state. The members are public because the
// lambdas in the case table reach them through a StoreSafetyTest&, which protected access from a
// derived test class would not allow.
class StoreSafetyTest : public ::testing::Test {
 public:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the name has to be in a writable buffer; afterwards it
    // holds the real path.
    std::string pattern = (fs::temp_directory_path() / "spades-safety-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // The unprivileged child must reach the folder.
    fs::permissions(dir_, fs::perms::all);
    path_ = dir_ / "spades.db";
    // Kept short because an open that meets a held lock waits this long before it gives up.
    options_.busyTimeoutMs = 30;
    FailingVfs::Register();
    FailingVfs::Reset();
    Log::Clear();
  }
  void TearDown() override {
    FailingVfs::Reset();
    std::error_code error;
    // A test may end with the folder read-only, and nothing can be deleted from such a folder, so
    // the permissions come back first. The error code keeps a failed cleanup from throwing.
    fs::permissions(dir_, fs::perms::all, error);
    fs::remove_all(dir_, error);
  }

  SqliteStore::OpenResult Open() const { return SqliteStore::Open(path_.string(), options_); }

  // A store that holds the player's progress, closed.
  void SaveProgress() {
    // The store is closed when this local goes out of scope. Left open, it would make the next
    // Open answer kInUse.
    auto opened = Open();
    ASSERT_NE(opened.store, nullptr);
    opened.store->SetInt("Game Count", 42);
    opened.store->SetString("Player Name", "Ann");
  }

  void ExpectProgress() {
    auto opened = Open();
    // Only kOpened will do: a store that was created, recovered or restored fails here.
    ASSERT_EQ(opened.status, SqliteStore::OpenStatus::kOpened);
    EXPECT_EQ(opened.store->GetInt("Game Count"), 42);
    EXPECT_EQ(opened.store->GetString("Player Name"), "Ann");
  }

  fs::path dir_;
  fs::path path_;
  // Read at each Open, so a test can change the options between two opens.
  SqliteStore::OpenOptions options_;
};

// A healthy store out of reach at start is never moved, emptied or written: the result says
// why, and once the obstacle is gone the progress is all there.
TEST_F(StoreSafetyTest, StoreOutOfReachAtStartIsLeftAsItIsAndReportedUnavailable) {
  // kUnprivileged is for obstacles made of permissions, which root would simply pass; the other
  // cases run in the test process itself.
  enum class Runs { kHere, kUnprivileged };
  struct Case {
    const char* name;
    Runs runs;
    std::function<void(StoreSafetyTest&)> block;
    // Has to undo block completely, since the file is read and opened by the test process straight
    // afterwards.
    std::function<void(StoreSafetyTest&)> unblock;
  };
  // Declared outside the table because block opens this connection and unblock closes it.
  sqlite3* holder = nullptr;
  const std::vector<Case> cases = {
      {"another program holds an exclusive lock", Runs::kHere,
       [&holder](StoreSafetyTest& t) {
         ASSERT_EQ(sqlite3_open(t.path_.c_str(), &holder), SQLITE_OK);
         // The locking mode is set before the transaction begins, so that the locks are taken
         // under it.
         ASSERT_EQ(sqlite3_exec(holder,
                                "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                                " SELECT count(*) FROM kv;",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
       },
       [&holder](StoreSafetyTest&) {
         sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
         // COMMIT alone would not free the file: in exclusive locking mode a connection keeps its
         // locks after the transaction, and closing it gives them up.
         sqlite3_close(holder);
         holder = nullptr;
       }},
      {"the file may not be read", Runs::kUnprivileged,
       [](StoreSafetyTest& t) { fs::permissions(t.path_, fs::perms::none); },
       [](StoreSafetyTest& t) {
         fs::permissions(t.path_, fs::perms::owner_read | fs::perms::owner_write);
       }},
      {"the file is read-only", Runs::kUnprivileged,
       [](StoreSafetyTest& t) {
         fs::permissions(t.path_,
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       [](StoreSafetyTest& t) {
         fs::permissions(t.path_, fs::perms::owner_read | fs::perms::owner_write);
       }},
      {"the folder is read-only", Runs::kUnprivileged,
       [](StoreSafetyTest& t) {
         // The file itself is open to everyone, so only the folder stands in the way: SQLite
         // cannot create its journal files there. The owner bits matter when the tests run as an
         // ordinary user, the bits for others when root has given up its rights.
         fs::permissions(t.path_, fs::perms::all);
         fs::permissions(t.dir_, fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
       },
       [](StoreSafetyTest& t) { fs::permissions(t.dir_, fs::perms::all); }},
      {"the disk is full", Runs::kHere,
       [](StoreSafetyTest& t) {
         // Switched only now, after SaveProgress has written a healthy file through the default
         // VFS.
         t.options_.vfs = FailingVfs::kName;
         FailingVfs::FailWrites(true);
         FailingVfs::FailSharedMemory(true);
       },
       [](StoreSafetyTest& t) {
         FailingVfs::Reset();
         t.options_.vfs.clear();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::permissions(dir_, fs::perms::all);
    // Removes journals and anything else the case before left, so that SaveProgress creates the
    // store anew.
    for (const auto& entry : fs::directory_iterator(dir_))
      fs::remove(entry.path());
    SaveProgress();
    // Read before the block, because afterwards the file may be unreadable.
    const auto before = ReadBytes(path_);
    ASSERT_TRUE(before.has_value());
    c.block(*this);
    // A failed ASSERT inside the lambda only leaves the lambda; this check ends the test.
    if (HasFatalFailure())
      return;
    Log::Clear();

    if (c.runs == Runs::kHere) {
      auto result = Open();
      EXPECT_EQ(result.status, SqliteStore::OpenStatus::kUnavailable);
      EXPECT_EQ(result.store, nullptr);
      EXPECT_FALSE(result.reason.empty());
      EXPECT_EQ(Log::Count("cannot be used now"), 1);
    } else {
      const std::string path = path_.string();
      const SqliteStore::OpenOptions options = options_;
      // The child's log and test failures stay in its own memory, so the verdict travels as an
      // exit code: 0 is right, 2 is unavailable without a reason, and 10 plus the status is any
      // other status.
      EXPECT_EQ(RunUnprivileged([path, options] {
                  auto result = SqliteStore::Open(path, options);
                  if (result.status != SqliteStore::OpenStatus::kUnavailable)
                    return 10 + static_cast<int>(result.status);
                  return result.reason.empty() ? 2 : 0;
                }),
                0);
    }
    c.unblock(*this);
    // Compared before ExpectProgress opens the store, as that open may write to the file.
    EXPECT_EQ(ReadBytes(path_), before);
    EXPECT_TRUE(KeptAside(dir_).empty());
    ExpectProgress();
  }
}

TEST_F(StoreSafetyTest, MissingStoreOnAFullDiskLeavesNoEmptyFileBehind) {
  options_.vfs = FailingVfs::kName;
  FailingVfs::FailWrites(true);
  auto result = Open();
  EXPECT_EQ(result.status, SqliteStore::OpenStatus::kUnavailable);
  EXPECT_EQ(result.reason, "the disk is full");
  // An empty file left here would be met at the next start as damage, and the later open would not
  // be kCreated.
  EXPECT_FALSE(fs::exists(path_));
  FailingVfs::Reset();
  auto later = Open();
  EXPECT_EQ(later.status, SqliteStore::OpenStatus::kCreated);
}

TEST_F(StoreSafetyTest, DiskFullDuringPlayKeepsValuesInMemoryAndSavesThemWhenItClears) {
  SaveProgress();
  options_.vfs = FailingVfs::kName;
  auto opened = Open();
  ASSERT_EQ(opened.status, SqliteStore::OpenStatus::kOpened);
  SqliteStore& store = *opened.store;

  FailingVfs::FailWrites(true);
  store.SetInt("Game Count", 43);
  store.SetString("Last Matches", "W");
  store.Flush();
  EXPECT_GT(FailingVfs::FailedWrites(), 0);
  EXPECT_EQ(store.GetInt("Game Count"), 43);
  EXPECT_EQ(store.GetString("Last Matches"), "W");
  EXPECT_EQ(store.UnsavedKeys(), 2u);
  EXPECT_EQ(store.SaveProblem(), "the disk is full");
  EXPECT_EQ(Log::Count("keeping it in memory"), 1);

  FailingVfs::FailWrites(false);
  store.Flush();
  EXPECT_EQ(store.UnsavedKeys(), 0u);
  EXPECT_EQ(store.SaveProblem(), "");
  EXPECT_EQ(Log::Count("takes writes again"), 0);  // Flush retried quietly
  store.SetInt("Win Count", 1);
  opened.store.reset();
  options_.vfs.clear();

  auto reopened = Open();
  ASSERT_EQ(reopened.status, SqliteStore::OpenStatus::kOpened);
  EXPECT_EQ(reopened.store->GetInt("Game Count"), 43);
  EXPECT_EQ(reopened.store->GetString("Last Matches"), "W");
  EXPECT_EQ(reopened.store->GetInt("Win Count"), 1);
  EXPECT_EQ(reopened.store->GetString("Player Name"), "Ann");
}

// The same on a real file system that fills up in play: a small tmpfs, where the test may
// mount one (as root).
TEST_F(StoreSafetyTest, RealDiskFilledInPlaySaysSoAndSavesEverythingOnceThereIsRoom) {
  const fs::path small = dir_ / "small";
  fs::create_directories(small);
  if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=1m") != 0)
    GTEST_SKIP() << "no small tmpfs to fill here: " << std::strerror(errno);
  struct Unmount {
    fs::path at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{small};
  const fs::path store = small / "spades.db";
  auto opened = SqliteStore::Open(store.string(), options_);
  ASSERT_EQ(opened.status, SqliteStore::OpenStatus::kCreated);
  opened.store->SetInt("Win Bid", 1);

  const fs::path filler = small / "filler";
  {
    std::ofstream out(filler, std::ios::binary);
    const std::string block(4096, 'f');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
    }
  }
  for (int i = 0; i < 10; ++i)
    opened.store->SetString("Round " + std::to_string(i), std::string(3000, 'v'));
  opened.store->SetInt("Win Bid", 2);
  EXPECT_EQ(opened.store->SaveProblem(), "the disk is full");
  EXPECT_GT(opened.store->UnsavedKeys(), 0u);
  EXPECT_EQ(opened.store->GetInt("Win Bid"), 2);

  fs::remove(filler);
  opened.store->Flush();
  EXPECT_EQ(opened.store->UnsavedKeys(), 0u);
  EXPECT_EQ(opened.store->SaveProblem(), "");
  opened.store.reset();
  auto reopened = SqliteStore::Open(store.string(), options_);
  ASSERT_EQ(reopened.status, SqliteStore::OpenStatus::kOpened);
  EXPECT_EQ(reopened.store->GetInt("Win Bid"), 2);
  EXPECT_EQ(reopened.store->GetString("Round 9").size(), 3000u);
}

// Rows that break the table's CHECK or NOT NULL rules are single bad values: they read as
// absent, the key still counts as written, and every other row is kept.
TEST_F(StoreSafetyTest, RowBreakingTheTablesRulesReadsAsAbsentAndTheRestIsKept) {
  SaveProgress();
  RawExec(path_,
          "PRAGMA ignore_check_constraints = ON;"
          "INSERT INTO kv VALUES ('App Session', 'number', 5, NULL);"
          "INSERT INTO kv VALUES ('Win Count', 'INT', 3, NULL);");
  auto opened = Open();
  ASSERT_EQ(opened.status, SqliteStore::OpenStatus::kOpened);
  EXPECT_TRUE(KeptAside(dir_).empty());
  EXPECT_EQ(opened.store->GetInt("Game Count"), 42);
  EXPECT_EQ(opened.store->GetString("Player Name"), "Ann");
  EXPECT_EQ(opened.store->GetInt("App Session", -1), -1);
  EXPECT_TRUE(opened.store->HasKey("App Session"));
  EXPECT_EQ(opened.store->GetInt("Win Count", -1), -1);
  EXPECT_EQ(Log::Count("break the table's rules"), 1);

  // Writing the key replaces the bad row.
  opened.store->SetInt("App Session", 6);
  opened.store.reset();
  auto reopened = Open();
  EXPECT_EQ(reopened.store->GetInt("App Session"), 6);
}

TEST_F(StoreSafetyTest, RowWhoseValueCannotBeReadStillCountsAsWritten) {
  SaveProgress();
  // The tag is right in each row but the value is not a 32-bit integer: NULL, a blob, a fraction,
  // and 2147483648, one more than the largest that fits.
  RawExec(path_,
          "INSERT INTO kv VALUES ('Null', 'int', NULL, NULL);"
          "INSERT INTO kv VALUES ('Blob', 'int', x'0102', NULL);"
          "INSERT INTO kv VALUES ('Real', 'int', 1.5, NULL);"
          "INSERT INTO kv VALUES ('Wide', 'int', 2147483648, NULL);");
  auto opened = Open();
  ASSERT_EQ(opened.status, SqliteStore::OpenStatus::kOpened);
  for (const char* key : {"Null", "Blob", "Real", "Wide"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(opened.store->HasKey(key));
    EXPECT_EQ(opened.store->GetInt(key, -7), -7);
  }
  // The contrast to the loop: HasKey still tells a bad row from no row.
  EXPECT_FALSE(opened.store->HasKey("Never Written"));
}

TEST_F(StoreSafetyTest, DatabaseOfAnotherProgramIsStillDamage) {
  RawExec(path_, "CREATE TABLE scores (name TEXT); INSERT INTO scores VALUES ('x');");
  auto opened = Open();
  // The file is sound SQLite but has no kv table, so it is kept aside and an empty store takes its
  // place.
  EXPECT_EQ(opened.status, SqliteStore::OpenStatus::kRecovered);
  EXPECT_EQ(KeptAside(dir_).size(), 1u);
}

// A name of the store's that is a link or a special file is never followed, renamed, cut or
// written: the store is unavailable, the file it leads to stays as it was, and nothing is
// made beside that file.
TEST_F(StoreSafetyTest, LinkOrSpecialFileUnderTheStoresNamesIsLeftAlone) {
  const fs::path outside = dir_ / "elsewhere";
  const fs::path notes = outside / "notes.txt";
  const std::string noteText = "buy milk\nno final newline";
  struct Case {
    const char* name;
    std::string suffix;  // which of the store's names
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Case> cases = {
      {"the store links to the player's notes", "",
       [&](const fs::path& at) { fs::create_symlink(notes, at); }},
      {"the store links to a device", "",
       [](const fs::path& at) { fs::create_symlink("/dev/null", at); }},
      {"the store is a pipe", "",
       [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); }},
      {"the store is a folder", "", [](const fs::path& at) { fs::create_directory(at); }},
      {"the journal links out", "-journal",
       [&](const fs::path& at) { fs::create_symlink(notes, at); }},
      {"the log links out", "-wal", [&](const fs::path& at) { fs::create_symlink(notes, at); }},
      {"the lock links out", ".lock", [&](const fs::path& at) { fs::create_symlink(notes, at); }},
  };
  const bool devNullHadCompanions = fs::exists("/dev/null.lock") ||
                                    fs::exists("/dev/null-journal") || fs::exists("/dev/null-wal");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(outside);
    WriteBytes(notes, noteText);
    c.make(fs::path(path_.string() + c.suffix));
    if (HasFatalFailure())
      return;
    Log::Clear();

    auto opened = Open();
    EXPECT_EQ(opened.status, SqliteStore::OpenStatus::kUnavailable);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_NE(opened.reason.find("link or a special file"), std::string::npos) << opened.reason;
    EXPECT_EQ(Log::Count("is left alone"), 1);
    EXPECT_EQ(ReadBytes(notes), noteText);
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
    EXPECT_TRUE(KeptAside(dir_).empty());
  }
  if (!devNullHadCompanions) {
    EXPECT_FALSE(fs::exists("/dev/null.lock"));
    EXPECT_FALSE(fs::exists("/dev/null-journal"));
    EXPECT_FALSE(fs::exists("/dev/null-wal"));
  }
}

// The lock is the file's, not the name's: a hard link in another data folder reaches a store
// in use, and is refused before it touches anything.
TEST_F(StoreSafetyTest, HardLinkInAnotherFolderReachesTheSameStoreInUse) {
  SaveProgress();
  const fs::path second = dir_ / "second";
  fs::create_directories(second);
  fs::create_hard_link(path_, second / "spades.db");

  auto first = Open();
  ASSERT_EQ(first.status, SqliteStore::OpenStatus::kOpened);
  first.store->SetInt("App Session", 1);
  const auto before = ReadBytes(second / "spades.db");
  auto other = SqliteStore::Open((second / "spades.db").string(), options_);
  EXPECT_EQ(other.status, SqliteStore::OpenStatus::kInUse);
  EXPECT_EQ(other.store, nullptr);
  EXPECT_EQ(ReadBytes(second / "spades.db"), before);
  first.store.reset();

  auto later = SqliteStore::Open((second / "spades.db").string(), options_);
  ASSERT_EQ(later.status, SqliteStore::OpenStatus::kOpened);
  EXPECT_EQ(later.store->GetInt("App Session"), 1);
}

// A backup moved over the store while the game runs: the game stops writing the moved-away
// file's log beside the backup, says so, and the next start reads the backup as it is.
TEST_F(StoreSafetyTest, StoreReplacedUnderTheRunningGameIsLeftToTheNewFile) {
  struct Case {
    const char* name;
    std::string backupSql;  // what the backup holds beyond the progress
  };
  const std::vector<Case> cases = {
      {"a backup of the same size", ""},
      {"a larger backup",
       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
       " INSERT INTO kv SELECT 'Filler ' || i, 'text', NULL, printf('%.200c', 'x') FROM n;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(dir_))
      fs::remove_all(entry.path());
    SaveProgress();
    const fs::path backup = dir_ / "backup.db";
    fs::copy_file(path_, backup);
    if (!c.backupSql.empty())
      RawExec(backup, c.backupSql);
    const auto backupBytes = ReadBytes(backup);
    ASSERT_TRUE(backupBytes.has_value());

    auto opened = Open();
    ASSERT_EQ(opened.status, SqliteStore::OpenStatus::kOpened);
    SqliteStore& store = *opened.store;
    for (int i = 0; i < 20; ++i)
      store.SetInt("Game Count", 100 + i);
    EXPECT_TRUE(fs::exists(path_.string() + "-wal"));
    fs::rename(backup, path_);
    Log::Clear();

    store.SetInt("Game Count", 200);
    store.Flush();
    EXPECT_EQ(store.GetInt("Game Count"), 200);
    EXPECT_NE(store.SaveProblem().find("replaced"), std::string::npos);
    EXPECT_EQ(Log::Count("no longer the file the game opened"), 1);
    EXPECT_FALSE(fs::exists(path_.string() + "-wal"));
    store.SetInt("Game Count", 201);
    opened.store.reset();
    EXPECT_EQ(ReadBytes(path_), backupBytes);

    auto next = Open();
    ASSERT_EQ(next.status, SqliteStore::OpenStatus::kOpened);
    EXPECT_EQ(next.store->GetInt("Game Count"), 42);
    EXPECT_EQ(next.store->GetString("Player Name"), "Ann");
    EXPECT_TRUE(KeptAside(dir_).empty());
  }
}

// A store someone added a column to still holds the player's progress: it is read, kept
// and written.
TEST_F(StoreSafetyTest, StoreWithAnExtraColumnIsStillTheStore) {
  SaveProgress();
  RawExec(path_, "ALTER TABLE kv ADD COLUMN note TEXT; UPDATE kv SET note = 'mine';");
  auto opened = Open();
  ASSERT_EQ(opened.status, SqliteStore::OpenStatus::kOpened);
  EXPECT_TRUE(KeptAside(dir_).empty());
  EXPECT_EQ(opened.store->GetInt("Game Count"), 42);
  opened.store->SetInt("Game Count", 43);
  EXPECT_TRUE(opened.store->SaveProblem().empty());
  opened.store.reset();
  auto reopened = Open();
  ASSERT_EQ(reopened.status, SqliteStore::OpenStatus::kOpened);
  EXPECT_EQ(reopened.store->GetInt("Game Count"), 43);
  EXPECT_EQ(reopened.store->GetString("Player Name"), "Ann");
}

// An empty store beside a healthy kept-aside one: the kept-aside file is the player's progress.
TEST_F(StoreSafetyTest, EmptyStoreBesideAHealthyKeptAsideStoreGetsItBack) {
  SaveProgress();
  fs::rename(path_, path_.string() + ".damaged-1");
  // A higher number with useless content: the choice has to go by what a file holds, not by its
  // number.
  WriteBytes(path_.string() + ".damaged-2", "not a database at all");
  WriteBytes(path_, "");

  auto opened = Open();
  ASSERT_EQ(opened.status, SqliteStore::OpenStatus::kRestored);
  EXPECT_EQ(opened.restoredFrom, path_.string() + ".damaged-1");
  EXPECT_EQ(opened.store->GetInt("Game Count"), 42);
  // The restored file gives up its kept-aside name, so a later start cannot restore it again.
  EXPECT_FALSE(fs::exists(path_.string() + ".damaged-1"));
  EXPECT_EQ(ReadBytes(path_.string() + ".damaged-2"), "not a database at all");
}

TEST_F(StoreSafetyTest, CorruptKeptAsideStoreIsNeverRestored) {
  SaveProgress();
  auto bytes = ReadBytes(path_);
  ASSERT_TRUE(bytes.has_value());
  // Page 2 onwards overwritten: the header still says "database", the tree is broken.
  std::string broken = bytes->substr(0, 4096) + std::string(bytes->size() - 4096, '\x5a');
  WriteBytes(path_.string() + ".damaged-1", broken);
  fs::remove(path_);
  WriteBytes(path_, "");

  auto opened = Open();
  // With the only candidate broken, the store starts empty, and the candidate stays as it was.
  EXPECT_EQ(opened.status, SqliteStore::OpenStatus::kRecovered);
  ASSERT_NE(opened.store, nullptr);
  EXPECT_FALSE(opened.store->HasKey("Game Count"));
  EXPECT_EQ(ReadBytes(path_.string() + ".damaged-1"), broken);
}

}  // namespace
