#include "scenes/hands_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bots/coach_review.h"
#include "match/hand_review.h"
#include "presentation/coach_hint.h"
#include "presentation/hands_screen.h"
#include "presentation/replay_coach.h"
#include "storage/storage_keys.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_world.h"
#include "tools/spades-sim/sim_loop.h"

namespace {

// One seeded simulator history on disk, shared by the tests of this file. Its folder is
// the process's own (test runs side by side must not rewrite each other's file mid-test)
// and goes when the process ends.
const std::string& HistoryFile() {
  static const ScratchFolder dir("hands_scene_test");
  static const std::string path = [] {
    const std::string file = (dir / "hand-history.jsonl").string();
    std::ofstream out(file, std::ios::trunc);
    SimOptions options;
    options.matches = 2;
    options.seed = 13;
    options.record = [&out](const std::string& line) {
      out << line << "\n";
      return true;
    };
    RunSimulation(options);
    return file;
  }();
  return path;
}

// Every stored key's value, to show that the screen wrote nothing.
std::map<std::string, std::string> StoreContents(MemoryStore& store) {
  // Only keys the store holds are listed, so a key written for the first time shows up as an extra
  // entry even if its value equals a default. Keys outside StorageKeys::kAll go unseen.
  std::map<std::string, std::string> contents;
  for (const StoredKey& entry : StorageKeys::kAll) {
    const std::string key(entry.key);
    if (store.HasKey(key))
      contents[key] = entry.type() == StoredType::kInt ? std::to_string(store.GetInt(key))
                                                       : store.GetString(key);
  }
  return contents;
}

class HandsSceneTest : public ::testing::Test {
 protected:
  // Match and round count from 1, and match 0 opens the list instead of a replay. Only these three
  // fields are overwritten, so a returnScene or autoplay set beforehand survives.
  void Open(const std::string& path, int match = 0, int round = 1) {
    HandsRequest& request = HandsRequest::Current();
    request.path = path;
    request.match = match;
    request.round = round;
    world.Load(kHandsSceneName);
    world.RunFrames(1);
  }
  HandsScreen* screen() { return InstanceOf<HandsScreen>(); }

  TestWorld world;
};

TEST_F(HandsSceneTest, ListShowsTheMatchesNewestFirst) {
  Open(HistoryFile());
  const ReviewHistory history = ReadReviewFiles(HistoryFile());
  ASSERT_EQ(history.matches.size(), 2u);
  EXPECT_TRUE(world.IsActive("Hands/HandsList"));
  EXPECT_FALSE(world.IsActive("Hands/Replay"));
  // The file runs from oldest to newest, so with two matches Row0 shows matches[1] and Row1 shows
  // matches[0].
  EXPECT_EQ(world.TextOf("Hands/HandsList/Row0/Text"), ReviewListLine(history.matches[1]));
  EXPECT_EQ(world.TextOf("Hands/HandsList/Row1/Text"), ReviewListLine(history.matches[0]));
  EXPECT_FALSE(world.IsActive("Hands/HandsList/Row2"));
  EXPECT_EQ(world.TextOf("Hands/HandsList/Status"), "2 matches");
  EXPECT_TRUE(world.IsActive("Hands/HandsList/Close"));
}

TEST_F(HandsSceneTest, ListOfAFileAloneHasNowhereToClose) {
  HandsRequest::Current().returnScene.clear();
  Open(HistoryFile());
  EXPECT_FALSE(world.IsActive("Hands/HandsList/Close"));
}

TEST_F(HandsSceneTest, AMissingHistoryShowsAnEmptyList) {
  const ScratchFolder dir("hands_scene_test");
  Open((dir / "no-such-folder" / "hand-history.jsonl").string());
  EXPECT_EQ(world.TextOf("Hands/HandsList/Status"), "No hands recorded yet");
  EXPECT_FALSE(world.IsActive("Hands/HandsList/Row0"));
}

// Trick by trick through a round with the buttons, the keys and the slider: the cards on
// the table are the trick the history gives, the winner is marked, and nothing is stored.
TEST_F(HandsSceneTest, ReplayStepsThroughTheRoundAndStoresNothing) {
  const ReviewHistory history = ReadReviewFiles(HistoryFile());
  Open(HistoryFile());
  const auto before = StoreContents(world.store());
  ASSERT_TRUE(world.Tap("Hands/HandsList/Row1"));  // the older match: file match 1
  ASSERT_TRUE(world.IsActive("Hands/Replay"));
  const ReviewRound& round = history.matches[0].rounds[0];
  EXPECT_EQ(world.SpriteOf("Hands/Replay/SeatCHand/Card0"),
            "Images/Cards/New/" + ShownHand(round.hands[2], 0)[0]);
  EXPECT_FALSE(world.IsActive("Hands/Replay/Trick/PlayedSeatA"));

  const char* seats[4] = {"SeatA", "SeatB", "SeatC", "SeatD"};
  for (int k = 1; k <= 13; ++k) {
    if (k % 2 == 1)
      ASSERT_TRUE(world.Tap("Hands/Replay/Forward"));
    else
      ASSERT_TRUE(world.engine().PressKey("Right"));
    ASSERT_EQ(screen()->shown(), k);
    const ReviewTrick& trick = round.tricks[k - 1];
    for (int i = 0; i < 4; ++i) {
      const std::string seat = seats[trick.seats[i]];
      EXPECT_EQ(world.SpriteOf("Hands/Replay/Trick/Played" + seat),
                "Images/Cards/New/" + trick.cards[i]);
      EXPECT_EQ(world.IsActive("Hands/Replay/Trick/Winner" + seat), trick.seats[i] == trick.winner);
    }
    // Each seat holds 13 - k cards.
    if (k < 13) {
      EXPECT_TRUE(world.IsActive("Hands/Replay/SeatAHand/Card" + std::to_string(12 - k)));
    }
    EXPECT_FALSE(world.IsActive("Hands/Replay/SeatAHand/Card" + std::to_string(13 - k)));
  }
  EXPECT_FALSE(world.TextOf("Hands/Replay/Result").empty());
  EXPECT_TRUE(world.engine().PressKey("Left"));
  EXPECT_EQ(screen()->shown(), 12);
  EXPECT_TRUE(world.TextOf("Hands/Replay/Result").empty());
  ASSERT_TRUE(world.Tap("Hands/Replay/Slider/Stop3"));
  EXPECT_EQ(screen()->shown(), 3);
  ASSERT_TRUE(world.Tap("Hands/Replay/NextRound"));
  EXPECT_EQ(screen()->round(), 1);
  EXPECT_EQ(screen()->shown(), 0);
  ASSERT_TRUE(world.Tap("Hands/Replay/Close"));
  EXPECT_TRUE(world.IsActive("Hands/HandsList"));
  EXPECT_EQ(StoreContents(world.store()), before);
}

// The replay reads as the table did: the seats' names, each hand sorted by suit in the
// stored card order, and the side hands' cards far enough apart that each shows its rank
// and its suit.
TEST_F(HandsSceneTest, ReplayNamesTheSeatsAndSortsHandsThatShowTheirSuits) {
  const ReviewHistory history = ReadReviewFiles(HistoryFile());
  ASSERT_FALSE(history.matches.empty());
  const ReviewMatch& match = history.matches[0];
  ASSERT_EQ(match.names.size(), 4u) << "the table wrote no seat names";
  world.store().SetInt("Card Order", 1);
  Open(HistoryFile());
  ASSERT_TRUE(world.Tap("Hands/HandsList/Row1"));
  const char* seats[4] = {"SeatA", "SeatB", "SeatC", "SeatD"};
  for (int seat = 0; seat < 4; ++seat) {
    SCOPED_TRACE(seats[seat]);
    EXPECT_EQ(world.TextOf(std::string("Hands/Replay/") + seats[seat] + "Label")
                  .rfind(match.names[static_cast<std::size_t>(seat)] + "  Bid ", 0),
              0u)
        << world.TextOf(std::string("Hands/Replay/") + seats[seat] + "Label");
    const std::vector<std::string> sorted =
        ShownHand(match.rounds[0].hands[static_cast<std::size_t>(seat)], 1);
    for (int i = 0; i < 13; ++i) {
      const std::string card =
          std::string("Hands/Replay/") + seats[seat] + "Hand/Card" + std::to_string(i);
      EXPECT_EQ(world.SpriteOf(card), "Images/Cards/New/" + sorted[static_cast<std::size_t>(i)]);
    }
  }
  for (const char* side : {"SeatB", "SeatD"}) {
    const GameObject* first = world.Find(std::string("Hands/Replay/") + side + "Hand/Card0");
    const GameObject* next = world.Find(std::string("Hands/Replay/") + side + "Hand/Card1");
    ASSERT_TRUE(first && next);
    // A card's corner holds its rank and, under it, its suit: more than half its height.
    EXPECT_GE(first->localPosition().y - next->localPosition().y, 0.55f * first->size().y)
        << side << ": the next card covers the suit";
  }
}

TEST_F(HandsSceneTest, CommandLineRequestOpensTheRoundAndPlaysItOn) {
  world.store().SetInt("Four Colour Deck", 1);
  HandsRequest::Current().autoplay = true;
  Open(HistoryFile(), 2, 2);
  // The request counts from 1 and the screen from 0, so match 2, round 2 reads back as 1 and 1.
  EXPECT_EQ(screen()->match(), 1);
  EXPECT_EQ(screen()->round(), 1);
  world.RunFor(3 * HandsScreen::kAutoplaySeconds);
  EXPECT_EQ(screen()->shown(), 3);
  EXPECT_EQ(
      world.SpriteOf("Hands/Replay/Trick/PlayedSeatA").rfind("Images/Cards/FourColour/New/", 0),
      0u);
  // A step of the player's own stops the autoplay.
  ASSERT_TRUE(world.Tap("Hands/Replay/Back"));
  // Back went from 3 to 2. Were autoplay still running, these three intervals would move the count
  // on from 2.
  world.RunFor(3 * HandsScreen::kAutoplaySeconds);
  EXPECT_EQ(screen()->shown(), 2);
}

}  // namespace

// The coach's review of the player's round in the replay: a mark over each flagged
// decision's slider stop, and its line while the replay stands just before it, reached by
// the slider's taps and by the keys alike.
TEST_F(HandsSceneTest, ReplayMarksTheCoachsFlaggedDecisionsOnTheSlider) {
  const ReviewHistory history = ReadReviewFiles(HistoryFile());
  Open(HistoryFile());
  ASSERT_TRUE(world.Tap("Hands/HandsList/Row1"));  // file match 1, its first round
  ReplayCoach* coach = InstanceOf<HandsScreen>()->gameObject()->GetComponent<ReplayCoach>();
  ASSERT_NE(coach, nullptr);
  coach->WaitForReview();
  world.RunFrames(2);
  ASSERT_TRUE(coach->reviewed());
  const coach::RoundReview expected = coach::ReviewPlayerRound(
      coach::RoundOfHistory(history.matches[0], 0), cards::kUser, coach_hints::kHintSeed);
  ASSERT_EQ(coach->review().decisions.size(), expected.decisions.size());
  std::vector<int> flagged;
  for (const coach::ReviewedDecision& decision : expected.decisions) {
    if (decision.flagged)
      flagged.push_back(coach::ReplayStep(decision));
  }
  // The autopilot's play leaves something to look at; the test means nothing otherwise.
  ASSERT_FALSE(flagged.empty());
  EXPECT_EQ(coach->MarkedSteps(), flagged);
  for (int stop = 0; stop <= 13; ++stop) {
    const bool marked = std::find(flagged.begin(), flagged.end(), stop) != flagged.end();
    EXPECT_EQ(world.IsActive("Hands/Replay/Slider/CoachMark" + std::to_string(stop)), marked)
        << stop;
  }
  const int step = flagged.back();
  if (step > 0) {
    ASSERT_TRUE(world.Tap("Hands/Replay/Slider/Stop" + std::to_string(step - 1)));
    ASSERT_TRUE(world.engine().PressKey("Right"));
  } else {
    ASSERT_TRUE(world.Tap("Hands/Replay/Slider/Stop0"));
  }
  ASSERT_EQ(screen()->shown(), step);
  const std::string line = world.TextOf("Hands/Replay/CoachLine");
  EXPECT_EQ(line.rfind("Coach: ", 0), 0u) << line;
  EXPECT_NE(line.find(" was better"), std::string::npos) << line;
  ASSERT_TRUE(world.Tap("Hands/Replay/Slider/Stop13"));
  EXPECT_EQ(world.TextOf("Hands/Replay/CoachLine"), "Coach: " + expected.Summary());
}

// A replay opened as the scene starts (the command line's) gets its review too.
TEST_F(HandsSceneTest, AReplayOpenedAtTheStartIsReviewedToo) {
  Open(HistoryFile(), 1, 1);
  ASSERT_TRUE(world.IsActive("Hands/Replay"));
  ReplayCoach* coach = InstanceOf<HandsScreen>()->gameObject()->GetComponent<ReplayCoach>();
  ASSERT_NE(coach, nullptr);
  coach->WaitForReview();
  world.RunFrames(2);
  EXPECT_TRUE(coach->reviewed());
  EXPECT_EQ(world.TextOf("Hands/Replay/CoachLine").rfind("Coach: ", 0), 0u);
}
