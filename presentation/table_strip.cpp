#include "presentation/table_strip.h"

namespace table_strip {

ControlPlace UndoControl() {
  return {{kStripLeft + kControlSize.x / 2, kStripY, 0}, kControlSize};
}

ControlPlace ClaimControl() {
  const ControlPlace undo = UndoControl();
  return {{undo.position.x + kControlSize.x + kControlGap, kStripY, 0}, kControlSize};
}

ControlPlace HintControl() {
  return {{kStripRight - kControlSize.x / 2, kStripY, 0}, kControlSize};
}

ControlPlace HintLine() {
  return {kHintLinePosition, kHintLineSize};
}

}  // namespace table_strip
