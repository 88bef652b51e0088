#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"

class GameObject;
class Image;
class Text;

// The statistics popup: the win rate and the bid rate as filling rings with counting
// texts, the level progress, the lifetime totals and the results of the last five matches.
// The statistics button and the popup's close control call StatisticToggle. The counters
// and the recent results belong to GameStatsManager; this component only shows them (and
// raises the level the way the statistics check does). Everything here belongs to the
// scene, not to a match: a new match leaves an open popup as it is.
class GameStatsPopup : public Behaviour {
 public:
  // Set with the screen's design.
  Ref<GameObject> statsBlack;
  Ref<GameObject> statsPopup;
  Ref<GameObject> midContent;
  Ref<GameObject> popupIcon;
  Ref<Image> playerAvatar;
  Ref<Image> winRate;
  Ref<Image> bidRate;
  Ref<Image> levelBar;
  Ref<Text> winRateTxt;
  Ref<Text> bidRateTxt;
  Ref<Text> scoreResult;
  Ref<Text> gamePlayed;
  Ref<Text> bidGiven;
  Ref<Text> nilCountTxt;
  Ref<Text> nextLevelTxt;
  Ref<Text> currentLevelTxt;
  Ref<Text> currentResult;
  // Carried by the popup; nothing fills them.
  Ref<Text> maxBid;
  Ref<Text> maxWinStreak;
  Ref<Text> undoCount;  // the cards taken back ("Undos")
  // The five result icons; icon k shows entry k of the recent results.
  std::vector<Ref<Image>> lastMatchesArray;
  // Under the bags house rule: a row of tiles below the last matches, the player's side's
  // bags and the penalties they cost. Built hidden just below the content; while the rule
  // is on, the content grows by `houseRuleRowHeight` to hold it.
  Ref<GameObject> houseRuleTiles;
  Ref<Text> bagsTaken;
  Ref<Text> bagPenalties;
  float houseRuleRowHeight = 0;

  void Awake() override;
  void OnDestroy() override;

  // The statistics button's handler (and the close control's).
  void StatisticToggle();
  // Starts the header icon's pop-in.
  void PopupIconAnim();
  // Fills the image to chosenRate percent over 1 s while the text counts up to it.
  void RateCalculator(Text* chosenTxt, Image* chosenImg, int chosenRate);
  // Raises the level while the total score is strictly past the next level's start, then
  // shows the progress within the level.
  void LevelCalculation();

  static constexpr double kRateFillSeconds = 1.0;
  static constexpr double kRateCountSeconds = 0.9;
  static constexpr double kLevelFillSeconds = 1.0;
  static constexpr double kIconsHiddenSeconds = 0.25;
  static constexpr double kIconGrowSeconds = 0.35;
  // The content's return from its start below the viewport to the top of the scroll view.
  static constexpr double kContentSettleSeconds = 0.4;
  static constexpr const char* kMatchWinSprite = "Images/StatisticPopup/MatchWin";
  static constexpr const char* kMatchLoseSprite = "Images/StatisticPopup/MatchLose";

 private:
  Routine StatisticPopupToggle();
  Routine PopupContent();
  Routine RateCountAnim(Ref<Text> chosenTxt, int chosenRate);
  Routine CalculateLastMatches();
  std::vector<std::string> LastMatches() const;
  void SettleContent();
  // The bags row shown (the content grown to hold it) or hidden again.
  void ShowHouseRuleTiles(bool shown);
  bool houseRuleTilesShown_ = false;
  RoutineId Track(RoutineId id);
  void StopContent();

  std::vector<RoutineId> contentRoutines_;
};

// A rate in whole percent: numerator / divisor in 32-bit floating point times 100,
// truncated toward zero. A divisor of 0 or less gives 0; the result is kept within 0..100,
// so damaged counters never show a rate past a full ring.
int RatePercent(std::int32_t numerator, std::int32_t divisor);

// "%" followed by the rate: the rate texts put the percent sign first ("%70").
std::string RateText(int rate);
