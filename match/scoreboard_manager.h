#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

class Text;

// The in-match scoreboard at the top of the table. In partnership play it shows, per team,
// the running total, the combined bid and the tricks of the round, with a tick once the
// team has reached its bid; in solo play one score box per seat. Once a team (or a solo
// seat) has reached its bid its total is shown live, as the round would give it now. The
// match driver resets it at every deal, the bidding tells it each bid and each trick
// (BiddingManager.ScoreAdjustment), and NilManager each failed Nil. Reached through
// InstanceOf.
class ScoreboardManager : public Behaviour {
 public:
  static constexpr Color kScoreColour = Color::White();
  static constexpr Color kNegativeScoreColour = Color::Rgb255(255, 84, 91);
  static constexpr Color kBidColour = Color::Rgb255(255, 193, 59);
  static constexpr Color kBidReachedColour = Color::Rgb255(44, 255, 104);
  // The tick rests small in the corner of its box.
  static constexpr float kTickRestingScale = 0.2f;

  // Scene content.
  Ref<GameObject> scoreboardContainer;
  Ref<GameObject> teamAContaiter, teamBContaiter;
  Ref<Text> teamAScoreTxt, teamBScoreTxt;
  Ref<Text> teamABidTxt, teamBBidTxt;
  Ref<Text> teamAPointTxt, teamBPointTxt;
  Ref<GameObject> teamATick, teamBTick;
  Ref<GameObject> playerAContainer, playerBContainer, playerCContainer, playerDContainer;
  Ref<Text> playerATxt, playerBTxt, playerCTxt, playerDTxt;
  // With the bags house rule: each side's bags not yet paid for, under its box on a plate
  // (the text's parent, shown and hidden with it); hidden without the rule.
  std::array<Ref<Text>, 2> teamBagsTxt;
  std::array<Ref<Text>, 4> soloBagsTxt;

  void Awake() override;
  void OnDestroy() override;

  // The boxes for the match kind, their entrance, the round's bids and tricks at 0 and the
  // match's totals (0 for a new match about to be dealt).
  void NewGameScoreboard(bool newMatch = false);
  // Once the match has scored the round on the table: every total as the model has it,
  // a set side's and a failed Nil's included.
  void ShowScoredTotals();
  // The bags under the boxes as the match counts them ("3 bags"), or hidden when the match
  // is played without the bags rule.
  void ShowBags();
  void HideBags();
  // The two partnership bid texts back to "0" (a new match, before the deal).
  void ResetTeamBidTexts();
  void SoloContainersToggle(const std::string& chosenMode);
  void TeamContainerAnimStart();
  void SoloContainerAnimStart();
  void ContainerBounceAnim(GameObject* chosen);
  void TeamContainerAnim(GameObject* chosenContainer);
  void ImplementBidding(int chosenPlayer);
  // A resumed round: the bids, tricks, ticks and totals as the score state holds them now,
  // without their animations.
  void ShowRoundAsItStands();
  void IncreaseTeamScore(int chosenPlayer);
  void IncreaseSoloScore(int chosenPlayer);
  void TeamScoreAnim(const std::string& chosenTeam);
  void SoloScoreAnim(int chosenPlayer);
  void TeamScoreForNil(const std::string& chosenTeam, int chosenScore);
  void TextColorCheck(int chosenScore, Text* chosenTxt);

 private:
  Routine EntranceRoutine(std::vector<Ref<GameObject>> boxes, bool withSound);
  std::vector<Ref<GameObject>> SoloBoxes() const;
  Text* SoloTxtOf(int seat) const;
  // The total a box shows: the match's, plus the round as it would score now when
  // `withRound` and the round is not scored yet.
  static int ShownTeamTotal(const std::string& team, bool withRound);
  static int ShownSeatTotal(int seat, bool withRound);
  // Sets a score text to a value and colours it by its sign.
  void ShowScore(Text* text, int value);

  RoutineId entranceRoutine_ = 0;
};
