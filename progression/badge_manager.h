#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "progression/badge_rules.h"

class BadgeController;

// The badges: the unlocked list loaded from and stored to "Badge List", the four sections
// of four widgets in the achievements section, and the question the goal counters ask:
// is a badge waiting to be unlocked? Reached through InstanceOf<BadgeManager>().
class BadgeManager : public Behaviour {
 public:
  // The unlocked codes; a fresh install's list starts with one empty entry.
  std::vector<std::string> badgeList;

  // The limits of badges 1 to 4 of each section (may be set with the screen's design).
  BadgeLimitList bidsLimitB = kDefaultBidsLimits;
  BadgeLimitList goalsLimit = kDefaultGoalsLimits;
  BadgeLimitList winsLimit = kDefaultWinsLimits;
  BadgeLimitList nilsLimit = kDefaultNilsLimits;

  // The widgets of each section in badge order, set with the screen's design.
  std::vector<Ref<BadgeController>> bidsSection;
  std::vector<Ref<BadgeController>> goalsSection;
  std::vector<Ref<BadgeController>> winsSection;
  std::vector<Ref<BadgeController>> nilsSection;
  // The widgets whose badge is unlocked; only membership matters.
  std::vector<Ref<BadgeController>> chosenSection;

  void Awake() override;
  void OnDestroy() override;

  // Appends every entry of the stored "Badge List" to badgeList.
  void LoadBadges();
  // Appends a code and stores the list. A text that is no badge code, or a badge already
  // unlocked, is refused with a log line.
  void AddBadgeToList(const std::string& code);
  // Stores badgeList as "Badge List".
  void BadgeRegistery();

  // True when some badge has reached its limit but is not unlocked.
  bool CheckNewBadge() const;

  // The achievements section opens: every widget pops in, then the section is laid out.
  void FirstJump();
  void SetBadgesUp();

  // The three looks of a widget.
  void ActiveBadge(BadgeController& widget);
  void DeactiveBadge(BadgeController& widget);
  void ReadyToUnlock(BadgeController& widget);

  BadgeLimits Limits() const;
  // The lifetime counters of the statistics.
  static BadgeCounters Counters();

  static constexpr double kPopInGrowSeconds = 0.15;
  static constexpr double kPopInSettleSeconds = 0.1;
  static constexpr double kLockedFillSeconds = 0.45;

 private:
  // Calls visit(widget, sectionLetter, position) for each widget, sections in the order
  // bids, goals, wins, nils.
  template <class Visit>
  void ForEachWidget(Visit visit) const;
  bool IsChosen(const BadgeController* widget) const;
};
