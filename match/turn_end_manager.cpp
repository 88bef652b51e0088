#include "match/turn_end_manager.h"

#include "services/ads_manager.h"
#include "services/review_controller.h"

#include <array>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/widgets.h"
#include "match/deck_manager.h"
#include "match/end_game_manager.h"
#include "match/game_logic.h"
#include "match/general_game_settings.h"
#include "match/hand_history.h"
#include "match/match_keeper.h"
#include "match/new_game_popup.h"
#include "match/round_reasons.h"
#include "match/round_titles.h"
#include "match/score_manager.h"
#include "match/score_sheet.h"
#include "match/scoreboard_manager.h"
#include "match/settings_rules.h"
#include "presentation/hands_request.h"
#include "presentation/in_game_player_info.h"
#include "presentation/popup_toggle.h"
#include "presentation/seat_labels.h"
#include "presentation/sound_manager.h"
#include "presentation/vibration_manager.h"
#include "progression/game_stats_manager.h"
#include "progression/level_manager.h"
#include "progression/level_rules.h"
#include "storage/player_prefs_manager.h"

namespace {

constexpr const char* kAvatarPrefix = "Images/Avatars/";
constexpr const char* kLastGameFinished = "finished";

GameObject* ObjectOf(const Ref<Image>& image) {
  return image ? image->gameObject() : nullptr;
}

// Scene references may be unset. The helpers here pass over an empty one, so a missing widget does
// not keep the round from being scored and recorded.
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object)
    object->SetActive(shown);
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text)
    text->text = value;
}

}  // namespace

void TurnEndManager::Awake() {
  PublishInstance(this);
}

void TurnEndManager::Start() {
  gameLogic = InstanceOf<GameLogic>();
}

void TurnEndManager::OnDestroy() {
  ClearInstance(this);
}

// The solo lists are built in seat order, 0 to 3, so an index into them is the seat number.
// SetSoloScore and SetSoloTrophy rely on this.
std::vector<Ref<Image>> TurnEndManager::soloAvatars() const {
  return {soloAAvatar, soloBAvatar, soloCAvatar, soloDAvatar};
}
std::vector<Ref<GameObject>> TurnEndManager::soloNils() const {
  return {soloANil, soloBNil, soloCNil, soloDNil};
}
std::vector<Ref<GameObject>> TurnEndManager::soloNilFails() const {
  return {soloANilFail, soloBNilFail, soloCNilFail, soloDNilFail};
}
std::vector<Ref<Text>> TurnEndManager::soloTurnScores() const {
  return {soloATurnScore, soloBTurnScore, soloCTurnScore, soloDTurnScore};
}
std::vector<Ref<Text>> TurnEndManager::soloTotalScores() const {
  return {soloATotalScore, soloBTotalScore, soloCTotalScore, soloDTotalScore};
}
std::vector<Ref<GameObject>> TurnEndManager::soloTrophies() const {
  return {soloATrophy, soloBTrophy, soloCTrophy, soloDTrophy};
}

// ---- the popup toggle ----

void TurnEndManager::DeckEndPopup() {
  if (!endTurnPopup || !endTurnBlack) {
    Log::Write("TurnEndManager: the round-end popup is not in the scene");
    return;
  }
  // During the opening delay the popup is still inactive, so a second toggle would start a second
  // opening and score the round twice. One during the closing wait would start a second closing.
  if (engine().Routines().IsRunning(toggleRoutine_)) {
    Log::Write("TurnEndManager: the round-end popup is still opening or closing; toggle ignored");
    return;
  }
  toggleRoutine_ = StartRoutine(DeckEndPopupRoutine(), engine().CurrentMatchScope());
}

Routine TurnEndManager::DeckEndPopupRoutine() {
  if (endTurnPopup->activeSelf()) {
    GameObject* popup = endTurnPopup.get();
    popupTween_.Kill();
    popupTween_ = PopupShrink(popup);
    co_await Wait(kPopupCloseWaitSeconds);
    PopupHide(endTurnBlack, endTurnPopup);
    co_return;
  }

  // The board shows the round as scored from the moment the last trick is in.
  if (ScoreboardManager* board = InstanceOf<ScoreboardManager>())
    board->ShowScoredTotals();
  co_await Wait(kOpenDelay);
  if (!endTurnPopup || !endTurnBlack)
    co_return;
  GameObject* popup = endTurnPopup.get();
  PopupShow(endTurnBlack.get(), *popup);
  HideTitle();
  KillAlNilStates();
  DeckEndPopupContent();
  popupTween_.Kill();
  popupTween_ = PopupGrow(popup);
}

void TurnEndManager::ReopenShownRound() {
  if (!endTurnPopup || !endTurnBlack) {
    Log::Write("TurnEndManager: the round-end popup is not in the scene");
    return;
  }
  StopRoutine(toggleRoutine_);
  toggleRoutine_ = StartRoutine(ReopenShownRoundRoutine(), engine().CurrentMatchScope());
}

Routine TurnEndManager::ReopenShownRoundRoutine() {
  co_await Wait(kOpenDelay);
  if (!endTurnPopup || !endTurnBlack)
    co_return;
  GameObject* popup = endTurnPopup.get();
  PopupShow(endTurnBlack.get(), *popup);
  HideTitle();
  KillAlNilStates();
  SetFinalInteractable(true);
  GameModeContainerContent();
  SetHeaderText();
  popupTween_.Kill();
  popupTween_ = PopupGrow(popup);
}

void TurnEndManager::HideTitle() {
  for (GameObject* icon : {ObjectOf(topTitleIcon), ObjectOf(downTitleIcon)}) {
    if (icon != nullptr && icon->activeSelf())
      icon->SetActive(false);
  }
  // The sparkles and stars belong to the title: left on, they would burst again at every
  // later opening of the popup with no title to go with them.
  SetShown(topParticle, false);
  SetShown(downParticle, false);
}

// ---- the control ----

void TurnEndManager::FinalButtonAction() {
  SetFinalInteractable(false);
  ShowAds();
  const bool goesOn = MatchEnd().empty();
  DeckEndPopup();
  if (goesOn) {
    if (DeckManager* driver = InstanceOf<DeckManager>())
      driver->NewRoundDealer();
    else
      Log::Write("TurnEndManager: no match driver on the table; the next round is not dealt");
  } else {
    // With its close control (Esc too): the player may look at the finished table; the
    // table's new-game control opens it again.
    if (NewGamePopup* newGame = InstanceOf<NewGamePopup>())
      newGame->NewGamePopupToggleIE(NewGamePopup::kWithClose);
    else
      Log::Write("TurnEndManager: no new-game popup on the table; the next match waits");
  }
}

void TurnEndManager::ReviewThisMatch() {
  // The shared request is filled in before the other scene loads, and the scene to return to is
  // read while this one is still active.
  HandsRequest& request = HandsRequest::Current();
  request.match = HandsRequest::kNewestMatch;
  request.round = 1;
  request.autoplay = false;
  request.returnScene = engine().ActiveSceneName();
  engine().LoadScene(kHandsScreenScene);
}

void TurnEndManager::ShowAds() {
  if (PlayerPrefsManager::GetGameCount() < kAdsFromGameCount)
    return;
  if (AdsManager* ads = InstanceOf<AdsManager>())
    ads->ShowAd();
  else
    Log::Write("TurnEndManager: no advertising on the table; no interstitial is shown");
}

void TurnEndManager::SetFinalInteractable(bool interactable) {
  if (finalButton)
    finalButton->interactable = interactable;
}

// ---- the content ----

void TurnEndManager::DeckEndPopupContent() {
  ScoreManager* scores = InstanceOf<ScoreManager>();
  if (scores == nullptr) {
    Log::Write("TurnEndManager: no score state on the table; the round-end popup stays empty");
    return;
  }
  // Seat A is the user's, so these statistics take the user's own bid and tricks, in team play
  // too.
  if (round_titles::RoundWon(scores->playerABid, scores->playerAPoint))
    GameStatsManager::WinRoundCalculation();
  GameStatsManager::DailyBidWinCalculation(scores->playerAPoint);
  // Unlocked only for the moment: the level check that GameStateContent starts locks it again
  // until the bar has filled.
  SetFinalInteractable(true);
  // Must come before GameStateContent, which tests the totals that this call updates and writes
  // the roundScores_ that it fills to the history.
  GameModeContainerContent();
  GameStateContent();
}

void TurnEndManager::GameModeContainerContent() {
  const bool solo = GeneralGameSettings::IsSolo();
  SetShown(teamContainer, !solo);
  SetShown(soloContainer, solo);
  if (solo) {
    SetSoloAvatars();
    SetSoloNilStates();
    SetSoloScore();
  } else {
    SetTeamAvatars();
    SetTeamNilStates();
    SetTeamScore();
  }
}

void TurnEndManager::KillAlNilStates() {
  if (GeneralGameSettings::IsSolo()) {
    HideNilMarks(soloNils());
    HideNilMarks(soloNilFails());
  } else {
    HideNilMarks({teamA1Nil, teamA1NilFail, teamA2Nil, teamA2NilFail, teamB1Nil, teamB1NilFail,
                  teamB2Nil, teamB2NilFail});
  }
}

void TurnEndManager::HideNilMarks(const std::vector<Ref<GameObject>>& marks) {
  for (const Ref<GameObject>& mark : marks)
    SetShown(mark, false);
}

// Gives an empty text for seat 0 and for a seat out of range; the callers then leave the picture
// as it is.
std::string TurnEndManager::BotAvatar(int seat) const {
  switch (seat) {
    case 1:
      return InGamePlayerInfo::chosenAvatarB();
    case 2:
      return InGamePlayerInfo::chosenAvatarC();
    case 3:
      return InGamePlayerInfo::chosenAvatarD();
    default:
      return {};
  }
}

std::string TurnEndManager::UserAvatar() const {
  // The seat panels check the stored avatar against the pictures there are; a damaged
  // value then shows the same fallback as seat A's panel instead of a missing picture.
  if (const InGamePlayerInfo* panels = InstanceOf<InGamePlayerInfo>())
    return panels->UserAvatar();
  return settings_rules::AvatarToShow(PlayerPrefsManager::GetPlayerAvatar());
}

void TurnEndManager::SetTeamAvatars() {
  const std::string user = UserAvatar();
  if (teamA1Avatar)
    teamA1Avatar->sprite = kAvatarPrefix + user;
  // Partners are two seats apart: seat 2 plays with the user, seats 1 and 3 play against them.
  const std::pair<Ref<Image>, int> bots[] = {
      {teamA2Avatar, 2}, {teamB1Avatar, 1}, {teamB2Avatar, 3}};
  for (const auto& [image, seat] : bots) {
    const std::string avatar = BotAvatar(seat);
    if (image && !avatar.empty())
      image->sprite = kAvatarPrefix + avatar;
  }
}

void TurnEndManager::SetSoloAvatars() {
  const std::vector<Ref<Image>> avatars = soloAvatars();
  if (avatars[0])
    avatars[0]->sprite = kAvatarPrefix + UserAvatar();
  for (int seat = 1; seat < cards::kSeats; ++seat) {
    const std::string avatar = BotAvatar(seat);
    const Ref<Image>& image = avatars[static_cast<std::size_t>(seat)];
    if (image && !avatar.empty())
      image->sprite = kAvatarPrefix + avatar;
  }
}

// The lists run in parallel: entry i of nils and fails belongs to the seat in seats[i]. A bid of 0
// with 2 tricks shows the nil mark and the fail mark. With 0 tricks it shows the nil mark alone
// and, for seat 0, calls NilCalculation.
void TurnEndManager::SetNilStates(const std::vector<Ref<GameObject>>& nils,
                                  const std::vector<Ref<GameObject>>& fails,
                                  const std::vector<int>& seats) {
  ScoreManager* scores = InstanceOf<ScoreManager>();
  if (scores == nullptr)
    return;
  const scoring::RoundState round = scores->Round();
  for (std::size_t i = 0; i < seats.size(); ++i) {
    const auto seat = static_cast<std::size_t>(seats[i]);
    const Ref<GameObject>& nil = nils[i];
    // A bid other than 0 is no nil. Its fail mark needs no care here, because KillAlNilStates has
    // already put it out.
    if (round.bids[seat] != 0) {
      SetShown(nil, false);
      continue;
    }
    // A mark that is already on means that this nil has been handled, so a repeated call does not
    // count it twice.
    if (nil && nil->activeSelf())
      continue;
    SetShown(nil, true);
    if (round.points[seat] > 0) {
      SetShown(fails[i], true);
    } else {
      SetShown(fails[i], false);
      if (seat == 0)
        GameStatsManager::NilCalculation();
    }
  }
}

void TurnEndManager::SetTeamNilStates() {
  SetNilStates({teamA1Nil, teamA2Nil, teamB1Nil, teamB2Nil},
               {teamA1NilFail, teamA2NilFail, teamB1NilFail, teamB2NilFail}, {0, 2, 1, 3});
}

void TurnEndManager::SetSoloNilStates() {
  SetNilStates(soloNils(), soloNilFails(), {0, 1, 2, 3});
}

const match::RoundScored* TurnEndManager::ScoredRound() const {
  const DeckManager* driver = InstanceOf<DeckManager>();
  const match::RoundScored* scored = driver != nullptr ? driver->scoredRound() : nullptr;
  if (scored == nullptr)
    Log::Write("TurnEndManager: the match has scored no round; the popup shows none");
  return scored;
}

void TurnEndManager::SetTeamScore() {
  const match::RoundScored* scored = ScoredRound();
  if (scored == nullptr || scored->scores.size() != 2 || scored->totals.size() != 2)
    return;
  const int roundA = scored->scores[0];
  const int roundB = scored->scores[1];
  roundScores_ = scored->scores;

  SetText(teamATotalScore, std::to_string(scored->totals[0]));
  SetText(teamBTotalScore, std::to_string(scored->totals[1]));
  ChangeScoreColor(roundA, teamATurnScore.get());
  TurnScoreAllignment(teamATurnScore.get(), roundA);
  ChangeScoreColor(roundB, teamBTurnScore.get());
  TurnScoreAllignment(teamBTurnScore.get(), roundB);
  ShowReasons(*scored);
  SetTeamTrophy();
}

void TurnEndManager::SetTeamTrophy() {
  const int leader =
      round_titles::TeamTrophy(ScoreManager::TeamTotal("A"), ScoreManager::TeamTotal("B"));
  SetShown(trophyA, leader == 0);
  SetShown(trophyB, leader == 1);
}

void TurnEndManager::SetSoloScore() {
  const match::RoundScored* scored = ScoredRound();
  if (scored == nullptr || scored->scores.size() != cards::kSeats ||
      scored->totals.size() != cards::kSeats)
    return;
  roundScores_ = scored->scores;
  const std::vector<Ref<Text>> turnScores = soloTurnScores();
  const std::vector<Ref<Text>> totalScores = soloTotalScores();
  for (int seat = 0; seat < cards::kSeats; ++seat) {
    const auto s = static_cast<std::size_t>(seat);
    const int score = scored->scores[s];
    SetText(totalScores[s], std::to_string(scored->totals[s]));
    ChangeScoreColor(score, turnScores[s].get());
    TurnScoreAllignment(turnScores[s].get(), score);
  }
  const std::vector<std::string> names = SeatLabels::BoxNames();
  for (std::size_t seat = 0; seat < soloLabels.size(); ++seat) {
    if (seat < names.size() && !names[seat].empty())
      SetText(soloLabels[seat], names[seat]);
  }
  ShowReasons(*scored);
  SetSoloTrophy();
}

void TurnEndManager::ShowReasons(const match::RoundScored& scored) {
  const DeckManager* driver = InstanceOf<DeckManager>();
  const match::MatchModel* model = driver != nullptr ? driver->model() : nullptr;
  round_reasons::ScoredRoundFacts facts;
  facts.solo = GeneralGameSettings::IsSolo();
  facts.bids = scored.bids;
  facts.tricks = scored.tricks;
  facts.scores = scored.scores;
  facts.bags = scored.bags;
  facts.names = SeatLabels::SeatNames();
  if (model != nullptr) {
    facts.nilValue = model->config().nilValue;
    facts.rules = model->config().rules;
    facts.blind = model->state().blind;
  } else {
    facts.nilValue = GeneralGameSettings::NilValue();
  }
  const std::vector<std::vector<std::string>> reasons = round_reasons::SideReasons(facts);
  const std::vector<Ref<Text>> texts =
      facts.solo ? std::vector<Ref<Text>>(soloReasons.begin(), soloReasons.end())
                 : std::vector<Ref<Text>>{teamAReasons, teamBReasons};
  for (std::size_t side = 0; side < texts.size(); ++side) {
    std::string shown;
    if (side < reasons.size()) {
      for (const std::string& line : reasons[side])
        shown += (shown.empty() ? "" : "\n") + line;
    }
    SetText(texts[side], shown);
  }
}

void TurnEndManager::SetSoloTrophy() {
  const scoring::MatchTotals totals = ScoreManager::Totals();
  const int leader = round_titles::SoloTrophy(totals.playerScores);
  const std::vector<Ref<GameObject>> trophies = soloTrophies();
  for (int seat = 0; seat < cards::kSeats; ++seat)
    SetShown(trophies[static_cast<std::size_t>(seat)], seat == leader);
}

void TurnEndManager::ChangeScoreColor(int chosenScore, Text* chosenTxt) {
  if (chosenTxt != nullptr)
    chosenTxt->color = round_titles::RoundScoreColour(chosenScore);
}

void TurnEndManager::TurnScoreAllignment(Text* chosenTxt, int chosenInt) {
  if (chosenTxt != nullptr)
    chosenTxt->text = round_titles::TurnScoreText(chosenInt);
}

// ---- the outcome ----

void TurnEndManager::GameStateContent() {
  const match::RoundScored* scored = ScoredRound();
  if (scored != nullptr && scored->end.empty()) {
    // Noted with its line before the round is counted: a match resumed after this point
    // never counts it again, and finds the line if the kill came before it was written.
    HandHistory& history = HandHistory::Current();
    history.Hold();
    WriteRoundHistory();
    match_keeper::NoteRoundShown(scored->round, history.held());
    history.Release();
    CalculateGameState();
  } else {
    CalculateGameState();
    WriteRoundHistory();
  }
  const bool won = MatchEnd() == scoring::kGameEndWin;
  if (won) {
    SetHeaderText();
    SetShown(materialsWon, true);
    if (EndGameManager* celebration = InstanceOf<EndGameManager>()) {
      celebration->BurstAnim();
      celebration->FireWorksAnim();
      celebration->WinTitleAnim();
    } else {
      Log::Write("TurnEndManager: no celebration on the table");
    }
  } else {
    if (materialsWon && materialsWon->activeSelf())
      materialsWon->SetActive(false);
    SetHeaderText();
  }
}

void TurnEndManager::SetHeaderText() {
  const DeckManager* driver = InstanceOf<DeckManager>();
  const match::MatchModel* model = driver != nullptr ? driver->model() : nullptr;
  const int round = model != nullptr ? model->state().round : 0;
  const round_titles::Header header = round_titles::HeaderFor(MatchEnd(), round);
  if (endTurnBg)
    endTurnBg->sprite = header.background;
  SetText(headerTxt, header.header);
  SetText(finalButtonTxt, header.button);
  const bool solo = GeneralGameSettings::IsSolo();
  const int target =
      solo ? GeneralGameSettings::EndScoreSolo() : GeneralGameSettings::EndScoreTeam();
  SetText(headerSubTxt, round_titles::SubHeaderFor(solo, target));
}

void TurnEndManager::CalculateGameState() {
  if (const match::RoundScored* scored = ScoredRound(); scored != nullptr) {
    const bool team = !GeneralGameSettings::IsSolo();
    // Seat A's share of the round: its partnership's, or its own.
    const int roundA = scored->scores.empty() ? 0 : scored->scores[0];
    ActOnGameEnd(scored->end, roundA, team);
  }
  EndGameLevelCheck();
}

void TurnEndManager::HandRoundScoreToTotal(int score) {
  GameStatsManager::TotalScoreCalculation(score);
}

void TurnEndManager::RecordMatchResult(bool won) {
  if (GameStatsManager* stats = InstanceOf<GameStatsManager>())
    stats->AddLastMatch(won ? "W" : "L");
  else
    Log::Write("TurnEndManager: no statistics on the table; the result is not listed");
}

void TurnEndManager::MatchDecided(const match::MatchEnded& ended, bool team) {
  if (ended.end == scoring::kGameEndWin) {
    GameStatsManager::WinCalculation();
    GameStatsManager::WinStreakCalculation();
    RecordMatchResult(true);
    // A partnership win counts the daily goal before "Last Game" is stored, a solo win after.
    if (team)
      GameStatsManager::DailyCompleteCalculation();
    PlayerPrefsManager::SetLastGame(kLastGameFinished);
    if (!team)
      GameStatsManager::DailyCompleteCalculation();
  } else if (ended.end == scoring::kGameEndLose) {
    RecordMatchResult(false);
    PlayerPrefsManager::SetLastGame(kLastGameFinished);
    GameStatsManager::DailyCompleteCalculation();
  }
}

std::string TurnEndManager::MatchEnd() {
  const DeckManager* driver = InstanceOf<DeckManager>();
  const match::MatchModel* model = driver != nullptr ? driver->model() : nullptr;
  return model != nullptr ? model->state().end : std::string();
}

void TurnEndManager::ActOnGameEnd(const std::string& gameEnd, int roundA, bool team) {
  // The review needs the history on disk; a table that records nothing offers none.
  if (GameObject* review = reviewButton.get())
    review->SetActive(!gameEnd.empty() && HandHistory::Current().HasSink() &&
                      !HandsRequest::Current().path.empty());
  HandRoundScoreToTotal(roundA);
  SoundManager* sound = InstanceOf<SoundManager>();
  if (gameEnd == scoring::kGameEndWin) {
    if (sound != nullptr)
      sound->WinGameSound();
  } else if (gameEnd == scoring::kGameEndLose) {
    if (sound != nullptr)
      sound->YouLoseSound();
  } else if (team) {
    // A solo match shows no round title.
    RoundTitleAnim();
  }
}

void TurnEndManager::WriteRoundHistory() {
  const match::RoundScored* scored = ScoredRound();
  if (scored == nullptr)
    return;
  HandHistory& history = HandHistory::Current();
  history.Write(*scored);
  ScoreSheetRound sheetRound;
  sheetRound.round = scored->round;
  sheetRound.bids = scored->bids;
  sheetRound.tricks = scored->tricks;
  sheetRound.scores = scored->scores;
  sheetRound.totals = scored->totals;
  sheetRound.bags = scored->bags;
  if (const DeckManager* driver = InstanceOf<DeckManager>(); driver && driver->model())
    sheetRound.blind = driver->model()->state().blind;
  RecordSheetRound(history.match(), sheetRound);
}

// ---- the level bar ----

void TurnEndManager::EndGameLevelCheck() {
  StartLevelCheck(/*fromEmpty=*/false);
}

void TurnEndManager::StartLevelCheck(bool fromEmpty) {
  // The running check is stopped first, so that two checks do not fill the bar and switch the
  // button at the same time.
  StopRoutine(levelRoutine_);
  levelRoutine_ = StartRoutine(LevelCheckRoutine(fromEmpty), engine().CurrentMatchScope());
}

// One pass fills the bar for one level. When the threshold is reached and the level has moved on,
// another pass starts from empty, so a score that crosses two thresholds takes three passes. The
// button stays locked until the last of them has ended.
Routine TurnEndManager::LevelCheckRoutine(bool fromEmpty) {
  SetFinalInteractable(false);
  const GameStatsManager::Counters& counters = GameStatsManager::counters();
  // Copied, because the test after the fill compares this level with what the counter holds by
  // then.
  const int level = counters.previousLevel;
  const LevelProgress progress = ProgressInLevel(level, counters.totalScore);
  SetText(currentResult, progress.Text());
  SetText(nextLevel, std::to_string(level + 1));
  if (levelBar) {
    // A level just gained fills the bar again from empty.
    if (fromEmpty)
      levelBar->fillAmount = 0;
    Tween::Fill(levelBar.get(), progress.FillAmount(), kLevelFillSeconds);
  }
  co_await Wait(kLevelFillSeconds);

  if (!progress.Reached()) {
    SetFinalInteractable(true);
    co_return;
  }
  // The level is read again after the fill: the goals popup's check may have gained it
  // meanwhile, and one threshold gives one level.
  const bool gained = LevelManager::GainLevelIfReached();
  // Two things lead to another pass: this call gained the level, or something else did during the
  // fill. If neither happened, there is nothing more to show and the button opens.
  if (!gained && GameStatsManager::counters().previousLevel == level) {
    SetFinalInteractable(true);
    co_return;
  }
  // The next level's check keeps the control locked until its own fill has ended. This
  // routine ends here, so it is not stopped while it runs.
  levelRoutine_ = 0;
  StartLevelCheck(/*fromEmpty=*/true);
}

// ---- the round title ----

void TurnEndManager::RoundTitleAnim() {
  ScoreManager* scores = InstanceOf<ScoreManager>();
  if (scores == nullptr)
    return;
  const std::string_view title =
      round_titles::TeamATitle(scores->Round(), scores->TeamBid("A"), scores->TeamTricks("A"));
  if (title.empty())
    return;
  // A round in which the user took a card back earns no title (nor the review it offers).
  if (const DeckManager* driver = InstanceOf<DeckManager>();
      driver != nullptr && driver->model() != nullptr && driver->model()->state().roundUndone)
    return;
  RoundTitleAnimIE(title);
  if (ReviewController* review = InstanceOf<ReviewController>())
    review->ReviewInAppPopup();
  else
    Log::Write("TurnEndManager: no review controller on the table");
}

void TurnEndManager::RoundTitleAnimIE(std::string_view state) {
  StopRoutine(titleRoutine_);
  // The view is copied into a string, because the routine goes on after this call has returned and
  // the text behind the view may be gone by then.
  titleRoutine_ = StartRoutine(RoundTitleRoutine(std::string(state)), engine().CurrentMatchScope());
}

Routine TurnEndManager::RoundTitleRoutine(std::string state) {
  co_await Wait(kTitleDelay);
  if (!topTitleIcon || !downTitleIcon)
    co_return;
  GameObject* top = topTitleIcon->gameObject();
  GameObject* down = downTitleIcon->gameObject();
  topTitleIcon->sprite = round_titles::TitleIconSprite(state);
  top->SetActive(true);
  down->SetActive(true);
  // The particles go off here and come on again at their own icon's reveal, so that they start
  // together with it.
  SetShown(downParticle, false);
  SetShown(topParticle, false);
  for (Image* icon : {topTitleIcon.get(), downTitleIcon.get()}) {
    icon->color = Color::White();
    icon->color.a = 0;
    icon->gameObject()->SetLocalScale(kTitleStartScale);
  }
  co_await Wait(kTitleRevealDelay);
  // The lower icon is revealed first and the upper one follows after kTitleBetween.
  RevealTitleIcon(downTitleIcon, downParticle, kDownTitleScale, kDownTitleSettle);
  co_await Wait(kTitleBetween);
  RevealTitleIcon(topTitleIcon, topParticle, kTopTitleScale, kTopTitleSettle);
}

void TurnEndManager::RevealTitleIcon(const Ref<Image>& titleIcon, const Ref<GameObject>& particle,
                                     float scale, float settleScale) {
  // Looked up at each reveal: the two reveals are a wait apart.
  if (VibrationManager* vibration = InstanceOf<VibrationManager>())
    vibration->VibrateLight();
  if (SoundManager* sound = InstanceOf<SoundManager>())
    sound->RoundEndTitleSound();
  SetShown(particle, true);
  if (!titleIcon)
    return;
  GameObject* icon = titleIcon->gameObject();
  // The fade and the first scaling step take the same time, so the icon is fully visible when it
  // reaches `scale`. It then settles to settleScale.
  Tween::Fade(titleIcon.get(), 1.0f, kTitleFadeSeconds);
  Sequence settle = Tween::NewSequence();
  settle.Append(Tween::Scale(icon, scale, kTitleFadeSeconds))
      .Append(Tween::Scale(icon, settleScale, kTitleSettleSeconds))
      .SetTarget(icon);
}

// ---- a new match ----

void TurnEndManager::ResetForNewMatch() {
  // The routines stop before anything is hidden. An opening still in its delay would otherwise
  // show the popup, and score the old round, on the new match's table.
  StopRoutine(toggleRoutine_);
  StopRoutine(levelRoutine_);
  StopRoutine(titleRoutine_);
  popupTween_.Kill();
  if (endTurnPopup) {
    engine().Tweens().KillTarget(endTurnPopup.get());
    // A growth or shrink that was cut short leaves the popup at some size in between, so the scale
    // is put back once its tweens have been killed.
    endTurnPopup->SetLocalScale(1.0f);
    endTurnPopup->SetActive(false);
  }
  SetShown(endTurnBlack, false);
  HideTitle();
  SetShown(topParticle, false);
  SetShown(downParticle, false);
  SetShown(materialsWon, false);
  // The level routine may have been stopped while it held the button locked, so the button is
  // unlocked here.
  SetFinalInteractable(true);
  if (EndGameManager* celebration = InstanceOf<EndGameManager>())
    celebration->DestroyCelebrationCopies();
  // A level-up chain of the old match stops with it; its popup is put away too.
  if (LevelManager* levels = InstanceOf<LevelManager>())
    levels->ResetLevelPopup();
}
