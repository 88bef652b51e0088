/*
 * Tracks each thread's current run through a borrowed pointer that is never freed here.
 */
#include "engine/run.h"

namespace {
thread_local Run* tCurrent = nullptr;
}

Run& Run::Current() {
  if (tCurrent != nullptr)
    return *tCurrent;
  thread_local Run spare;
  return spare;
}

void Run::SetCurrent(Run* run) {
  tCurrent = run;
}
