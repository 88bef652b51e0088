/*
 * Checks that opening a SqliteStore does not cost the player saved progress. The tests write known
 * values, close the store, put something in the way (a lock, permissions, failing writes, odd
 * rows, an empty or broken file) and open it again. The status returned, the bytes of the file and
 * the files with ".damaged-" in their names then tell whether the store was left alone, restored
 * or replaced. FailingVfs and Log are global state, reset for each test, and a store goes through
 * FailingVfs only when the options name it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
  // Opened while writes still work, so that the disk fills up under a running store.
  auto opened = Open();
  ASSERT_EQ(opened.status, SqliteStore::OpenStatus::kOpened);
  SqliteStore& store = *opened.store;

  FailingVfs::FailWrites(true);
  store.SetInt("Game Count", 43);
  store.SetString("Last Matches", "W");
  store.Flush();
  // Proves that writes were really attempted and refused; otherwise the checks below would say
  // nothing about a full disk.
  EXPECT_GT(FailingVfs::FailedWrites(), 0);
  EXPECT_EQ(store.GetInt("Game Count"), 43);
  EXPECT_EQ(store.GetString("Last Matches"), "W");
  // Game Count and Last Matches. Two setters and a flush have failed by now, yet the log has a
  // single line about it.
  EXPECT_EQ(store.UnsavedKeys(), 2u);
  EXPECT_EQ(Log::Count("keeping it in memory"), 1);

  FailingVfs::FailWrites(false);
  store.Flush();
  EXPECT_EQ(store.UnsavedKeys(), 0u);
  EXPECT_EQ(Log::Count("takes writes again"), 0);  // Flush retried quietly
  store.SetInt("Win Count", 1);
  // Closes the store, so that the values checked next come from the file and not from memory.
  opened.store.reset();
  options_.vfs.clear();

  auto reopened = Open();
  ASSERT_EQ(reopened.status, SqliteStore::OpenStatus::kOpened);
  EXPECT_EQ(reopened.store->GetInt("Game Count"), 43);
  EXPECT_EQ(reopened.store->GetString("Last Matches"), "W");
  EXPECT_EQ(reopened.store->GetInt("Win Count"), 1);
  EXPECT_EQ(reopened.store->GetString("Player Name"), "Ann");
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

TEST_F(StoreSafetyTest, SymlinkedStoreSharesTheLockOfTheFileItPointsTo) {
  const fs::path other = dir_ / "other";
  fs::create_directories(other);
  const fs::path real = other / "spades.db";
  const fs::path link = dir_ / "linked";
  fs::create_directories(link);
  // The link is made before its target exists and dangles until the first open creates the file.
  fs::create_symlink(real, link / "spades.db");

  auto first = SqliteStore::Open(real.string(), options_);
  ASSERT_EQ(first.status, SqliteStore::OpenStatus::kCreated);
  first.store->SetInt("Game Count", 1);
  auto second = SqliteStore::Open((link / "spades.db").string(), options_);
  // The lock has to follow the real file. If it went by the name used, two stores could write to
  // one database.
  EXPECT_EQ(second.status, SqliteStore::OpenStatus::kInUse);
  first.store.reset();

  auto throughLink = SqliteStore::Open((link / "spades.db").string(), options_);
  ASSERT_EQ(throughLink.status, SqliteStore::OpenStatus::kOpened);
  EXPECT_EQ(throughLink.store->GetInt("Game Count"), 1);
  // The path reported is the resolved one. The expected value is resolved as well, since the
  // temporary folder may itself lie behind a link.
  EXPECT_EQ(throughLink.store->Path(), fs::weakly_canonical(real).string());
  EXPECT_TRUE(fs::is_symlink(link / "spades.db"));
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
