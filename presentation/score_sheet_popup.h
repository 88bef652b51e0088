#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"

class Text;

// The score sheet: a popup with one line per round of the match (each side's bid, tricks,
// overtricks, Nil made or failed, round score and running total) and the round in play so
// far at the bottom. It reads the match's own record (match/score_sheet.h) and the score
// state, never the hand-history file. A tap on the scoreboard or the round-end popup's
// "Details" opens it; its close control or its dimming layer closes it.
class ScoreSheetPopup : public Behaviour {
 public:
  // The most recent rounds shown; earlier ones are summed up in the totals.
  static constexpr int kShownRounds = 12;

  Ref<GameObject> black;  // the dimming layer
  Ref<GameObject> popup;
  Ref<Text> header;
  std::vector<Ref<Text>> lines;  // kShownRounds of them, top to bottom
  Ref<Text> current;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Open();
  void Close();
  bool IsOpen() const;
};
