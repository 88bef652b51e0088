#if SPADES_HAVE_DESKTOP

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "desktop/app/close_control.h"
#include "desktop/app/input_mapper.h"
#include "engine/widgets.h"
#include "tests/support/bare_engine.h"

namespace {

// The default window: 540 x 960 points, one pixel a point, half a pixel per design unit.
class InputMapperTest : public ::testing::Test {
 protected:
  // The listener keeps the clicks pointer, so the counter must outlive the last tap. The position
  // is relative to the parent and the 200 by 100 area is centred on it, which lets tests click at
  // the position itself.
  GameObject* MakeButton(const char* name, GameObject* parent, Vec2 at, int* clicks) {
    GameObject* object = GameObject::Create(name, parent != nullptr ? parent : Root());
    object->SetLocalPosition({at.x, at.y, 0});
    object->SetSize({200, 100});
    object->AddComponent<Button>()->AddListener([clicks] { ++*clicks; });
    return object;
  }
  // A popup over a full-table dimming layer that takes every tap behind it.
  GameObject* MakePopup(const char* name) {
    GameObject* popup = GameObject::Create(name, Root());
    GameObject* dim = GameObject::Create("Dim", popup);
    dim->SetSize({1080, 1920});
    auto* image = dim->AddComponent<Image>();
    image->tapTarget = true;
    image->color = {0, 0, 0, 0.5f};
    return popup;
  }
  GameObject* Root() { return world.engine.SceneRoot(); }

  // Design point -> window point of the 540 x 960 window.
  static Vec2 Window(Vec2 design) { return {(design.x + 540) / 2, (960 - design.y) / 2}; }
  // Through Window, {200, -300} becomes (200 + 540) / 2 = 370 and (960 + 300) / 2 = 630; y is
  // subtracted because window rows count downwards. SDL_Event is a union, so a motion must be
  // written through its motion member and a press or release through button.
  void Mouse(Uint32 type, Vec2 design) {
    SDL_Event event{};
    event.type = type;
    const Vec2 w = Window(design);
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = static_cast<Sint32>(w.x);
      event.motion.y = static_cast<Sint32>(w.y);
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = static_cast<Sint32>(w.x);
      event.button.y = static_cast<Sint32>(w.y);
    }
    input.HandleEvent(event, mapping);
  }
  void Click(Vec2 design) {
    Mouse(SDL_MOUSEBUTTONDOWN, design);
    Mouse(SDL_MOUSEBUTTONUP, design);
    world.Frames(1);
  }
  bool Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    const bool used = input.HandleEvent(event, mapping);
    world.Frames(1);
    return used;
  }

  // The engine holder must be declared before the mapper, which takes its engine while being
  // constructed; members are built in this order.
  BareEngine world;
  desktop::InputMapper input{world.engine};
  desktop::PointerMapping mapping = desktop::MakePointerMapping(540, 960, 540, 960);
};

TEST_F(InputMapperTest, ClickTapsTheButtonUnderIt) {
  int clicks = 0;
  MakeButton("Deal", nullptr, {200, -300}, &clicks);
  Click({200, -300});
  EXPECT_EQ(clicks, 1);
  Click({-200, -300});
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputMapperTest, TouchTapsOnceAndItsMouseCopyIsIgnored) {
  int clicks = 0;
  MakeButton("Deal", nullptr, {0, 0}, &clicks);
  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  down.tfinger.fingerId = 3;
  // Finger positions are fractions of the window, so 0.5 and 0.5 is the same spot as pixel 270,
  // 480 in the mouse copy, the centre of the button.
  down.tfinger.x = 0.5f;
  down.tfinger.y = 0.5f;
  input.HandleEvent(down, mapping);
  SDL_Event copy{};
  copy.type = SDL_MOUSEBUTTONDOWN;
  copy.button.which = SDL_TOUCH_MOUSEID;
  copy.button.button = SDL_BUTTON_LEFT;
  copy.button.x = 270;
  copy.button.y = 480;
  // SDL marks mouse events it makes from touches with SDL_TOUCH_MOUSEID. If the copy counted as
  // well, one touch could give two clicks.
  EXPECT_FALSE(input.HandleEvent(copy, mapping));
  SDL_Event up = down;
  up.type = SDL_FINGERUP;
  input.HandleEvent(up, mapping);
  copy.type = SDL_MOUSEBUTTONUP;
  input.HandleEvent(copy, mapping);
  world.Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputMapperTest, DragScrollsAScrollViewInsteadOfTapping) {
  GameObject* view = GameObject::Create("View", Root());
  view->SetSize({600, 600});
  auto* scroll = view->AddComponent<ScrollView>();
  GameObject* content = GameObject::Create("Content", view);
  content->SetSize({600, 1800});
  scroll->content = content;
  int clicks = 0;
  MakeButton("Row", content, {0, 0}, &clicks);

  Mouse(SDL_MOUSEBUTTONDOWN, {0, 0});
  // The first motion goes past the drag threshold and the second continues the drag, so the
  // release ends a scroll and is not a tap on the row.
  Mouse(SDL_MOUSEMOTION, {0, 100});
  Mouse(SDL_MOUSEMOTION, {0, 200});
  Mouse(SDL_MOUSEBUTTONUP, {0, 200});
  world.Frames(1);
  EXPECT_EQ(clicks, 0);
  // The content follows the pointer from where the drag began to count.
  EXPECT_GT(content->localPosition().y, 100);
  EXPECT_LE(content->localPosition().y, 200);
}

// A viewport over a column three viewports tall, holding a button: the scrolling tests'.
struct ScrollColumn {
  GameObject* view = nullptr;
  GameObject* content = nullptr;
  ScrollView* scroll = nullptr;
};

class InputMapperScrollTest : public InputMapperTest {
 protected:
  // A column of 1800 in a view of 600 can move (1800 - 600) / 2 = 600 either way from the centre,
  // so the start is at y = -600 and the end at 600. The button at 600 in the column then lies at 0
  // on the table.
  ScrollColumn MakeColumn(int* clicks) {
    ScrollColumn c;
    c.view = GameObject::Create("View", Root());
    c.view->SetSize({600, 600});
    c.scroll = c.view->AddComponent<ScrollView>();
    c.content = GameObject::Create("Content", c.view);
    c.content->SetSize({600, 1800});
    c.scroll->content = c.content;
    c.scroll->ScrollToStart();
    MakeButton("Row", c.content, {0, 600}, clicks);  // in the middle of the first viewport
    return c;
  }
  // No position is set on the event, so the mapper has to go by where the pointer last moved;
  // callers send a motion first.
  void Wheel(int notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    input.HandleEvent(event, mapping);
  }
  // Fractions are taken over the 1080 by 1920 design area: {0, -200} becomes 0.5 and 1160 / 1920,
  // about 0.604. One fingerId for all events makes them a single touch.
  void Finger(Uint32 type, Vec2 design) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = 7;
    event.tfinger.x = (design.x + 540) / 1080;
    event.tfinger.y = (960 - design.y) / 1920;
    input.HandleEvent(event, mapping);
  }
};

TEST_F(InputMapperScrollTest, TheWheelOverAViewScrollsIt) {
  int clicks = 0;
  const ScrollColumn c = MakeColumn(&clicks);
  const float top = c.content->localPosition().y;
  Mouse(SDL_MOUSEMOTION, {0, 0});
  Wheel(-2);  // towards the player: what is below comes up
  EXPECT_FLOAT_EQ(c.content->localPosition().y, top + 2 * desktop::InputMapper::kWheelStep);
  Wheel(1);
  EXPECT_FLOAT_EQ(c.content->localPosition().y, top + desktop::InputMapper::kWheelStep);
  // Away from the view the wheel does nothing.
  Mouse(SDL_MOUSEMOTION, {0, 800});
  Wheel(-3);
  EXPECT_FLOAT_EQ(c.content->localPosition().y, top + desktop::InputMapper::kWheelStep);
}

TEST_F(InputMapperScrollTest, KeysScrollTheShowingView) {
  int clicks = 0;
  const ScrollColumn c = MakeColumn(&clicks);
  const float top = c.content->localPosition().y;
  EXPECT_TRUE(Key(SDLK_DOWN));
  EXPECT_FLOAT_EQ(c.content->localPosition().y, top + desktop::InputMapper::kWheelStep);
  EXPECT_TRUE(Key(SDLK_UP));
  EXPECT_FLOAT_EQ(c.content->localPosition().y, top);
  EXPECT_TRUE(Key(SDLK_PAGEDOWN));
  EXPECT_GT(c.content->localPosition().y, top + 400);
  EXPECT_TRUE(Key(SDLK_END));
  EXPECT_FLOAT_EQ(c.content->localPosition().y, 600);
  EXPECT_TRUE(Key(SDLK_HOME));
  EXPECT_FLOAT_EQ(c.content->localPosition().y, -600);
  // With no view showing the keys are not used.
  c.view->SetActive(false);
  EXPECT_FALSE(Key(SDLK_DOWN));
}

TEST_F(InputMapperScrollTest, ATouchDragScrollsAndAShortPressIsStillATap) {
  int clicks = 0;
  const ScrollColumn c = MakeColumn(&clicks);
  const float top = c.content->localPosition().y;
  // A press on the button that wobbles less than the drag threshold is a tap.
  const Vec2 row{0, 0};
  // Eight design units are four pixels on each axis, too little to start a drag, so the release
  // still taps and the column does not move.
  Mouse(SDL_MOUSEBUTTONDOWN, row);
  Mouse(SDL_MOUSEMOTION, {row.x + 8, row.y - 8});
  Mouse(SDL_MOUSEBUTTONUP, {row.x + 8, row.y - 8});
  world.Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(c.content->localPosition().y, top);

  // The touch starts below the button and crosses it, 350 units in all; the count stays at 1
  // because the touch has become a drag.
  Finger(SDL_FINGERDOWN, {0, -200});
  Finger(SDL_FINGERMOTION, {0, 0});
  Finger(SDL_FINGERMOTION, {0, 150});
  Finger(SDL_FINGERUP, {0, 150});
  world.Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(c.content->localPosition().y, top + 100);
}

TEST_F(InputMapperTest, TypedTextGoesIntoTheFocusedField) {
  GameObject* nameBox = GameObject::Create("Name", Root());
  nameBox->SetSize({400, 100});
  auto* field = nameBox->AddComponent<InputField>();
  std::string ended;
  field->onEndEdit = [&ended](const std::string& text) { ended = text; };
  // The same typed event is sent twice: it is refused without a focus and fills the field once a
  // click has focused it. Return then hands the text to onEndEdit and drops the focus.
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::strcpy(typed.text.text, "Ann");
  EXPECT_FALSE(input.HandleEvent(typed, mapping));  // nothing focused yet
  Click({0, 0});
  input.HandleEvent(typed, mapping);
  EXPECT_EQ(field->text, "Ann");
  Key(SDLK_BACKSPACE);
  EXPECT_EQ(field->text, "An");
  Key(SDLK_RETURN);
  EXPECT_EQ(ended, "An");
  EXPECT_EQ(world.engine.FocusedInput(), nullptr);
}

TEST_F(InputMapperTest, EscapeTapsTheTopmostPopupsCloseControl) {
  int lowerClicks = 0;
  int upperClicks = 0;
  GameObject* lower = MakePopup("SettingsPopup");
  MakeButton("CloseButton", lower, {300, 700}, &lowerClicks);
  GameObject* upper = MakePopup("AvatarPopup");
  GameObject* upperClose = MakeButton("AvatarClose", upper, {-300, 700}, &upperClicks);

  // Both popups have a close button, but the later popup's layer covers the lower one, so the
  // upper is chosen.
  EXPECT_EQ(desktop::FindCloseControl(world.engine), upperClose);
  EXPECT_TRUE(Key(SDLK_ESCAPE));
  EXPECT_EQ(upperClicks, 1);
  EXPECT_EQ(lowerClicks, 0);

  // With the upper popup gone, the one below is next.
  upper->SetActive(false);
  EXPECT_TRUE(Key(SDLK_ESCAPE));
  EXPECT_EQ(lowerClicks, 1);
}

// The first Esc starts the upper popup's close; a second Esc while it still shrinks waits
// for it to go, then closes the popup below; a close control that stays (it closed nothing)
// takes the waiting key after a while.
TEST_F(InputMapperTest, AKeyPressedWhileAPopupClosesActsOnceItHasGone) {
  int lowerClicks = 0;
  int upperClicks = 0;
  int buttonClicks = 0;
  GameObject* lower = MakePopup("SettingsPopup");
  MakeButton("CloseButton", lower, {300, 700}, &lowerClicks);
  GameObject* upper = MakePopup("AvatarPopup");
  MakeButton("AvatarClose", upper, {-300, 700}, &upperClicks);
  EXPECT_TRUE(Key(SDLK_ESCAPE));
  EXPECT_TRUE(Key(SDLK_ESCAPE));  // the upper popup is shrinking
  world.Frames(10);
  input.SyncTextInput();
  world.Frames(1);
  EXPECT_EQ(upperClicks, 1) << "the second Esc pressed the closing popup's control again";
  EXPECT_EQ(lowerClicks, 0);
  upper->SetActive(false);  // its close ends
  input.SyncTextInput();
  world.Frames(1);
  EXPECT_EQ(lowerClicks, 1) << "the second Esc was lost";

  // A close control that stays where it is: the waiting key goes to it in the end.
  lower->SetActive(false);
  GameObject* sticky = MakePopup("StickyPopup");
  int stickyClicks = 0;
  MakeButton("StickyClose", sticky, {0, 700}, &stickyClicks);
  MakeButton("Other", nullptr, {0, -700}, &buttonClicks);
  EXPECT_TRUE(Key(SDLK_ESCAPE));
  EXPECT_TRUE(Key(SDLK_ESCAPE));
  world.Seconds(desktop::InputMapper::kCloseHoldSeconds);
  input.SyncTextInput();
  world.Frames(1);
  EXPECT_EQ(stickyClicks, 2);
  EXPECT_EQ(buttonClicks, 0);
}

TEST_F(InputMapperTest, EscapePressesAQuestionsCancellingAnswer) {
  int noClicks = 0;
  int yesClicks = 0;
  GameObject* question = MakePopup("questionPopup");
  GameObject* no = MakeButton("NoButton", question, {-200, 0}, &noClicks);
  MakeButton("YesButton", question, {200, 0}, &yesClicks);
  // NoButton has nothing of close in its name, so it is this flag that lets Escape find it.
  no->GetComponent<Button>()->cancels = true;
  EXPECT_TRUE(Key(SDLK_ESCAPE));
  EXPECT_EQ(noClicks, 1);
  EXPECT_EQ(yesClicks, 0);
}

TEST_F(InputMapperTest, TabAndArrowsMoveAFocusAlongTheControlsAndEnterPressesIt) {
  int back = 0;
  int first = 0;
  int second = 0;
  MakeButton("Behind", nullptr, {0, -700}, &back);  // under the popup's layer: never focused
  GameObject* popup = MakePopup("settingPopup");
  GameObject* a = MakeButton("RowA", popup, {0, 200}, &first);
  GameObject* b = MakeButton("RowB", popup, {0, 0}, &second);

  EXPECT_FALSE(Key(SDLK_DOWN)) << "without a focus the arrows leave the controls alone";
  // The focus starts at the upper row. Down goes to RowB, Tab wraps to RowA, Shift+Tab returns to
  // RowB; Enter and Space both press RowB, which gives two clicks there and none on RowA.
  EXPECT_TRUE(Key(SDLK_TAB));
  GameObject* ring = Root()->Find("KeyboardFocus");
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->activeSelf());
  EXPECT_EQ(ring->localPosition().y, a->position().y);
  EXPECT_TRUE(Key(SDLK_DOWN));
  EXPECT_EQ(ring->localPosition().y, b->position().y);
  EXPECT_TRUE(Key(SDLK_RETURN));
  world.Frames(1);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(Key(SDLK_TAB));  // wraps round to the first
  EXPECT_EQ(ring->localPosition().y, a->position().y);
  EXPECT_TRUE(Key(SDLK_TAB, KMOD_LSHIFT));  // and back
  EXPECT_EQ(ring->localPosition().y, b->position().y);
  EXPECT_TRUE(Key(SDLK_SPACE));
  world.Frames(1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(back, 0);

  // The popup goes: the focus goes with it, and Enter presses nothing.
  popup->SetActive(false);
  // Hiding the popup sends no event, so the mapper is called directly here, and it drops a focus
  // whose control no longer shows.
  input.SyncTextInput();
  EXPECT_FALSE(ring->activeSelf());
  EXPECT_FALSE(Key(SDLK_RETURN));
  EXPECT_EQ(back, 0);
}

TEST_F(InputMapperTest, AControllerPlaysAsTheKeys) {
  int first = 0;
  int second = 0;
  int closes = 0;
  GameObject* popup = MakePopup("settingPopup");
  MakeButton("RowA", popup, {0, 200}, &first);
  GameObject* b = MakeButton("RowB", popup, {0, 0}, &second);
  MakeButton("CloseButton", popup, {300, 700}, &closes);
  const auto pad = [&](SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = static_cast<Uint8>(button);
    const bool used = input.HandleEvent(event, mapping);
    world.Frames(1);
    return used;
  };
  // The key puts the focus on RowA; the controller then moves that same focus, as keys and
  // controller buttons share it.
  EXPECT_TRUE(Key(SDLK_TAB));
  EXPECT_TRUE(pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN));  // as the Down arrow
  EXPECT_EQ(input.focus().focused(), b);
  EXPECT_TRUE(pad(SDL_CONTROLLER_BUTTON_A));  // as Enter
  world.Frames(1);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(pad(SDL_CONTROLLER_BUTTON_B));  // as Esc
  world.Frames(1);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
  EXPECT_EQ(first, 0);
}

TEST_F(InputMapperTest, KeysNoFocusTakesGoToTheTable) {
  struct Taker : Behaviour {
    std::string keys;
    bool OnKey(std::string_view key) override {
      keys += std::string(key) + ",";
      return true;
    }
  };
  auto* taker = GameObject::Create("Keys", Root())->AddComponent<Taker>();
  for (SDL_Keycode key :
       {SDLK_RETURN, SDLK_7, SDLK_KP_3, SDLK_n, SDLK_h, SDLK_l, SDLK_LEFT, SDLK_BACKSPACE, SDLK_c})
    EXPECT_TRUE(Key(key));
  EXPECT_EQ(taker->keys, "Enter,7,3,N,H,L,Left,Backspace,C,");
  EXPECT_FALSE(Key(SDLK_7, KMOD_LCTRL));  // a shortcut of the system's, not a bid
  // Ctrl+Z is the one Ctrl key the table takes (Undo), and only without Alt.
  EXPECT_TRUE(Key(SDLK_z, KMOD_LCTRL));
  EXPECT_FALSE(Key(SDLK_z, static_cast<Uint16>(KMOD_LCTRL | KMOD_LALT)));
  EXPECT_EQ(taker->keys, "Enter,7,3,N,H,L,Left,Backspace,C,Ctrl+Z,");
}

TEST_F(InputMapperTest, EscapeSkipsControlsThatCannotBeTapped) {
  int clicks = 0;
  // Under another popup's dimming layer, so a player could not tap it either.
  GameObject* lower = MakePopup("LowerPopup");
  MakeButton("CloseButton", lower, {0, 700}, &clicks);
  MakePopup("UpperPopupWithoutClose");
  EXPECT_EQ(desktop::FindCloseControl(world.engine), nullptr);
  EXPECT_FALSE(Key(SDLK_ESCAPE));
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputMapperTest, EscapeIgnoresButtonsNotNamedCloseAndDisabledOnes) {
  int clicks = 0;
  // Both buttons share one counter, so a press on either would show. Deal is passed over for its
  // name, Close for being switched off.
  MakeButton("Deal", nullptr, {0, 0}, &clicks);
  GameObject* close = MakeButton("Close", nullptr, {0, 400}, &clicks);
  close->GetComponent<Button>()->interactable = false;
  EXPECT_EQ(desktop::FindCloseControl(world.engine), nullptr);
  EXPECT_FALSE(Key(SDLK_ESCAPE));
  EXPECT_EQ(clicks, 0);
}

}  // namespace

#endif  // SPADES_HAVE_DESKTOP
