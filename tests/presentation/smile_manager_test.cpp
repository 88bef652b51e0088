#include "presentation/smile_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "match/deck_manager.h"
#include "match/general_game_settings.h"
#include "scenes/game_scene.h"
#include "scenes/table_popups.h"
#include "scenes/table_presentation.h"
#include "tests/support/test_world.h"

namespace {

// Both lists are in seat order, so one index serves for a seat and its bubble. Seat 0 is the
// user's.
constexpr const char* kSeatNames[4] = {"SeatA", "SeatB", "SeatC", "SeatD"};
constexpr const char* kBubbles[4] = {"Table/SmileBubbles/SmileA", "Table/SmileBubbles/SmileB",
                                     "Table/SmileBubbles/SmileC", "Table/SmileBubbles/SmileD"};
constexpr const char* kPicker = "Table/playerSmileContainer";
constexpr const char* kPickerButton = "Table/PlayerSmileButton";

// The seats, the presentation managers (for the pop sound) and the table's popups and
// emotes, built as the table builds them.
class EmoteTable {
 public:
  static constexpr const char* kScene = "EmoteTable";

  // Options() is static, so it can be called while the object is still being built. It turns off
  // the game's own scenes and leaves this small one to be registered here. The registration has to
  // come before Load asks for the scene by name.
  EmoteTable() : world(Options()) {
    world.engine().RegisterScene(kScene, [](Scene& scene) {
      GameObject* table = GameObject::Create("Table", scene.Root());
      table->SetSize({1080, 1920});
      // One anchor per seat, in the same order as kSeatNames.
      const Vec3 anchors[4] = {{-360, -430, 0}, {400, 330, 0}, {-250, 560, 0}, {-400, 330, 0}};
      for (int i = 0; i < 4; ++i) {
        GameObject* seat = GameObject::Create(kSeatNames[i], table);
        seat->SetLocalPosition(anchors[i]);
        seat->SetSize({240, 240});
      }
      GameObject* managers = GameObject::Create("Managers", scene.Root());
      BuildTablePresentation(*table, *managers);
      BuildTablePopups(*table, *managers);
    });
    world.store().SetInt("Master Volume", 1);
    world.Load(kScene);
    // The mode is reached through a static accessor and not through this world, so it is set for
    // each table. Reactions need team play; a test that wants solo changes it after construction.
    GeneralGameSettings::gameMode() = "team";
  }

  // Dereferences the instance without a check, which relies on the constructor having loaded the
  // scene.
  SmileManager& smiles() { return *InstanceOf<SmileManager>(); }
  // A missing object gives -1, which cannot pass for a bubble shrunk to 0 or one at full size.
  float ScaleOf(std::string_view path) const {
    GameObject* object = world.Find(path);
    return object != nullptr ? object->localScale().x : -1.0f;
  }
  int ActiveBubbles() const {
    int count = 0;
    for (const char* bubble : kBubbles)
      count += world.IsActive(bubble) ? 1 : 0;
    return count;
  }
  std::string FaceOf(int seat) const {
    return world.SpriteOf(std::string(kBubbles[seat]) + "/Face");
  }
  std::string OverlayOf(int seat) const {
    return world.SpriteOf(std::string(kBubbles[seat]) + "/Overlay");
  }

  TestWorld world;

 private:
  static TestWorld::Options Options() {
    TestWorld::Options options;
    options.registerGameScenes = false;
    return options;
  }
};

// Builds the expected sprite path: "bad" with 2 gives Images/Emotes/Bad2. Any mood other than
// "good" counts as bad. The overlay sprite has the same path with "Overlay" added.
std::string Face(const std::string& mood, int imageNo) {
  return std::string("Images/Emotes/") + (mood == "good" ? "Good" : "Bad") +
         std::to_string(imageNo);
}

}  // namespace

TEST(SmileManager, BubblesAndPickerStartHidden) {
  EmoteTable table;
  EXPECT_EQ(table.ActiveBubbles(), 0);
  EXPECT_FALSE(table.world.IsActive(kPicker));
  EXPECT_FALSE(table.smiles().smileSpamProtector);
}

TEST(SmileManager, PickerButtonOpensAndClosesThePicker) {
  EmoteTable table;
  ASSERT_TRUE(table.world.Tap(kPickerButton));
  EXPECT_FALSE(table.world.IsActive(kPicker));  // it opens 0.1 s after the tap
  table.world.RunFor(0.12);
  EXPECT_TRUE(table.world.IsActive(kPicker));
  // 0.47 s after the tap the opening animation has ended at full size.
  table.world.RunFor(0.35);
  EXPECT_FLOAT_EQ(table.ScaleOf(kPicker), 1.0f);

  ASSERT_TRUE(table.world.Tap(kPickerButton));
  // Closing is gradual as well: the picker is still active 0.15 s after the second tap and gone by
  // 0.25 s.
  table.world.RunFor(0.15);
  EXPECT_TRUE(table.world.IsActive(kPicker));
  table.world.RunFor(0.1);
  EXPECT_FALSE(table.world.IsActive(kPicker));
}

// The guard starts when the emote is sent, not when its bubble or the picker goes away. The waits
// add up from that moment: 0.3 + 2.5 = 2.8 s at the ignored tap, 3.0 s when the picker is checked,
// and 3.1 s when the guard must be down.
TEST(SmileManager, SentEmoteGuardsThePickerForThreeSeconds) {
  EmoteTable table;
  ASSERT_TRUE(table.world.Tap(kPickerButton));
  table.world.RunFor(0.5);
  ASSERT_TRUE(table.world.Tap(std::string(kPicker) + "/SmileA"));
  EXPECT_TRUE(table.smiles().smileSpamProtector);
  EXPECT_TRUE(table.world.IsActive(kBubbles[0]));
  table.world.RunFor(0.3);
  EXPECT_FALSE(table.world.IsActive(kPicker));  // sending closes the picker

  table.world.RunFor(2.5);  // 2.8 s after sending
  ASSERT_TRUE(table.world.Tap(kPickerButton));
  // Waiting 0.2 s is longer than the 0.1 s opening delay, so a tap that had been accepted would
  // show by now.
  table.world.RunFor(0.2);
  EXPECT_FALSE(table.world.IsActive(kPicker)) << "a tap within 3 s of an emote is ignored";

  table.world.RunFor(0.1);  // past 3 s
  EXPECT_FALSE(table.smiles().smileSpamProtector);
  ASSERT_TRUE(table.world.Tap(kPickerButton));
  table.world.RunFor(0.2);
  EXPECT_TRUE(table.world.IsActive(kPicker));
}

TEST(SmileManager, EachPickerButtonSendsItsEmoteFromTheUsersSeat) {
  struct Case {
    const char* button;
    const char* mood;
    int imageNo;
  };
  // Within each mood the image numbers run down from 2 to 0 as the button letters go up.
  const Case cases[] = {{"SmileA", "good", 2}, {"SmileB", "good", 1}, {"SmileC", "good", 0},
                        {"SmileD", "bad", 2},  {"SmileE", "bad", 1},  {"SmileF", "bad", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // A new table for each case, because the emote just sent would leave the guard up and its
    // bubble showing.
    EmoteTable table;
    GameObject* button = table.world.Find(std::string(kPicker) + "/" + c.button);
    ASSERT_NE(button, nullptr);
    // The picker is never opened here, so the button is clicked through its component instead of
    // by a tap on the screen.
    button->GetComponent<Button>()->Click();
    EXPECT_EQ(table.ActiveBubbles(), 1);
    EXPECT_TRUE(table.world.IsActive(kBubbles[0]));
    EXPECT_EQ(table.FaceOf(0), Face(c.mood, c.imageNo));
    EXPECT_EQ(table.OverlayOf(0), Face(c.mood, c.imageNo) + "Overlay");
  }
}

TEST(SmileManager, BubbleGrowsShowsAndGoesAway) {
  EmoteTable table;
  // Forgets sounds played while the scene loaded, so the counts below belong to the bubble alone.
  table.world.fakes().sound->plays.clear();
  table.smiles().BubbleAction(2, "bad", 1);
  EXPECT_TRUE(table.world.IsActive(kBubbles[2]));
  // The bubble is active at once but has no size yet, and the sound waits for the growth to begin.
  EXPECT_FLOAT_EQ(table.ScaleOf(kBubbles[2]), 0.0f);
  EXPECT_EQ(table.world.fakes().sound->PlayCount("popSound"), 0);

  table.world.RunFor(0.21);  // the pop starts
  EXPECT_EQ(table.world.fakes().sound->PlayCount("popSound"), 1);
  const std::string face = std::string(kBubbles[2]) + "/Face";
  const std::string overlay = std::string(kBubbles[2]) + "/Overlay";
  // The parts come in one after another: when the bubble starts to grow, its face still has no
  // size and its overlay is fully transparent.
  EXPECT_FLOAT_EQ(table.ScaleOf(face), 0.0f);
  EXPECT_FLOAT_EQ(table.world.ColorOf(overlay).a, 0.0f);

  table.world.RunFor(0.5);  // 0.71 s: the pop and the face have settled
  EXPECT_NEAR(table.ScaleOf(kBubbles[2]), 1.0f, 1e-4);
  EXPECT_NEAR(table.ScaleOf(face), 1.0f, 1e-4);
  table.world.RunFor(0.55);  // 1.26 s: the overlay has faded in
  EXPECT_FLOAT_EQ(table.world.ColorOf(overlay).a, 1.0f);

  table.world.RunFor(1.3);  // 2.56 s: shrinking away
  EXPECT_TRUE(table.world.IsActive(kBubbles[2]));
  table.world.RunFor(0.12);  // 2.68 s
  // The bubble switches itself off between 2.56 and 2.68 s, with no further call needed.
  EXPECT_FALSE(table.world.IsActive(kBubbles[2]));
  EXPECT_EQ(table.ActiveBubbles(), 0);
}

// The three bots all react. Those on the side that failed show "bad", the others "good": if seat 1
// fails, seats 1 and 3 are bad and seat 2 is good; if the user fails, partner seat 2 is bad and
// seats 1 and 3 are good. The seats are listed in the order their bubbles appear.
TEST(SmileManager, NilFailReactionsFollowTheTable) {
  struct Case {
    int failed;
    int seats[3];
    const char* moods[3];
  };
  const Case cases[] = {{0, {2, 1, 3}, {"bad", "good", "good"}},
                        {1, {1, 3, 2}, {"bad", "bad", "good"}},
                        {2, {2, 3, 1}, {"bad", "good", "good"}},
                        {3, {3, 1, 2}, {"bad", "bad", "good"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("Nil failed at seat " + std::to_string(c.failed));
    EmoteTable table;
    // The queued draw is the pause in seconds before the first bubble. With 0.5 and a gap of 0.2
    // s, the bubbles come at 0.5, 0.7 and 0.9 s, and the checks fall 0.05 s after each.
    table.world.random().PushFloat(0.5f);
    table.smiles().NilFailSmile(c.failed);
    table.world.RunFor(0.45);
    EXPECT_EQ(table.ActiveBubbles(), 0);
    for (int k = 0; k < 3; ++k) {
      table.world.RunFor(k == 0 ? 0.1 : 0.2);  // 0.55, 0.75, 0.95 s
      EXPECT_EQ(table.ActiveBubbles(), k + 1) << "bubble " << k;
      EXPECT_TRUE(table.world.IsActive(kBubbles[c.seats[k]])) << "bubble " << k;
      // The moods are told apart by their first letter: bad reactions use image 1, good ones image
      // 2.
      EXPECT_EQ(table.FaceOf(c.seats[k]), Face(c.moods[k], c.moods[k][0] == 'b' ? 1 : 2));
    }
    EXPECT_FALSE(table.world.IsActive(kBubbles[0])) << "the user's seat never reacts";
    // One draw covers the whole reaction; the gaps between the bubbles are fixed.
    EXPECT_EQ(table.world.random().FloatDrawsConsumed(), 1);
  }
}

// When the user's side takes the trick only partner seat 2 reacts, with image 0 if the user took
// it and image 1 if seat 2 did. When the other side takes it, the taker's partner reacts first
// with image 0, then the taker with image 1.
TEST(SmileManager, ScoreSucceedReactionsFollowTheTable) {
  struct Case {
    int seat;
    std::vector<int> seats;
    std::vector<int> images;
  };
  const Case cases[] = {{0, {2}, {0}}, {2, {2}, {1}}, {1, {3, 1}, {0, 1}}, {3, {1, 3}, {0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("trick taken by seat " + std::to_string(c.seat));
    EmoteTable table;
    // A pause of 0.6 s puts the first bubble at 0.6 s and the second, 0.4 s later, at 1.0 s.
    table.world.random().PushFloat(0.6f);
    table.smiles().ScoreSucceed(c.seat);
    table.world.RunFor(0.55);
    EXPECT_EQ(table.ActiveBubbles(), 0);
    table.world.RunFor(0.1);  // 0.65 s
    EXPECT_EQ(table.ActiveBubbles(), 1);
    EXPECT_TRUE(table.world.IsActive(kBubbles[c.seats[0]]));
    EXPECT_EQ(table.FaceOf(c.seats[0]), Face("good", c.images[0]));
    if (c.seats.size() == 2) {
      table.world.RunFor(0.3);  // 0.95 s: not yet
      EXPECT_EQ(table.ActiveBubbles(), 1);
      table.world.RunFor(0.1);  // 1.05 s: 0.4 s after the first
      EXPECT_TRUE(table.world.IsActive(kBubbles[c.seats[1]]));
      EXPECT_EQ(table.FaceOf(c.seats[1]), Face("good", c.images[1]));
    }
    table.world.RunFor(1.0);
    EXPECT_FALSE(table.world.IsActive(kBubbles[0]));
  }
}

// Uses both ends of the range as the draw. The bubble must be missing 0.05 s before the drawn time
// and present 0.02 s after it, so the draw is used as seconds without scaling.
TEST(SmileManager, ReactionPauseIsDrawnBetweenPointFourAndPointEight) {
  for (const float draw : {0.4f, 0.8f}) {
    SCOPED_TRACE(draw);
    EmoteTable table;
    table.world.random().PushFloat(draw);
    table.smiles().ScoreSucceed(0);
    table.world.RunFor(draw - 0.05);
    EXPECT_FALSE(table.world.IsActive(kBubbles[2]));
    table.world.RunFor(0.07);
    EXPECT_TRUE(table.world.IsActive(kBubbles[2]));
  }
}

TEST(SmileManager, NoReactionInSoloPlay) {
  EmoteTable table;
  // Set after construction, because EmoteTable itself selects team play.
  GeneralGameSettings::gameMode() = "solo";
  table.smiles().NilFailSmile(1);
  table.smiles().ScoreSucceed(3);
  table.world.RunFor(3.0);
  EXPECT_EQ(table.ActiveBubbles(), 0);
  // No draw at all: the mode is checked before the pause is drawn, so solo play leaves the random
  // sequence untouched.
  EXPECT_EQ(table.world.random().FloatDrawsConsumed(), 0);
}

TEST(SmileManager, BadSeatMoodOrImageIsLoggedAndShowsNothing) {
  EmoteTable table;
  // Starts the count from zero, so that only the six calls below are counted.
  Log::Clear();
  // Valid seats are 0 to 3 and valid images 0 to 2, so 4, -1 and image 3 lie just outside. Each
  // bad call logs one line and returns without a bubble, and the two reaction methods check their
  // seat in the same way.
  table.smiles().BubbleAction(4, "good", 0);
  table.smiles().BubbleAction(-1, "good", 0);
  table.smiles().BubbleAction(1, "happy", 0);
  table.smiles().BubbleAction(1, "good", 3);
  table.smiles().NilFailSmile(7);
  table.smiles().ScoreSucceed(-2);
  table.world.RunFor(3.0);
  EXPECT_EQ(table.ActiveBubbles(), 0);
  EXPECT_EQ(Log::Count("SmileManager"), 6);
}

// The match driver ends the old match's scope and then puts the guard back.
TEST(SmileManager, NewMatchStopsReactionsAndReleasesTheGuard) {
  EmoteTable table;
  Engine& engine = table.world.engine();
  // Opens a match first, so that the emote and the reaction below run inside its scope.
  engine.BeginMatchScope();
  ASSERT_TRUE(table.world.Tap(kPickerButton));
  table.world.RunFor(0.5);
  // The reaction is to start after 0.5 s, but the match ends 0.3 s in. At that moment one bubble
  // is showing and the bots' bubbles are still waiting, so both kinds have to be stopped.
  table.world.random().PushFloat(0.5f);
  table.smiles().NilFailSmile(1);
  ASSERT_TRUE(table.world.Tap(std::string(kPicker) + "/SmileD"));
  table.world.RunFor(0.3);
  ASSERT_TRUE(table.smiles().smileSpamProtector);
  ASSERT_TRUE(table.world.IsActive(kBubbles[0]));
  ASSERT_EQ(table.ActiveBubbles(), 1);

  engine.BeginMatchScope();
  table.smiles().ResetSmileSpamProtector();
  EXPECT_FALSE(table.smiles().smileSpamProtector);
  EXPECT_EQ(table.ActiveBubbles(), 0);
  // MatchScope() is read after the change and so names the new scope, which must start without any
  // routines.
  EXPECT_EQ(engine.Routines().CountInScope(engine.MatchScope()), 0);
  // Three seconds is well past the last bot bubble, due 0.9 s after the reaction began, so
  // anything left running would show.
  table.world.RunFor(3.0);
  EXPECT_EQ(table.ActiveBubbles(), 0) << "nothing of the old match shows up";
  ASSERT_TRUE(table.world.Tap(kPickerButton));
  table.world.RunFor(0.2);
  EXPECT_TRUE(table.world.IsActive(kPicker));
}

// Through the real table: a new match started while an emote's guard holds.
TEST(SmileManager, NewMatchOnTheTableReleasesTheGuard) {
  TestWorld world;
  world.engine().RegisterScene("PopupGame", [](Scene& scene) {
    BuildGameScene(scene);
    if (scene.Root()->FindDeep("playerSmileContainer") == nullptr)
      BuildTablePopups(*scene.Find("Table"), *scene.Find("Managers"));
  });
  world.store().SetInt("Game Count", 3);
  world.Load("PopupGame");
  world.RunFor(2.0);
  SmileManager* smiles = InstanceOf<SmileManager>();
  ASSERT_NE(smiles, nullptr);
  smiles->SmileBAction();
  ASSERT_TRUE(smiles->smileSpamProtector);
  InstanceOf<DeckManager>()->StartRelaxGame();
  EXPECT_FALSE(smiles->smileSpamProtector);
  world.RunFor(0.5);
  EXPECT_FALSE(world.IsActive(kBubbles[0]));
}
