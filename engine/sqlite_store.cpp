#include "engine/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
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

// What checking a file found: the open database and its rows, or why it cannot serve.
struct CheckedFile {
  SqliteStore::DbHandle db;
  std::unordered_map<std::string, SqliteStore::Value> values;
  std::string damage;  // empty when the file is usable
};

// Reads the whole table, so a damaged page anywhere in it shows up now rather than later.
bool ReadRows(sqlite3* db, CheckedFile* file) {
  std::string error;
  auto select = PrepareStatement(db, "SELECT key, type, int_value, text_value FROM kv", &error);
  if (select == nullptr) {
    file->damage = "cannot read the table: " + error;
    return false;
  }
  int unusable = 0;
  int step;
  while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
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
  }
  if (step != SQLITE_DONE) {
    file->damage = "cannot read the table: " + DbError(db);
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
bool CheckSchema(sqlite3* db, CheckedFile* file) {
  std::string error;
  auto tables = PrepareStatement(
      db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
      &error);
  if (tables == nullptr) {
    file->damage = "cannot read the schema: " + error;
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
    file->damage = "cannot read the schema: " + DbError(db);
    return false;
  }
  if (!hasTable) {
    if (otherTables > 0) {
      file->damage = "not a store: its tables are someone else's";
      return false;
    }
    if (!Execute(db, kCreateTable, &error)) {
      file->damage = "cannot create the table: " + error;
      return false;
    }
    return true;
  }

  auto info = PrepareStatement(db, "PRAGMA table_info(kv)", &error);
  if (info == nullptr) {
    file->damage = "cannot read the table's columns: " + error;
    return false;
  }
  std::size_t index = 0;
  while ((step = sqlite3_step(info.get())) == SQLITE_ROW) {
    // table_info rows: cid, name, type, notnull, dflt_value, pk.
    if (index >= kColumns.size() ||
        !EqualsIgnoringCase(ColumnText(info.get(), 1), kColumns[index].name) ||
        !EqualsIgnoringCase(ColumnText(info.get(), 2), kColumns[index].declaredType) ||
        (sqlite3_column_int(info.get(), 5) != 0) != kColumns[index].primaryKey) {
      file->damage = "the table has other columns than a store's";
      return false;
    }
    ++index;
  }
  if (step != SQLITE_DONE || index != kColumns.size()) {
    file->damage = "the table has other columns than a store's";
    return false;
  }
  return true;
}

// Opens `path` (creating it when missing) and checks it is a whole, readable store.
CheckedFile CheckFile(const std::string& path) {
  CheckedFile file;
  sqlite3* raw = nullptr;
  int opened =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  file.db.reset(raw);
  if (opened != SQLITE_OK) {
    file.damage = "cannot open: " + DbError(raw);
    return file;
  }
  // A file found damaged must move aside as it was found, so closing must not fold the WAL
  // into it.
  sqlite3_db_config(file.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_extended_result_codes(file.db.get(), 1);

  std::string error;
  auto check = PrepareStatement(file.db.get(), "PRAGMA quick_check", &error);
  if (check == nullptr) {
    file.damage = error;
    return file;
  }
  int step;
  while ((step = sqlite3_step(check.get())) == SQLITE_ROW) {
    std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok" && file.damage.empty())
      file.damage = "check failed: " + verdict;
  }
  if (step != SQLITE_DONE && file.damage.empty())
    file.damage = DbError(file.db.get());
  check.reset();
  if (!file.damage.empty())
    return file;

  if (!CheckSchema(file.db.get(), &file))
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

// The advisory lock that tells a second copy of the game this store is in use. flock()
// locks belong to the open file description, so even a second store in this process,
// opening the lock file anew, is refused.
class SqliteStore::LockFile {
 public:
  enum class Result { kLocked, kHeldElsewhere, kError };

  static std::pair<Result, std::unique_ptr<LockFile>> Acquire(const std::string& path,
                                                              std::string* error) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
      *error = std::strerror(errno);
      return {Result::kError, nullptr};
    }
    auto lock = std::make_unique<LockFile>(fd);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      bool held = errno == EWOULDBLOCK;
      *error = std::strerror(errno);
      return {held ? Result::kHeldElsewhere : Result::kError, nullptr};
    }
    return {Result::kLocked, std::move(lock)};
  }

  explicit LockFile(int fd) : fd_(fd) {}
  ~LockFile() { ::close(fd_); }  // closing the last descriptor releases the lock
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

 private:
  int fd_;
};

void SqliteStore::DbCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteStore::OpenResult SqliteStore::Open(const std::string& path) {
  OpenResult result;
  if (path.empty()) {
    Log::Write("store: no file path given");
    return result;
  }
  std::error_code dirError;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty())
    fs::create_directories(parent, dirError);

  // The lock comes first: a second copy must leave every file exactly as it found it.
  const std::string lockPath = path + std::string(kLockSuffix);
  std::string error;
  auto [locked, lock] = LockFile::Acquire(lockPath, &error);
  if (locked == LockFile::Result::kHeldElsewhere) {
    Log::Write("store: \"" + path + "\" is in use by another copy of the game (lock \"" + lockPath +
               "\")");
    result.status = OpenStatus::kInUse;
    return result;
  }
  if (locked != LockFile::Result::kLocked) {
    Log::Write("store: cannot lock \"" + lockPath + "\": " + error);
    return result;
  }

  const bool existed = Exists(path);
  if (!existed && LeftoverCompanions(path)) {
    // Companions without their file would be replayed into the new, empty one.
    const std::string aside = FreeAsidePath(path);
    MoveAside(path, aside, &error);
    Log::Write("store: \"" + path +
               "\" was missing but its journal files were left; kept them as \"" + aside + "-*\"");
  }
  // An empty file is no store: SQLite would take it for a new database, yet it is most
  // likely a store whose contents a crash of the file system lost, so it goes aside too.
  std::error_code sizeError;
  const bool emptyFile =
      existed && fs::is_regular_file(path, sizeError) && fs::file_size(path, sizeError) == 0;
  CheckedFile file;
  if (emptyFile) {
    file.damage = "the file is empty";
  } else {
    file = CheckFile(path);
  }
  OpenStatus status = existed ? OpenStatus::kOpened : OpenStatus::kCreated;
  if (!file.damage.empty() && !existed) {
    Log::Write("store: cannot create \"" + path + "\": " + file.damage);
    return result;
  }
  if (!file.damage.empty()) {
    file.db.reset();
    const std::string aside = FreeAsidePath(path);
    if (!MoveAside(path, aside, &error)) {
      Log::Write("store: \"" + path + "\" is damaged (" + file.damage +
                 ") and cannot be moved to \"" + aside + "\": " + error);
      return result;
    }
    Log::Write("store: \"" + path + "\" was damaged (" + file.damage + "); kept it as \"" + aside +
               "\" and started from defaults");
    result.setAsidePath = aside;
    status = OpenStatus::kRecovered;
    file = CheckFile(path);
    if (!file.damage.empty()) {
      Log::Write("store: cannot create \"" + path + "\": " + file.damage);
      return result;
    }
  }
  if (sqlite3_db_readonly(file.db.get(), "main") == 1) {
    // Still worth reading: the player keeps their progress for this run.
    Log::Write("store: \"" + path + "\" is read-only; changes will not be kept");
  } else if (!Configure(file.db.get(), &error)) {
    Log::Write("store: cannot set up \"" + path + "\": " + error);
    return result;
  }
  sqlite3_db_config(file.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  auto store = std::make_unique<SqliteStore>(OpenKey{}, path, std::move(lock), std::move(file.db),
                                             std::move(file.values));
  if (!store->Prepare())
    return result;
  result.status = status;
  result.store = std::move(store);
  return result;
}

SqliteStore::SqliteStore(OpenKey, std::string path, std::unique_ptr<LockFile> lock, DbHandle db,
                         std::unordered_map<std::string, Value> values)
    : path_(std::move(path)),
      lock_(std::move(lock)),
      db_(std::move(db)),
      values_(std::move(values)) {}

SqliteStore::~SqliteStore() = default;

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

void SqliteStore::Write(sqlite3_stmt* statement, const std::string& key, const Value& value) {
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
  if (step != SQLITE_DONE) {
    ++failedWrites_;
    Log::Write("store: could not save \"" + key + "\" to \"" + path_ +
               "\": " + sqlite3_errstr(step));
    return;
  }
  values_.insert_or_assign(key, value);
}

void SqliteStore::SetInt(const std::string& key, std::int32_t value) {
  Write(setInt_.get(), key, value);
}

std::int32_t SqliteStore::GetInt(const std::string& key, std::int32_t absent) const {
  auto it = values_.find(key);
  if (it == values_.end())
    return absent;
  const auto* value = std::get_if<std::int32_t>(&it->second);
  return value != nullptr ? *value : absent;
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
  Write(setString_.get(), key, value);
}

std::string SqliteStore::GetString(const std::string& key, const std::string& absent) const {
  auto it = values_.find(key);
  if (it == values_.end())
    return absent;
  const auto* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : absent;
}

bool SqliteStore::HasKey(const std::string& key) const {
  return values_.contains(key);
}

std::string SqliteStore::JournalMode() const {
  std::string error;
  auto statement = PrepareStatement(db_.get(), "PRAGMA journal_mode", &error);
  if (statement == nullptr || sqlite3_step(statement.get()) != SQLITE_ROW)
    return {};
  return ColumnText(statement.get(), 0);
}

int SqliteStore::SynchronousLevel() const {
  std::string error;
  auto statement = PrepareStatement(db_.get(), "PRAGMA synchronous", &error);
  if (statement == nullptr || sqlite3_step(statement.get()) != SQLITE_ROW)
    return -1;
  return sqlite3_column_int(statement.get(), 0);
}
