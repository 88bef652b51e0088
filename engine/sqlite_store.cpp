#include "engine/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kDamagedSuffix = ".damaged-";
// SQLite keeps a database's live state in these companion files; a damaged file moves
// aside together with them so the set stays whole for anyone who inspects it.
constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};
}  // namespace

// The write-ahead log and its index, the companions a running store keeps open.
const std::array<std::string_view, 2> SqliteStore::kLogSuffixes = {"-wal", "-shm"};

namespace {

// How commits reach the file. A build for a file system without shared memory (where a
// write-ahead log cannot work) names another mode.
#ifndef SPADES_STORE_JOURNAL_MODE
#define SPADES_STORE_JOURNAL_MODE "wal"
#endif
constexpr std::string_view kJournalMode = SPADES_STORE_JOURNAL_MODE;

constexpr std::string_view kTable = "kv";
constexpr std::string_view kIntType = "int";
constexpr std::string_view kTextType = "text";

struct Column {
  std::string_view name;
  std::string_view declaredType;
  bool primaryKey;
};
constexpr std::array<Column, 4> kColumns = {{
    {"key", "TEXT", true},
    {"type", "TEXT", false},
    {"int_value", "INTEGER", false},
    {"text_value", "TEXT", false},
}};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'text')),"
    " int_value INTEGER,"
    " text_value TEXT"
    ") WITHOUT ROWID";
constexpr const char* kSetInt =
    "INSERT OR REPLACE INTO kv (key, type, int_value, text_value) VALUES (?1, 'int', ?2, NULL)";
constexpr const char* kSetText =
    "INSERT OR REPLACE INTO kv (key, type, int_value, text_value) VALUES (?1, 'text', NULL, ?2)";

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i]))
      return false;
  }
  return true;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (text == nullptr)
    return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

std::string DbError(sqlite3* db) {
  return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

bool Execute(sqlite3* db, const char* sql, std::string* error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
    return true;
  *error = message != nullptr ? message : DbError(db);
  sqlite3_free(message);
  return false;
}

SqliteStore::StatementHandle PrepareStatement(sqlite3* db, const char* sql, std::string* error) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
      SQLITE_OK) {
    *error = DbError(db);
    sqlite3_finalize(statement);
    return nullptr;
  }
  return SqliteStore::StatementHandle(statement);
}

// Why a file cannot serve as the store: damage (SQLite found it corrupt, it is no database,
// or it holds someone else's tables) or unavailability (locked, not permitted, a full disk,
// an I/O error), which says nothing about the file and must leave it alone.
enum class Trouble { kNone, kDamage, kUnavailable };

// SQLite's verdict on an error: only what describes the file itself is damage.
Trouble TroubleOf(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:  // a schema SQLite cannot parse or a table of another shape
    case SQLITE_MISMATCH:
      return Trouble::kDamage;
    default:
      return Trouble::kUnavailable;
  }
}

// What the player is told when the store cannot be reached.
std::string ReasonFor(int code, int systemErrno) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "the saved game is locked by another program";
    case SQLITE_READONLY:
      return "the saved game is read-only";
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_NOMEM:
      return "out of memory";
    case SQLITE_IOERR:
      return systemErrno == ENOSPC ? "the disk is full" : "the disk reported an error";
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      if (systemErrno == EACCES || systemErrno == EPERM)
        return "the saved game may not be read or written (permission denied)";
      if (systemErrno == EROFS)
        return "the saved game is on a read-only disk";
      return "the saved game cannot be opened";
    default:
      return sqlite3_errstr(code);
  }
}

// What checking a file found: the open database and its rows, or why it cannot serve.
struct CheckedFile {
  SqliteStore::DbHandle db;
  std::unordered_map<std::string, SqliteStore::Value> values;
  std::unordered_set<std::string> unreadable;
  Trouble trouble = Trouble::kNone;
  std::string detail;  // for the log
  std::string reason;  // for the player, when unavailable

  bool ok() const { return trouble == Trouble::kNone; }
  // Records the first trouble only: later errors follow from it.
  void Fail(Trouble kind, std::string what, std::string why = {}) {
    if (trouble != Trouble::kNone)
      return;
    trouble = kind;
    detail = std::move(what);
    reason = std::move(why);
  }
  // An SQLite error: the kind follows from the code.
  void FailWith(sqlite3* connection, int code, const std::string& what) {
    const int extended = connection != nullptr ? sqlite3_extended_errcode(connection) : code;
    const int effective = (extended & 0xff) == (code & 0xff) ? extended : code;
    const int systemErrno = connection != nullptr ? sqlite3_system_errno(connection) : 0;
    const Trouble kind = TroubleOf(effective);
    Fail(kind, what + ": " + (connection != nullptr ? DbError(connection) : sqlite3_errstr(code)),
         kind == Trouble::kUnavailable ? ReasonFor(effective, systemErrno) : std::string());
  }
};

// quick_check reports rows that break a NOT NULL or CHECK rule along with real damage; such
// a row is one bad value, which reads as absent, not a broken file.
bool IsRowRuleVerdict(std::string_view verdict) {
  return verdict.starts_with("CHECK constraint failed") || verdict.starts_with("NULL value in ");
}

// Reads the whole table, so a damaged page anywhere in it shows up now rather than later.
bool ReadRows(sqlite3* db, CheckedFile* file) {
  std::string error;
  auto select = PrepareStatement(db, "SELECT key, type, int_value, text_value FROM kv", &error);
  if (select == nullptr) {
    file->FailWith(db, sqlite3_errcode(db), "cannot read the table");
    return false;
  }
  int unusable = 0;
  int step;
  while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT) {
      ++unusable;
      continue;
    }
    std::string key = ColumnText(select.get(), 0);
    std::string type = ColumnText(select.get(), 1);
    if (type == kIntType && sqlite3_column_type(select.get(), 2) == SQLITE_INTEGER) {
      sqlite3_int64 value = sqlite3_column_int64(select.get(), 2);
      if (value >= std::numeric_limits<std::int32_t>::min() &&
          value <= std::numeric_limits<std::int32_t>::max()) {
        file->values.emplace(std::move(key), static_cast<std::int32_t>(value));
        continue;
      }
    } else if (type == kTextType && sqlite3_column_type(select.get(), 3) == SQLITE_TEXT) {
      file->values.emplace(std::move(key), ColumnText(select.get(), 3));
      continue;
    }
    ++unusable;
    file->unreadable.insert(std::move(key));
  }
  if (step != SQLITE_DONE) {
    file->FailWith(db, step, "cannot read the table");
    return false;
  }
  if (unusable > 0) {
    // Only an outside edit makes such rows; they read as absent, the rest is kept.
    Log::Write("store: ignoring " + std::to_string(unusable) +
               " unreadable value(s) in the store file");
  }
  return true;
}

// Damage is recorded in the result; a file with no tables gets the schema and counts as new.
bool CheckSchema(sqlite3* db, CheckedFile* file, bool mayCreate) {
  std::string error;
  auto tables = PrepareStatement(
      db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
      &error);
  if (tables == nullptr) {
    file->FailWith(db, sqlite3_errcode(db), "cannot read the schema");
    return false;
  }
  bool hasTable = false;
  int otherTables = 0;
  int step;
  while ((step = sqlite3_step(tables.get())) == SQLITE_ROW) {
    if (ColumnText(tables.get(), 0) == kTable) {
      hasTable = true;
    } else {
      ++otherTables;
    }
  }
  if (step != SQLITE_DONE) {
    file->FailWith(db, step, "cannot read the schema");
    return false;
  }
  if (!hasTable) {
    if (otherTables > 0) {
      file->Fail(Trouble::kDamage, "not a store: its tables are someone else's");
      return false;
    }
    if (!mayCreate) {
      file->Fail(Trouble::kDamage, "not a store: it has no table");
      return false;
    }
    if (!Execute(db, kCreateTable, &error)) {
      file->FailWith(db, sqlite3_errcode(db), "cannot create the table");
      return false;
    }
    return true;
  }

  auto info = PrepareStatement(db, "PRAGMA table_info(kv)", &error);
  if (info == nullptr) {
    file->FailWith(db, sqlite3_errcode(db), "cannot read the table's columns");
    return false;
  }
  // Ours is a table our queries read and write: it has our four columns, of our types, with
  // the key as its primary key. A column someone added beside them changes nothing we read.
  std::array<bool, kColumns.size()> found{};
  while ((step = sqlite3_step(info.get())) == SQLITE_ROW) {
    // table_info rows: cid, name, type, notnull, dflt_value, pk.
    const std::string name = ColumnText(info.get(), 1);
    const bool primaryKey = sqlite3_column_int(info.get(), 5) != 0;
    bool known = false;
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
      if (!EqualsIgnoringCase(name, kColumns[i].name))
        continue;
      known = true;
      if (!EqualsIgnoringCase(ColumnText(info.get(), 2), kColumns[i].declaredType) ||
          primaryKey != kColumns[i].primaryKey) {
        file->Fail(Trouble::kDamage, "the table's column \"" + name + "\" is not a store's");
        return false;
      }
      found[i] = true;
    }
    if (!known && primaryKey) {
      file->Fail(Trouble::kDamage, "the table is keyed on another column than a store's");
      return false;
    }
  }
  if (step != SQLITE_DONE) {
    file->FailWith(db, step, "cannot read the table's columns");
    return false;
  }
  if (std::find(found.begin(), found.end(), false) != found.end()) {
    file->Fail(Trouble::kDamage, "the table lacks a store's columns");
    return false;
  }
  return true;
}

struct CheckSettings {
  bool mayCreate = true;  // create the file and its table when missing
  bool readOnly = false;  // look without changing anything, not even a journal
  int busyTimeoutMs = SqliteStore::kDefaultBusyTimeoutMs;
  const char* vfs = nullptr;
};

// Opens `path` and checks it is a whole, readable store.
CheckedFile CheckFile(const std::string& path, const CheckSettings& settings) {
  CheckedFile file;
  sqlite3* raw = nullptr;
  // A link put under the store's name since it was looked at is refused all the same.
  const int flags =
      SQLITE_OPEN_NOFOLLOW |
      (settings.readOnly ? SQLITE_OPEN_READONLY
                         : SQLITE_OPEN_READWRITE | (settings.mayCreate ? SQLITE_OPEN_CREATE : 0));
  int opened = sqlite3_open_v2(path.c_str(), &raw, flags, settings.vfs);
  file.db.reset(raw);
  if (opened != SQLITE_OK) {
    file.FailWith(raw, opened, "cannot open");
    return file;
  }
  sqlite3_extended_result_codes(file.db.get(), 1);
  // Another program's lock is waited for, but not for long: the game must start.
  sqlite3_busy_timeout(file.db.get(), settings.busyTimeoutMs);
  // A file found damaged must move aside as it was found, so closing must not fold the WAL
  // into it.
  sqlite3_db_config(file.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::string error;
  auto check = PrepareStatement(file.db.get(), "PRAGMA quick_check", &error);
  if (check == nullptr) {
    file.FailWith(file.db.get(), sqlite3_errcode(file.db.get()), "cannot check");
    return file;
  }
  int step;
  int ruleBreaks = 0;
  while ((step = sqlite3_step(check.get())) == SQLITE_ROW) {
    std::string verdict = ColumnText(check.get(), 0);
    if (verdict == "ok")
      continue;
    if (IsRowRuleVerdict(verdict)) {
      ++ruleBreaks;
    } else {
      file.Fail(Trouble::kDamage, "check failed: " + verdict);
    }
  }
  if (step != SQLITE_DONE)
    file.FailWith(file.db.get(), step, "cannot check");
  check.reset();
  if (!file.ok())
    return file;
  if (ruleBreaks > 0) {
    Log::Write("store: " + std::to_string(ruleBreaks) +
               " row(s) break the table's rules; they read as absent");
  }

  if (!CheckSchema(file.db.get(), &file, settings.mayCreate))
    return file;
  ReadRows(file.db.get(), &file);
  return file;
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// The first "<path>.damaged-<n>" for which neither the file nor its companions exist, so an
// earlier damaged file is never overwritten.
std::string FreeAsidePath(const std::string& path) {
  for (int n = 1;; ++n) {
    std::string candidate = path + std::string(kDamagedSuffix) + std::to_string(n);
    bool taken = Exists(candidate);
    for (std::string_view suffix : kCompanionSuffixes) {
      taken = taken || Exists(candidate + std::string(suffix));
    }
    if (!taken)
      return candidate;
  }
}

bool LeftoverCompanions(const std::string& path) {
  for (std::string_view suffix : kCompanionSuffixes) {
    if (Exists(path + std::string(suffix)))
      return true;
  }
  return false;
}

// Moves the file and its companions; false (with the reason) if the file itself stayed.
bool MoveAside(const std::string& path, const std::string& aside, std::string* error) {
  if (Exists(path) && std::rename(path.c_str(), aside.c_str()) != 0) {
    *error = std::strerror(errno);
    return false;
  }
  for (std::string_view suffix : kCompanionSuffixes) {
    std::string companion = path + std::string(suffix);
    if (Exists(companion)) {
      // A companion left behind would be read as part of the fresh file, so remove it then.
      std::string target = aside + std::string(suffix);
      if (std::rename(companion.c_str(), target.c_str()) != 0)
        std::remove(companion.c_str());
    }
  }
  return true;
}

// What makes a name in the data folder unfit to hold the store: a link (to a file anywhere,
// the player's notes or /dev/null alike), a folder, a device or a pipe. The game renames,
// cuts and writes only regular files of its own, so such a name is left alone. Empty when
// the name is free or a regular file.
std::string NotAFileOfOurs(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0)
    return {};
  if (S_ISREG(info.st_mode))
    return {};
  return S_ISLNK(info.st_mode) ? "it is a link" : "it is not a regular file";
}

// The newest "<path>.damaged-<n>" that is a whole store with data: a non-empty file that
// opens, passes quick_check and has our table. Empty when there is none.
std::string HealthyAsideFile(const std::string& path, const CheckSettings& settings) {
  const fs::path file(path);
  const std::string prefix = file.filename().string() + std::string(kDamagedSuffix);
  std::error_code error;
  std::string best;
  fs::file_time_type bestTime{};
  for (const auto& entry : fs::directory_iterator(file.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix) || name.size() == prefix.size())
      continue;
    const std::string_view number = std::string_view(name).substr(prefix.size());
    if (number.find_first_not_of("0123456789") != std::string_view::npos)
      continue;
    std::error_code statError;
    if (!entry.is_regular_file(statError) || entry.file_size(statError) == 0 || statError)
      continue;
    CheckSettings readOnly = settings;
    readOnly.mayCreate = false;
    readOnly.readOnly = true;
    CheckedFile candidate = CheckFile(entry.path().string(), readOnly);
    if (!candidate.ok() || (candidate.values.empty() && candidate.unreadable.empty()))
      continue;
    const fs::file_time_type when = entry.last_write_time(statError);
    if (best.empty() || when > bestTime || (when == bestTime && entry.path().string() > best)) {
      best = entry.path().string();
      bestTime = when;
    }
  }
  return best;
}

// Puts a kept-aside store (with its journals) back under `path`, replacing the empty file.
bool PutBack(const std::string& aside, const std::string& path, std::string* error) {
  for (std::string_view suffix : kCompanionSuffixes) {
    const std::string from = aside + std::string(suffix);
    const std::string to = path + std::string(suffix);
    if (suffix == "-shm") {
      // The shared-memory index is rebuilt from the journal; a stale one would mislead.
      std::remove(from.c_str());
      std::remove(to.c_str());
    } else if (Exists(from) && std::rename(from.c_str(), to.c_str()) != 0) {
      *error = std::strerror(errno);
      return false;
    }
  }
  if (std::rename(aside.c_str(), path.c_str()) != 0) {
    *error = std::strerror(errno);
    return false;
  }
  return true;
}

bool Configure(sqlite3* db, std::string* error) {
  // journal_mode answers with the mode it ended in; any other means it was refused.
  std::string mode;
  {
    const std::string pragma = "PRAGMA journal_mode = " + std::string(kJournalMode);
    auto statement = PrepareStatement(db, pragma.c_str(), error);
    if (statement == nullptr)
      return false;
    if (sqlite3_step(statement.get()) == SQLITE_ROW)
      mode = ColumnText(statement.get(), 0);
  }
  if (!EqualsIgnoringCase(mode, kJournalMode)) {
    *error = "cannot switch to journal mode " + std::string(kJournalMode) + " (" +
             (mode.empty() ? DbError(db) : mode) + ")";
    return false;
  }
  return Execute(db, "PRAGMA synchronous = FULL", error);
}

}  // namespace

// The advisory locks that tell a second copy of the game this store is in use: one on
// "<path>.lock", which holds even before the store's file exists, and one on the store's
// file itself, which holds however the file is reached (a hard link in another folder is
// the same file). flock() locks belong to the open file description, so even a second store
// in this process is refused. They are independent of SQLite's own fcntl() locks.
class SqliteStore::LockFile {
 public:
  enum class Result { kLocked, kHeldElsewhere, kError };

  static std::pair<Result, std::unique_ptr<LockFile>> Acquire(const std::string& path,
                                                              std::string* error) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
      *error = errno == ELOOP ? "it is a link" : std::strerror(errno);
      return {Result::kError, nullptr};
    }
    auto lock = std::make_unique<LockFile>(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      *error = "it is not a regular file";
      errno = EINVAL;
      return {Result::kError, nullptr};
    }
    return {lock->Take(fd, error), std::move(lock)};
  }

  // Locks the store's file as well (again after the file under the name changed).
  Result LockStoreFile(const std::string& path, std::string* error) {
    struct stat now {};
    if (storeFd_ >= 0 && ::lstat(path.c_str(), &now) == 0 && now.st_dev == identity_.st_dev &&
        now.st_ino == identity_.st_ino) {
      return Result::kLocked;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      *error = fd < 0 ? std::strerror(errno) : "it is not a regular file";
      if (fd >= 0)
        ::close(fd);
      return Result::kError;
    }
    const Result taken = Take(fd, error);
    if (taken != Result::kLocked) {
      ::close(fd);
      return taken;
    }
    // Only now: closing a descriptor of a file drops the fcntl() locks SQLite holds on it,
    // and the old one is of another file, with no connection open on it.
    if (storeFd_ >= 0)
      ::close(storeFd_);
    storeFd_ = fd;
    identity_ = info;
    return Result::kLocked;
  }

  // The store's file as it was locked.
  const struct stat& Identity() const { return identity_; }

  explicit LockFile(int fd) : fd_(fd) {}
  // Closing the last descriptor releases a lock.
  ~LockFile() {
    if (storeFd_ >= 0)
      ::close(storeFd_);
    ::close(fd_);
  }
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

 private:
  static Result Take(int fd, std::string* error) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
      return Result::kLocked;
    const bool held = errno == EWOULDBLOCK;
    *error = std::strerror(errno);
    return held ? Result::kHeldElsewhere : Result::kError;
  }

  int fd_;
  int storeFd_ = -1;
  struct stat identity_ {};
};

void SqliteStore::DbCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteStore::OpenResult SqliteStore::Open(const std::string& path) {
  return Open(path, OpenOptions{});
}

SqliteStore::OpenResult SqliteStore::Open(const std::string& givenPath,
                                          const OpenOptions& options) {
  OpenResult result;
  if (givenPath.empty()) {
    Log::Write("store: no file path given");
    return result;
  }
  std::error_code dirError;
  fs::path parent = fs::path(givenPath).parent_path();
  if (!parent.empty())
    fs::create_directories(parent, dirError);
  // The store lives in the data folder under its own name; links are never followed.
  const std::string& path = givenPath;
  auto unavailable = [&](const std::string& detail, const std::string& reason) {
    Log::Write("store: \"" + path + "\" cannot be used now (" + detail +
               "); it is left as it is and nothing will be saved this time");
    result.status = OpenStatus::kUnavailable;
    result.reason = reason;
    return std::move(result);
  };

  // A link or a special file under any of the store's names is not the game's to touch:
  // renaming, cutting or writing it would reach outside the data folder.
  for (std::string_view suffix : {std::string_view(), kLockSuffix, kCompanionSuffixes[0],
                                  kCompanionSuffixes[1], kCompanionSuffixes[2]}) {
    const std::string name = path + std::string(suffix);
    const std::string why = NotAFileOfOurs(name);
    if (!why.empty()) {
      return unavailable("\"" + name + "\" is left alone: " + why,
                         "the saved game is a link or a special file, not the game's own file");
    }
  }

  // The lock comes first: a second copy must leave every file exactly as it found it.
  const std::string lockPath = path + std::string(kLockSuffix);
  std::string error;
  auto [locked, lock] = LockFile::Acquire(lockPath, &error);
  const int lockErrno = errno;
  if (locked == LockFile::Result::kHeldElsewhere) {
    Log::Write("store: \"" + path + "\" is in use by another copy of the game (lock \"" + lockPath +
               "\")");
    result.status = OpenStatus::kInUse;
    return result;
  }
  if (locked != LockFile::Result::kLocked) {
    return unavailable("cannot lock \"" + lockPath + "\": " + error,
                       lockErrno == EACCES || lockErrno == EROFS || lockErrno == EPERM
                           ? "the data folder may not be written"
                           : "the saved game cannot be locked");
  }

  // The same file reached through another name (a hard link in a second data folder) is
  // as much in use.
  auto inUse = [&] {
    Log::Write("store: \"" + path +
               "\" is in use by another copy of the game (through another name)");
    result.status = OpenStatus::kInUse;
    return std::move(result);
  };
  if (Exists(path)) {
    const auto lockedFile = lock->LockStoreFile(path, &error);
    if (lockedFile == LockFile::Result::kHeldElsewhere)
      return inUse();
    if (lockedFile != LockFile::Result::kLocked)
      return unavailable("cannot lock it: " + error, "the saved game cannot be locked");
  }

  CheckSettings settings;
  settings.busyTimeoutMs = options.busyTimeoutMs;
  settings.vfs = options.vfs.empty() ? nullptr : options.vfs.c_str();

  const bool existed = Exists(path);
  if (!existed && LeftoverCompanions(path)) {
    // Companions without their file would be replayed into the new, empty one.
    const std::string aside = FreeAsidePath(path);
    MoveAside(path, aside, &error);
    Log::Write("store: \"" + path +
               "\" was missing but its journal files were left; kept them as \"" + aside + "-*\"");
  }
  std::error_code sizeError;
  const bool emptyFile =
      existed && fs::is_regular_file(path, sizeError) && fs::file_size(path, sizeError) == 0;
  if (emptyFile && !LeftoverCompanions(path)) {
    // An empty file beside a healthy kept-aside store: an earlier start set the player's
    // progress aside and then failed to fill the new file. Put the progress back.
    const std::string healthy = HealthyAsideFile(path, settings);
    if (!healthy.empty() && PutBack(healthy, path, &error)) {
      Log::Write("store: \"" + path + "\" was empty; restored the saved game kept as \"" + healthy +
                 "\"");
      result.restoredFrom = healthy;
    } else if (!healthy.empty()) {
      Log::Write("store: cannot restore \"" + healthy + "\" over the empty \"" + path +
                 "\": " + error);
    }
  }
  const bool stillEmpty = emptyFile && result.restoredFrom.empty();
  CheckedFile file;
  if (stillEmpty) {
    // An empty file is no store: SQLite would take it for a new database, yet it is most
    // likely a store whose contents a crash of the file system lost, so it goes aside too.
    file.Fail(Trouble::kDamage, "the file is empty");
  } else {
    file = CheckFile(path, settings);
  }
  if (!file.ok() && !existed) {
    // A file this start created itself and could not fill: nothing of the player's.
    file.db.reset();
    std::remove(path.c_str());
    for (std::string_view suffix : kCompanionSuffixes)
      std::remove((path + std::string(suffix)).c_str());
    return unavailable("cannot create it: " + file.detail,
                       file.reason.empty() ? "the saved game cannot be created" : file.reason);
  }
  if (file.trouble == Trouble::kUnavailable)
    return unavailable(file.detail, file.reason);
  OpenStatus status = !existed                       ? OpenStatus::kCreated
                      : !result.restoredFrom.empty() ? OpenStatus::kRestored
                                                     : OpenStatus::kOpened;
  if (!file.ok()) {
    file.db.reset();
    const std::string aside = FreeAsidePath(path);
    if (!MoveAside(path, aside, &error)) {
      Log::Write("store: \"" + path + "\" is damaged (" + file.detail +
                 ") and cannot be moved to \"" + aside + "\": " + error);
      return result;
    }
    Log::Write("store: \"" + path + "\" was damaged (" + file.detail + "); kept it as \"" + aside +
               "\" and started from defaults");
    result.setAsidePath = aside;
    status = OpenStatus::kRecovered;
    file = CheckFile(path, settings);
    if (!file.ok()) {
      // The damaged file is safe aside; the new one this start made holds nothing yet.
      file.db.reset();
      std::remove(path.c_str());
      for (std::string_view suffix : kCompanionSuffixes)
        std::remove((path + std::string(suffix)).c_str());
      return unavailable("cannot create a new store: " + file.detail,
                         file.reason.empty() ? "the saved game cannot be created" : file.reason);
    }
  }
  if (sqlite3_db_readonly(file.db.get(), "main") == 1)
    return unavailable("the file is read-only", "the saved game is read-only");
  if (!Configure(file.db.get(), &error)) {
    const int code = sqlite3_extended_errcode(file.db.get());
    return unavailable("cannot set it up: " + error,
                       ReasonFor(code, sqlite3_system_errno(file.db.get())));
  }
  sqlite3_db_config(file.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_busy_timeout(file.db.get(), std::min(options.busyTimeoutMs, kWriteBusyTimeoutMs));
  // The file this start created, or the one it put back, is locked as the found one was.
  const auto lockedFile = lock->LockStoreFile(path, &error);
  if (lockedFile == LockFile::Result::kHeldElsewhere)
    return inUse();
  if (lockedFile != LockFile::Result::kLocked)
    return unavailable("cannot lock it: " + error, "the saved game cannot be locked");

  auto store = std::make_unique<SqliteStore>(OpenKey{}, path, std::move(lock), std::move(file.db),
                                             std::move(file.values), std::move(file.unreadable));
  if (!store->Prepare())
    return unavailable("cannot prepare its writes", "the saved game cannot be written");
  result.status = status;
  store->NoteCompanions();
  result.store = std::move(store);
  return result;
}

SqliteStore::SqliteStore(OpenKey, std::string path, std::unique_ptr<LockFile> lock, DbHandle db,
                         std::unordered_map<std::string, Value> values,
                         std::unordered_set<std::string> unreadable)
    : path_(std::move(path)),
      lock_(std::move(lock)),
      db_(std::move(db)),
      values_(std::move(values)),
      unreadable_(std::move(unreadable)) {}

SqliteStore::~SqliteStore() {
  if (!unsaved_.empty() && !SaveUnsaved()) {
    Log::Write("store: " + std::to_string(unsaved_.size()) + " value(s) could not be saved to \"" +
               path_ + "\" before closing");
  }
}

bool SqliteStore::Prepare() {
  std::string error;
  setInt_ = PrepareStatement(db_.get(), kSetInt, &error);
  if (setInt_ != nullptr)
    setString_ = PrepareStatement(db_.get(), kSetText, &error);
  if (setString_ == nullptr) {
    Log::Write("store: cannot prepare writes to \"" + path_ + "\": " + error);
    return false;
  }
  return true;
}

int SqliteStore::WriteRow(const std::string& key, const Value& value) {
  sqlite3_stmt* statement =
      std::holds_alternative<std::int32_t>(value) ? setInt_.get() : setString_.get();
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(statement, 2, *number);
  } else {
    const auto& text = std::get<std::string>(value);
    sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  // Outside an explicit transaction this step is the whole transaction: when it is done the
  // value is committed and synced.
  const int step = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return step;
}

bool SqliteStore::StillAtPath() const {
  struct stat now {};
  const struct stat& opened = lock_->Identity();
  return ::lstat(path_.c_str(), &now) == 0 && now.st_dev == opened.st_dev &&
         now.st_ino == opened.st_ino;
}

void SqliteStore::StopWritingReplacedFile() {
  replaced_ = true;
  saveProblem_ = "the saved game was replaced by another file while the game ran";
  Log::Write("store: \"" + path_ +
             "\" is no longer the file the game opened (it was moved, replaced or removed); "
             "stopped writing to it, the values of this run are kept in memory only");
  // The write-ahead log under the name belongs to the file the game opened, yet the next
  // start would read it into the new file. It is folded into the file it belongs to (through
  // the open handle) and then removed; SQLite leaves it when it sees its file was moved.
  sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  setInt_.reset();
  setString_.reset();
  db_.reset();
  for (std::size_t i = 0; i < companions_.size(); ++i) {
    const std::string name = path_ + std::string(kLogSuffixes[i]);
    struct stat now {};
    if (companions_[i].has_value() && ::lstat(name.c_str(), &now) == 0 &&
        now.st_dev == companions_[i]->first && now.st_ino == companions_[i]->second) {
      std::remove(name.c_str());
    }
  }
}

void SqliteStore::NoteCompanions() {
  for (std::size_t i = 0; i < companions_.size(); ++i) {
    if (companions_[i].has_value())
      continue;
    struct stat info {};
    const std::string name = path_ + std::string(kLogSuffixes[i]);
    if (::lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode))
      companions_[i] = std::make_pair(info.st_dev, info.st_ino);
  }
}

bool SqliteStore::SaveUnsaved() {
  if (!replaced_ && !StillAtPath())
    StopWritingReplacedFile();
  if (replaced_)
    return unsaved_.empty();
  while (!unsaved_.empty()) {
    const std::string key = *unsaved_.begin();
    const auto it = values_.find(key);
    if (it != values_.end()) {
      const int step = WriteRow(key, it->second);
      if (step != SQLITE_DONE) {
        ++failedWrites_;
        const int code = sqlite3_extended_errcode(db_.get());
        saveProblem_ = ReasonFor((code & 0xff) == (step & 0xff) ? code : step,
                                 sqlite3_system_errno(db_.get()));
        return false;
      }
    }
    unsaved_.erase(unsaved_.begin());
  }
  saveProblem_.clear();
  NoteCompanions();
  return true;
}

void SqliteStore::Write(const std::string& key, const Value& value) {
  // The game goes on with the new value whatever the disk says; the file catches up as soon
  // as it takes writes again.
  values_.insert_or_assign(key, value);
  unreadable_.erase(key);
  unsaved_.insert(key);
  if (SaveUnsaved()) {
    if (failing_)
      Log::Write("store: \"" + path_ + "\" takes writes again; every value is saved");
    failing_ = false;
    return;
  }
  if (!failing_ && !replaced_) {
    Log::Write("store: could not save \"" + key + "\" to \"" + path_ +
               "\": " + sqlite3_errmsg(db_.get()) + "; keeping it in memory and trying again");
  }
  failing_ = true;
}

void SqliteStore::Flush() {
  if (!replaced_ && !StillAtPath())
    StopWritingReplacedFile();
  if (!unsaved_.empty())
    SaveUnsaved();
}

std::string SqliteStore::SaveProblem() const {
  return replaced_ || !unsaved_.empty() ? saveProblem_ : std::string();
}

void SqliteStore::SetInt(const std::string& key, std::int32_t value) {
  Write(key, value);
}

std::int32_t SqliteStore::GetInt(const std::string& key, std::int32_t absent) const {
  auto it = values_.find(key);
  if (it == values_.end())
    return absent;
  const auto* value = std::get_if<std::int32_t>(&it->second);
  return value != nullptr ? *value : absent;
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
  Write(key, value);
}

std::string SqliteStore::GetString(const std::string& key, const std::string& absent) const {
  auto it = values_.find(key);
  if (it == values_.end())
    return absent;
  const auto* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : absent;
}

bool SqliteStore::HasKey(const std::string& key) const {
  return values_.contains(key) || unreadable_.contains(key);
}

std::string SqliteStore::JournalMode() const {
  if (db_ == nullptr)
    return {};
  std::string error;
  auto statement = PrepareStatement(db_.get(), "PRAGMA journal_mode", &error);
  if (statement == nullptr || sqlite3_step(statement.get()) != SQLITE_ROW)
    return {};
  return ColumnText(statement.get(), 0);
}

int SqliteStore::SynchronousLevel() const {
  if (db_ == nullptr)
    return -1;
  std::string error;
  auto statement = PrepareStatement(db_.get(), "PRAGMA synchronous", &error);
  if (statement == nullptr || sqlite3_step(statement.get()) != SQLITE_ROW)
    return -1;
  return sqlite3_column_int(statement.get(), 0);
}
