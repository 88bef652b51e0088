/*
 * Copies each seat's trick count from ScoreManager into its text, once at start and again whenever
 * Refresh is called.
 */
#include "presentation/trick_counts.h"

#include <cstddef>
#include <string>

#include "engine/widgets.h"
#include "match/score_manager.h"

void TrickCounts::Awake() {
  PublishInstance(this);
}

void TrickCounts::Start() {
  Refresh();
}

void TrickCounts::OnDestroy() {
  ClearInstance(this);
}

void TrickCounts::Refresh() {
  const ScoreManager* scores = InstanceOf<ScoreManager>();
  for (std::size_t seat = 0; seat < counts.size(); ++seat) {
    Text* text = counts[seat].get();
    if (text == nullptr)
      continue;
    // The index in counts is the seat number; without a score manager or a count for the seat, the
    // box shows 0.
    const int* taken = scores != nullptr ? scores->PointOf(static_cast<int>(seat)) : nullptr;
    text->text = std::to_string(taken != nullptr ? *taken : 0);
  }
}

void RefreshTrickCounts() {
  if (TrickCounts* counts = InstanceOf<TrickCounts>())
    counts->Refresh();
}
