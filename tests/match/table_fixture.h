#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "match/card_component.h"
#include "match/deck_manager.h"
#include "match/game_logic.h"
#include "match/hand_history.h"
#include "match/score_manager.h"
#include "match/turn_manager.h"
#include "scenes/game_scene.h"
#include "tests/support/test_world.h"

// The real "Game" scene in the headless world, with the hand history kept in memory.
// `gameCount` is the stored "Game Count" the table finds: 0 opens the first-match popup,
// anything else deals a match as the scene starts.
class GameTable {
 public:
  explicit GameTable(TestWorld::Options options = {}) : world(std::move(options)) {
    HandHistory::Current().SetSink([this](const std::string& line) { history.push_back(line); });
  }

  void Load(int gameCount = 3) {
    world.store().SetInt("Game Count", gameCount);
    world.Load(kGameSceneName);
  }

  DeckManager& driver() { return *InstanceOf<DeckManager>(); }
  GameLogic& logic() { return *InstanceOf<GameLogic>(); }
  ScoreManager& scores() { return *InstanceOf<ScoreManager>(); }
  TurnManager& turns() { return *InstanceOf<TurnManager>(); }

  // Card objects on the table (the hidden template left out).
  int CardsOnTable() {
    int count = 0;
    for (Card* card : FindObjectsOfType<Card>(true)) {
      if (card->gameObject() != driver().cards.get())
        ++count;
    }
    return count;
  }

  std::vector<std::string> Events(const std::string& event) const {
    std::vector<std::string> found;
    for (const std::string& line : history) {
      if (line.find("\"event\":\"" + event + "\"") != std::string::npos)
        found.push_back(line);
    }
    return found;
  }

  TestWorld world;
  std::vector<std::string> history;
};
