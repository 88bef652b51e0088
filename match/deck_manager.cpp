#include "match/deck_manager.h"

#include <algorithm>
#include <array>

#include "bidding/bidding_manager.h"
#include "bidding/dot_manager.h"
#include "bidding/nil_manager.h"
#include "bots/bot_manager.h"
#include "bots/expert_seat.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/utf8.h"
#include "engine/widgets.h"
#include "match/auto_play.h"
#include "match/card.h"
#include "match/card_component.h"
#include "match/deal_manager.h"
#include "match/game_logic.h"
#include "match/general_game_settings.h"
#include "match/hand_history.h"
#include "match/journal_store.h"
#include "match/layout_popup.h"
#include "match/match_keeper.h"
#include "match/new_game_popup.h"
#include "match/score_manager.h"
#include "match/scoreboard_manager.h"
#include "match/side_bags.h"
#include "match/stored_house_rules.h"
#include "match/table_match.h"
#include "match/throw_card_manager.h"
#include "match/trick_rules.h"
#include "match/turn_end_manager.h"
#include "match/turn_manager.h"
#include "match/turn_order.h"
#include "presentation/alignment_manager.h"
#include "presentation/in_game_player_info.h"
#include "presentation/move_hint.h"
#include "presentation/resting_pose.h"
#include "presentation/seat_labels.h"
#include "presentation/smile_manager.h"
#include "presentation/spades_broken_manager.h"
#include "presentation/theme_manager.h"
#include "presentation/trick_counts.h"
#include "progression/daily_goals_manager.h"
#include "progression/game_stats_manager.h"
#include "progression/level_manager.h"
#include "services/ads_manager.h"
#include "storage/player_prefs_manager.h"

namespace {

// Erases just the first equal entry and reports whether there was one, which lets RemoveThrownCard
// stop at the seat that held the card.
template <class List, class Value>
bool RemoveFirst(List& list, const Value& value) {
  const auto it = std::find(list.begin(), list.end(), value);
  if (it == list.end())
    return false;
  list.erase(it);
  return true;
}

}  // namespace

// The table holds pointers to members of Hands in seat order, so the seat number picks the list. A
// seat outside 0 to 3 gives null; callers that dereference the result at once must stay within
// that range.
DeckManager::CardNames* DeckManager::CardListOf(int seat) {
  static constexpr std::array<CardNames Hands::*, cards::kSeats> kLists = {
      &Hands::playerACardList, &Hands::playerBCardList, &Hands::playerCCardList,
      &Hands::playerDCardList};
  return cards::IsSeat(seat) ? &(hands().*kLists[static_cast<std::size_t>(seat)]) : nullptr;
}

DeckManager::CardObjects* DeckManager::CardsOf(int seat) {
  static constexpr std::array<CardObjects Hands::*, cards::kSeats> kLists = {
      &Hands::playerACards, &Hands::playerBCards, &Hands::playerCCards, &Hands::playerDCards};
  return cards::IsSeat(seat) ? &(hands().*kLists[static_cast<std::size_t>(seat)]) : nullptr;
}

// Clears names and objects together for every seat. This empties the lists only; the card objects
// on the table are destroyed by DeleteAllCards.
void DeckManager::ClearHandLists() {
  for (int seat = 0; seat < 4; ++seat) {
    CardListOf(seat)->clear();
    CardsOf(seat)->clear();
  }
}

const match::MatchModel* table_match::Model() {
  const DeckManager* driver = InstanceOf<DeckManager>();
  return driver != nullptr ? driver->model() : nullptr;
}

const match::RoundScored* table_match::ScoredRound() {
  const DeckManager* driver = InstanceOf<DeckManager>();
  return driver != nullptr ? driver->scoredRound() : nullptr;
}

void DeckManager::Awake() {
  PublishInstance(this);
}

void DeckManager::OnDestroy() {
  ClearInstance(this);
}

// Looks the instance up again whenever the slot is empty, so a manager that was absent at Start is
// found once it is there. The result is null while there is none, and callers have to test it.
template <class T>
T* DeckManager::Use(Ref<T>& slot) {
  if (!slot)
    slot = InstanceOf<T>();
  return slot.get();
}

void DeckManager::TakeCollaborators() {
  // The methods below test these two directly instead of going through Use, so one that is absent
  // now is not looked for again by them.
  gameLogic = InstanceOf<GameLogic>();
  alignmentManager = InstanceOf<AlignmentManager>();
  std::vector<std::string> missing;
  auto take = [&missing]<class T>(Ref<T>& slot, const char* what) {
    slot = InstanceOf<T>();
    if (!slot)
      missing.emplace_back(what);
  };
  if (!gameLogic)
    missing.emplace_back("trick state");
  if (!alignmentManager)
    missing.emplace_back("hand layout");
  take(with_.dealer, "dealer");
  take(with_.bidding, "bidding");
  take(with_.bots, "bots");
  take(with_.turns, "turns");
  take(with_.scores, "scores");
  take(with_.board, "scoreboard");
  take(with_.nils, "Nil marks");
  take(with_.roundEnd, "round end");
  take(with_.newGame, "new-game popup");
  take(with_.layout, "layout popup");
  take(with_.stats, "statistics");
  take(with_.levels, "levels");
  take(with_.goals, "daily goals");
  take(with_.theme, "theme");
  take(with_.seats, "seat names");
  take(with_.smiles, "smiles");
  take(with_.spadesBroken, "spades-broken announcement");
  take(with_.ads, "advertising");
  if (missing.empty())
    return;
  std::string names;
  for (const std::string& what : missing)
    names += (names.empty() ? "" : ", ") + what;
  // What needs a missing one is skipped; the bidding, the dealer and the bots also say so
  // when the match stops without them.
  Log::Write("DeckManager: missing on the table: " + names);
}

void DeckManager::Start() {
  TakeCollaborators();
  NewGamePopup* newGame = Use(with_.newGame);
  if (ResumeStoredMatch()) {
    // The match goes on as it stood.
  } else if (PlayerPrefsManager::GetGameCount() != 0 && GeneralGameSettings::TakeAskBeforeDeal() &&
             newGame != nullptr) {
    // Come back from elsewhere: the player picks the difficulty of the next match.
    newGame->NewGamePopupToggleIE(NewGamePopup::kWithClose);
  } else if (PlayerPrefsManager::GetGameCount() != 0) {
    GeneralGameSettings::NormaliseDifficulty();
    NewGameDealer();
  } else if (LayoutPopup* layout = Use(with_.layout)) {
    // The user has never started a match: the first-match layout popup deals it.
    layout->AlignmentPopup();
  }
  if (AdsManager* ads = Use(with_.ads))
    ads->LoadInterstitialAd();
}

// ---- the two deal sequences ----

void DeckManager::NewGameDealer() {
  // Ends everything the old match still had running, before anything of the new one.
  const ScopeId scope = engine().BeginMatchScope();
  RestoreMatchGuards();
  // The old match's pulses ended wherever they were: the marks go back to rest at once.
  RestoreRestingPoses();
  StartRoutine(NewGameDealerRoutine(), scope);
}

void DeckManager::NewRoundDealer() {
  StartRoutine(NewRoundDealerRoutine(), engine().CurrentMatchScope());
}

// The difficulty is set before the deal starts, since the new match's routine reads it on its way.
// The two starters below keep the same order.
void DeckManager::StartRelaxGame() {
  GeneralGameSettings::gameDiff() = "relax";
  NewGameDealer();
}

void DeckManager::StartCompetativeGame() {
  GeneralGameSettings::gameDiff() = "competative";
  NewGameDealer();
}

void DeckManager::StartExpertGame() {
  GeneralGameSettings::gameDiff() = expert_seat::kExpertDiff;
  NewGameDealer();
}

// A routine ended with the old match never reaches the step that lowers its own guard. If a match
// is replaced during the waits of NewGameDealerRoutine, for example, MarkNewMatch(true) would stay
// set without this call.
void DeckManager::RestoreMatchGuards() {
  if (gameLogic)
    gameLogic->MarkNewMatch(false);
  if (SpadesBrokenManager* announcement = Use(with_.spadesBroken))
    announcement->ResetAnimProtection();
  if (BiddingManager* bidding = Use(with_.bidding))
    bidding->ResetButtonProtector();
  if (SmileManager* smiles = Use(with_.smiles))
    smiles->ResetSmileSpamProtector();
  if (TurnEndManager* roundEnd = Use(with_.roundEnd))
    roundEnd->ResetForNewMatch();
  if (LevelManager* levels = Use(with_.levels))
    levels->ResetLevelPopup();
}

Routine DeckManager::NewGameDealerRoutine() {
  if (NewGamePopup* popup = Use(with_.newGame); popup != nullptr && popup->IsOpen())
    popup->NewGamePopupToggleIE(NewGamePopup::kWithClose);
  NewGameClearList();
  if (gameLogic)
    gameLogic->MarkNewMatch(true);
  // A garbled stored text plays as its default, and the history says what is played.
  const std::string storedMode = PlayerPrefsManager::GetGameType();
  GeneralGameSettings::gameMode() = GeneralGameSettings::PlayedMode(storedMode);
  if (!storedMode.empty() && GeneralGameSettings::gameMode() != storedMode)
    Log::Write("DeckManager: stored \"Game Type\" \"" + utf8::ForLog(storedMode) +
               "\" plays as \"" + GeneralGameSettings::gameMode() + "\"");
  GeneralGameSettings::chosenScore() = PlayerPrefsManager::GetGameLenght();
  GeneralGameSettings::LengthIndex();  // logs and repairs a length outside the tables
  GeneralGameSettings::houseRules() = house_rules::StoredHouseRules();
  if (GameStatsManager* stats = Use(with_.stats))
    stats->WinStreakCheck();
  const std::string storedFlow = PlayerPrefsManager::GetGameFlow();
  flow_ = std::string(turn_order::PlayedFlow(storedFlow));
  if (!storedFlow.empty() && flow_ != storedFlow)
    Log::Write("DeckManager: stored \"Game Flow\" \"" + utf8::ForLog(storedFlow) +
               "\" plays as \"" + flow_ + "\"");
  if (ThemeManager* theme = Use(with_.theme))
    theme->PickRoomTheme();
  if (InGamePlayerInfo* seats = Use(with_.seats))
    seats->SetPlayerInformation();
  co_await Wait(kClearSeconds);

  ResetTable(/*newMatch=*/true);
  PickingStartingPlayer();
  if (expert_seat::ExpertMatch())
    expert_seat::NewMatch(engine().Rand());
  co_await Wait(kDealSeconds);

  BeginMatchModel();
  Deal();
  if (gameLogic)
    gameLogic->MarkNewMatch(false);
  co_await Wait(kStartSeconds);

  StartAction();
  MatchUnderWay();
}

void DeckManager::MatchUnderWay() {
  PlayerPrefsManager::SetLastGame("started");
  if (alignmentManager && alignmentManager->bannerCover &&
      !alignmentManager->bannerCover->activeSelf()) {
    alignmentManager->bannerCover->SetActive(true);
  }
  if (AdsManager* ads = Use(with_.ads))
    ads->LoadBannerAd();
}

// Goes through the same stages as a new match but leaves mode, length, turn order and the seat on
// turn as they are. The hand lists need no clearing here, as DealDeck does that through
// GeneralClearList.
Routine DeckManager::NewRoundDealerRoutine() {
  co_await Wait(kClearSeconds);

  ResetTable(/*newMatch=*/false);
  if (GoalsManager* goals = Use(with_.goals))
    goals->CheckNewGoals();
  co_await Wait(kDealSeconds);

  Deal();
  co_await Wait(kStartSeconds);

  StartAction();
}

void DeckManager::ResetTable(bool newMatch) {
  DeleteAllCards();
  if (NilManager* nils = Use(with_.nils))
    nils->RemoveAllNils();
  if (TurnManager* turns = Use(with_.turns))
    turns->KillTurnIndicators();
  // The totals are the match's: a new match starts them at 0, a next round keeps them.
  if (ScoreManager* scores = Use(with_.scores))
    scores->ClearRoundScores();
  if (BiddingManager* bidding = Use(with_.bidding))
    bidding->ResetPointIndicators();
  RefreshTrickCounts();
  // A new match's model is begun only at its deal: until then the board shows its totals
  // at 0, not the old match's.
  if (ScoreboardManager* board = Use(with_.board))
    board->NewGameScoreboard(newMatch);
  if (BiddingManager* bidding = Use(with_.bidding)) {
    bidding->DisableAllIndicatorsInstantly();
    // A new match hides the bid-made marks as a next round does, or the last round's
    // marks would stand beside seats that have taken nothing yet.
    bidding->DisableSuccessIndicators();
  }
  if (gameLogic)
    gameLogic->ClearTable();
}

void DeckManager::Deal() {
  // Only a fresh deal may hold the player's hand face down for a Blind Nil: a resumed
  // round's cards may have been seen before the program stopped.
  if (DealManager* dealer = Use(with_.dealer)) {
    dealing_ = true;
    dealer->DealDeck();
    dealing_ = false;
  } else
    Log::Write("DeckManager: no dealer on the table; nothing is dealt");
}

void DeckManager::BeginMatch(const match::MatchConfig& config) {
  if (model_ && model_->InPlay())
    Send(match::AbandonCommand{});
  model_.emplace(match_keeper::Named(config));
  match_keeper::Begin(model_->config());
  scored_.reset();
  EndClaimPace();
  claimOffered_ = false;
  RefreshMatchControls();
  if (TurnManager* turns = Use(with_.turns))
    turns->PlayerTurnChanger();
  if (ScoreboardManager* board = Use(with_.board))
    board->ShowBags();
}

void DeckManager::BeginMatchModel() {
  const std::string diff = GeneralGameSettings::IsExpert()        ? expert_seat::kExpertDiff
                           : GeneralGameSettings::IsCompetitive() ? "competative"
                                                                  : "relax";
  match::MatchConfig config = match::MatchConfig::For(
      GeneralGameSettings::gameMode(), diff, GeneralGameSettings::LengthIndex(), flow_,
      PlayerPrefsManager::GetMercyRule(), startSeat_, GeneralGameSettings::houseRules());
  config.undo = match::MatchConfig::UndoAllowedFor(diff, PlayerPrefsManager::IsExpertUndo());
  config.names = SeatLabels::SeatNames();  // drawn by the seats' refresh before the deal
  BeginMatch(config);
}

void DeckManager::CountBags(const match::Outcome& outcome, const scoring::MatchTotals& before) {
  if (!model_->config().rules.bags)
    return;
  for (const match::MatchEvent& event : outcome.events) {
    if (const auto* scored = std::get_if<match::RoundScored>(&event)) {
      const side_bags::SideBags side =
          side_bags::PlayersSide(*scored, before, model_->config().solo());
      GameStatsManager::BagsCalculation(side.taken, side.penalties);
    }
  }
}

match::Outcome DeckManager::Send(const match::Command& command) {
  if (!model_) {
    Log::Write("DeckManager: no match in play; the command is not taken");
    return match::Outcome::Refused("No match in play");
  }
  const scoring::MatchTotals before = model_->state().totals;
  match::Outcome outcome = model_->Apply(command);
  if (!outcome.accepted()) {
    Log::Write("DeckManager: the match refused a command: " + outcome.refusal);
    return outcome;
  }
  // The history's lines are made first and kept with the journal, which is written before
  // anything counts the command (a kill in between never counts a match twice); only then
  // do the lines reach the history, so a kill before they all do leaves them to be found
  // (match/history_reconcile.h).
  HandHistory& history = HandHistory::Current();
  history.Hold();
  for (const match::MatchEvent& event : outcome.events) {
    if (std::holds_alternative<match::Dealt>(event))
      scored_.reset();
    else if (const auto* scored = std::get_if<match::RoundScored>(&event)) {
      scored_ = *scored;
      EndClaimPace();  // a claim's quick play-out ends with its round
    }
    if (!std::holds_alternative<match::RoundScored>(event))
      history.Write(event);
  }
  match_keeper::Accepted(*model_, outcome, history.held());
  history.Release();
  CountBags(outcome, before);
  for (const match::MatchEvent& event : outcome.events) {
    if (std::holds_alternative<match::RoundScored>(event) && onRoundScored)
      onRoundScored(*model_);
    if (const auto* ended = std::get_if<match::MatchEnded>(&event)) {
      if (TurnEndManager* roundEnd = Use(with_.roundEnd))
        roundEnd->MatchDecided(*ended, !model_->config().solo());
      else
        Log::Write("DeckManager: no round end on the table; the match's result is not counted");
    }
  }
  // The claim is offered afresh at the user's next turn.
  claimOffered_ = false;
  RefreshMatchControls();
  return outcome;
}

void DeckManager::SettingChanged(const match::Command& command) {
  if (model_)
    Send(command);
}

// ---- a match resumed ----

bool DeckManager::ResumeStoredMatch() {
  // A table reloaded within the run while its match is undecided deals afresh, as before
  // (the old one is abandoned): only a new run finds a stopped match to go on with.
  if (HandHistory::Current().undecided())
    return false;
  match::StoredJournal stored = match::LoadJournal(engine().Store());
  if (!stored.line.empty())
    ShowMoveHint(stored.line);
  if (!stored.journal)
    return false;
  match::MatchModel restored = match::RestoreMatch(*stored.journal);
  if (!restored.InPlay() || restored.journal().size() != stored.journal->commands.size()) {
    Log::Write("DeckManager: the stored match does not go on; a new match is dealt");
    match::ClearJournal(engine().Store());
    return false;
  }
  const match::MatchConfig& config = restored.config();
  // What the new-match sequence would have set, from the match itself.
  GeneralGameSettings::gameMode() = config.mode;
  GeneralGameSettings::gameDiff() = config.diff;
  GeneralGameSettings::chosenScore() = config.length;
  GeneralGameSettings::houseRules() = config.rules;
  flow_ = config.flow;
  startSeat_ = config.start;
  const ScopeId scope = engine().BeginMatchScope();
  RestoreMatchGuards();
  RestoreRestingPoses();
  InScope inMatch(scope);
  if (ThemeManager* theme = Use(with_.theme))
    theme->PickRoomTheme();
  if (InGamePlayerInfo* seats = Use(with_.seats))
    seats->SetPlayerInformation();
  // The table's own values last: the random source, the bots' names and the deal cycle
  // stand as they stood when the match stopped.
  match_keeper::RestoreTableValues(*stored.journal);
  if (SeatLabels* labels = InstanceOf<SeatLabels>())
    labels->Refresh();
  model_.emplace(std::move(restored));
  match_keeper::Adopt(*stored.journal);
  scored_.reset();
  // `config` went with the moved model: the one in play names the match.
  const std::string& id = model_->config().id;
  HandHistory::Current().Resumed(id, model_->state().round);
  Log::Write("DeckManager: the match " + id + " goes on at round " +
             std::to_string(model_->state().round));
  ShowRestoredRound();
  MatchUnderWay();
  return true;
}

void DeckManager::ShowRestoredRound() {
  const match::MatchState& state = model_->state();
  NewGameClearList();
  ResetTable(/*newMatch=*/true);
  ScoreManager* scores = Use(with_.scores);
  // A scored round whose popup had opened shows it again, counting nothing twice; one
  // stopped before its popup opened opens it, which writes and counts the round once.
  const bool scored = state.phase == match::Phase::kDeal;
  const std::optional<std::string> shown = match_keeper::Current().Get("roundShown");
  const bool shownAlready = scored && shown == std::to_string(state.round);
  const bool bidding = state.phase == match::Phase::kBidding;
  if (scores != nullptr) {
    for (int seat = 0; seat < cards::kSeats; ++seat) {
      const auto s = static_cast<std::size_t>(seat);
      *scores->BidOf(seat) = state.bids[s] == match::kNoBid ? 0 : state.bids[s];
      *scores->PointOf(seat) = state.tricks[s];
    }
  }
  if (ScoreboardManager* board = Use(with_.board)) {
    board->NewGameScoreboard();
    board->ShowRoundAsItStands();
  }
  // The hands: what each seat still holds, at rest in its fan.
  for (int seat = 0; seat < cards::kSeats; ++seat)
    *CardListOf(seat) = state.hands[static_cast<std::size_t>(seat)];
  if (DealManager* dealer = Use(with_.dealer))
    dealer->chosenPick = state.pattern;
  if (!playerACardList().empty())
    GenerateCards();
  BiddingManager* bids = Use(with_.bidding);
  for (int seat = 0; seat < cards::kSeats; ++seat) {
    const int bid = state.bids[static_cast<std::size_t>(seat)];
    if (bids != nullptr && bid != match::kNoBid)
      bids->ShowDeclaredBid(seat, bid, state.tricks[static_cast<std::size_t>(seat)], bidding,
                            state.blind[static_cast<std::size_t>(seat)]);
  }
  if (TurnManager* turns = Use(with_.turns))
    turns->PlayerTurnChanger();
  if (bidding) {
    if (bids != nullptr)
      bids->biddingCount = state.bidsMade;
    RestoreTrickViews();
    StartAction();
    return;
  }
  // The trick in progress lies in the middle, each card at its seat's place.
  if (GameLogic* logic = gameLogic.get()) {
    logic->endTurnCount = state.tricksDone;
    logic->thrownCardRecords = state.completed;
    ThrowCardManager* throws = InstanceOf<ThrowCardManager>();
    for (const trick_rules::TrickCard& play : state.trick.cards) {
      GameObject* card = Instantiate(cards.get(), cardHolder.get());
      card->SetName(play.card);
      card->SetActive(true);
      if (auto* image = card->GetComponent<Image>())
        image->sprite = CardFaceSprite(play.card);
      if (Card* part = card->GetComponent<Card>())
        part->touchable = false;
      if (throws != nullptr) {
        if (GameObject* middle = throws->midCardLocation.get())
          card->SetParent(middle, /*keepWorld=*/true);
        if (GameObject* place = throws->LocationOf(play.seat))
          card->SetPosition(place->position());
      }
      card->SetLocalRotation(0);
      card->SetLocalScale(ThrowCardManager::kLandedScale);
      logic->RecordThrow(card, play.seat);
      logic->CountPlay();
    }
  }
  RestoreTrickViews();
  if (scored) {
    match::RoundScored round{state.round, state.bids, state.tricks, state.roundScores, {}, {}, {}};
    const scoring::MatchTotals& t = state.totals;
    const bool bags = model_->config().rules.bags;
    if (model_->config().solo()) {
      round.totals = {t.playerScores.begin(), t.playerScores.end()};
      if (bags)
        round.bags = {t.playerBags.begin(), t.playerBags.end()};
    } else {
      round.totals = {t.teamAScore, t.teamBScore};
      if (bags)
        round.bags = {t.teamABags, t.teamBBags};
    }
    scored_ = round;
    if (TurnEndManager* roundEnd = Use(with_.roundEnd)) {
      if (shownAlready) {
        // The popup was open: it shows the round again, counting nothing twice.
        roundEnd->ReopenShownRound();
      } else {
        roundEnd->DeckEndPopup();
      }
    }
    return;
  }
  RegularTurnStart();
}

// ---- the start of the bidding and of every turn ----

void DeckManager::StartAction() {
  StartRoutine(StartActionRoutine(), engine().CurrentMatchScope());
}

// The indicator follows the start of the bidding by kIndicatorDelay. It is set even when no
// bidding manager is there, although the round then goes no further from here.
Routine DeckManager::StartActionRoutine() {
  co_await Wait(kBiddingDelay);
  if (BiddingManager* bidding = Use(with_.bidding))
    bidding->BiddingStart();
  else
    Log::Write("DeckManager: no bidding on the table; the round cannot start");
  co_await Wait(kIndicatorDelay);
  if (TurnManager* turns = Use(with_.turns))
    turns->PlayerTurnControl();
}

void DeckManager::FirstTurnStart() {
  StartRoutine(FirstTurnStartRoutine(), engine().CurrentMatchScope());
}

// RegularTurnStart adds its own wait, so the first turn comes after kFirstTurnDelay and kTurnDelay
// together.
Routine DeckManager::FirstTurnStartRoutine() {
  co_await Wait(kFirstTurnDelay);
  RegularTurnStart();
}

void DeckManager::RegularTurnStart() {
  StartRoutine(RegularTurnStartRoutine(), engine().CurrentMatchScope());
}

Routine DeckManager::RegularTurnStartRoutine() {
  co_await Wait(kTurnDelay);
  // The seat is read after the wait, so the turn goes to whoever is on turn now and not when the
  // routine was started. Seat 0 is the user; the other seats are played by BotManager.
  if (TurnManager::playerTurn() != 0) {
    if (BotManager* bots = Use(with_.bots))
      bots->BotPlay();
    else
      Log::Write("DeckManager: no bots on the table; the turn cannot be played");
  } else {
    PlayerTurnSetup();
  }
}

void DeckManager::PlayerTurnSetup() {
  if (TurnManager* turns = Use(with_.turns))
    turns->PlayerTurnControl();
  // A claim being played out plays the user's card itself.
  if (UserTurnUnderClaim())
    return;
  AlignmentManager* layout = alignmentManager.get();
  if (layout == nullptr)
    return;
  // The match says what the user may play; the hand makes exactly those cards tappable.
  layout->chosenTypes = model_ ? model_->PermittedSuits(cards::kUser) : std::vector<std::string>();
  if (layout->chosenTypes.empty())
    Log::Write("DeckManager: the match has no card for the user to play now");
  layout->AlignPlayerContainer();
  if (AutoPlay* autoPlay = InstanceOf<AutoPlay>())
    autoPlay->UserTurnStarted();
}

void DeckManager::PickingStartingPlayer() {
  startSeat_ = turn_order::PickStartingSeat(engine().Rand());
}

// ---- the card objects ----

void DeckManager::GenerateCards() {
  CardNames& names = playerACardList();
  if (names.empty()) {
    Log::Write("Player Does not have Card!");
    return;
  }
  if (!cards || !cardHolder) {
    Log::Write("DeckManager: the card template or its holder is missing; no cards are made");
    return;
  }
  const Vec3 origin = gameObject()->position();
  auto makeCard = [&](const std::string& name, const std::string& sprite) {
    GameObject* card = Instantiate(cards.get(), cardHolder.get());
    card->SetLocalPosition(origin);
    card->SetLocalRotation(0);
    card->SetName(name);
    card->SetActive(true);
    if (auto* image = card->GetComponent<Image>())
      image->sprite = sprite;
    return card;
  };
  BiddingManager* bidding = Use(with_.bidding);
  const bool held = dealing_ && bidding != nullptr && bidding->HoldHandForBlindNil();
  const std::string back = CardBackSprite();
  for (int i = 0; i < 13 && !names.empty(); ++i) {
    const std::string name = names.front();
    names.erase(names.begin());
    playerACards().push_back(makeCard(name, held ? back : CardFaceSprite(name)));
  }
  for (int seat = 1; seat < 4; ++seat) {
    // Thirteen at a deal; a resumed round's hands hold what is left of them.
    const std::size_t held = std::min<std::size_t>(CardListOf(seat)->size(), 13);
    for (std::size_t i = 0; i < held; ++i)
      CardsOf(seat)->push_back(makeCard(std::string(::cards::kFaceDownName), back));
  }
  if (alignmentManager) {
    alignmentManager->holdFaceDown = held;
    alignmentManager->AlignTheCards();
  }
}

// Seat 0 is left out because the user's names are gone once the card objects exist. A name occurs
// once in a deck, so the first seat that had it ends the search.
void DeckManager::RemoveThrownCard(const std::string& chosenCard) {
  for (int seat = 1; seat < 4; ++seat) {
    if (RemoveFirst(*CardListOf(seat), chosenCard))
      return;
  }
}

// Compares the object itself, not its name, and stops at the first list that holds it. A card
// found in none of the four lists changes nothing.
void DeckManager::RemoveFromSuits(GameObject* chosenCard) {
  AlignmentManager* layout = alignmentManager.get();
  if (layout == nullptr || chosenCard == nullptr)
    return;
  for (auto* suit : {&layout->listOfDiamonds, &layout->listOfClubs, &layout->listOfHearts,
                     &layout->listOfSpades}) {
    const auto it =
        std::find_if(suit->begin(), suit->end(),
                     [chosenCard](const Ref<GameObject>& c) { return c == chosenCard; });
    if (it != suit->end()) {
      suit->erase(it);
      return;
    }
  }
}

// ---- the clears ----

void DeckManager::GeneralClearList() {
  // The layout keeps its own suit lists beside the hand lists, so both have to be emptied or the
  // next turn would be judged with cards of the last round.
  if (AlignmentManager* layout = alignmentManager.get()) {
    layout->listOfDiamonds.clear();
    layout->listOfClubs.clear();
    layout->listOfSpades.clear();
    layout->listOfHearts.clear();
  }
  CleanAllDots();
  ClearHandLists();
  if (GameLogic* logic = gameLogic.get())
    logic->ResetRound();
}

// A new match needs everything a round clears and, on top of that, the team bid texts and the
// match state.
void DeckManager::NewGameClearList() {
  GeneralClearList();
  if (ScoreboardManager* board = Use(with_.board))
    board->ResetTeamBidTexts();
  if (GameLogic* logic = gameLogic.get())
    logic->ResetMatch();
}

void DeckManager::CleanAllDots() {
  if (BiddingManager* bidding = Use(with_.bidding)) {
    // A row that is no longer there is passed over, and the remaining rows are still cleaned.
    for (const Ref<DotManager>& dots : bidding->biddingDotList) {
      if (DotManager* row = dots.get())
        row->CleanDots();
    }
  }
}

void DeckManager::DeleteAllCards() {
  // Inactive cards are included so that hidden ones do not survive into the next deal. The
  // template carries a Card part as well and can turn up in this search; destroying it would leave
  // GenerateCards nothing to copy.
  for (Card* card : FindObjectsOfType<Card>(/*includeInactive=*/true)) {
    GameObject* object = card->gameObject();
    if (object == cards.get())
      continue;  // the template stays
    Destroy(object);
  }
}
