#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/encodings.h"

// When a badge unlocks, as pure functions on plain values. Four sections of four badges:
// tricks taken ("B"), goals claimed ("G"), matches won ("W") and successful Nil bids ("N").
// A badge is ready once its section's lifetime counter reaches the badge's limit and its
// code is not yet in the unlocked list.

using BadgeLimitList = std::array<std::int32_t, kBadgesPerSection>;

inline constexpr BadgeLimitList kDefaultBidsLimits{50, 250, 750, 1500};
inline constexpr BadgeLimitList kDefaultGoalsLimits{10, 25, 50, 100};
inline constexpr BadgeLimitList kDefaultWinsLimits{10, 25, 50, 100};
inline constexpr BadgeLimitList kDefaultNilsLimits{10, 25, 50, 100};

// The limits of badges 1 to 4 of every section.
struct BadgeLimits {
  BadgeLimitList bids = kDefaultBidsLimits;
  BadgeLimitList goals = kDefaultGoalsLimits;
  BadgeLimitList wins = kDefaultWinsLimits;
  BadgeLimitList nils = kDefaultNilsLimits;
};

// The lifetime counters the sections follow.
struct BadgeCounters {
  std::int64_t bids = 0;   // tricks taken over all rounds
  std::int64_t goals = 0;  // goals claimed
  std::int64_t wins = 0;   // matches won
  std::int64_t nils = 0;   // successful Nil bids
};

// The section's counter, or none for a letter that is not a section.
std::optional<std::int64_t> SectionCounter(char section, const BadgeCounters& counters);
// Badge `number` (1 to 4) of the section's limit, or none when there is no such badge.
std::optional<std::int32_t> BadgeLimit(const BadgeCode& code, const BadgeLimits& limits);

bool ListHasBadge(const std::vector<std::string>& badgeList, const BadgeCode& code);

// Every ready badge, sections in the order bids, goals, wins, nils, badges 1 to 4 in each.
std::vector<BadgeCode> ReadyBadges(const BadgeCounters& counters, const BadgeLimits& limits,
                                   const std::vector<std::string>& badgeList);
// The first ready badge in that order, or none.
std::optional<BadgeCode> FirstReadyBadge(const BadgeCounters& counters, const BadgeLimits& limits,
                                         const std::vector<std::string>& badgeList);

// What a locked badge shows for counter c and limit m.
struct LockedProgress {
  enum class Look { Empty, Partial, Full };
  Look look = Look::Empty;
  float fill = 0;      // where the bar fills to (Empty: stays at 0)
  std::string text;    // "c/m", or "m/m" once reached, or "0/m" with nothing yet
  bool ready = false;  // the badge can be unlocked once the bar is full
};
LockedProgress LockedBadgeProgress(std::int64_t counter, std::int32_t limit);
