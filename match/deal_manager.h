#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "match/deal_rules.h"

// Produces the hands of every round: a fresh shuffled deck, the user's hand steered in
// two deals of every three, then thirteen cards for each bot seat, and hands them to the
// match in play as its deal command. The rules are in deal_rules.h; this component keeps
// what they carry from deal to deal for as long as the table scene lives, so the cycle of
// steered deals restarts with every table (the history's "table" line).
class DealManager : public Behaviour {
 public:
  static constexpr std::array<const char*, 4> suits = {"C", "D", "H", "S"};
  static constexpr std::array<const char*, 13> values = {"01", "02", "03", "04", "05", "06", "07",
                                                         "08", "09", "10", "11", "12", "13"};

  std::vector<std::string> deck;
  std::vector<std::string> spadesList = deal_rules::SpadesGroup();
  std::vector<std::string> aceList = deal_rules::AceGroup();
  std::vector<std::string> royalList = deal_rules::RoyalGroup();
  std::vector<int> pickList;
  int chosenPick = deal_rules::kPlainDeal;

  void Awake() override;
  void OnDestroy() override;

  // The whole deal of a round: clears the hands, deals them, writes the deal to the hand
  // history and has the match driver create the card objects.
  void DealDeck();

  static std::vector<std::string> GenerateDeck() { return deal_rules::GenerateDeck(); }
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    deal_rules::Shuffle(list, Engine::Current().Rand());
  }
};
