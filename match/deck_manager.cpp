#include "match/deck_manager.h"

#include <algorithm>

#include "bidding/bidding_manager.h"
#include "bidding/dot_manager.h"
#include "bidding/nil_manager.h"
#include "bots/bot_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/seam.h"
#include "engine/widgets.h"
#include "match/card.h"
#include "match/card_component.h"
#include "match/deal_manager.h"
#include "match/game_logic.h"
#include "match/general_game_settings.h"
#include "match/hand_history.h"
#include "match/layout_popup.h"
#include "match/new_game_popup.h"
#include "match/score_manager.h"
#include "match/scoreboard_manager.h"
#include "match/trick_rules.h"
#include "match/turn_end_manager.h"
#include "match/turn_manager.h"
#include "match/turn_order.h"
#include "presentation/alignment_manager.h"
#include "presentation/in_game_player_info.h"
#include "presentation/smile_manager.h"
#include "presentation/spades_broken_manager.h"
#include "presentation/theme_manager.h"
#include "progression/daily_goals_manager.h"
#include "progression/game_stats_manager.h"
#include "progression/level_manager.h"
#include "services/ads_manager.h"
#include "storage/player_prefs_manager.h"

namespace {

template <class List, class Value>
bool RemoveFirst(List& list, const Value& value) {
  const auto it = std::find(list.begin(), list.end(), value);
  if (it == list.end())
    return false;
  list.erase(it);
  return true;
}

}  // namespace

DeckManager::CardNames* DeckManager::CardListOf(int seat) {
  switch (seat) {
    case 0:
      return &playerACardList();
    case 1:
      return &playerBCardList();
    case 2:
      return &playerCCardList();
    case 3:
      return &playerDCardList();
    default:
      return nullptr;
  }
}

DeckManager::CardObjects* DeckManager::CardsOf(int seat) {
  switch (seat) {
    case 0:
      return &playerACards();
    case 1:
      return &playerBCards();
    case 2:
      return &playerCCards();
    case 3:
      return &playerDCards();
    default:
      return nullptr;
  }
}

void DeckManager::ClearHandLists() {
  for (int seat = 0; seat < 4; ++seat) {
    CardListOf(seat)->clear();
    CardsOf(seat)->clear();
  }
}

void DeckManager::Awake() {
  PublishInstance(this);
}

void DeckManager::OnDestroy() {
  ClearInstance(this);
}

void DeckManager::Start() {
  gameLogic = InstanceOf<GameLogic>();
  alignmentManager = InstanceOf<AlignmentManager>();
  if (PlayerPrefsManager::GetGameCount() != 0) {
    GeneralGameSettings::NormaliseDifficulty();
    NewGameDealer();
  } else {
    // The user has never started a match: the first-match layout popup deals it.
    if (LayoutPopup* layout = InstanceOf<LayoutPopup>()) {
      layout->AlignmentPopup();
    } else {
      Log::Write("DeckManager: no layout popup on the table; waiting for a new game");
    }
  }
  if (AdsManager* ads = InstanceOf<AdsManager>())
    ads->LoadInterstitialAd();
  else
    Log::Write("DeckManager: no advertising on the table; no interstitial is loaded");
}

ScopeId DeckManager::CurrentMatchScope() {
  const ScopeId scope = engine().MatchScope();
  return scope != 0 ? scope : engine().BeginMatchScope();
}

bool DeckManager::Dealing() const {
  const Scheduler& routines = engine().Routines();
  return routines.IsRunning(dealRoutine_) || routines.IsRunning(actionRoutine_);
}

// ---- the two deal sequences ----

void DeckManager::NewGameDealer() {
  // Ends everything the old match still had running, before anything of the new one.
  const ScopeId scope = engine().BeginMatchScope();
  RestoreMatchGuards();
  dealRoutine_ = StartRoutine(NewGameDealerRoutine(), scope);
}

void DeckManager::NewRoundDealer() {
  dealRoutine_ = StartRoutine(NewRoundDealerRoutine(), CurrentMatchScope());
}

void DeckManager::StartRelaxGame() {
  GeneralGameSettings::gameDiff() = "relax";
  NewGameDealer();
}

void DeckManager::StartCompetativeGame() {
  GeneralGameSettings::gameDiff() = "competative";
  NewGameDealer();
}

void DeckManager::RestoreMatchGuards() {
  if (gameLogic)
    gameLogic->MarkNewMatch(false);
  if (SpadesBrokenManager* announcement = InstanceOf<SpadesBrokenManager>())
    announcement->ResetAnimProtection();
  if (BiddingManager* bidding = InstanceOf<BiddingManager>())
    bidding->ResetButtonProtector();
  if (SmileManager* smiles = InstanceOf<SmileManager>())
    smiles->ResetSmileSpamProtector();
  if (TurnEndManager* roundEnd = InstanceOf<TurnEndManager>())
    roundEnd->ResetForNewMatch();
  if (LevelManager* levels = InstanceOf<LevelManager>())
    levels->ResetLevelPopup();
}

Routine DeckManager::NewGameDealerRoutine() {
  if (NewGamePopup* popup = InstanceOf<NewGamePopup>(); popup != nullptr && popup->IsOpen())
    popup->NewGamePopupToggleIE(NewGamePopup::kWithClose);
  NewGameClearList();
  if (gameLogic)
    gameLogic->MarkNewMatch(true);
  GeneralGameSettings::gameMode() = PlayerPrefsManager::GetGameType();
  GeneralGameSettings::chosenScore() = PlayerPrefsManager::GetGameLenght();
  GeneralGameSettings::LengthIndex();  // logs and repairs a length outside the tables
  if (GameStatsManager* stats = InstanceOf<GameStatsManager>())
    stats->WinStreakCheck();
  else
    Log::Write("DeckManager: no statistics on the table; the abandoned-match check is skipped");
  TurnManager::turnPath() = PlayerPrefsManager::GetGameFlow();
  if (ThemeManager* theme = InstanceOf<ThemeManager>())
    theme->PickRoomTheme();
  else
    Log::Write("DeckManager: no ThemeManager on the table; the felt keeps its colour");
  if (InGamePlayerInfo* seats = InstanceOf<InGamePlayerInfo>())
    seats->SetPlayerInformation();
  co_await Wait(kClearSeconds);

  ResetTable(/*newMatch=*/true);
  PickingStartingPlayer();
  GameStatsManager::GameCountCalculation();
  co_await Wait(kDealSeconds);

  WriteMatchHistory();
  Deal();
  if (gameLogic)
    gameLogic->MarkNewMatch(false);
  co_await Wait(kStartSeconds);

  StartAction();
  PlayerPrefsManager::SetLastGame("started");
  if (alignmentManager && alignmentManager->bannerCover &&
      !alignmentManager->bannerCover->activeSelf()) {
    alignmentManager->bannerCover->SetActive(true);
  }
  if (AdsManager* ads = InstanceOf<AdsManager>())
    ads->LoadBannerAd();
  else
    Log::Write("DeckManager: no advertising on the table; no banner is loaded");
}

Routine DeckManager::NewRoundDealerRoutine() {
  co_await Wait(kClearSeconds);

  ResetTable(/*newMatch=*/false);
  if (GoalsManager* goals = InstanceOf<GoalsManager>())
    goals->CheckNewGoals();
  else
    Log::Write("DeckManager: no daily goals on the table; the day's goals are not checked");
  co_await Wait(kDealSeconds);

  Deal();
  co_await Wait(kStartSeconds);

  StartAction();
}

void DeckManager::ResetTable(bool newMatch) {
  DeleteAllCards();
  if (NilManager* nils = InstanceOf<NilManager>())
    nils->RemoveAllNils();
  if (TurnManager* turns = InstanceOf<TurnManager>())
    turns->KillTurnIndicators();
  if (ScoreManager* scores = InstanceOf<ScoreManager>()) {
    if (newMatch)
      scores->ClearGameScores();
    else
      scores->ClearRoundScores();  // the match totals stay
  }
  if (ScoreboardManager* board = InstanceOf<ScoreboardManager>())
    board->NewGameScoreboard();
  if (BiddingManager* bidding = InstanceOf<BiddingManager>()) {
    bidding->DisableAllIndicatorsInstantly();
    // Only a next round hides the bid-made marks here.
    if (!newMatch)
      bidding->DisableSuccessIndicators();
  }
  if (gameLogic)
    gameLogic->ClearTable();
}

void DeckManager::Deal() {
  if (DealManager* dealer = InstanceOf<DealManager>())
    dealer->DealDeck();
  else
    Log::Write("DeckManager: no dealer on the table; nothing is dealt");
}

void DeckManager::WriteMatchHistory() {
  HandHistory::MatchInfo info;
  info.mode = GeneralGameSettings::gameMode();
  info.diff = GeneralGameSettings::IsCompetitive() ? "competative" : "relax";
  info.length = GeneralGameSettings::LengthIndex();
  info.target = GeneralGameSettings::TargetScore();
  info.nil = GeneralGameSettings::NilValue();
  info.flow = TurnManager::turnPath();
  info.mercy = PlayerPrefsManager::GetMercyRule();
  info.start = TurnManager::playerTurn();
  HandHistory::Current().Match(info);
}

// ---- the start of the bidding and of every turn ----

void DeckManager::StartAction() {
  actionRoutine_ = StartRoutine(StartActionRoutine(), CurrentMatchScope());
}

Routine DeckManager::StartActionRoutine() {
  co_await Wait(kBiddingDelay);
  if (BiddingManager* bidding = InstanceOf<BiddingManager>())
    bidding->BiddingStart();
  else
    Log::Write("DeckManager: no bidding on the table; the round cannot start");
  co_await Wait(kIndicatorDelay);
  if (TurnManager* turns = InstanceOf<TurnManager>())
    turns->PlayerTurnControl();
}

void DeckManager::FirstTurnStart() {
  StartRoutine(FirstTurnStartRoutine(), CurrentMatchScope());
}

Routine DeckManager::FirstTurnStartRoutine() {
  co_await Wait(kFirstTurnDelay);
  RegularTurnStart();
}

void DeckManager::RegularTurnStart() {
  StartRoutine(RegularTurnStartRoutine(), CurrentMatchScope());
}

Routine DeckManager::RegularTurnStartRoutine() {
  co_await Wait(kTurnDelay);
  if (TurnManager::playerTurn() != 0) {
    if (BotManager* bots = InstanceOf<BotManager>())
      bots->BotPlay();
    else
      Log::Write("DeckManager: no bots on the table; the turn cannot be played");
  } else {
    PlayerTurnSetup();
  }
}

void DeckManager::PlayerTurnSetup() {
  if (TurnManager* turns = InstanceOf<TurnManager>())
    turns->PlayerTurnControl();
  AlignmentManager* layout = alignmentManager.get();
  if (layout == nullptr) {
    Log::Write("DeckManager: no hand layout on the table; the user's turn is not set up");
    return;
  }
  std::vector<std::string> hand;
  for (const auto* suit : {&layout->listOfHearts, &layout->listOfDiamonds, &layout->listOfClubs,
                           &layout->listOfSpades}) {
    for (const Ref<GameObject>& card : *suit) {
      if (card)
        hand.push_back(card->name());
    }
  }
  const int playCount = gameLogic ? gameLogic->playCount : 0;
  const std::string chosenSuit = gameLogic ? gameLogic->chosenSuit : std::string();
  const bool spadesBroken = gameLogic && gameLogic->spadesBroken;
  layout->chosenTypes = trick_rules::PermittedSuits(hand, playCount, chosenSuit, spadesBroken);
  layout->AlignPlayerContainer();
}

void DeckManager::PickingStartingPlayer() {
  TurnManager::playerTurn() = turn_order::PickStartingSeat(engine().Rand());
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
  for (int i = 0; i < 13 && !names.empty(); ++i) {
    const std::string name = names.front();
    names.erase(names.begin());
    playerACards().push_back(makeCard(name, CardFaceSprite(name)));
  }
  const std::string back = CardBackSprite();
  for (int seat = 1; seat < 4; ++seat) {
    for (int i = 0; i < 13; ++i)
      CardsOf(seat)->push_back(makeCard(std::string(::cards::kFaceDownName), back));
  }
  if (alignmentManager)
    alignmentManager->AlignTheCards();
  else
    Log::Write("DeckManager: no hand layout on the table; the cards are not dealt in");
}

void DeckManager::RemoveThrownCard(const std::string& chosenCard) {
  for (int seat = 1; seat < 4; ++seat) {
    if (RemoveFirst(*CardListOf(seat), chosenCard))
      return;
  }
}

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

void DeckManager::NewGameClearList() {
  GeneralClearList();
  if (ScoreboardManager* board = InstanceOf<ScoreboardManager>())
    board->ResetTeamBidTexts();
  if (GameLogic* logic = gameLogic.get())
    logic->ResetMatch();
}

void DeckManager::CleanAllDots() {
  if (BiddingManager* bidding = InstanceOf<BiddingManager>()) {
    for (const Ref<DotManager>& dots : bidding->biddingDotList) {
      if (DotManager* row = dots.get())
        row->CleanDots();
    }
  }
}

void DeckManager::DeleteAllCards() {
  for (Card* card : FindObjectsOfType<Card>(/*includeInactive=*/true)) {
    GameObject* object = card->gameObject();
    if (object == cards.get())
      continue;  // the template stays
    Destroy(object);
  }
}
