#pragma once

#include <array>
#include <string>
#include <string_view>

#include "storage/encodings.h"

// The daily goals' rules as plain functions on plain values: the catalogue of titles and
// rewards, the targets, changing a goal's kind, and what a goal widget shows for a code and
// its daily counter. GoalsManager gathers the state, calls these and acts on the scene.

inline constexpr int kGoalSlotCount = 3;  // A, B, C

// The targets of one slot, indexed by goal kind (0 tricks, 1 Nil bids, 2 matches won).
using GoalTargets = std::array<int, kGoalKinds>;
inline constexpr GoalTargets kDefaultTargetsA{10, 2, 1};
inline constexpr GoalTargets kDefaultTargetsB{50, 6, 3};
inline constexpr GoalTargets kDefaultTargetsC{100, 12, 5};

// The daily counters of the three kinds, indexed like the targets.
using DailyCounters = std::array<int, kGoalKinds>;

// The title spells the default target out ("Win 10 Bids,"); the sub-title and the reward
// depend on the slot only. A slot outside 0..2 or a kind outside 0..2 reads as empty / 0.
std::string_view GoalTitle(int slot, int kind);
std::string_view GoalSubTitle(int slot);
int GoalReward(int slot);

// A freshly drawn goal: the slot's letter, the kind, not claimed.
GoalCode DrawnGoal(int slot, int kind);
// Changing a goal: an unclaimed code steps to the next kind (0, 1, 2, 0); a claimed one stays.
GoalCode ChangedGoal(const GoalCode& code);

// A local date as one number that grows with the date: 3 January 2027 is 20270103.
int DateNumber(int year, int month, int dayOfMonth);
// Whether today gets new goals. `storedDate` is the date the goals were drawn on (0 for a
// save from before dates were kept, which knows only the day of the month, `storedDay`). A
// clock set back to a day already played draws nothing: only a later date does.
bool IsNewGoalDate(int today, int todayDayOfMonth, int storedDate, int storedDay);

// Whether an unclaimed goal's counter has reached its target.
bool GoalReady(const GoalCode& code, int counter, int target);

// What a goal widget shows for a code, its kind's daily counter and its target.
struct GoalDisplay {
  enum class Look { InProgress, Ready, Claimed };
  Look look = Look::InProgress;
  std::string progressText;    // "v/t", or "t/t" once reached or claimed
  float fill = 0;              // the bar's end value
  bool fillFromEmpty = false;  // the bar is emptied at once before it fills
  bool fillAtOnce = false;     // no fill animation: set at once
  bool skipShown = true;
};
GoalDisplay DisplayGoal(const GoalCode& code, int counter, int target);

// The widget state text ChangeButtonStates takes for a look: "0", "1" or "2".
std::string_view GoalStateText(GoalDisplay::Look look);
