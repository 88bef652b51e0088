#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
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
// Only a file SQLite opens and finds corrupt (or that is not a database, or holds another
// program's tables) is damage: it is kept aside under a new name, logged once, and the store
// starts empty. A store that is merely out of reach (locked by another program, not
// readable or not writable, a full disk, an I/O error) is never moved or written: Open
// reports it unavailable, and the game plays from defaults in memory.
// An empty file beside a kept-aside file that passes SQLite's quick_check is a store an
// earlier start set aside by mistake: that file is put back.
// A link, a folder, a device or a pipe under the store's name (or its journals' or lock's)
// is never followed, renamed or written: Open reports it unavailable.
// A second copy of the game on the same file is refused before it touches anything, through
// advisory locks held for the store's life on "<path>.lock" and on the file itself, so a
// copy that reaches the file through a hard link in another folder is refused too.
//
// A setter whose write fails keeps its value in memory and is written again with the next
// setter or Flush(), so a full disk during play loses nothing while the game runs;
// SaveProblem() says so meanwhile. Each write and flush first checks that the name still
// names the file the store opened: once another file was moved over it (a backup put back
// while the game ran), the store stops writing, closes its file (taking its write-ahead log
// away from beside the new one) and keeps this run's values in memory only.
class SqliteStore final : public KeyValueStore {
 public:
  enum class OpenStatus {
    kOpened,       // an existing store was read
    kCreated,      // there was no file: starting from defaults
    kRecovered,    // a damaged (or empty) file was set aside: starting from defaults
    kRestored,     // an empty file was replaced by a healthy kept-aside store, now read
    kUnavailable,  // the file is out of reach for now; nothing was touched (see reason)
    kInUse,        // another copy holds the file; nothing was touched
    kFailed,       // no path, or a damaged file could not be moved aside (logged)
  };

  struct OpenResult {
    OpenStatus status = OpenStatus::kFailed;
    std::unique_ptr<SqliteStore> store;  // set for kOpened, kCreated, kRecovered, kRestored
    std::string setAsidePath;            // where the damaged file went, for kRecovered
    std::string restoredFrom;            // the kept-aside file put back, for kRestored
    // For kUnavailable: why, in words a player understands ("the disk is full").
    std::string reason;
  };

  // How long Open waits for another program's lock before giving up.
  static constexpr int kDefaultBusyTimeoutMs = 1500;
  // How long a write in play waits: a failed write is kept and tried again with the next
  // one, so the game must not stall on it.
  static constexpr int kWriteBusyTimeoutMs = 100;
  struct OpenOptions {
    int busyTimeoutMs = kDefaultBusyTimeoutMs;
    // The SQLite VFS to open with; empty for the default (tests inject failures).
    std::string vfs;
  };

  // Opens or creates the store at `path`, creating missing parent folders.
  static OpenResult Open(const std::string& path);
  static OpenResult Open(const std::string& path, const OpenOptions& options);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void SetInt(const std::string& key, std::int32_t value) override;
  std::int32_t GetInt(const std::string& key, std::int32_t absent = 0) const override;
  void SetString(const std::string& key, const std::string& value) override;
  std::string GetString(const std::string& key, const std::string& absent = "") const override;
  // True for every row the file holds, also one whose value cannot be read (it reads as the
  // getter's absent value): "the key was written once" is what first-run detection asks.
  bool HasKey(const std::string& key) const override;
  // Writes again whatever an earlier setter could not save; otherwise a no-op: each setter
  // has already committed and synced its value. A WAL checkpoint here would cost two more
  // syncs per stored setter, and the game flushes after every one; SQLite's automatic
  // checkpoint and the one on close keep the WAL small.
  void Flush() override;
  // Why values of this run are not on disk now ("the disk is full"); empty when they are.
  std::string SaveProblem() const override;
  // Keys whose value in memory is newer than the file's, waiting to be written again.
  std::size_t UnsavedKeys() const override { return unsaved_.size(); }

  const std::string& Path() const { return path_; }
  // How the connection is set up, as SQLite reports it: "wal", and 2 (FULL) after Open().
  std::string JournalMode() const;
  int SynchronousLevel() const;
  // Writes that did not reach the file (the first of each failure streak was logged).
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
              std::unordered_map<std::string, Value> values,
              std::unordered_set<std::string> unreadable);

 private:
  bool Prepare();
  void Write(const std::string& key, const Value& value);
  // One write to the file; the SQLite result code.
  int WriteRow(const std::string& key, const Value& value);
  // Writes the unsaved keys again; false when the file still refuses.
  bool SaveUnsaved();
  // Whether the store's name still names the file it opened.
  bool StillAtPath() const;
  void StopWritingReplacedFile();
  // Remembers which files the write-ahead log and its index are, once they exist.
  void NoteCompanions();
  static const std::array<std::string_view, 2> kLogSuffixes;

  std::string path_;
  // Declared before the database so the lock is released only after the file is closed.
  std::unique_ptr<LockFile> lock_;
  DbHandle db_;
  StatementHandle setInt_;
  StatementHandle setString_;
  std::unordered_map<std::string, Value> values_;
  // Rows the file holds whose value could not be read.
  std::unordered_set<std::string> unreadable_;
  std::set<std::string> unsaved_;
  int failedWrites_ = 0;
  bool failing_ = false;
  bool replaced_ = false;
  // Device and inode of the store's "-wal" and "-shm" files (kLogSuffixes).
  std::array<std::optional<std::pair<std::uint64_t, std::uint64_t>>, 2> companions_;
  std::string saveProblem_;
};
