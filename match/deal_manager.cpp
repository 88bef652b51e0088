#include "match/deal_manager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "match/deck_manager.h"

void DealManager::Awake() {
  PublishInstance(this);
}

void DealManager::OnDestroy() {
  ClearInstance(this);
}

void DealManager::DealDeck() {
  DeckManager* driver = InstanceOf<DeckManager>();
  if (driver != nullptr)
    driver->GeneralClearList();
  else
    DeckManager::ClearHandLists();

  deal_rules::SteerState state{std::move(spadesList), std::move(aceList), std::move(royalList),
                               std::move(pickList)};
  deal_rules::Deal deal = deal_rules::DealRound(state, Engine::Current().Rand());
  spadesList = std::move(state.spadesList);
  aceList = std::move(state.aceList);
  royalList = std::move(state.royalList);
  pickList = std::move(state.pickList);
  chosenPick = deal.pattern;
  deck = std::move(deal.deck);

  DeckManager::playerACardList() = deal.hands[0];
  DeckManager::playerBCardList() = deal.hands[1];
  DeckManager::playerCCardList() = deal.hands[2];
  DeckManager::playerDCardList() = deal.hands[3];
  if (driver != nullptr)
    driver->Send(match::DealCommand{chosenPick, deal.hands});

  if (driver != nullptr)
    driver->GenerateCards();
  else
    Log::Write("DealManager: no match driver on the table; the cards are not laid out");
}
