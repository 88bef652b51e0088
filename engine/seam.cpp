#include "engine/seam.h"

#include <algorithm>

#include "engine/log.h"

namespace {
// A handful of names at most, so a vector searched in order is the whole set.
thread_local std::vector<std::string> tSeams;
}  // namespace

void Seam(std::string_view name) {
  if (std::find(tSeams.begin(), tSeams.end(), name) != tSeams.end())
    return;
  tSeams.emplace_back(name);
  Log::Write("not wired: " + std::string(name));
}

std::vector<std::string> SeamsCalled() {
  return tSeams;
}

void ResetSeams() {
  tSeams.clear();
}
