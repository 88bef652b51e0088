#include "bots/bot_manager.h"

#include <array>

#include "bots/expert_seat.h"
#include "bots/nil_play.h"
#include "bots/seat_position.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "match/card.h"
#include "match/deck_manager.h"
#include "match/game_logic.h"
#include "match/general_game_settings.h"
#include "match/score_manager.h"
#include "match/throw_card_manager.h"
#include "match/turn_manager.h"
#include "presentation/game_speed.h"
#include "presentation/spades_broken_manager.h"

void BotManager::Awake() {
  PublishInstance(this);
}

void BotManager::Start() {
  gameLogic = InstanceOf<GameLogic>();
  throwCardManager = InstanceOf<ThrowCardManager>();
}

void BotManager::OnDestroy() {
  ClearInstance(this);
}

bool BotManager::NewMatchPending() const {
  return gameLogic && gameLogic->gameState == "New";
}

// ---- the turn ----

void BotManager::BotPlay() {
  if (NewMatchPending())
    return;  // a turn of the abandoned match: the new deal starts its own
  StartRoutine(BotPlayLogic(), engine().CurrentMatchScope());
}

Routine BotManager::BotPlayLogic() {
  if (TurnManager* turns = InstanceOf<TurnManager>())
    turns->PlayerTurnControl();
  // An expert seat searches on a worker thread while the table waits; its card is taken
  // when a rule bot would play, so the timing is the same at every difficulty.
  std::future<std::string> expertCard;
  const int expertSeat = TurnManager::playerTurn();
  if (expert_seat::ExpertMatch() && expertSeat != cards::kUser && cards::IsSeat(expertSeat)) {
    // The table's card search has always taken the deciding seat as the round's first
    // bidder; kept, so a seeded expert match plays as it always has.
    expert::SeatView view = expert_seat::ViewOf(expertSeat);
    view.firstSeat = expertSeat;
    expertCard = expert_seat::StartCard(view);
  }
  co_await Wait(BotWaitSeconds(StoredGameSpeed(), kThinkSeconds));
  while (true) {
    SpadesBrokenManager* announcement = InstanceOf<SpadesBrokenManager>();
    if (announcement == nullptr || !announcement->AnimProtectionHeld())
      break;
    co_await Wait(kAnnouncementPollSeconds);
  }
  if (NewMatchPending())
    co_return;
  PlayTurn(expertCard.valid() ? &expertCard : nullptr, expertSeat);
}

void BotManager::PlayTurn(std::future<std::string>* expertCard, int expertSeat) {
  const int seat = TurnManager::playerTurn();
  if (seat == cards::kUser)
    return;  // the user plays by tapping a card
  CardNames* names = DeckManager::CardListOf(seat);
  CardObjects* objects = DeckManager::CardsOf(seat);
  if (names == nullptr || objects == nullptr) {
    Log::Write("BotManager: no seat " + std::to_string(seat) + " to play");
    return;
  }
  if (expertCard != nullptr && expertSeat == seat) {
    // get() blocks until the search has its card and empties the future, so it can be called only
    // once per search.
    Throw(expertCard->get(), *objects);
    return;
  }
  DivideSuitsForBot(*names);
  DivideThrownCards();
  // The rule sends a Nil bidder to the Nil procedure and every other seat to the regular one.
  Throw(bots::PickBotCard(PositionOf(seat, *names), engine().Rand()), *objects);
}

void BotManager::BotCardPickingLogic(const CardNames& cardList, CardObjects& cardReferences) {
  const int seat = TurnManager::playerTurn();
  DivideSuitsForBot(cardList);
  DivideThrownCards();
  const std::string card = bots::BotCardPickingLogic(PositionOf(seat, cardList), engine().Rand());
  Throw(card, cardReferences);
}

void BotManager::BotPlayNil(const CardNames& cardList, CardObjects& cardReferences) {
  const int seat = TurnManager::playerTurn();
  DivideSuitsForBot(cardList);
  const std::string card = bots::BotPlayNil(PositionOf(seat, cardList));
  Throw(card, cardReferences);
}

void BotManager::Throw(const std::string& cardName, CardObjects& cardReferences) {
  // An empty name is how the rules report that they found no card; the attempt then ends with a
  // log line and no throw.
  if (cardName.empty()) {
    Log::Write("BotManager: seat " + std::to_string(TurnManager::playerTurn()) +
               " found no card to play");
    return;
  }
  if (ThrowCardManager* play = throwCardManager.get())
    play->BotThrowCard(cardName, cardReferences);
  else
    Log::Write("BotManager: no card play on the table; " + cardName + " is not thrown");
}

// ---- the seat's view of the table ----

bots::BotPosition BotManager::PositionOf(int seat, const CardNames& cardList) const {
  const DeckManager* driver = InstanceOf<DeckManager>();
  const match::MatchModel* model = driver != nullptr ? driver->model() : nullptr;
  bots::BotPosition position;
  if (model == nullptr) {
    Log::Write("BotManager: no match in play; the seat sees an empty table");
  } else {
    // What the seat may know, as the match has it.
    position = bots::PositionOf(model->ViewOf(seat));
  }
  position.seat = seat;
  position.cardList = cardList;
  position.gameDiff = GeneralGameSettings::gameDiff();
  return position;
}

void BotManager::DivideSuitsForBot(const CardNames& cardList) {
  suitLists = bots::DivideSuitsForBot(cardList);
}

void BotManager::DivideThrownCards() {
  const DeckManager* driver = InstanceOf<DeckManager>();
  const match::MatchModel* model = driver != nullptr ? driver->model() : nullptr;
  thrownRanks = bots::DivideThrownCards(model != nullptr ? model->state().completed : CardNames{});
}

bool BotManager::HighCardCheck(const std::string& card) const {
  return bots::HighCardCheck(card, suitLists, thrownRanks);
}

std::string BotManager::PickSuitableLowest() const {
  return bots::PickSuitableLowest(suitLists);
}

std::string BotManager::LastPlayPick() const {
  if (!gameLogic)
    return {};
  return bots::LastPlayPick(suitLists, gameLogic->chosenSuit, gameLogic->highest);
}

// With no GameLogic the rank to beat is 0, which every card exceeds, so the first spade held is
// returned.
std::string BotManager::LastPlayPickSpades() const {
  return bots::LastPlayPickSpades(suitLists, gameLogic ? gameLogic->highest : 0);
}

bool BotManager::CheckGameDiff(int chosenChance) {
  return bots::CheckGameDiff(chosenChance, GeneralGameSettings::gameDiff(), engine().Rand());
}

// The partner and opponent checks read the seat, trick, scores and settings but not the hand, so
// an empty card list is enough. At the relaxed difficulty seats B and D may draw a random number
// here, so asking twice can give two answers.
bool BotManager::CheckPartnership() {
  return bots::CheckPartnership(PositionOf(TurnManager::playerTurn(), {}), engine().Rand());
}

bool BotManager::CheckPartnerNil() const {
  return bots::CheckPartnerNil(PositionOf(TurnManager::playerTurn(), {}));
}

bool BotManager::CheckOpponentNil() {
  return bots::CheckOpponentNil(PositionOf(TurnManager::playerTurn(), {}), engine().Rand());
}

bool BotManager::CheckPartnerAction() {
  return bots::CheckPartnerAction(PositionOf(TurnManager::playerTurn(), {}), engine().Rand());
}

bool BotManager::CheckPartnerActionB() {
  return bots::CheckPartnerActionB(PositionOf(TurnManager::playerTurn(), {}), engine().Rand());
}
