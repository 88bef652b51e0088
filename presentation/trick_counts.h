#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"

class GameObject;
class Text;

// The number on each seat's trick box: the tricks that seat has taken this round, right of
// the box's two small card backs. GameLogic refreshes it when a trick is counted and when
// the table is cleared for a deal.
class TrickCounts : public Behaviour {
 public:
  std::vector<Ref<Text>> counts;  // seat order A to D (set in the scene)

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Every box shows its seat's tricks as the score state holds them.
  void Refresh();
};

// Refreshes the table's trick counts, when the table has them.
void RefreshTrickCounts();
