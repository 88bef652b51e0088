#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "bidding/bidding_manager.h"
#include "bidding/dot_manager.h"
#include "bidding/nil_manager.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "match/card.h"
#include "match/deck_manager.h"
#include "match/game_logic.h"
#include "match/general_game_settings.h"
#include "match/hand_history.h"
#include "match/score_manager.h"
#include "match/scoreboard_manager.h"
#include "match/turn_manager.h"
#include "presentation/sound_manager.h"
#include "presentation/vibration_manager.h"
#include "progression/game_stats_manager.h"
#include "scenes/table_bidding.h"
#include "scenes/table_extras.h"
#include "storage/player_prefs_manager.h"
#include "tests/support/model_match.h"
#include "tests/support/test_world.h"

// A table with the bidding parts and the few components they talk to (score state, turn
// order, trick state, match driver, sound, vibration), without the deal: tests put the
// hands in themselves and start the bidding turn by turn.
namespace bidding_test {

inline constexpr const char* kSceneName = "BiddingTable";
inline constexpr const char* kSeatNames[4] = {"SeatA", "SeatB", "SeatC", "SeatD"};

inline void BuildScene(Scene& scene) {
  GameObject* root = scene.Root();
  GameObject* table = GameObject::Create("Table", root);
  table->SetSize({1080, 1920});
  GameObject* indicators[4];
  const Vec3 anchors[4] = {{-360, -430, 0}, {400, 330, 0}, {-250, 560, 0}, {-400, 330, 0}};
  for (int seat = 0; seat < 4; ++seat) {
    GameObject* anchor = GameObject::Create(kSeatNames[seat], table);
    anchor->SetLocalPosition(anchors[seat]);
    indicators[seat] = GameObject::Create("TurnIndicator", anchor);
    indicators[seat]->AddComponent<Image>();
    indicators[seat]->SetActive(false);
  }
  GameObject* managers = GameObject::Create("Managers", root);
  managers->AddComponent<PlayerPrefsManager>();
  managers->AddComponent<GameStatsManager>();
  managers->AddComponent<SoundManager>();
  managers->AddComponent<VibrationManager>();
  managers->AddComponent<GameLogic>();
  managers->AddComponent<ScoreManager>();
  auto* turns = managers->AddComponent<TurnManager>();
  turns->playerAIndicator = indicators[0];
  turns->playerBIndicator = indicators[1];
  turns->playerCIndicator = indicators[2];
  turns->playerDIndicator = indicators[3];
  BuildTableBidding(*table, *managers);
  BuildTableExtras(*table, *managers);
  managers->AddComponent<DeckManager>();
}

// Thirteen cards: `spades` spades from the two up, `kings` side kings, `aces` side aces,
// the rest low side cards (no honours), so the estimate is known.
inline std::vector<std::string> Hand(int spades, int kings = 0, int aces = 0) {
  std::vector<std::string> hand;
  for (int rank = 1; rank <= spades; ++rank)
    hand.push_back(cards::CardName("S", rank));
  const char* sides[3] = {"H", "D", "C"};
  for (int i = 0; i < kings; ++i)
    hand.push_back(cards::CardName(sides[i], 12));
  for (int i = 0; i < aces; ++i)
    hand.push_back(cards::CardName(sides[i], 13));
  for (int rank = 1; static_cast<int>(hand.size()) < cards::kHandSize; ++rank) {
    for (const char* suit : sides) {
      if (static_cast<int>(hand.size()) < cards::kHandSize)
        hand.push_back(cards::CardName(suit, rank));
    }
  }
  return hand;
}

// How a test table is set up: the match configuration and the scripted random draws.
struct Config {
  std::string mode = "team";
  std::string diff = "relax";
  int length = 0;
  std::string flow = "anticlock";
  std::vector<int> draws;

  Config& Mode(std::string value) {
    mode = std::move(value);
    return *this;
  }
  Config& Diff(std::string value) {
    diff = std::move(value);
    return *this;
  }
  Config& Length(int value) {
    length = value;
    return *this;
  }
  Config& Flow(std::string value) {
    flow = std::move(value);
    return *this;
  }
  Config& Draws(std::vector<int> value) {
    draws = std::move(value);
    return *this;
  }
};

class Table {
 public:
  explicit Table(Config config) : config_(config), world_(Options(config.draws)) {
    world_.engine().MakeCurrent();
    world_.engine().RegisterScene(kSceneName, BuildScene);
    world_.Load(kSceneName);
    GeneralGameSettings::gameMode() = config.mode;
    GeneralGameSettings::gameDiff() = config.diff;
    GeneralGameSettings::chosenScore() = config.length;
    HandHistory::Current().SetSink([this](const std::string& line) { history_.push_back(line); });
    world_.RunFrames(1);
  }
  Table() : Table(Config{}) {}

  TestWorld& world() { return world_; }
  BiddingManager& bidding() { return *InstanceOf<BiddingManager>(); }
  ScoreManager& scores() { return *InstanceOf<ScoreManager>(); }
  DeckManager& driver() { return *InstanceOf<DeckManager>(); }
  NilManager& nils() { return *InstanceOf<NilManager>(); }
  ScoreboardManager& board() { return *InstanceOf<ScoreboardManager>(); }
  GameLogic& logic() { return *InstanceOf<GameLogic>(); }
  DotManager& dots(int seat) { return *bidding().biddingDotList[static_cast<std::size_t>(seat)]; }
  const std::vector<std::string>& history() const { return history_; }

  // The bot hands as the bid estimate reads them.
  void SetBotHand(int seat, std::vector<std::string> hand) {
    *DeckManager::CardListOf(seat) = std::move(hand);
  }
  void SetUserHand(std::vector<std::string> hand) { DeckManager::playerACardList() = hand; }

  // Starts the bidding turn of `seat`, the seat whose turn it is, now. The first one also
  // begins the match in play, with `seat` to bid first (its own deal and lines are not the
  // test's).
  void StartTurn(int seat) {
    if (DeckManager* driver = InstanceOf<DeckManager>(); driver && !driver->model()) {
      model_match::Begin(*driver, config_.mode, config_.flow, seat);
      history_.clear();
    }
    if (TurnManager* turns = InstanceOf<TurnManager>())
      turns->PlayerTurnChanger();
    EXPECT_EQ(TurnManager::playerTurn(), seat) << "the match's turn is elsewhere";
    bidding().BiddingStart();
  }
  // Runs until `seconds` after `from` (a time read from world().Seconds()).
  void RunUntil(double from, double seconds) {
    while (world_.Seconds() < from + seconds)
      world_.RunFrames(1);
  }
  // Opens the user's popup and waits until it has grown in.
  void OpenUserPopup() {
    StartTurn(cards::kUser);
    world_.RunFor(1.2);
  }

  std::string Path(int seat, const std::string& part) const {
    return std::string("Table/") + kSeatNames[seat] + "/" + part;
  }

 private:
  static TestWorld::Options Options(std::vector<int> draws) {
    TestWorld::Options options;
    options.draws = std::move(draws);
    return options;
  }

  // Declared first so it outlives the engine that writes to it.
  Config config_;
  std::vector<std::string> history_;
  TestWorld world_;
};

inline int To255(float channel) {
  return Color::To255(channel);
}

inline bool SameColour(Color a, Color b) {
  return To255(a.r) == To255(b.r) && To255(a.g) == To255(b.g) && To255(a.b) == To255(b.b) &&
         To255(a.a) == To255(b.a);
}

}  // namespace bidding_test
