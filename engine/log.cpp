/*
 * Keeps log lines in memory per thread, with an optional copy to stderr; the queries read only the
 * calling thread's list.
 */
#include "engine/log.h"

#include <cstdio>

namespace {
// Beyond this many lines the oldest half is dropped, so a long soak run stays small.
constexpr std::size_t kMaxLines = 20000;

thread_local std::vector<std::string> tLines;
thread_local bool tEcho = false;
}  // namespace

void Log::Write(std::string_view line) {
  // Dropping before the append keeps the list at 20000 lines or fewer; 10001 remain after a drop.
  if (tLines.size() >= kMaxLines) {
    tLines.erase(tLines.begin(), tLines.begin() + kMaxLines / 2);
  }
  tLines.emplace_back(line);
  if (tEcho) {
    // The precision bounds the print, since a string_view need not end in a null.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
}

const std::vector<std::string>& Log::Lines() {
  return tLines;
}

bool Log::Contains(std::string_view fragment) {
  return Count(fragment) > 0;
}

int Log::Count(std::string_view fragment) {
  int count = 0;
  for (const auto& line : tLines) {
    if (line.find(fragment) != std::string::npos)
      ++count;
  }
  return count;
}

void Log::Clear() {
  tLines.clear();
}

void Log::SetEcho(bool echo) {
  tEcho = echo;
}
