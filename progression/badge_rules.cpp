/*
 * Decides from plain counters, limits and the unlocked list which badges are ready and what a
 * locked badge shows. SectionCounter and BadgeLimit map a section letter to its value, ReadyBadges
 * puts the two together with ListHasBadge, and FirstReadyBadge takes the front of that result.
 * Nothing is stored or changed here, so calls can come in any order.
 */
#include "progression/badge_rules.h"

#include <algorithm>

std::optional<std::int64_t> SectionCounter(char section, const BadgeCounters& counters) {
  switch (section) {
    case 'B':
      return counters.bids;
    case 'G':
      return counters.goals;
    case 'W':
      return counters.wins;
    case 'N':
      return counters.nils;
    default:
      return std::nullopt;
  }
}

std::optional<std::int32_t> BadgeLimit(const BadgeCode& code, const BadgeLimits& limits) {
  // Checked before the subtraction below: number 0 would wrap to a huge index.
  if (code.number < 1 || code.number > kBadgesPerSection)
    return std::nullopt;
  const std::size_t index = static_cast<std::size_t>(code.number - 1);
  switch (code.section) {
    case 'B':
      return limits.bids[index];
    case 'G':
      return limits.goals[index];
    case 'W':
      return limits.wins[index];
    case 'N':
      return limits.nils[index];
    default:
      return std::nullopt;
  }
}

// Compares text, so an entry counts only in the exact form BadgeCodeText writes.
bool ListHasBadge(const std::vector<std::string>& badgeList, const BadgeCode& code) {
  const std::string text = BadgeCodeText(code);
  return std::find(badgeList.begin(), badgeList.end(), text) != badgeList.end();
}

std::vector<BadgeCode> ReadyBadges(const BadgeCounters& counters, const BadgeLimits& limits,
                                   const std::vector<std::string>& badgeList) {
  std::vector<BadgeCode> ready;
  for (char section : kBadgeSections) {
    // Both lookups in this loop rely on every letter of kBadgeSections having a case in the two
    // switches above.
    const std::int64_t counter = *SectionCounter(section, counters);
    for (int number = 1; number <= kBadgesPerSection; ++number) {
      const BadgeCode code{section, number};
      if (counter >= *BadgeLimit(code, limits) && !ListHasBadge(badgeList, code))
        ready.push_back(code);
    }
  }
  return ready;
}

std::optional<BadgeCode> FirstReadyBadge(const BadgeCounters& counters, const BadgeLimits& limits,
                                         const std::vector<std::string>& badgeList) {
  const std::vector<BadgeCode> ready = ReadyBadges(counters, limits, badgeList);
  if (ready.empty())
    return std::nullopt;
  return ready.front();
}

LockedProgress LockedBadgeProgress(std::int64_t counter, std::int32_t limit) {
  const std::string of = "/" + std::to_string(limit);
  LockedProgress progress;
  // Also takes a negative counter, which reads as 0.
  if (counter <= 0) {
    progress.text = "0" + of;
  } else if (counter >= limit) {
    progress.look = LockedProgress::Look::Full;
    progress.fill = 1;
    // The count stops at the limit: 60 of 50 reads 50/50.
    progress.text = std::to_string(limit) + of;
    progress.ready = true;
  } else {
    // Here 0 < counter < limit, so the division is safe and below 1.
    progress.look = LockedProgress::Look::Partial;
    progress.fill = static_cast<float>(static_cast<double>(counter) / limit);
    progress.text = std::to_string(counter) + of;
  }
  return progress;
}
