#pragma once

#include <array>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "match/score_sheet.h"

class ScrollView;
class Text;

// The score sheet: a popup with a table of the match, a column per figure (bid, tricks,
// overtricks, Nil, round score, total), a row per side of each round, the sides named as
// the table names them, the numbers right-aligned, the round in play marked in gold at the
// bottom; the rows scroll under a fixed header, the latest in view. It reads the match's
// own record (match/score_sheet.h) and the score state, never the hand-history file. A tap
// on the scoreboard or the round-end popup's "Details" opens it; its close control or its
// dimming layer closes it.
class ScoreSheetPopup : public Behaviour {
 public:
  // The columns, left to right: their centres and widths in the popup's units; the round
  // and the names read from the left, the figures from the right. Each is wide enough for
  // its header and its figures drawn at the least cap height in the smallest window.
  static constexpr std::array<float, kSheetColumns> kColumnX = {-445, -342,   -226.5f, -126,
                                                                -8,   112.5f, 248,     396};
  static constexpr std::array<float, kSheetColumns> kColumnWidth = {50,  140, 75,  110,
                                                                    110, 115, 140, 140};
  static constexpr float kRowHeight = 56;
  static constexpr float kFontSize = 34;
  // The least cap height a figure is drawn at, in output pixels, however small the window.
  static constexpr float kMinCapHeight = 7;
  static constexpr Color kInPlayColour = Color::Rgb255(255, 214, 90);
  // Under the bags rule: the overtricks' column shows the side's bags, in red for the round
  // whose bags cost the penalty.
  static constexpr int kBagsColumn = 4;
  static constexpr Color kBagPenaltyColour = Color::Rgb255(255, 110, 100);
  // Every other round's rows lie on a faint plate, so a round's sides read as one.
  static constexpr Color kRoundPlateColour = Color{1, 1, 1, 0.07f};

  Ref<GameObject> black;  // the dimming layer
  Ref<GameObject> popup;
  std::array<Ref<Text>, kSheetColumns> header;
  Ref<ScrollView> view;  // its content holds the rows
  // Shown while the match has no round yet.
  Ref<Text> empty;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Open();
  void Close();
  bool IsOpen() const;

  // The rows the sheet shows now (also what a test reads).
  std::vector<SheetRow> Rows() const;
  // The text of a cell of the row at `row` (0: the first), as drawn; empty when none.
  std::string CellText(int row, int column) const;
  int RowCount() const;

 private:
  void Fill(const std::vector<SheetRow>& rows);
};
