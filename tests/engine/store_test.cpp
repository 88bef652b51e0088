/*
 * Checks two key-value stores, SqliteStore on disk and MemoryStore in memory, with the same
 * samples, and then how the disk store copes with damage, locks and a killed process. The disk
 * tests mostly write through a store, close it by destroying it and open the same path again, so
 * that what they read comes from the file. Only one store may hold a path at a time, so the
 * earlier one has to be gone before the next open can succeed. Raw SQLite connections and plain
 * byte reads look at the file from outside. Two tests fork a child that owns the store and reports
 * to the parent through a pipe.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/sqlite_store.h"
#include "tests/support/store_files.h"

namespace fs = std::filesystem;

namespace {

using store_files::RawExec;
using store_files::ReadBytes;
using store_files::WriteBytes;

// Store values chosen to catch truncation, sign and encoding faults.
struct Sample {
  std::string key;
  // When set, the sample is an int and text is ignored; when empty, text is the value, even if it
  // has no characters.
  std::optional<std::int32_t> number;
  std::string text;
};
// The explicit lengths 7 and 3 keep the bytes after the zero, where a plain C string would end.
// The empty text is there because it must count as written and not as absent.
const std::vector<Sample>& Samples() {
  static const std::vector<Sample> samples = {
      {"Game Count", 3, {}},
      {"Lowest", std::numeric_limits<std::int32_t>::min(), {}},
      {"Highest", std::numeric_limits<std::int32_t>::max(), {}},
      {"Minus One", -1, {}},
      {"Game Lenght", std::nullopt, "500"},
      {"Empty", std::nullopt, ""},
      {"Player Name", std::nullopt, "Zoë ♠ 名前"},
      {"Badges", std::nullopt, "1,0,1,1,0"},
      {std::string("Nul\0Key", 7), std::nullopt, std::string("a\0b", 3)},
      {"Long", std::nullopt, std::string(20000, 'x')},
  };
  return samples;
}

// The keys are distinct and each gets one setter call, so the number of samples is also the number
// of sets MemoryStore has to count.
void WriteSamples(KeyValueStore& store) {
  for (const Sample& sample : Samples()) {
    if (sample.number) {
      store.SetInt(sample.key, *sample.number);
    } else {
      store.SetString(sample.key, sample.text);
    }
  }
}

void ExpectSamples(const KeyValueStore& store) {
  for (const Sample& sample : Samples()) {
    SCOPED_TRACE(sample.key);
    EXPECT_TRUE(store.HasKey(sample.key));
    if (sample.number) {
      // Neither 12345 nor "absent" is a sample value, so a lost entry cannot pass by way of its
      // default.
      EXPECT_EQ(store.GetInt(sample.key, 12345), *sample.number);
    } else {
      EXPECT_EQ(store.GetString(sample.key, "absent"), sample.text);
    }
  }
}

// Gives each test a new folder in which path_ does not exist yet, so the first open creates the
// store unless the test puts a file there.
class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "spades-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = dir_ / "prefs.db";
    Log::Clear();
  }
  void TearDown() override {
    std::error_code error;
    fs::remove_all(dir_, error);
  }

  SqliteStore::OpenResult Open() const { return SqliteStore::Open(path_.string()); }

  std::unique_ptr<SqliteStore> OpenOk(SqliteStore::OpenStatus expected) const {
    auto result = Open();
    // These are EXPECTs because an ASSERT can only be used in a function that returns void.
    EXPECT_EQ(result.status, expected);
    EXPECT_NE(result.store, nullptr);
    // The store is a member of a local and not a local itself, so it is not moved out without
    // being told to.
    return std::move(result.store);
  }

  fs::path dir_;
  fs::path path_;
};

TEST_F(SqliteStoreTest, MissingFileIsCreatedInWalWithFullSyncAndReadsDefaults) {
  // Neither folder exists yet, so Open has to create both before the file.
  path_ = dir_ / "user" / "data" / "prefs.db";
  auto result = Open();
  ASSERT_EQ(result.status, SqliteStore::OpenStatus::kCreated);
  ASSERT_NE(result.store, nullptr);
  EXPECT_TRUE(fs::exists(path_));
  EXPECT_EQ(result.store->JournalMode(), "wal");
  EXPECT_EQ(result.store->SynchronousLevel(), 2);  // FULL
  EXPECT_FALSE(result.store->HasKey("Game Count"));
  EXPECT_EQ(result.store->GetInt("Game Count", 7), 7);
  EXPECT_EQ(result.store->GetString("Player Name", "Player"), "Player");
  // Creating a store on first start is normal and must not log anything.
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SqliteStoreTest, ReopenReadsBackIntsAndStrings) {
  {
    auto store = OpenOk(SqliteStore::OpenStatus::kCreated);
    WriteSamples(*store);
    ExpectSamples(*store);
    // A later write replaces the earlier one, also across types.
    store->SetInt("Game Count", 4);
    // The key held -1 until now. After the reopen the text must be there and GetInt must give its
    // default, so no trace of the old number may remain.
    store->SetString("Minus One", "now a text");
    EXPECT_EQ(store->FailedWrites(), 0);
  }
  // The first store was destroyed at the end of the block, which closed the file and let this open
  // succeed.
  auto store = OpenOk(SqliteStore::OpenStatus::kOpened);
  EXPECT_EQ(store->GetInt("Game Count"), 4);
  EXPECT_EQ(store->GetString("Minus One"), "now a text");
  EXPECT_EQ(store->GetInt("Minus One", 99), 99);
  EXPECT_EQ(store->GetString("Long"), std::string(20000, 'x'));
  EXPECT_EQ(store->GetInt("Highest"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store->GetInt("Lowest"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store->GetString("Player Name"), "Zoë ♠ 名前");
  EXPECT_EQ(store->GetString(std::string("Nul\0Key", 7)), std::string("a\0b", 3));
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SqliteStoreTest, ValueOfTheOtherTypeReadsAsTheGettersAbsentValue) {
  {
    auto store = OpenOk(SqliteStore::OpenStatus::kCreated);
    store->SetString("Player Name", "Ann");
    store->SetInt("Game Count", 5);
    EXPECT_EQ(store->GetInt("Player Name", -3), -3);
    EXPECT_EQ(store->GetString("Game Count", "none"), "none");
  }
  // Rows that only an outside edit makes (a type tag that does not match the column, a
  // number beyond 32 bits) read as absent; the good rows survive.
  RawExec(path_,
          "INSERT INTO kv VALUES ('Bad Tag', 'int', NULL, 'text in the wrong column');"
          "INSERT INTO kv VALUES ('Too Big', 'int', 4294967296, NULL);");
  auto store = OpenOk(SqliteStore::OpenStatus::kOpened);
  EXPECT_EQ(store->GetInt("Player Name", -3), -3);
  EXPECT_EQ(store->GetString("Player Name"), "Ann");
  EXPECT_EQ(store->GetString("Game Count", "none"), "none");
  EXPECT_EQ(store->GetInt("Game Count"), 5);
  // The tag says int but the value sits in the text column, so neither getter may accept the row.
  EXPECT_EQ(store->GetInt("Bad Tag", 8), 8);
  EXPECT_EQ(store->GetString("Bad Tag", "gone"), "gone");
  // 4294967296 is 2 to the power 32 and its low 32 bits are all zero, so a truncating read would
  // give 0 here and not the default of 8.
  EXPECT_EQ(store->GetInt("Too Big", 8), 8);
  // Both bad rows are reported in one line.
  EXPECT_EQ(Log::Count("ignoring 2 unreadable value(s)"), 1);
}

TEST_F(SqliteStoreTest, EachSetterIsCommittedBeforeItReturnsAndGettersReadTheMirror) {
  auto store = OpenOk(SqliteStore::OpenStatus::kCreated);
  store->SetInt("Game Count", 41);

  // Another connection sees the value at once: no transaction is left open.
  sqlite3* reader = nullptr;
  // The store's lock turns away another SqliteStore, not a plain SQLite connection, which is why
  // the test can look in while the store is open.
  ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* select = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT int_value FROM kv WHERE key = 'Game Count'", -1,
                               &select, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(select, 0), 41);
  // The statement has to go first, because sqlite3_close refuses to close a connection that still
  // has one.
  sqlite3_finalize(select);
  sqlite3_close(reader);

  // Changing the file behind the store's back does not reach the getters.
  RawExec(path_, "UPDATE kv SET int_value = 99 WHERE key = 'Game Count'");
  EXPECT_EQ(store->GetInt("Game Count"), 41);
}

TEST_F(SqliteStoreTest, WriteThatCannotCommitKeepsTheNewValueInMemoryAndSavesItLater) {
  SqliteStore::OpenOptions quick;
  // Each blocked write waits this long, so a short time keeps the test quick.
  quick.busyTimeoutMs = 20;
  auto opened = SqliteStore::Open(path_.string(), quick);
  ASSERT_NE(opened.store, nullptr);
  SqliteStore& store = *opened.store;
  store.SetInt("Game Count", 1);

  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &blocker), SQLITE_OK);
  // Takes the write lock at once without changing anything, so the store's commits fail while the
  // file stays as it was.
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("Game Count", 2);
  store.SetString("Player Name", "Ann");
  // A lower bound, since the test does not fix how many attempts a setter makes.
  EXPECT_GE(store.FailedWrites(), 2);
  EXPECT_EQ(store.UnsavedKeys(), 2u);
  // The game goes on with what it set.
  EXPECT_EQ(store.GetInt("Game Count"), 2);
  EXPECT_EQ(store.GetString("Player Name"), "Ann");
  EXPECT_EQ(Log::Count("could not save \"Game Count\""), 1);
  EXPECT_EQ(Log::Count("could not save"), 1);  // once per failure streak
  sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(blocker);

  // Sets one key but has to save both: the waiting Player Name goes out as well, and the unsaved
  // keys drop from 2 to 0.
  store.SetInt("Game Count", 3);
  EXPECT_EQ(store.UnsavedKeys(), 0u);
  EXPECT_EQ(store.GetInt("Game Count"), 3);
  opened.store.reset();
  auto reopened = OpenOk(SqliteStore::OpenStatus::kOpened);
  EXPECT_EQ(reopened->GetInt("Game Count"), 3);
  EXPECT_EQ(reopened->GetString("Player Name"), "Ann");
}

// Each damaged file is kept, byte for byte, under a new name; the store starts empty and works.
TEST_F(SqliteStoreTest, DamagedFileIsSetAsideLoggedOnceAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  const std::vector<Case> cases = {
      {"empty file", [](const fs::path& path) { WriteBytes(path, ""); }},
      {"truncated database",
       [](const fs::path& path) {
         {
           // 200 values of 500 bytes make 100,000 bytes of text, so cutting the file in half is
           // sure to cut into the data.
           auto opened = SqliteStore::Open(path.string());
           ASSERT_NE(opened.store, nullptr);
           for (int i = 0; i < 200; ++i)
             opened.store->SetString("Key " + std::to_string(i), std::string(500, 'v'));
         }
         auto bytes = ReadBytes(path);
         ASSERT_TRUE(bytes.has_value());
         // Confirms that closing the store has brought the values into the main file; with most of
         // them elsewhere, the cut would damage little.
         ASSERT_GT(bytes->size(), 40000u);
         WriteBytes(path, bytes->substr(0, bytes->size() / 2));
       }},
      {"header only",
       [](const fs::path& path) {
         { SqliteStore::Open(path.string()).store->SetInt("Key 0", 1); }
         // An SQLite header is 100 bytes long, so 60 bytes still start like a database but do not
         // hold a complete header.
         WriteBytes(path, ReadBytes(path)->substr(0, 60));
       }},
      {"garbage bytes",
       [](const fs::path& path) {
         std::string garbage;
         // A fixed formula gives the same bytes on each run, beginning 11, 48, 85, which is not
         // how an SQLite file starts.
         for (int i = 0; i < 8192; ++i)
           garbage.push_back(static_cast<char>((i * 37 + 11) % 251));
         WriteBytes(path, garbage);
       }},
      {"another program's database",
       [](const fs::path& path) {
         // This file and the next are sound databases. They count as damaged because the table the
         // store needs is absent or has other columns.
         RawExec(path,
                 "CREATE TABLE scores (name TEXT, points INTEGER);"
                 "INSERT INTO scores VALUES ('Key 0', 10);");
       }},
      {"kv table of another shape",
       [](const fs::path& path) {
         RawExec(path,
                 "CREATE TABLE kv (key TEXT PRIMARY KEY, value BLOB);"
                 "INSERT INTO kv VALUES ('Key 0', x'00');");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.damage(path_);
    // A failed ASSERT inside damage only leaves the lambda, so the test has to stop here.
    if (::testing::Test::HasFatalFailure())
      return;
    const auto original = ReadBytes(path_);
    ASSERT_TRUE(original.has_value());
    // Some cases open a store to make their file, so the log is cleared to count only what the
    // next open writes.
    Log::Clear();

    auto result = Open();
    ASSERT_EQ(result.status, SqliteStore::OpenStatus::kRecovered);
    ASSERT_NE(result.store, nullptr);
    EXPECT_NE(result.setAsidePath, path_.string());
    EXPECT_EQ(ReadBytes(result.setAsidePath), original);
    // One line in all, and it has to name the kept file so that it can be found again.
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find(result.setAsidePath), std::string::npos) << Log::Lines()[0];
    // Several of the damaged files contain a 'Key 0', so this shows that nothing was carried over
    // from them.
    EXPECT_FALSE(result.store->HasKey("Key 0"));

    result.store->SetInt("Game Count", 9);
    EXPECT_EQ(result.store->FailedWrites(), 0);
    result.store.reset();
    // The replacement must pass as a healthy store at the next start and not be set aside in turn.
    auto reopened = OpenOk(SqliteStore::OpenStatus::kOpened);
    EXPECT_EQ(reopened->GetInt("Game Count"), 9);
    EXPECT_EQ(ReadBytes(result.setAsidePath), original);
  }
}

TEST_F(SqliteStoreTest, EarlierSetAsideFileIsNeverOverwritten) {
  WriteBytes(path_, "first damaged file");
  auto first = Open();
  ASSERT_EQ(first.status, SqliteStore::OpenStatus::kRecovered);
  const std::string firstAside = first.setAsidePath;
  // Releases the file, so that it can be overwritten and opened a second time.
  first.store.reset();
  // Occupies a numbered name in advance. Open has to look for a free one and may not simply count
  // up from its last.
  WriteBytes(path_.string() + ".damaged-2", "someone else's file");

  WriteBytes(path_, "second damaged file");
  const auto second = Open();
  ASSERT_EQ(second.status, SqliteStore::OpenStatus::kRecovered);
  EXPECT_NE(second.setAsidePath, firstAside);
  EXPECT_NE(second.setAsidePath, path_.string() + ".damaged-2");
  EXPECT_EQ(ReadBytes(firstAside), "first damaged file");
  EXPECT_EQ(ReadBytes(second.setAsidePath), "second damaged file");
  EXPECT_EQ(ReadBytes(path_.string() + ".damaged-2"), "someone else's file");
}

TEST_F(SqliteStoreTest, JournalLeftWithoutItsFileIsKeptAsideNotReplayed) {
  // SQLite finds a journal by its name alone, so a new database at this path would meet a -wal
  // file that belongs to another.
  WriteBytes(path_.string() + "-wal", "a journal whose database is gone");
  auto store = OpenOk(SqliteStore::OpenStatus::kCreated);
  EXPECT_EQ(Log::Count("journal files were left"), 1);
  // The new store may have a -wal of its own at this name, so only the content is compared.
  EXPECT_NE(ReadBytes(path_.string() + "-wal"), "a journal whose database is gone");
  // The suffix stays at the end, so the name still matches the one SQLite would expect beside
  // "prefs.db.damaged-1".
  EXPECT_EQ(ReadBytes(path_.string() + ".damaged-1-wal"), "a journal whose database is gone");
  store->SetInt("Game Count", 1);
  EXPECT_EQ(store->GetInt("Game Count"), 1);
}

// The write-ahead log is included because a recent write may be there and not yet in the main
// file. A file that does not exist gives an empty optional, so creating or deleting one counts as
// a change.
std::vector<std::optional<std::string>> StoreFiles(const fs::path& path) {
  return {ReadBytes(path), ReadBytes(path.string() + "-wal")};
}

TEST_F(SqliteStoreTest, SecondCopyInThisProcessIsRefusedAndTouchesNothing) {
  auto first = OpenOk(SqliteStore::OpenStatus::kCreated);
  first->SetInt("Game Count", 2);
  const auto before = StoreFiles(path_);
  Log::Clear();

  auto second = Open();
  EXPECT_EQ(second.status, SqliteStore::OpenStatus::kInUse);
  EXPECT_EQ(second.store, nullptr);
  EXPECT_EQ(StoreFiles(path_), before);
  EXPECT_EQ(Log::Count("is in use by another copy of the game"), 1);

  // The refused open must not have disturbed the first store, which still has to write.
  first->SetInt("Game Count", 3);
  EXPECT_EQ(first->GetInt("Game Count"), 3);
}

// Kills and reaps a forked child that a failed assertion would otherwise leave running.
struct ChildGuard {
  // Set to -1 once the test has reaped the child itself, since the system may give the old number
  // to another process.
  pid_t pid = -1;
  ~ChildGuard() {
    // The check matters: kill with -1 would signal every process this one is allowed to signal.
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

// Writes one int to `fd`; the child side of the tests below.
void SendMarker(int fd, int value) {
  if (write(fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value))
    _exit(3);
}

// Returns after `atLeast` markers or, with untilEnd, reads on to the end of the pipe and ignores
// that number. The end comes only when each copy of the write end is closed, so the parent has to
// close its own first. A child that dies early gives a shorter list.
std::vector<int> ReadMarkers(int fd, std::size_t atLeast, bool untilEnd) {
  std::vector<int> markers;
  int value = 0;
  while ((untilEnd || markers.size() < atLeast) &&
         read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
    markers.push_back(value);
  }
  return markers;
}

TEST_F(SqliteStoreTest, CopyInAnotherProcessIsRefusedUntilThatProcessDies) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // Forked before the parent opens a store, because an SQLite connection must not be carried
  // across a fork.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    auto opened = SqliteStore::Open(path_.string());
    if (opened.store == nullptr)
      _exit(2);
    opened.store->SetInt("Game Count", 5);
    // Sent after the setter, so that the parent's attempt is sure to meet an open store with a
    // value in it.
    SendMarker(ready[1], 1);
    // Holds the store until the kill. No destructor runs then, so the lock is not released by an
    // orderly close.
    for (;;)
      pause();
  }
  ChildGuard guard{child};
  // With this copy closed, a child that fails early ends the pipe, and the read below returns
  // where it would otherwise wait for ever.
  close(ready[1]);
  ASSERT_EQ(ReadMarkers(ready[0], 1, false), std::vector<int>{1});
  const auto before = StoreFiles(path_);
  auto refused = Open();
  EXPECT_EQ(refused.status, SqliteStore::OpenStatus::kInUse);
  EXPECT_EQ(refused.store, nullptr);
  EXPECT_EQ(StoreFiles(path_), before);

  kill(child, SIGKILL);
  // Waits until the process is really gone, and its lock with it, before the store is opened
  // again.
  waitpid(child, nullptr, 0);
  guard.pid = -1;
  close(ready[0]);
  // The kernel drops a dead process's lock: a crash never locks the player out.
  auto store = OpenOk(SqliteStore::OpenStatus::kOpened);
  EXPECT_EQ(store->GetInt("Game Count"), 5);
}

// Used by the child to write and by the parent to check, so the expected text need not go through
// the pipe.
std::string TextFor(int i) {
  return "text " + std::to_string(i);
}

TEST_F(SqliteStoreTest, KillDuringWritesLosesNoWriteWhoseSetterReturned) {
  constexpr int kMarkersBeforeKill = 60;
  int progress[2];
  ASSERT_EQ(pipe(progress), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(progress[0]);
    auto opened = SqliteStore::Open(path_.string());
    if (opened.store == nullptr)
      _exit(2);
    SqliteStore& store = *opened.store;
    // Writes until killed; each marker says that setter has returned.
    for (int i = 0;; ++i) {
      const std::string key = "Key " + std::to_string(i);
      // Even keys hold numbers and odd ones texts: "Key 4" is 29 and "Key 5" is "text 5". The
      // parent works out the same values from the index.
      if (i % 2 == 0) {
        store.SetInt(key, i * 7 + 1);
      } else {
        store.SetString(key, TextFor(i));
      }
      store.Flush();
      // A marker goes out only after the setter and the flush have returned. If a write has failed
      // by then it is -1, which the parent's sequence check catches.
      SendMarker(progress[1], store.FailedWrites() == 0 ? i : -1);
    }
  }
  ChildGuard guard{child};
  close(progress[1]);
  std::vector<int> markers = ReadMarkers(progress[0], kMarkersBeforeKill, false);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  guard.pid = -1;
  // Rules out a child that left by itself with exit code 2 or 3 before the kill.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // Markers sent between the parent's last read and the kill are still in the pipe.
  for (int late : ReadMarkers(progress[0], 0, true))
    markers.push_back(late);
  close(progress[0]);
  ASSERT_GE(markers.size(), static_cast<std::size_t>(kMarkersBeforeKill));
  // Markers are the loop counter, so they have to run 0, 1, 2 and so on without a gap.
  for (std::size_t i = 0; i < markers.size(); ++i)
    ASSERT_EQ(markers[i], static_cast<int>(i)) << "the writer reported a failed write";

  auto store = OpenOk(SqliteStore::OpenStatus::kOpened);
  // With 60 markers, keys 0 to 59 are confirmed, "Key 60" may have been in flight, and "Key 61"
  // cannot have been started.
  const int confirmed = static_cast<int>(markers.size());
  for (int i = 0; i < confirmed; ++i) {
    SCOPED_TRACE(i);
    const std::string key = "Key " + std::to_string(i);
    if (i % 2 == 0) {
      EXPECT_EQ(store->GetInt(key, -1), i * 7 + 1);
    } else {
      EXPECT_EQ(store->GetString(key, "lost"), TextFor(i));
    }
  }
  // At most the one write in flight at the kill committed without its marker, and whole.
  EXPECT_FALSE(store->HasKey("Key " + std::to_string(confirmed + 1)));
  const std::string inFlight = "Key " + std::to_string(confirmed);
  // Both outcomes are allowed for this key, but if it is there its value has to be complete.
  if (store->HasKey(inFlight)) {
    if (confirmed % 2 == 0) {
      EXPECT_EQ(store->GetInt(inFlight, -1), confirmed * 7 + 1);
    } else {
      EXPECT_EQ(store->GetString(inFlight), TextFor(confirmed));
    }
  }
}

TEST(MemoryStore, CountsSettersAndFlushesAndReadsTheOtherTypeAsAbsent) {
  MemoryStore store;
  WriteSamples(store);
  ExpectSamples(store);
  EXPECT_EQ(store.SetCount(), static_cast<int>(Samples().size()));
  EXPECT_EQ(store.UnflushedSets(), static_cast<int>(Samples().size()));
  store.Flush();
  EXPECT_EQ(store.UnflushedSets(), 0);
  EXPECT_EQ(store.FlushCount(), 1);

  store.SetString("Game Count", "three");
  EXPECT_EQ(store.GetInt("Game Count", -5), -5);
  // The flush brought the number to 0, so only the set just made is counted.
  EXPECT_EQ(store.UnflushedSets(), 1);
  store.Clear();
  EXPECT_FALSE(store.HasKey("Player Name"));
  EXPECT_EQ(store.Size(), 0u);
  // Clear empties the store but does not reset the counter: 10 samples and the one later set make
  // 11.
  EXPECT_EQ(store.SetCount(), static_cast<int>(Samples().size()) + 1);
}

}  // namespace
