#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "match/house_rules.h"
#include "match/scoring.h"

// What a match is played by, fixed when it is dealt except for what the settings may
// change during it (the length, with its target and Nil value, and the mercy rule). Every
// number the scoring reads is here, so a house rule is one more field.
namespace match {

using Hand = std::vector<std::string>;

// A seat that has not bid yet.
inline constexpr int kNoBid = -1;
inline constexpr int kHighestBid = 13;

struct MatchConfig {
  std::string mode = "team";          // "team" or "solo"
  std::string diff = "relax";         // "relax", "competative" or "expert"
  int length = 0;                     // 0 or 1
  int target = 250;                   // the score that ends the match
  int nilValue = 50;                  // the reward of a made Nil and the penalty of a broken one
  std::string flow = "clock";         // "clock" or "anticlock"
  int mercy = scoring::kMercyRuleOn;  // the stored mercy setting; on when exactly 1
  int start = 0;                      // the seat that bids first in round 1
  // Seats (bit per seat) whose bid may not take the partnership past thirteen tricks: the
  // user's bid popup offers no more; the bots' estimates are taken as they come.
  unsigned cappedSeats = 1u;
  // The four seats' players by name, where they are not the user and the table's bots.
  std::vector<std::string> policies;
  // The names the table shows at the four seats, seat order (for the replay); none: not
  // recorded. Only the history reads them.
  std::vector<std::string> names;
  // The text that names this match for ever (the history's `id`), made by the table when it
  // deals the match; a resumed match keeps it.
  std::string id;
  // Whether the user may take back their last card (see UndoCommand): always at the two
  // easier difficulties, at the expert one when the player's setting allows it.
  bool undo = true;
  // The house rules the match is dealt with; none by default. A fixed Nil value is already
  // in `nilValue` (For sets it, and a length change keeps it).
  house_rules::HouseRules rules;

  bool solo() const { return mode == scoring::kSoloMode; }

  // The table's targets and Nil values by length (an index outside 0 and 1 reads as 0).
  static int TargetFor(std::string_view mode, int length);
  static int NilValueFor(int length);
  // A configuration with the target and Nil value of `length` for `mode`, under `rules`.
  static MatchConfig For(std::string mode, std::string diff, int length, std::string flow,
                         int mercy, int start, const house_rules::HouseRules& rules = {});
  // Whether undo is open at `diff`, given the player's expert setting.
  static bool UndoAllowedFor(std::string_view diff, bool expertUndoSetting);
};

}  // namespace match
