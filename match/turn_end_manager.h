#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "match/match_events.h"
#include "match/scoring.h"

class Button;
class GameLogic;
class Image;
class ScoreManager;
class Text;

// The round-end popup (the name is the Parts' own: it has nothing to do with a turn). After
// the thirteenth trick it opens and shows the round the match model scored: every seat's
// avatar, Nil marks, round score and total (two partnerships or four solo seats), the
// leader's trophy, the level bar and a header that tells the outcome; it writes the round's
// line of the hand history as it opens. Around it it feeds the round's statistics, the
// level, the round title of a strong partnership round and, on a win, the celebration of
// EndGameManager. Its single control deals the next round or, once the match is decided,
// opens the new-game popup. The match's result and the statistics it causes are counted by
// MatchDecided, when the model ends the match, not by the popup. Reached through
// InstanceOf<TurnEndManager>(); trick resolution calls DeckEndPopup.
//
// Every sequence belongs to the match in play, so a new match stops them all at once; the
// dealer then calls ResetForNewMatch to put the popup away.
class TurnEndManager : public Behaviour {
 public:
  // Scene references.
  Ref<GameObject> endTurnBlack;  // the dimming layer
  Ref<GameObject> endTurnPopup;
  Ref<Image> endTurnBg;  // its picture tells the outcome
  Ref<GameObject> teamContainer;
  Ref<GameObject> soloContainer;
  Ref<Text> headerTxt;
  Ref<Text> headerSubTxt;
  Ref<GameObject> materialsWon;
  Ref<Button> finalButton;
  Ref<Text> finalButtonTxt;
  // "Review this match": shown under the final button once a match is decided.
  Ref<GameObject> reviewButton;

  // The partnership layout: team "A" is seats A (1) and C (2), team "B" seats B (1) and D (2).
  Ref<Image> teamA1Avatar;
  Ref<Image> teamA2Avatar;
  Ref<Image> teamB1Avatar;
  Ref<Image> teamB2Avatar;
  Ref<GameObject> teamA1Nil;
  Ref<GameObject> teamA1NilFail;
  Ref<GameObject> teamA2Nil;
  Ref<GameObject> teamA2NilFail;
  Ref<GameObject> teamB1Nil;
  Ref<GameObject> teamB1NilFail;
  Ref<GameObject> teamB2Nil;
  Ref<GameObject> teamB2NilFail;
  Ref<Text> teamATurnScore;
  Ref<Text> teamBTurnScore;
  Ref<Text> teamATotalScore;
  Ref<Text> teamBTotalScore;
  Ref<GameObject> trophyA;
  Ref<GameObject> trophyB;

  // The solo layout, one of each per seat A to D.
  Ref<Image> soloAAvatar, soloBAvatar, soloCAvatar, soloDAvatar;
  Ref<GameObject> soloANil, soloBNil, soloCNil, soloDNil;
  Ref<GameObject> soloANilFail, soloBNilFail, soloCNilFail, soloDNilFail;
  Ref<Text> soloATurnScore, soloBTurnScore, soloCTurnScore, soloDTurnScore;
  Ref<Text> soloATotalScore, soloBTotalScore, soloCTotalScore, soloDTotalScore;
  Ref<GameObject> soloATrophy, soloBTrophy, soloCTrophy, soloDTrophy;
  // The solo columns' names: as the solo scoreboard names the seats.
  std::array<Ref<Text>, 4> soloLabels;

  // Under each side's scores, why it scored what it did (match/round_reasons.h).
  Ref<Text> teamAReasons, teamBReasons;
  std::array<Ref<Text>, 4> soloReasons;

  // The round title's two pictures and their particle effects.
  Ref<Image> topTitleIcon;
  Ref<Image> downTitleIcon;
  Ref<GameObject> topParticle;
  Ref<GameObject> downParticle;

  // The level bar.
  Ref<Image> levelBar;
  Ref<Text> currentResult;
  Ref<Text> nextLevel;

  // Taken from its Instance when the scene starts.
  Ref<GameLogic> gameLogic;

  // Durations, in seconds.
  static constexpr double kOpenDelay = 0.4;
  static constexpr double kLevelFillSeconds = 1.0;
  static constexpr double kTitleDelay = 0.2;
  static constexpr double kTitleRevealDelay = 0.5;
  static constexpr double kTitleFadeSeconds = 0.15;
  static constexpr double kTitleSettleSeconds = 0.1;
  static constexpr double kTitleBetween = 0.3;
  // Just above its size: even as it fades in, the title covers neither the scores nor the
  // scoreboard.
  static constexpr float kTitleStartScale = 1.15f;
  static constexpr float kDownTitleScale = 0.7f;
  static constexpr float kDownTitleSettle = 0.8f;
  static constexpr float kTopTitleScale = 1;
  static constexpr float kTopTitleSettle = 0.9f;
  // Interstitials start with the second match dealt.
  static constexpr int kAdsFromGameCount = 2;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Opens the popup when it is closed and closes it when it is open (timed). A toggle asked
  // while one is still under way is ignored, so a stray second call cannot add a round twice.
  void DeckEndPopup();
  // A resumed match whose popup was open when the program stopped: the popup opens again on
  // the same round, which has been counted and written already and is neither again.
  void ReopenShownRound();
  // The popup's control: the next round, or the new-game popup once the match is decided.
  void FinalButtonAction();
  // Opens the Hands screen on the replay of the match just decided.
  void ReviewThisMatch();

  // The opening's content, in this order.
  void DeckEndPopupContent();
  void GameModeContainerContent();
  void GameStateContent();
  // Hides every Nil and Nil-failed mark of the layout of the current match kind.
  void KillAlNilStates();

  void SetTeamAvatars();
  void SetTeamNilStates();
  // Adds the partnerships' round scores to their totals and shows them.
  void SetTeamScore();
  void SetTeamTrophy();
  void SetSoloAvatars();
  void SetSoloNilStates();
  // Adds every seat's round score to its total and shows them.
  void SetSoloScore();
  void SetSoloTrophy();

  // Red for 0 or less, green above.
  void ChangeScoreColor(int chosenScore, Text* chosenTxt);
  // The number with "+" in front when it is 0 or more.
  void TurnScoreAllignment(Text* chosenTxt, int chosenInt);
  void SetHeaderText();

  // The match model ended the match: its result goes to the statistics and the stored
  // "Last Game" at once.
  void MatchDecided(const match::MatchEnded& ended, bool team);

  // The outcome as the model decided it, acted on; then the level bar.
  void CalculateGameState();
  // The match's outcome as the model has it: "" while it goes on, "win" or "lose".
  static std::string MatchEnd();

  // Fills the level bar towards the level's progress; the control stays locked until the
  // bar has filled, through every level gained on the way.
  void EndGameLevelCheck();

  // The round title of a continuing partnership round, when earned.
  void RoundTitleAnim();
  void RoundTitleAnimIE(std::string_view state);

  void ShowAds();

  // A new match began while something of the old one was on the table: the popup, its
  // title and the celebration are put away and the control unlocked.
  void ResetForNewMatch();

  // The round scores shown by the last opening: team A and B, or seats A to D.
  const std::vector<int>& lastRoundScores() const { return roundScores_; }

 private:
  Routine DeckEndPopupRoutine();
  Routine ReopenShownRoundRoutine();
  Routine LevelCheckRoutine(bool fromEmpty);
  Routine RoundTitleRoutine(std::string state);
  // One title picture lands: the tick and sound, its particles, a fade-in and a settle.
  void RevealTitleIcon(const Ref<Image>& titleIcon, const Ref<GameObject>& particle, float scale,
                       float settleScale);
  void StartLevelCheck(bool fromEmpty);
  void SetFinalInteractable(bool interactable);
  void SetNilStates(const std::vector<Ref<GameObject>>& nils,
                    const std::vector<Ref<GameObject>>& fails, const std::vector<int>& seats);
  void HideNilMarks(const std::vector<Ref<GameObject>>& marks);
  void HideTitle();
  // Each side's reasons under its scores, from the round the match scored.
  void ShowReasons(const match::RoundScored& scored);
  // Hands the user's round score to the lifetime score.
  void HandRoundScoreToTotal(int score);
  // Shows the outcome ("win", "lose" or empty): the sound, the lifetime score and, for a
  // partnership round that goes on, the round title.
  void ActOnGameEnd(const std::string& gameEnd, int roundA, bool team);
  // The round the match model scored, or null (logged) when there is none.
  const match::RoundScored* ScoredRound() const;
  // Lists the decided match's result ("W" or "L") with the statistics.
  void RecordMatchResult(bool won);
  void WriteRoundHistory();
  std::string BotAvatar(int seat) const;
  std::string UserAvatar() const;

  std::vector<Ref<Image>> soloAvatars() const;
  std::vector<Ref<GameObject>> soloNils() const;
  std::vector<Ref<GameObject>> soloNilFails() const;
  std::vector<Ref<Text>> soloTurnScores() const;
  std::vector<Ref<Text>> soloTotalScores() const;
  std::vector<Ref<GameObject>> soloTrophies() const;

  RoutineId toggleRoutine_ = 0;
  RoutineId levelRoutine_ = 0;
  RoutineId titleRoutine_ = 0;
  TweenRef popupTween_;
  std::vector<int> roundScores_;
};
