/*
 * Checks the won-match celebration by sampling it as virtual time passes: confetti copies come and
 * go, title pieces scale in, and bursts keep turning. CelebrationTable registers a small scene
 * with only the round-end part and makes the popup visible. Each test then starts one animation
 * and reads child counts, scales or rotations at chosen moments between its steps.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "match/end_game_manager.h"
#include "scenes/table_round_end.h"
#include "tests/support/test_world.h"

namespace {

constexpr const char* kScene = "CelebrationTable";
constexpr const char* kMaterials = "Table/endTurnPopup/materialsWon/";

// Only the round-end part of the table, shown as on a won match.
class CelebrationTable {
 public:
  CelebrationTable() : world(Options()) {
    world.engine().RegisterScene(kScene, [](Scene& scene) {
      GameObject* table = GameObject::Create("Table", scene.Root());
      table->SetSize({1080, 1920});
      GameObject* managers = GameObject::Create("Managers", scene.Root());
      BuildTableRoundEnd(*table, *managers);
    });
    world.Load(kScene);
    // Both levels are switched on, since a piece counts as active in the scene only if all its
    // parents are active too.
    world.Find("Table/endTurnPopup")->SetActive(true);
    world.Find("Table/endTurnPopup/materialsWon")->SetActive(true);
  }

  EndGameManager& celebration() { return *InstanceOf<EndGameManager>(); }
  int CopiesUnder(const char* place) {
    return world.Find(std::string("Table/endTurnPopup/") + place)->ChildCount();
  }
  // Reads the x axis only, so the checks take the pieces to scale evenly.
  float Scale(const char* piece) {
    return world.Find(std::string(kMaterials) + piece)->localScale().x;
  }

  TestWorld world;

 private:
  static TestWorld::Options Options() {
    TestWorld::Options options;
    options.registerGameScenes = false;
    return options;
  }
};

TEST(EndGameManager, ThreeConfettiCopiesAQuarterSecondApartGoneASecondLater) {
  CelebrationTable table;
  table.celebration().FireWorksAnim();
  // The samples fall at 0.20, 0.26, 0.51 and 0.76 s, around copies due at 0.25, 0.50 and 0.75 s.
  table.world.RunFor(0.2);
  EXPECT_EQ(table.celebration().FireworkCopies(), 0);
  table.world.RunFor(0.06);
  EXPECT_EQ(table.CopiesUnder("pos1"), 1);
  EXPECT_EQ(table.CopiesUnder("pos2"), 0);
  table.world.RunFor(0.25);
  EXPECT_EQ(table.CopiesUnder("pos2"), 1);
  table.world.RunFor(0.25);
  EXPECT_EQ(table.CopiesUnder("pos3"), 1);
  EXPECT_EQ(table.celebration().FireworkCopies(), 3);
  // The copy flies: it is active under an active place and its bursts emit.
  GameObject* copy = table.world.Find("Table/endTurnPopup/pos3")->Child(0);
  EXPECT_TRUE(copy->ActiveInHierarchy());
  EXPECT_GT(copy->ChildCount(), 0);

  // This is 1.71 s, and all three copies are still there although the first is almost 1.5 s old.
  // They go together, about a second after the third appears, and not each at its own age of one
  // second.
  table.world.RunFor(0.95);
  EXPECT_EQ(table.celebration().FireworkCopies(), 3);
  table.world.RunFor(0.1);
  EXPECT_EQ(table.celebration().FireworkCopies(), 0);
  EXPECT_EQ(table.CopiesUnder("pos1") + table.CopiesUnder("pos2") + table.CopiesUnder("pos3"), 0);
  // The template stays hidden and whole.
  EXPECT_FALSE(table.world.Find("Table/roundEndTemplates")->activeSelf());
  EXPECT_NE(table.world.Find("Table/roundEndTemplates/firework"), nullptr);
}

TEST(EndGameManager, NewMatchScopeAndResetRemoveTheCopies) {
  CelebrationTable table;
  table.celebration().FireWorksAnim();
  // At 0.55 s two copies exist and the third is due at 0.75 s. Between them, the next two calls
  // must stop the pending one and remove those already made.
  table.world.RunFor(0.55);
  ASSERT_EQ(table.celebration().FireworkCopies(), 2);
  table.world.engine().BeginMatchScope();
  table.celebration().DestroyCelebrationCopies();
  table.world.RunFor(2.0);
  EXPECT_EQ(table.celebration().FireworkCopies(), 0);
  EXPECT_EQ(table.CopiesUnder("pos1") + table.CopiesUnder("pos2") + table.CopiesUnder("pos3"), 0);
}

TEST(EndGameManager, WinTitlePiecesBounceInOneAfterTheOther) {
  CelebrationTable table;
  table.celebration().WinTitleAnim();
  // No frame has run yet: the pieces are shrunk inside the call, so they never show at full size
  // before their entrance.
  for (const char* piece : {"oliveCrown", "goldSpades", "trumpetLeft", "trumpetRight"})
    EXPECT_EQ(table.Scale(piece), 0.0f) << piece;
  table.world.RunFor(0.8);  // the crown has reached its 1.2 overshoot
  EXPECT_NEAR(table.Scale("oliveCrown"), 1.2f, 0.02f);
  EXPECT_EQ(table.Scale("trumpetLeft"), 0.0f);  // they follow 0.3 s after the crown
  table.world.RunFor(0.3);  // 1.1 s: trumpets on their way, spades still waiting
  EXPECT_GT(table.Scale("trumpetRight"), 0.5f);
  EXPECT_EQ(table.Scale("goldSpades"), 0.0f);
  table.world.RunFor(0.6);  // 1.7 s: everything settled
  for (const char* piece : {"oliveCrown", "goldSpades", "trumpetLeft", "trumpetRight"})
    EXPECT_NEAR(table.Scale(piece), 1.0f, 1e-3) << piece;
}

TEST(EndGameManager, BurstsSpinOnceForTheSceneWhateverMatchIsInPlay) {
  CelebrationTable table;
  table.celebration().BurstAnim();
  table.celebration().BurstAnim();  // a second win does not speed the spin up
  // The spin must outlive a change of match, so it cannot belong to the match scope, whose
  // routines end here.
  table.world.engine().BeginMatchScope();
  table.world.RunFor(1.4);
  const float a = table.world.Find(std::string(kMaterials) + "burstA")->localRotation();
  const float b = table.world.Find(std::string(kMaterials) + "burstB")->localRotation();
  // 1.4 s / 0.05 s = 28 steps, and 1.4 s / 0.07 s = 20 steps the other way. A spin started twice
  // would reach about 56 and -40; the tolerance of 1 allows for a single step.
  EXPECT_NEAR(a, 28.0f, 1.0f);   // +1 degree every 0.05 s
  EXPECT_NEAR(b, -20.0f, 1.0f);  // -1 degree every 0.07 s
  EXPECT_TRUE(table.celebration().burstStarted);
}

}  // namespace
