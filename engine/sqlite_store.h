#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

// The key-value store the game keeps on disk: one SQLite file in the user data folder.
// The desktop main opens it once at start-up and hands it to the game; nothing else
// writes the file.
//
// Every setter is its own transaction in WAL mode with synchronous=FULL, so when a setter
// returns its value is committed and synced (about a third of a millisecond here), and a
// crash or a kill right after keeps it. Values are mirrored in memory, so getters never
// touch the disk; the mirror changes only after a commit succeeds, so it always says what
// the file holds.
//
// A file that cannot be read as our store (empty, truncated, not a database, another
// schema) never stops the game: it is kept aside under a new name, logged once, and the
// store starts empty.
// A second copy of the game on the same file is refused before it touches anything, through
// an advisory lock on "<path>.lock" held for the store's life.
class SqliteStore final : public KeyValueStore {
 public:
  enum class OpenStatus {
    kOpened,     // an existing store was read
    kCreated,    // there was no file: starting from defaults
    kRecovered,  // a damaged (or empty) file was set aside: starting from defaults
    kInUse,      // another copy holds the file; nothing was touched
    kFailed,     // the file could neither be used nor replaced (logged)
  };

  struct OpenResult {
    OpenStatus status = OpenStatus::kFailed;
    std::unique_ptr<SqliteStore> store;  // null for kInUse and kFailed
    std::string setAsidePath;            // where the damaged file went, for kRecovered
  };

  // Opens or creates the store at `path`, creating missing parent folders.
  static OpenResult Open(const std::string& path);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void SetInt(const std::string& key, std::int32_t value) override;
  std::int32_t GetInt(const std::string& key, std::int32_t absent = 0) const override;
  void SetString(const std::string& key, const std::string& value) override;
  std::string GetString(const std::string& key, const std::string& absent = "") const override;
  bool HasKey(const std::string& key) const override;
  // A no-op: each setter has already committed and synced its value. A WAL checkpoint here
  // would cost two more syncs per stored setter, and the game flushes after every one;
  // SQLite's automatic checkpoint and the one on close keep the WAL small.
  void Flush() override {}

  const std::string& Path() const { return path_; }
  // How the connection is set up, as SQLite reports it: "wal", and 2 (FULL) after Open().
  std::string JournalMode() const;
  int SynchronousLevel() const;
  // Setters whose value could not be saved (each was logged); the getters kept the old value.
  int FailedWrites() const { return failedWrites_; }

  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
  using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
  using Value = std::variant<std::int32_t, std::string>;

 private:
  class LockFile;
  // Only Open() can name this, so only Open() constructs a store.
  struct OpenKey {
    explicit OpenKey() = default;
  };

 public:
  SqliteStore(OpenKey, std::string path, std::unique_ptr<LockFile> lock, DbHandle db,
              std::unordered_map<std::string, Value> values);

 private:
  bool Prepare();
  void Write(sqlite3_stmt* statement, const std::string& key, const Value& value);

  std::string path_;
  // Declared before the database so the lock is released only after the file is closed.
  std::unique_ptr<LockFile> lock_;
  DbHandle db_;
  StatementHandle setInt_;
  StatementHandle setString_;
  std::unordered_map<std::string, Value> values_;
  int failedWrites_ = 0;
};
