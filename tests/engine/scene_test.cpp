/*
 * Covers the life of scenes and the objects in them. The first group loads small registered scenes
 * whose components write each hook call to a shared list, which shows the order of hooks and what
 * survives a reload. The second group builds object trees directly and checks lookup, parenting,
 * sibling order, copying and destruction. Loading and destroying both have a part that waits for
 * the end of the frame when asked for from inside one, and tests here tap a button to get there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/widgets.h"
#include "tests/support/bare_engine.h"

namespace {

// Class-level values of a test component: they live in the run.
struct CounterState {
  int created = 0;
};

// Points at the running fixture's list and is null outside SceneTest, so a Hooked component may be
// created or started only while that fixture is set up.
std::vector<std::string>* gHooks = nullptr;

class Hooked : public Behaviour {
 public:
  explicit Hooked(std::string label) : label_(std::move(label)) {}
  // Lives in the component itself, unlike CounterState, so a reload starts it again at 0.
  int instanceValue = 0;
  void Awake() override {
    PublishInstance(this);
    Run::Current().Get<CounterState>().created++;
    gHooks->push_back(label_ + ".created");
  }
  void Start() override { gHooks->push_back(label_ + ".start"); }
  // Must not touch gHooks: the fixture's engine is destroyed after TearDown has set that pointer
  // to null.
  void OnDestroy() override { ClearInstance(this); }
  static Hooked* Instance() { return InstanceOf<Hooked>(); }

 private:
  std::string label_;
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gHooks = &hooks;
    // The builder runs afresh on each load, so every load creates new objects and components.
    engine.RegisterScene("Table", [](Scene& scene) {
      GameObject::Create("A", scene.Root())->AddComponent<Hooked>("a");
      GameObject* hidden = GameObject::Create("Hidden", scene.Root());
      // Switched off before the component is attached, so the load never finds that component
      // active and leaves its hooks unrun.
      hidden->SetActive(false);
      hidden->AddComponent<Hooked>("hidden");
      GameObject::Create("B", scene.Root())->AddComponent<Hooked>("b");
    });
    engine.RegisterScene("Other", [](Scene& scene) { GameObject::Create("X", scene.Root()); });
  }
  void TearDown() override { gHooks = nullptr; }
  // Declared before the engine and therefore destroyed after it.
  std::vector<std::string> hooks;
  Engine engine{Engine::Config{}};
};

// No Tick is needed: outside a frame, LoadScene has run both rounds of hooks by the time it
// returns. The hidden component appears in neither.
TEST_F(SceneTest, CreatedHooksAllRunBeforeAnyStartHook) {
  engine.LoadScene("Table");
  EXPECT_EQ(hooks, (std::vector<std::string>{"a.created", "b.created", "a.start", "b.start"}));
}

// Showing the object runs its created hook at once, while the start hook waits for the next frame.
// Hiding and showing it again runs neither a second time.
TEST_F(SceneTest, InactiveComponentGetsItsHooksWhenFirstShown) {
  engine.LoadScene("Table");
  hooks.clear();
  engine.Find("Hidden")->SetActive(true);
  EXPECT_EQ(hooks, (std::vector<std::string>{"hidden.created"}));
  engine.Tick(kFrameMicros);
  EXPECT_EQ(hooks, (std::vector<std::string>{"hidden.created", "hidden.start"}));
  engine.Find("Hidden")->SetActive(false);
  engine.Find("Hidden")->SetActive(true);
  engine.Tick(kFrameMicros);
  EXPECT_EQ(hooks.size(), 2u);
}

TEST_F(SceneTest, ReloadKeepsClassLevelValuesButNotInstancesOrHandles) {
  engine.LoadScene("Table");
  Hooked* first = Hooked::Instance();
  ASSERT_NE(first, nullptr);
  first->instanceValue = 42;
  // A Ref turns false when its object is destroyed, where a raw pointer would be left dangling.
  Ref<GameObject> handle = engine.Find("A");
  engine.LoadScene("Other");
  EXPECT_FALSE(handle);
  EXPECT_EQ(Hooked::Instance(), nullptr);
  engine.LoadScene("Table");
  // Two loads of "Table" with two active components each make 4. The hidden one never woke, and
  // "Other" has none.
  EXPECT_EQ(Run::Current().Get<CounterState>().created, 4);
  ASSERT_NE(Hooked::Instance(), nullptr);
  EXPECT_EQ(Hooked::Instance()->instanceValue, 0);
}

TEST_F(SceneTest, LoadAskedDuringAFrameHappensAtItsEnd) {
  engine.LoadScene("Table");
  auto* button = engine.Find("A")->AddComponent<Button>();
  std::string seenDuringHandler;
  // The handler runs inside Tick, so the load is put off and the old scene is still the active one
  // on the next line. Switching at once would destroy the button whose handler is running.
  button->AddListener([&] {
    engine.LoadScene("Other");
    seenDuringHandler = engine.ActiveSceneName();
  });
  engine.Find("A")->SetSize({100, 100});
  engine.QueueTap({0, 0});
  engine.Tick(kFrameMicros);
  EXPECT_EQ(seenDuringHandler, "Table");
  EXPECT_EQ(engine.ActiveSceneName(), "Other");
}

TEST_F(SceneTest, SurvivorOutlivesSceneChange) {
  engine.LoadScene("Table");
  // Created under the scene's root like any other object; the KeepAcrossScenes call alone is what
  // spares it.
  GameObject* keeper = GameObject::Create("Keeper", engine.SceneRoot());
  engine.KeepAcrossScenes(keeper);
  Ref<GameObject> handle = keeper;
  engine.LoadScene("Other");
  EXPECT_TRUE(handle);
  EXPECT_EQ(engine.Find("Keeper"), keeper);
}

// A path names each step down from parent to child, while FindDeep takes a bare name and searches
// below the direct children too. A missing step gives null.
TEST(SceneGraph, FindByNameAndPath) {
  BareEngine world;
  GameObject* popup = GameObject::Create("Popup", world.engine.SceneRoot());
  GameObject* title = GameObject::Create("TitleTxt", GameObject::Create("Header", popup));
  EXPECT_EQ(world.engine.Find("Popup/Header/TitleTxt"), title);
  EXPECT_EQ(popup->Find("Header/TitleTxt"), title);
  EXPECT_EQ(popup->FindDeep("TitleTxt"), title);
  EXPECT_EQ(popup->Find("Header/Missing"), nullptr);
}

TEST(SceneGraph, ReparentKeepingScreenPositionOrNot) {
  BareEngine world;
  GameObject* holder = GameObject::Create("Holder", world.engine.SceneRoot());
  holder->SetLocalPosition({100, 200, 0});
  holder->SetLocalRotation(90);
  holder->SetLocalScale(2);
  GameObject* card = GameObject::Create("Card", world.engine.SceneRoot());
  card->SetLocalPosition({10, 20, 0});

  // To stay put on screen the card's local values must undo the holder's: rotation -90, scale 0.5
  // and position (-90, 45). Forwards, that scales to (-180, 90), turns to (-90, -180), and adding
  // (100, 200) gives (10, 20) again.
  card->SetParent(holder, /*keepWorld=*/true);
  EXPECT_NEAR(card->position().x, 10, 1e-3);
  EXPECT_NEAR(card->position().y, 20, 1e-3);
  EXPECT_NEAR(card->rotation(), 0, 1e-4);
  EXPECT_NEAR(card->lossyScale().x, 1, 1e-5);

  // Going back to the root with the world values kept restores rotation 0 and scale 1, so the next
  // case starts from a plain card.
  card->SetParent(world.engine.SceneRoot(), true);
  card->SetLocalPosition({10, 0, 0});
  // Here the local values are kept instead, so the card jumps on screen as soon as the holder's
  // transform applies to it.
  card->SetParent(holder, /*keepWorld=*/false);
  // (10, 0) inside a holder turned 90 degrees counter-clockwise and scaled 2: up by 20.
  EXPECT_NEAR(card->position().x, 100, 1e-3);
  EXPECT_NEAR(card->position().y, 220, 1e-3);
}

TEST(SceneGraph, SiblingOrderIsDrawingOrder) {
  BareEngine world;
  GameObject* root = world.engine.SceneRoot();
  GameObject* a = GameObject::Create("a", root);
  GameObject* b = GameObject::Create("b", root);
  GameObject* c = GameObject::Create("c", root);
  // Moves a behind the others, giving b, c, a. Putting c at index 0 then shifts b back by one and
  // leaves a last.
  a->SetAsLastSibling();
  EXPECT_EQ(root->Children(), (std::vector<GameObject*>{b, c, a}));
  c->SetSiblingIndex(0);
  EXPECT_EQ(root->Children(), (std::vector<GameObject*>{c, b, a}));
}

TEST(SceneGraph, InstantiateCopiesPartsAndChildren) {
  BareEngine world;
  GameObject* templ = GameObject::Create("Bubble", world.engine.SceneRoot());
  templ->SetActive(false);
  templ->AddComponent<Image>()->sprite = "Images/Bidding/BidBlue";
  GameObject* label = GameObject::Create("Txt", templ);
  label->AddComponent<Text>()->text = "3";
  GameObject* copy = Instantiate(templ, world.engine.SceneRoot());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, templ);
  EXPECT_EQ(copy->GetComponent<Image>()->sprite, "Images/Bidding/BidBlue");
  EXPECT_EQ(copy->Find("Txt")->GetComponent<Text>()->text, "3");
  // Editing the copy's child must leave the template's label at "3", which shows that children are
  // copied and not shared.
  copy->Find("Txt")->GetComponent<Text>()->text = "5";
  EXPECT_EQ(label->GetComponent<Text>()->text, "3");
}

TEST(SceneGraph, FindObjectsOfTypeSeesActiveOnesUnlessAsked) {
  BareEngine world;
  GameObject* root = world.engine.SceneRoot();
  GameObject::Create("a", root)->AddComponent<Text>();
  GameObject* hidden = GameObject::Create("b", root);
  hidden->AddComponent<Text>();
  hidden->SetActive(false);
  EXPECT_EQ(FindObjectsOfType<Text>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Text>(true).size(), 2u);
}

TEST(SceneGraph, DestroyedObjectReadsGoneAtOnceAndIsFreedAtFrameEnd) {
  BareEngine world;
  GameObject* doomed = GameObject::Create("Doomed", world.engine.SceneRoot());
  auto* button = doomed->AddComponent<Button>();
  Ref<GameObject> handle = doomed;
  Ref<Button> buttonHandle = button;
  button->AddListener([&] {
    // Destroys the object whose own button handler is running. The handles read false at once, but
    // the memory has to last until the frame ends because this call has yet to return.
    Destroy(doomed);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(buttonHandle);
    EXPECT_EQ(world.engine.Find("Doomed"), nullptr);
  });
  world.engine.QueueTap({0, 0});
  world.Frames(1);
  // Also proves that the tap arrived, since only the handler destroys the object.
  EXPECT_EQ(world.engine.SceneRoot()->ChildCount(), 0);
}

}  // namespace
