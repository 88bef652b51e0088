#include "progression/game_stats_popup.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/utf8.h"
#include "engine/widgets.h"
#include "match/settings_rules.h"
#include "match/stored_house_rules.h"
#include "presentation/popup_icon_anim.h"
#include "presentation/popup_toggle.h"
#include "progression/game_stats_manager.h"
#include "progression/level_manager.h"
#include "progression/level_rules.h"
#include "storage/avatar_id.h"
#include "storage/encodings.h"
#include "storage/level_values.h"
#include "storage/player_prefs_manager.h"
#include "storage/player_profile_manager.h"

namespace {

// SettleContent places the content here twice: before asking the scroll view for the resting
// position, and again as the point the slide starts from.
constexpr Vec3 kContentStart{0, -1000, 0};
constexpr int kFullRate = 100;

// Widgets are optional here and in SetFill: an unset reference skips the write.
void SetText(const Ref<Text>& label, const std::string& text) {
  if (label)
    label->text = text;
}

void SetFill(const Ref<Image>& image, float amount) {
  if (image)
    image->fillAmount = amount;
}

// The stored avatar, or the first one when the stored text is not one of the pictures.
std::string AvatarToShow() {
  const std::string stored = PlayerPrefsManager::GetPlayerAvatar();
  if (avatar_id::IsAvatar(stored))
    return stored;
  Log::Write("GameStatsPopup: stored avatar \"" + utf8::ForLog(stored) +
             "\" is not a picture; showing " + std::string(avatar_id::kDefault));
  return std::string(avatar_id::kDefault);
}

}  // namespace

// The product is taken in 64 bits because a large counter times 100 does not fit in 32. 7 wins in
// 9 games give 700 / 9 = 77 with the remainder dropped, and 12 in 10 give 120, which is cut to
// 100. The early return also keeps a zero divisor out of the division.
int RatePercent(std::int32_t numerator, std::int32_t divisor) {
  if (divisor <= 0 || numerator <= 0)
    return 0;
  // Exact integer arithmetic: a float quotient reads 53 of 100 as 52.99... and shows 52.
  const std::int64_t percent = std::int64_t{numerator} * kFullRate / divisor;
  return percent >= kFullRate ? kFullRate : static_cast<int>(percent);
}

std::string RateText(int rate) {
  return std::to_string(rate) + " %";
}

void GameStatsPopup::Awake() {
  PublishInstance(this);
}

void GameStatsPopup::OnDestroy() {
  ClearInstance(this);
}

// Both references are tested here because the routine uses the popup without testing it again.
void GameStatsPopup::StatisticToggle() {
  if (!statsPopup || !statsBlack) {
    Log::Write("GameStatsPopup: the statistics popup is not in the scene");
    return;
  }
  // The popup belongs to the scene: a match ending or starting does not cut it short.
  StartRoutine(StatisticPopupToggle(), Engine::kSceneScope);
}

Routine GameStatsPopup::StatisticPopupToggle() {
  GameObject* popup = statsPopup.get();
  engine().Tweens().KillTarget(popup);
  if (popup->activeSelf()) {
    PopupShrink(popup);
    co_await Wait(kPopupCloseWaitSeconds);
    PopupHide(statsBlack, statsPopup);
    co_return;
  }

  PopupShow(statsBlack.get(), *popup);
  ShowHouseRuleTiles(house_rules::StoredHouseRules().bags);
  SettleContent();
  // An earlier opening's counts and fills would race this one's on the same widgets.
  StopContent();
  Track(StartRoutine(PopupContent()));
  PopupIconAnim();
  PopupGrow(popup);
}

void GameStatsPopup::SettleContent() {
  GameObject* content = midContent.get();
  if (content == nullptr)
    return;
  engine().Tweens().KillTarget(content);
  content->SetLocalPosition(kContentStart);
  // Inside a scroll view the content then springs back into the viewport, so the popup
  // opens with its content sliding up to the top.
  GameObject* viewport = content->parent();
  ScrollView* view = viewport != nullptr ? viewport->GetComponent<ScrollView>() : nullptr;
  if (view == nullptr || view->content.get() != content)
    return;
  // The top of the content, however tall the bags row makes it.
  view->ScrollToStart();
  const Vec3 settled = content->localPosition();
  content->SetLocalPosition(kContentStart);
  Tween::LocalMove(content, settled, kContentSettleSeconds);
}

void GameStatsPopup::ShowHouseRuleTiles(bool shown) {
  GameObject* content = midContent.get();
  GameObject* tiles = houseRuleTiles.get();
  if (content == nullptr || tiles == nullptr || shown == houseRuleTilesShown_)
    return;
  houseRuleTilesShown_ = shown;
  tiles->SetActive(shown);
  // The content grows (or shrinks back) at its bottom: everything in it keeps its place
  // from the top.
  const float grow = shown ? houseRuleRowHeight : -houseRuleRowHeight;
  content->SetSize({content->size().x, content->size().y + grow});
  for (GameObject* child : content->Children())
    child->SetLocalPosition(child->localPosition() + Vec3{0, grow / 2, 0});
}

void GameStatsPopup::PopupIconAnim() {
  // The leading :: picks the free function; without it the name would find this member, which
  // takes no argument.
  Track(StartRoutine(::PopupIconAnim(popupIcon)));
}

// An id of 0 is passed back but not kept. Ids of routines that have already ended stay in the list
// until StopContent clears it.
RoutineId GameStatsPopup::Track(RoutineId id) {
  if (id != 0)
    contentRoutines_.push_back(id);
  return id;
}

// Routines and tweens have to be ended separately: a fill or scale that a routine has started runs
// on its own and would go on changing the image after the routine is stopped.
void GameStatsPopup::StopContent() {
  for (RoutineId id : contentRoutines_)
    StopRoutine(id);
  contentRoutines_.clear();
  TweenManager& tweens = engine().Tweens();
  for (const Ref<Image>& image : {winRate, bidRate, levelBar}) {
    if (image)
      tweens.KillTarget(image->gameObject());
  }
  for (const Ref<Image>& icon : lastMatchesArray) {
    if (icon)
      tweens.KillTarget(icon->gameObject());
  }
}

Routine GameStatsPopup::PopupContent() {
  SetFill(winRate, 0);
  SetFill(bidRate, 0);
  SetFill(levelBar, 0);
  SetText(winRateTxt, RateText(0));
  SetText(bidRateTxt, RateText(0));
  co_await NextFrame();

  PlayerProfileManager::SetPlayerAvatar(AvatarToShow(), playerAvatar.get());

  const GameStatsManager::Counters& c = GameStatsManager::counters();
  if (c.winGeneral > c.gameCount || c.winRound > c.bidCount)
    Log::Write("GameStatsPopup: more wins than games or bids counted; rates kept at 100");
  RateCalculator(winRateTxt.get(), winRate.get(), RatePercent(c.winGeneral, c.gameCount));
  RateCalculator(bidRateTxt.get(), bidRate.get(), RatePercent(c.winRound, c.bidCount));

  LevelCalculation();

  SetText(scoreResult, std::to_string(c.totalScore));
  SetText(gamePlayed, std::to_string(c.gameCount));
  SetText(bidGiven, std::to_string(c.bidCount));
  SetText(currentLevelTxt, std::to_string(c.previousLevel));
  SetText(nextLevelTxt, std::to_string(static_cast<std::int64_t>(c.previousLevel) + 1));
  SetText(nilCountTxt, std::to_string(c.nilCount));
  SetText(maxBid, std::to_string(PlayerPrefsManager::GetMaxBid()));
  // The stored streak is the one the matches keep; a damaged negative one reads as none.
  SetText(maxWinStreak, std::to_string(std::max(0, PlayerPrefsManager::GetWinStreakCount())));
  SetText(undoCount, std::to_string(std::max(0, c.undoCount)));
  SetText(bagsTaken, std::to_string(c.bagsTaken));
  SetText(bagPenalties, std::to_string(c.bagPenalties));

  Track(StartRoutine(CalculateLastMatches()));
}

// The ring takes a fraction and the text a whole number: a rate of 77 fills to 0.77 and counts up
// to "%77". Either widget may be missing without stopping the other.
void GameStatsPopup::RateCalculator(Text* chosenTxt, Image* chosenImg, int chosenRate) {
  if (chosenImg != nullptr)
    Tween::Fill(chosenImg, static_cast<float>(chosenRate) / kFullRate, kRateFillSeconds);
  if (chosenTxt != nullptr)
    Track(StartRoutine(RateCountAnim(chosenTxt, chosenRate)));
}

// The text is held as a Ref and tested after the wait because the widget can be gone by then. A
// rate of 0 returns at once and leaves the "%0" that PopupContent wrote.
Routine GameStatsPopup::RateCountAnim(Ref<Text> chosenTxt, int chosenRate) {
  if (chosenRate <= 0)
    co_return;
  // Step k is due k steps after the start, so the count ends after 0.9 s even when the
  // steps are shorter than a frame (several then land in one frame and the last shows).
  const Micros start = engine().Now();
  const Micros total = SecondsToMicros(kRateCountSeconds);
  for (int step = 1; step <= chosenRate; ++step) {
    // Due times are measured from the start, so rounding and late frames do not add up. At a rate
    // of 45, step 10 is due after 900000 * 10 / 45 = 200000 microseconds.
    const Micros due = start + total * step / chosenRate;
    const Micros now = engine().Now();
    if (due > now)
      co_await WaitAwaiter{due - now};
    if (!chosenTxt)
      co_return;
    chosenTxt->text = RateText(step);
  }
}

// The target is computed once, then IncreaseTheLevel raises and stores one level per pass; a
// refused raise must break the loop, or it would spin forever. Levels gained here do not open the
// level-up popup, since that is done by GainLevelIfReached. Progress is computed after the loop so
// that the bar belongs to the level reached.
void GameStatsPopup::LevelCalculation() {
  GameStatsManager::Counters& c = GameStatsManager::counters();
  const std::int64_t target = LevelAfterStrictCheck(c.previousLevel, c.totalScore, kLevelCeiling);
  while (c.previousLevel < target) {
    if (!LevelManager::IncreaseTheLevel())
      break;
  }
  const LevelProgress progress = ProgressInLevel(c.previousLevel, c.totalScore);
  SetText(currentResult, progress.Text());
  if (levelBar)
    Tween::Fill(levelBar.get(), progress.FillAmount(), kLevelFillSeconds);
}

std::vector<std::string> GameStatsPopup::LastMatches() const {
  if (GameStatsManager* stats = InstanceOf<GameStatsManager>())
    return stats->lastMatches;
  // Without the statistics component the stored list is the record.
  return DecodeLastMatches(PlayerPrefsManager::GetLastMatches());
}

// The icons are shrunk to nothing before the wait, so their pictures change while they cannot be
// seen. Entry 0 is the oldest result because AddLastMatch appends. With three results and five
// icons, the first three get a picture and the other two grow with the one they already had.
Routine GameStatsPopup::CalculateLastMatches() {
  for (const Ref<Image>& icon : lastMatchesArray) {
    if (icon)
      icon->gameObject()->SetLocalScale(0.0f);
  }
  co_await Wait(kIconsHiddenSeconds);

  const std::vector<std::string> results = LastMatches();
  if (results.size() > lastMatchesArray.size())
    Log::Write("GameStatsPopup: " + std::to_string(results.size()) + " recent results for " +
               std::to_string(lastMatchesArray.size()) + " icons; the rest are not shown");
  const std::size_t shown = std::min(results.size(), lastMatchesArray.size());
  for (std::size_t k = 0; k < shown; ++k) {
    Image* icon = lastMatchesArray[k].get();
    if (icon == nullptr)
      continue;
    if (results[k] == kMatchLost)
      icon->sprite = kMatchLoseSprite;
    else if (results[k] == kMatchWon)
      icon->sprite = kMatchWinSprite;
    else
      Log::Write("GameStatsPopup: recent result \"" + results[k] + "\" is neither W nor L");
  }
  for (const Ref<Image>& icon : lastMatchesArray) {
    if (icon)
      Tween::Scale(icon->gameObject(), 1.0f, kIconGrowSeconds).SetEase(Ease::OutBounce);
  }
}
