// store-check: looks at a saved game without changing it. Runs SQLite's integrity_check on
// the file and prints "integrity: ok" (or what SQLite found), then every whole-number value
// as "<key>=<value>", one a line, sorted by key. Exit 0 when the file is whole, 1 when SQLite
// found damage, 2 when it cannot be opened or read.
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/program_info.h"

namespace {

constexpr int kExitWhole = 0;
constexpr int kExitDamaged = 1;
constexpr int kExitUnreadable = 2;

constexpr const char* kUsage =
    "Usage: spade-table-store-check FILE\n"
    "Looks at a Spade Table saved game (spades.db) without changing it: prints SQLite's\n"
    "integrity verdict as \"integrity: ok\" (or what SQLite found), then every\n"
    "whole-number value as KEY=VALUE, one a line, sorted by key.\n"
    "A FILE that starts with \"-\" is given as ./-name.\n"
    "\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "exit codes: 0 the file is whole, 1 SQLite found damage, 2 it cannot be opened or read\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return kExitWhole;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::fputs(VersionText("spade-table-store-check").c_str(), stdout);
    return kExitWhole;
  }
  if (argc != 2 || argv[1][0] == '-') {
    if (argc == 2)
      std::fprintf(stderr, "spade-table-store-check: unknown option %s\n", argv[1]);
    std::fputs(kUsage, stderr);
    return kExitUnreadable;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "spade-table-store-check: cannot open %s: %s\n", argv[1],
                 db != nullptr ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return kExitUnreadable;
  }
  sqlite3_busy_timeout(db, 2000);
  int exitCode = kExitWhole;
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "spade-table-store-check: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return kExitUnreadable;
  }
  while (sqlite3_step(check) == SQLITE_ROW) {
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    const std::string text = verdict != nullptr ? verdict : "";
    std::printf("integrity: %s\n", text.c_str());
    if (text != "ok")
      exitCode = kExitDamaged;
  }
  sqlite3_finalize(check);

  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(db,
                         "SELECT key, int_value FROM kv WHERE type = 'int' AND "
                         "typeof(int_value) = 'integer' ORDER BY key",
                         -1, &rows, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "spade-table-store-check: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return exitCode == kExitWhole ? kExitUnreadable : exitCode;
  }
  int step;
  while ((step = sqlite3_step(rows)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    std::printf("%s=%lld\n", key != nullptr ? key : "",
                static_cast<long long>(sqlite3_column_int64(rows, 1)));
  }
  if (step != SQLITE_DONE) {
    std::fprintf(stderr, "spade-table-store-check: %s\n", sqlite3_errmsg(db));
    exitCode = exitCode == kExitWhole ? kExitUnreadable : exitCode;
  }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  return exitCode;
}
