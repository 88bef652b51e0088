/*
 * Keeps the list of unlocked badge codes, in memory and in the player prefs, and draws the badge
 * widgets of the achievements section from it. Awake loads the list; AddBadgeToList extends it and
 * stores it again. Opening the section runs FirstJump and then SetBadgesUp, which gives each
 * widget its badge and limit, works out chosenSection from badgeList, and only then picks a look.
 * A locked widget whose counter has reached the limit goes on to ReadyToUnlock when its bar has
 * filled. The comparisons themselves sit in the badge_rules functions.
 */
#include "progression/badge_manager.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/utf8.h"
#include "engine/widgets.h"
#include "progression/badge_controller.h"
#include "progression/game_stats_manager.h"
#include "storage/encodings.h"
#include "storage/player_prefs_manager.h"

namespace {

constexpr float kPopInOvershoot = 1.1f;
constexpr float kUnlockOvershoot = 1.2f;
// The unlocked icon's pulse waits for its pop-in (0.15 s + 0.1 s) to end.
constexpr double kUnlockedPopSeconds = 0.25;

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object)
    object->SetActive(active);
}

void SetFill(const Ref<Image>& bar, float amount) {
  if (bar)
    bar->fillAmount = amount;
}

}  // namespace

void BadgeManager::Awake() {
  PublishInstance(this);
  LoadBadges();
}

void BadgeManager::OnDestroy() {
  ClearInstance(this);
}

// Appends without clearing first, so a second call on the same instance would leave every entry in
// badgeList twice.
void BadgeManager::LoadBadges() {
  for (std::string& entry : DecodeBadgeList(PlayerPrefsManager::GetBadgeList()))
    badgeList.push_back(std::move(entry));
}

void BadgeManager::AddBadgeToList(const std::string& code) {
  const std::optional<BadgeCode> parsed = ParseBadgeCode(code);
  if (!parsed) {
    Log::Write("BadgeManager: \"" + utf8::ForLog(code) + "\" is not a badge code; not stored");
    return;
  }
  if (ListHasBadge(badgeList, *parsed)) {
    Log::Write("BadgeManager: badge " + code + " is unlocked already; not stored twice");
    return;
  }
  // Append before storing: BadgeRegistery encodes the whole list, not the one code. Widgets on
  // screen keep their look until SetBadgesUp or ActiveBadge runs.
  badgeList.push_back(code);
  BadgeRegistery();
}

void BadgeManager::BadgeRegistery() {
  PlayerPrefsManager::SetBadgeList(EncodeBadgeList(badgeList));
}

BadgeLimits BadgeManager::Limits() const {
  return BadgeLimits{bidsLimitB, goalsLimit, winsLimit, nilsLimit};
}

BadgeCounters BadgeManager::Counters() {
  const GameStatsManager::Counters& stats = GameStatsManager::counters();
  // Filled by position: bids, goals, wins, nils. The four fields share one type, so a swapped pair
  // would compile and credit the wrong section.
  return BadgeCounters{stats.bidWinCount, stats.goalCount, stats.winGeneral, stats.nilCount};
}

bool BadgeManager::CheckNewBadge() const {
  return FirstReadyBadge(Counters(), Limits(), badgeList).has_value();
}

template <class Visit>
void BadgeManager::ForEachWidget(Visit visit) const {
  // Same order as kBadgeSections, because index s picks both the widget list and its letter.
  const std::array<const std::vector<Ref<BadgeController>>*, 4> sections{
      &bidsSection, &goalsSection, &winsSection, &nilsSection};
  for (std::size_t s = 0; s < sections.size(); ++s) {
    const std::vector<Ref<BadgeController>>& widgets = *sections[s];
    if (widgets.size() > static_cast<std::size_t>(kBadgesPerSection))
      Log::Write("BadgeManager: section " + std::string(1, kBadgeSections[s]) + " has " +
                 std::to_string(widgets.size()) + " widgets; only the first four are badges");
    const std::size_t count = std::min(widgets.size(), std::size_t{kBadgesPerSection});
    for (std::size_t i = 0; i < count; ++i) {
      // An empty slot is skipped but keeps its position, so the widgets after it still stand for
      // the right badge numbers.
      if (BadgeController* widget = widgets[i].get())
        visit(*widget, kBadgeSections[s], static_cast<int>(i));
    }
  }
}

bool BadgeManager::IsChosen(const BadgeController* widget) const {
  return std::any_of(chosenSection.begin(), chosenSection.end(),
                     [widget](const Ref<BadgeController>& c) { return c.get() == widget; });
}

void BadgeManager::FirstJump() {
  InScope scene(Engine::kSceneScope);
  ForEachWidget([](BadgeController& widget, char, int) {
    GameObject* object = widget.gameObject();
    // Start from nothing, grow to 1.1 in 0.15 s, then settle at 1 in 0.1 s.
    object->SetLocalScale(0.0f);
    Sequence pop = Tween::NewSequence();
    pop.Append(Tween::Scale(object, kPopInOvershoot, kPopInGrowSeconds))
        .Append(Tween::Scale(object, 1.0f, kPopInSettleSeconds));
    pop.SetTarget(object);
  });
}

void BadgeManager::SetBadgesUp() {
  InScope scene(Engine::kSceneScope);
  const BadgeLimits limits = Limits();
  ForEachWidget([&limits](BadgeController& widget, char section, int position) {
    const BadgeCode code{section, position + 1};
    // Has a value here, since the visit hands out section letters and positions 0 to 3 only. With
    // the default limits, section B at position 2 is badge 3 with limit 750.
    widget.maxRate = *BadgeLimit(code, limits);
    widget.chosenType = std::string(1, section);
    widget.chosenNo = position + 1;
  });
  if (!badgeList.empty()) {
    ForEachWidget([this](BadgeController& widget, char section, int position) {
      // chosenSection outlives one showing, so IsChosen keeps a reopened section from adding a
      // widget again.
      if (ListHasBadge(badgeList, BadgeCode{section, position + 1}) && !IsChosen(&widget))
        chosenSection.emplace_back(&widget);
    });
  }
  // Runs last: DeactiveBadge reads the maxRate and chosenType written by the first pass.
  ForEachWidget([this](BadgeController& widget, char, int) {
    if (IsChosen(&widget))
      ActiveBadge(widget);
    else
      DeactiveBadge(widget);
  });
}

void BadgeManager::ActiveBadge(BadgeController& widget) {
  SetActive(widget.badgeContainer, true);
  SetActive(widget.lockIcon, false);
  if (GameObject* icon = widget.badgeIcon.get()) {
    icon->SetLocalScale(0.0f);
    Sequence pop = Tween::NewSequence();
    pop.Append(Tween::Scale(icon, kUnlockOvershoot, kPopInGrowSeconds))
        .Append(Tween::Scale(icon, 1.0f, kPopInSettleSeconds));
    pop.SetTarget(icon);
  }
  SetActive(widget.barCover, false);
  SetFill(widget.filledBar, 0);
  SetActive(widget.barTick, true);
  if (widget.highlight)
    widget.highlight->gameObject()->SetActive(true);
  widget.BadgeMoveAnim(widget.badgeIcon.get(), kUnlockedPopSeconds);
  widget.BadgeCoverFadeAnim(widget.highlight.get());
}

void BadgeManager::DeactiveBadge(BadgeController& widget) {
  SetActive(widget.badgeContainer, false);
  if (widget.highlight)
    widget.highlight->gameObject()->SetActive(false);
  if (GameObject* lock = widget.lockIcon.get()) {
    lock->SetActive(true);
    lock->SetLocalScale(1.0f);
  }
  SetActive(widget.barCover, true);
  SetActive(widget.barTick, false);
  SetActive(widget.tapTo, false);

  const std::optional<std::int64_t> counter = widget.chosenType.size() == 1
                                                  ? SectionCounter(widget.chosenType[0], Counters())
                                                  : std::nullopt;
  if (!counter) {
    Log::Write("BadgeManager: widget of section \"" + widget.chosenType +
               "\" shown locked without progress");
    SetFill(widget.filledBar, 0);
    return;
  }
  // A counter of 300 with limit 750 gives the text 300/750 and a fill of 0.4.
  const LockedProgress progress = LockedBadgeProgress(*counter, widget.maxRate);
  if (widget.processTxt)
    widget.processTxt->text = progress.text;
  SetFill(widget.filledBar, 0);
  if (progress.look == LockedProgress::Look::Empty || !widget.filledBar)
    return;
  TweenRef fill = Tween::Fill(widget.filledBar.get(), progress.fill, kLockedFillSeconds);
  if (progress.ready) {
    // The fill outlasts this call, so the callback holds Refs and checks both: the manager or the
    // widget may be gone by then.
    const Ref<BadgeManager> self = this;
    const Ref<BadgeController> target = &widget;
    fill.OnComplete([self, target] {
      if (self && target)
        self->ReadyToUnlock(*target);
    });
  }
}

// Only changes the widget's look and makes it interactable; badgeList is untouched, so the badge
// still counts as ready until AddBadgeToList takes its code.
void BadgeManager::ReadyToUnlock(BadgeController& widget) {
  if (Image* icon = widget.LockImage())
    icon->color = Color::White();
  widget.SetInteractable(true);
  widget.BadgeCoverFadeAnim(widget.highlight.get());
  if (widget.lockIcon) {
    if (GameObject* icon = widget.lockIcon->Find("Icon"))
      widget.BadgeMoveAnim(icon);
  }
  widget.TapToUnlockAnim(widget.tapTo.get());
}
