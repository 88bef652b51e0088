#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/widgets.h"
#include "tests/support/bare_engine.h"

namespace {

// Wanting taps is enough to make an object a hit target without a Button, so the geometry tests
// can count hits directly.
class TapCounter : public Behaviour {
 public:
  int taps = 0;
  bool WantsTap() const override { return true; }
  void OnTap() override { ++taps; }
};

// Returning false passes the key on to the next candidate. `log` must be set before a matching key
// arrives, since it is dereferenced without a check.
class KeyTaker : public Behaviour {
 public:
  std::string takes;
  std::string* log = nullptr;
  bool OnKey(std::string_view key) override {
    if (key != takes)
      return false;
    *log += gameObject()->name() + ";";
    return true;
  }
};

class InputTest : public ::testing::Test {
 protected:
  // The listener keeps the `clicks` pointer, so the counter must outlive the button. The button
  // covers 100 units left and right of `at`, and 50 above and below.
  GameObject* MakeButton(const char* name, Vec3 at, int* clicks) {
    GameObject* object = GameObject::Create(name, world.engine.SceneRoot());
    object->SetLocalPosition(at);
    object->SetSize({200, 100});
    object->AddComponent<Button>()->AddListener([clicks] { ++*clicks; });
    return object;
  }
  void TapAt(Vec2 p) {
    // Queuing alone delivers nothing; the frame that follows handles the tap, so callers can check
    // results at once.
    world.engine.QueueTap(p);
    world.Frames(1);
  }
  BareEngine world;
};

TEST_F(InputTest, DimmingLayerSwallowsTapOnTheButtonBehind) {
  int clicks = 0;
  MakeButton("Deal", {0, 0, 0}, &clicks);
  TapAt({0, 0});
  EXPECT_EQ(clicks, 1);
  // Created after the button, the layer lies over it. It has no listener, so the count staying at
  // 1 shows that a tap target absorbs taps even when nothing handles them.
  GameObject* dim = GameObject::Create("Dim", world.engine.SceneRoot());
  dim->SetSize({1080, 1920});
  dim->AddComponent<Image>()->tapTarget = true;
  TapAt({0, 0});
  EXPECT_EQ(clicks, 1);
  dim->SetActive(false);
  TapAt({0, 0});
  EXPECT_EQ(clicks, 2);
}

TEST_F(InputTest, ButtonThatIsNotInteractableSwallowsTheTap) {
  int front = 0;
  int back = 0;
  MakeButton("Back", {0, 0, 0}, &back);
  GameObject* top = MakeButton("Front", {0, 0, 0}, &front);
  top->GetComponent<Button>()->interactable = false;
  // Both buttons fill the same rectangle. The disabled one still takes the hit, so neither counter
  // moves.
  TapAt({0, 0});
  EXPECT_EQ(front, 0);
  EXPECT_EQ(back, 0);
}

TEST_F(InputTest, HitTestFollowsRotationAndScale) {
  GameObject* card = GameObject::Create("Card", world.engine.SceneRoot());
  card->SetSize({100, 300});
  card->SetLocalRotation(90);  // now wide, not tall
  auto* counter = card->AddComponent<TapCounter>();
  // Turned by 90 degrees, the 100 x 300 card reaches 150 along x but only 50 along y. So (140, 0)
  // hits and (0, 140) misses, the reverse of the unrotated card.
  TapAt({140, 0});
  EXPECT_EQ(counter->taps, 1);
  TapAt({0, 140});
  EXPECT_EQ(counter->taps, 1);
}

// Cards 100 wide side by side at these x offsets, each later one over the earlier.
GameObject* Fan(GameObject* root, std::initializer_list<float> offsets) {
  GameObject* first = nullptr;
  for (float x : offsets) {
    GameObject* card = GameObject::Create("Card", root);
    card->SetSize({100, 300});
    card->SetLocalPosition({x, 0, 0});
    card->AddComponent<TapCounter>();
    if (first == nullptr)
      first = card;
  }
  // The first card is the bottom one, the card that the later ones cover.
  return first;
}

TEST_F(InputTest, ReachablePointIsTheMiddleOfTheUncoveredStrip) {
  // Alone, the card is reached at its centre.
  GameObject* alone = Fan(world.engine.SceneRoot(), {-400});
  const std::optional<Vec2> centre = world.engine.ReachablePoint(*alone);
  ASSERT_TRUE(centre.has_value());
  EXPECT_NEAR(centre->x, -400, 1);
  EXPECT_NEAR(centre->y, 0, 1);

  // Under a neighbour from x = 10 on, only its left strip [-50, 10) shows.
  GameObject* fanned = Fan(world.engine.SceneRoot(), {0, 60});
  const std::optional<Vec2> strip = world.engine.ReachablePoint(*fanned);
  ASSERT_TRUE(strip.has_value());
  // The strip's middle is (-50 + 10) / 2 = -20; the bounds leave slack on both sides for an
  // approximate answer.
  EXPECT_GT(strip->x, -40);
  EXPECT_LT(strip->x, 0);
  // The point must also be one where a real tap lands on this card and not on its neighbour.
  EXPECT_EQ(world.engine.HitTest(*strip), fanned);
  TapAt(*strip);
  EXPECT_EQ(fanned->GetComponent<TapCounter>()->taps, 1);
}

TEST_F(InputTest, ReachablePointIsNoneForACoveredObjectOrOneThatTakesNoTaps) {
  // Two cards at the same offset: the second hides the first completely.
  GameObject* buried = Fan(world.engine.SceneRoot(), {0, 0});
  EXPECT_FALSE(world.engine.ReachablePoint(*buried).has_value());
  GameObject* label = GameObject::Create("Label", world.engine.SceneRoot());
  label->SetSize({100, 100});
  label->SetLocalPosition({400, 0, 0});
  // Nothing covers the label at x = 400, but it has no component that wants taps, so there is
  // still no point to return.
  EXPECT_FALSE(world.engine.ReachablePoint(*label).has_value());
}

TEST_F(InputTest, MaskClipsTapsOutsideIt) {
  GameObject* viewport = GameObject::Create("Viewport", world.engine.SceneRoot());
  viewport->SetSize({200, 200});
  viewport->AddComponent<Mask>();
  int clicks = 0;
  GameObject* inside = GameObject::Create("Item", viewport);
  inside->SetSize({100, 600});
  inside->AddComponent<Button>()->AddListener([&] { ++clicks; });
  // The item reaches y = 300 but the mask ends at y = 100, so 250 is cut off while 50 lies inside
  // both.
  TapAt({0, 250});  // on the item, outside the mask
  EXPECT_EQ(clicks, 0);
  TapAt({0, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, AKeyGoesToTheTopmostPartThatTakesItBeforeAnyShortcut) {
  std::string log;
  int shortcutClicks = 0;
  GameObject* button = MakeButton("Step", {0, 0, 0}, &shortcutClicks);
  button->GetComponent<Button>()->shortcut = "Right";
  for (const char* name : {"Below", "Above"}) {
    auto* taker = GameObject::Create(name, world.engine.SceneRoot())->AddComponent<KeyTaker>();
    taker->takes = "Enter";
    taker->log = &log;
  }
  EXPECT_TRUE(world.engine.PressKey("Enter"));
  EXPECT_EQ(log, "Above;");
  // An inactive taker is skipped, so the same key now falls through to the one below it.
  world.engine.Find("Above")->SetActive(false);
  EXPECT_TRUE(world.engine.PressKey("Enter"));
  EXPECT_EQ(log, "Above;Below;");
  // Both takers refuse "Right", which leaves it to the button's shortcut.
  EXPECT_TRUE(world.engine.PressKey("Right"));
  EXPECT_EQ(shortcutClicks, 1);
  // No taker or shortcut matches, and the false result tells the caller that the key went unused.
  EXPECT_FALSE(world.engine.PressKey("L"));
}

TEST_F(InputTest, ALiftRaisesWhatIsDrawnAndHitAlongTheTiltButNotThePose) {
  int clicks = 0;
  GameObject* card = MakeButton("Card", {100, 0, 0}, &clicks);
  card->SetSize({100, 100});
  card->SetLocalRotation(90);  // its up points left on screen
  card->SetLift(60);
  EXPECT_EQ(card->localPosition().x, 100);
  EXPECT_EQ(card->position().x, 100);
  // Local up points left after the turn, so a lift of 60 draws the centre at x = 100 - 60 = 40
  // while both positions stay at 100.
  const Vec2 drawnAt = card->WorldMatrix().Apply({0, 0});
  EXPECT_NEAR(drawnAt.x, 40, 1e-3);
  EXPECT_NEAR(drawnAt.y, 0, 1e-3);
  // The lifted rectangle spans x from -10 to 90 and the resting one from 50 to 150, so -5 and 140
  // each lie in just one of them.
  TapAt({-5, 0});  // inside the lifted rectangle only
  EXPECT_EQ(clicks, 1);
  TapAt({140, 0});  // inside the resting one only
  EXPECT_EQ(clicks, 1);
  card->SetLift(0);
  TapAt({140, 0});
  EXPECT_EQ(clicks, 2);
}

TEST_F(InputTest, TypedTextGoesToTheTappedField) {
  GameObject* object = GameObject::Create("Name", world.engine.SceneRoot());
  object->SetSize({400, 80});
  auto* field = object->AddComponent<InputField>();
  field->characterLimit = 5;
  std::string ended;
  field->onEndEdit = [&](const std::string& text) { ended = text; };
  // No field has been tapped yet, so this text is dropped.
  world.engine.TypeText("ignored");
  EXPECT_EQ(field->text, "");
  TapAt({0, 0});
  world.engine.TypeText("Player");
  // The limit of 5 cuts off the sixth letter; the backspace then leaves "Play" for the submit to
  // report.
  EXPECT_EQ(field->text, "Playe");
  world.engine.Backspace();
  world.engine.SubmitText();
  EXPECT_EQ(ended, "Play");
}

// A limit in characters counts a four-byte character as one, stops typing there (a paste
// too) and says each time it dropped something.
TEST_F(InputTest, ACharacterLimitStopsTypingAndSaysSo) {
  GameObject* object = GameObject::Create("Name", world.engine.SceneRoot());
  object->SetSize({400, 80});
  auto* field = object->AddComponent<InputField>();
  field->codePointLimit = 4;
  int told = 0;
  field->onLimitReached = [&told] { ++told; };
  TapAt({0, 0});
  const std::string card = "\xF0\x9F\x82\xA1";  // a playing card: four bytes
  world.engine.TypeText(card + "b");
  EXPECT_EQ(told, 0);
  world.engine.TypeText("cdef");  // a paste past the limit
  EXPECT_EQ(field->text, card + "bcd");
  EXPECT_EQ(told, 1);
  world.engine.TypeText("g");
  EXPECT_EQ(field->text, card + "bcd");
  EXPECT_EQ(told, 2);
  world.engine.Backspace();
  world.engine.TypeText("z");
  EXPECT_EQ(field->text, card + "bcz");
  EXPECT_EQ(told, 2);
}

}  // namespace
