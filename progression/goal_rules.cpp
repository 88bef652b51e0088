#include "progression/goal_rules.h"

#include <algorithm>

namespace {

// clang-format off
constexpr std::string_view kTitles[kGoalSlotCount][kGoalKinds] = {
    {"Win 10 Bids,", "Win 2 Nils,", "Win 1 Game,"},
    {"Win 50 Bids,", "Win 6 Nils,", "Win 3 Games,"},
    {"Win 100 Bids,", "Win 12 Nils,", "Win 5 Games,"}};
// clang-format on
constexpr std::string_view kSubTitles[kGoalSlotCount] = {"Complete a Game", "Complete 2 Games",
                                                         "Complete 2 Games"};
constexpr int kRewards[kGoalSlotCount] = {60, 150, 300};

bool SlotInRange(int slot) {
  return slot >= 0 && slot < kGoalSlotCount;
}

bool KindInRange(int kind) {
  return kind >= 0 && kind < kGoalKinds;
}

std::string Fraction(int value, int target) {
  return std::to_string(value) + "/" + std::to_string(target);
}

}  // namespace

std::string_view GoalTitle(int slot, int kind) {
  return SlotInRange(slot) && KindInRange(kind) ? kTitles[slot][kind] : std::string_view();
}

std::string_view GoalSubTitle(int slot) {
  return SlotInRange(slot) ? kSubTitles[slot] : std::string_view();
}

int GoalReward(int slot) {
  return SlotInRange(slot) ? kRewards[slot] : 0;
}

// Out-of-range input is clamped rather than refused, so the result is a usable code: slot 5 with
// kind -1 is read as slot 2 with kind 0.
GoalCode DrawnGoal(int slot, int kind) {
  return GoalCode{kGoalSlots[static_cast<std::size_t>(std::clamp(slot, 0, kGoalSlotCount - 1))],
                  std::clamp(kind, 0, kGoalKinds - 1), false};
}

GoalCode ChangedGoal(const GoalCode& code) {
  if (code.claimed)
    return code;
  GoalCode next = code;
  next.kind = (code.kind + 1) % kGoalKinds;
  return next;
}

int DateNumber(int year, int month, int dayOfMonth) {
  return std::clamp(year, 1, 200000) * 10000 + std::clamp(month, 1, 12) * 100 +
         std::clamp(dayOfMonth, 1, 31);
}

bool IsNewGoalDate(int today, int todayDayOfMonth, int storedDate, int storedDay) {
  if (storedDate > 0)
    return today > storedDate;
  return todayDayOfMonth != storedDay;
}

// Uses the same boundary as DisplayGoal, where 10 of 10 is Ready and 9 of 10 is not; the two must
// change together, or the marks and the widgets would disagree.
bool GoalReady(const GoalCode& code, int counter, int target) {
  return !code.claimed && counter >= target;
}

GoalDisplay DisplayGoal(const GoalCode& code, int counter, int target) {
  GoalDisplay shown;
  // Tested first so that a claimed goal keeps its full bar whatever the counter says.
  if (code.claimed) {
    shown.look = GoalDisplay::Look::Claimed;
    shown.progressText = Fraction(target, target);
    shown.fill = 1;
    shown.skipShown = false;
    return shown;
  }
  if (counter < target) {
    shown.look = GoalDisplay::Look::InProgress;
    shown.progressText = Fraction(counter, target);
    if (counter <= 0) {
      shown.fill = 0;
      shown.fillAtOnce = true;
    } else {
      // The counter is above 0 and below the target here, so the divisor is at least 2 and the
      // fill stays between 0 and 1: 4 of 10 gives 0.4.
      shown.fill = static_cast<float>(counter) / static_cast<float>(target);
    }
    shown.skipShown = true;
    return shown;
  }
  // Reached: the counter may run past the target, but the widget shows target/target.
  shown.look = GoalDisplay::Look::Ready;
  shown.progressText = Fraction(target, target);
  shown.fill = 1;
  shown.fillFromEmpty = true;
  shown.skipShown = false;
  return shown;
}

std::string_view GoalStateText(GoalDisplay::Look look) {
  switch (look) {
    case GoalDisplay::Look::InProgress:
      return "0";
    case GoalDisplay::Look::Ready:
      return "1";
    case GoalDisplay::Look::Claimed:
      return "2";
  }
  // Reached for a value outside the enumeration. The switch has no default, which lets compilers
  // warn about a new look without a text.
  return "0";
}
