// The last gathered trick, shown on demand on the real table.
#include "presentation/last_trick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/card_component.h"
#include "presentation/seat_labels.h"
#include "tests/match/quick_player.h"

namespace {

// These paths name objects on the real table. The four spots are listed in seat order, so
// kSpots[seat] is the place for that seat's card.
constexpr const char* kPanel = "Table/LastTrickPanel";
constexpr const char* kControl = "Table/LastTrickButton";
constexpr const char* kSpots[4] = {"Table/LastTrickPanel/CardA", "Table/LastTrickPanel/CardB",
                                   "Table/LastTrickPanel/CardC", "Table/LastTrickPanel/CardD"};

// Reads one value out of a history line by plain text search, without parsing the JSON. The
// opening quote and the colon are part of the tag, so a longer key that merely ends in the same
// word does not match. A missing key gives an empty string, on which the std::stoi calls below
// would throw.
std::string FieldOf(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  const std::size_t at = line.find(tag);
  if (at == std::string::npos)
    return {};
  std::size_t begin = at + tag.size();
  // A quoted value is returned without its quotes; any other value runs up to the next comma or
  // closing brace. In {"seat":2,"card":"X"} the key seat gives 2 and card gives X.
  if (line[begin] == '"')
    return line.substr(begin + 1, line.find('"', begin + 1) - begin - 1);
  return line.substr(begin, line.find_first_of(",}", begin) - begin);
}

// The first trick as the history tells it: each seat's card and the winner.
struct HistoryTrick {
  // Indexed by seat, not by the order of play.
  std::string cards[4];
  int winner = -1;
};

// Needs at least one "trick" event, because front() is taken without a check; callers first play
// until one exists.
HistoryTrick FirstTrick(const QuickTable& table) {
  HistoryTrick trick;
  for (const std::string& play : table.Events("play")) {
    if (FieldOf(play, "trick") == "1")
      trick.cards[std::stoi(FieldOf(play, "seat"))] = FieldOf(play, "card");
  }
  trick.winner = std::stoi(FieldOf(table.Events("trick").front(), "winner"));
  return trick;
}

TEST(LastTrick, ShowsTheFourCardsJustGatheredByTheirSeatsAndTheWinner) {
  QuickTable table;
  table.Load();
  ASSERT_TRUE(table.PlayUntil([&] { return !table.Events("trick").empty(); }));
  table.world.RunFor(1.5);  // gathered and sent to the winner's box
  const HistoryTrick trick = FirstTrick(table);
  ASSERT_FALSE(table.world.IsActive(kPanel));

  ASSERT_TRUE(table.world.Tap(kControl));
  ASSERT_TRUE(table.world.IsActive(kPanel));
  for (int seat = 0; seat < 4; ++seat)
    EXPECT_EQ(table.world.SpriteOf(kSpots[seat]), CardFaceSprite(trick.cards[seat])) << seat;
  const GameObject* mark = table.world.Find("Table/LastTrickPanel/WinnerMark");
  const GameObject* winnerSpot = table.world.Find(kSpots[trick.winner]);
  ASSERT_NE(mark, nullptr);
  ASSERT_NE(winnerSpot, nullptr);
  EXPECT_EQ(mark->localPosition().x, winnerSpot->localPosition().x);
  EXPECT_EQ(mark->localPosition().y, winnerSpot->localPosition().y);
  // A solid frame standing out round the winner's card, not a faint glow.
  EXPECT_EQ(table.world.ColorOf("Table/LastTrickPanel/WinnerMark"), LastTrick::kWinnerColour);
  EXPECT_GT(mark->size().x, winnerSpot->size().x);
  EXPECT_GT(mark->size().y, winnerSpot->size().y);
  // Each card carries its seat's name as the table shows it, the winner's in gold.
  const std::vector<std::string> names = SeatLabels::SeatNames();
  ASSERT_EQ(names.size(), 4u);
  for (int seat = 0; seat < 4; ++seat) {
    const std::string name = std::string("Table/LastTrickPanel/Name") + "ABCD"[seat];
    EXPECT_EQ(table.world.TextOf(name), names[static_cast<std::size_t>(seat)]) << seat;
    EXPECT_FALSE(table.world.TextOf(name).empty()) << seat;
    EXPECT_EQ(table.world.TextColorOf(name),
              seat == trick.winner ? LastTrick::kWinnerColour : LastTrick::kNameColour)
        << seat;
  }
  // Readable: its cards at least half the size of the hand's.
  EXPECT_GE(winnerSpot->size().y, 238 * 0.5f);

  // The next tap anywhere closes it.
  table.world.TapAt({0, 300});
  table.world.RunFrames(1);
  EXPECT_FALSE(table.world.IsActive(kPanel));
}

TEST(LastTrick, ATapOnTheHandWhileOpenStillPlaysTheCard) {
  QuickTable table;
  table.Load();
  ASSERT_TRUE(table.PlayUntil([&] { return !table.Events("trick").empty(); }));
  // A trick has been gathered by now; this second wait brings the table to the user's turn, so
  // that Step below has a card to play.
  ASSERT_TRUE(table.PlayUntil([&] { return table.PlayableCard() != nullptr; }));
  ASSERT_TRUE(table.world.Tap(kControl));
  ASSERT_TRUE(table.world.IsActive(kPanel));
  table.world.RunFor(1);  // opened during the user's turn, it stays until a tap
  EXPECT_TRUE(table.world.IsActive(kPanel));
  const std::size_t plays = table.Events("play").size();
  ASSERT_TRUE(table.Step());
  // Exactly one more play: the tap reached the hand and was not used up by closing the panel.
  EXPECT_EQ(table.Events("play").size(), plays + 1);
  table.world.RunFrames(1);
  EXPECT_FALSE(table.world.IsActive(kPanel));
}

TEST(LastTrick, OpenedOnABotsTurnItGoesWhenTheUsersTurnComes) {
  QuickTable table;
  table.Load();
  ASSERT_TRUE(table.PlayUntil([&] { return !table.Events("trick").empty(); }));
  ASSERT_TRUE(table.PlayUntil([&] { return TurnManager::playerTurn() != 0; }));
  ASSERT_TRUE(table.world.Tap(kControl));
  ASSERT_TRUE(table.world.IsActive(kPanel));
  // Nothing taps: only the user's turn can close it.
  for (int frame = 0; frame < 60 * 30 && table.PlayableCard() == nullptr; ++frame)
    table.world.RunFrames(1);
  // The loop above stops at a playable card or after 60 * 30 = 1800 frames. This check tells the
  // two apart, so a turn that never came is not mistaken for a panel that stayed open.
  ASSERT_NE(table.PlayableCard(), nullptr);
  table.world.RunFrames(1);
  EXPECT_FALSE(table.world.IsActive(kPanel));
}

TEST(LastTrick, ThePanelCoversNeitherTheTrickInPlayNorTheHand) {
  QuickTable table;
  table.Load();
  const GameObject* panel = table.world.Find(kPanel);
  ASSERT_NE(panel, nullptr);
  // The position is taken as the panel's centre, so half the height leads to its lower edge. That
  // edge must lie above 150 + 0.7 * 238 / 2 = 233.3.
  const float bottom = panel->position().y - panel->size().y / 2;
  // The top card of the trick rests at 150 above the centre, 0.7 of a 238-high card.
  EXPECT_GT(bottom, 150 + 0.7f * 238 / 2);
  // Passes if the tap is refused or if it lands and opens nothing. The && makes sure the panel is
  // looked at after the tap.
  EXPECT_FALSE(table.world.Tap(kControl) && table.world.IsActive(kPanel))
      << "opens with no trick gathered yet";
}

}  // namespace
