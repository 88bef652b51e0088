/*
 * Checks the two answers that let a caller avoid needless work: whether the picture changed, and
 * when it can next change by itself. DrawnState gives a fingerprint that is compared before and
 * after a change. NextChangeDue gives an absolute time: the current time when something runs every
 * frame, a later one for a wait or a caret blink, and -1 when nothing is pending. Frames are run
 * before most checks so that newly added components have settled.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/widgets.h"
#include "tests/support/bare_engine.h"

namespace {

class Waiter : public Behaviour {
 public:
  Routine WaitThenMove(double seconds) {
    co_await Wait(seconds);
    gameObject()->SetLocalPosition({5, 0, 0});
  }
  // Changes nothing that is drawn, yet still makes every frame due, because the engine cannot know
  // what a resumed routine will do.
  Routine EveryFrame() {
    for (;;)
      co_await NextFrame();
  }
};

class SceneChange : public ::testing::Test {
 protected:
  // Gives each object both a picture and a text, since the table of changes edits both kinds of
  // component on one object.
  GameObject* Add(const std::string& name) {
    GameObject* object = GameObject::Create(name, world.engine.SceneRoot());
    object->AddComponent<Image>()->sprite = "Images/Common/White";
    object->AddComponent<Text>()->text = "label";
    return object;
  }
  BareEngine world;
};

// Every kind of change a screen makes to what is drawn shows in the fingerprint, whoever
// makes it; a frame in which nothing changed leaves it alone.
TEST_F(SceneChange, AnyDrawnChangeAltersTheFingerprintAndNothingElseDoes) {
  GameObject* object = Add("Thing");
  GameObject* child = GameObject::Create("Child", object);
  child->AddComponent<Button>();
  // The entries run in order on the same objects, each on top of the last, so each must set a
  // value that differs from what is there by then. The lambdas capture by reference and must not
  // outlive this test.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"moved",
       [&] {
         object->SetLocalPosition({1, 2, 0});
       }},
      {"turned", [&] { object->SetLocalRotation(3); }},
      {"scaled", [&] { object->SetLocalScale(0.5f); }},
      {"resized",
       [&] {
         object->SetSize({10, 20});
       }},
      {"recoloured", [&] { object->GetComponent<Image>()->color.a = 0.5f; }},
      {"filled", [&] { object->GetComponent<Image>()->fillAmount = 0.3f; }},
      {"new picture", [&] { object->GetComponent<Image>()->sprite = "Images/Common/Dim"; }},
      {"retitled", [&] { object->GetComponent<Text>()->text = "other"; }},
      {"button dimmed", [&] { child->GetComponent<Button>()->interactable = false; }},
      {"hidden", [&] { child->SetActive(false); }},
      {"new object", [&] { GameObject::Create("New", object); }},
      {"reordered", [&] { object->SetAsLastSibling(); }},
  };
  // Gives "Thing" a later sibling. Without one it would already be last, and the reordering entry
  // would change nothing.
  Add("Other");
  for (const auto& [what, change] : changes) {
    // This frame absorbs the after-effects of the previous change; the next one must then leave
    // the fingerprint as it was.
    world.Frames(1);
    const std::uint64_t before = world.engine.DrawnState();
    world.Frames(1);
    EXPECT_EQ(world.engine.DrawnState(), before) << "a quiet frame before: " << what;
    change();
    // No frame runs between the change and this check, so the fingerprint must follow the objects'
    // present state.
    EXPECT_NE(world.engine.DrawnState(), before) << what;
  }
}

TEST_F(SceneChange, NothingPendingMeansOnlyInputCanChangeTheScene) {
  Add("Still");
  world.Frames(2);
  EXPECT_EQ(world.engine.NextChangeDue(), -1);
}

TEST_F(SceneChange, ARunningTweenOrAFrameByFrameRoutineIsDueNow) {
  GameObject* object = Add("Moving");
  auto* waiter = object->AddComponent<Waiter>();
  world.Frames(1);
  Tween::Scale(object, 2.0f, 0.5);
  world.Frames(1);
  EXPECT_EQ(world.engine.NextChangeDue(), world.engine.Now());
  // Longer than the 0.5 s tween, so it has finished. The attached Waiter has no routine running
  // and does not count as pending.
  world.Seconds(0.6);
  EXPECT_EQ(world.engine.NextChangeDue(), -1);
  waiter->StartRoutine(waiter->EveryFrame());
  EXPECT_EQ(world.engine.NextChangeDue(), world.engine.Now());
}

TEST_F(SceneChange, AWaitingRoutineIsDueWhenItsWaitEnds) {
  GameObject* object = Add("Later");
  auto* waiter = object->AddComponent<Waiter>();
  world.Frames(1);
  const Micros start = world.engine.Now();
  waiter->StartRoutine(waiter->WaitThenMove(2.0));
  EXPECT_EQ(world.engine.NextChangeDue(), start + SecondsToMicros(2.0));
  // One long step, as the window takes after sleeping until then: the routine runs on time.
  world.engine.Tick(SecondsToMicros(2.0));
  EXPECT_EQ(object->localPosition().x, 5);
}

TEST_F(SceneChange, AFocusedFieldIsDueAtItsNextCaretBlink) {
  GameObject* object = GameObject::Create("Name", world.engine.SceneRoot());
  object->SetSize({400, 80});
  object->AddComponent<InputField>();
  world.engine.QueueTap({0, 0});
  world.Frames(2);
  ASSERT_NE(world.engine.FocusedInput(), nullptr);
  const Micros blink = InputField::kCaretBlinkMicros;
  // The first multiple of the blink period strictly after now. With a period of 500, a time of
  // 1200 gives (2 + 1) * 500 = 1500, and a time of exactly 1000 also gives 1500.
  const Micros next = (world.engine.Now() / blink + 1) * blink;
  EXPECT_EQ(world.engine.NextChangeDue(), next);
  const std::uint64_t shown = world.engine.DrawnState();
  world.engine.Tick(next - world.engine.Now());
  EXPECT_NE(world.engine.DrawnState(), shown) << "the caret's blink is a change";
}

}  // namespace
