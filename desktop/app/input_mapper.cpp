#include "desktop/app/input_mapper.h"

#include <cmath>
#include <string>
#include <vector>

#include "desktop/app/close_control.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "presentation/hand_focus.h"

namespace desktop {

std::optional<Vec2> PointerMapping::WindowToDesign(Vec2 windowPoint) const {
  const Vec2 pixel{windowPoint.x * pixelsPerPointX, windowPoint.y * pixelsPerPointY};
  // The felt reaches every edge, so all of the window is table.
  if (!box.output.Contains(pixel))
    return std::nullopt;
  return box.PixelToDesign(pixel);
}

PointerMapping MakePointerMapping(int windowWidth, int windowHeight, int outputWidth,
                                  int outputHeight) {
  PointerMapping mapping;
  mapping.box = ComputeLetterbox(outputWidth, outputHeight);
  mapping.windowWidth = static_cast<float>(windowWidth);
  mapping.windowHeight = static_cast<float>(windowHeight);
  if (windowWidth > 0 && windowHeight > 0) {
    mapping.pixelsPerPointX = static_cast<float>(outputWidth) / static_cast<float>(windowWidth);
    mapping.pixelsPerPointY = static_cast<float>(outputHeight) / static_cast<float>(windowHeight);
  }
  return mapping;
}

ScrollView* InputMapper::ScrollViewAt(Vec2 design) const {
  const std::vector<ScrollView*> views = engine_.FindObjectsOfType<ScrollView>();
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    GameObject* object = (*it)->gameObject();
    if (object != nullptr && object->ActiveInHierarchy() && object->ContainsWorldPoint(design))
      return *it;
  }
  return nullptr;
}

ScrollView* InputMapper::TopmostScrollView() const {
  const std::vector<ScrollView*> views = engine_.FindObjectsOfType<ScrollView>();
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    GameObject* object = (*it)->gameObject();
    if (object != nullptr && object->ActiveInHierarchy())
      return *it;
  }
  return nullptr;
}

bool InputMapper::ScrollKey(SDL_Keycode key) {
  ScrollView* view = mouseAt_ ? ScrollViewAt(*mouseAt_) : nullptr;
  if (view == nullptr)
    view = TopmostScrollView();
  if (view == nullptr)
    return false;
  switch (key) {
    case SDLK_DOWN:
      view->ScrollBy({0, kWheelStep});  // what is below comes up
      return true;
    case SDLK_UP:
      view->ScrollBy({0, -kWheelStep});
      return true;
    case SDLK_PAGEDOWN:
      view->ScrollPages(1);
      return true;
    case SDLK_PAGEUP:
      view->ScrollPages(-1);
      return true;
    case SDLK_HOME:
      view->ScrollToStart();
      return true;
    case SDLK_END:
      view->ScrollToEnd();
      return true;
    default:
      return false;
  }
}

void InputMapper::Press(Vec2 design) {
  pressed_ = true;
  dragging_ = false;
  pressAt_ = design;
  lastAt_ = design;
}

void InputMapper::Move(Vec2 design) {
  if (!pressed_)
    return;
  if (!dragging_) {
    const Vec2 moved = design - pressAt_;
    if (std::hypot(moved.x, moved.y) < kDragThreshold)
      return;
    // Only a press that started over a scroll view turns into a drag.
    if (ScrollViewAt(pressAt_) == nullptr)
      return;
    dragging_ = true;
  }
  if (ScrollView* view = ScrollViewAt(pressAt_))
    view->ScrollBy(design - lastAt_);
  lastAt_ = design;
}

void InputMapper::Release(std::optional<Vec2> design) {
  if (!pressed_)
    return;
  pressed_ = false;
  if (dragging_) {
    dragging_ = false;
    return;
  }
  // A release over the bars still taps where the press was: the player aimed there.
  engine_.QueueTap(design.value_or(pressAt_));
}

bool InputMapper::Escape() {
  if (engine_.FocusedInput() != nullptr) {
    engine_.SubmitText();
    return true;
  }
  if (GameObject* close = FindCloseControl(engine_)) {
    engine_.QueueTap(close->position().xy());
    closing_ = close;
    closingSince_ = engine_.Now();
    return true;
  }
  return false;
}

bool InputMapper::Closing() {
  GameObject* close = closing_.get();
  if (close != nullptr && close->ActiveInHierarchy() &&
      engine_.Now() - closingSince_ < SecondsToMicros(kCloseHoldSeconds) &&
      engine_.ReachablePoint(*close)) {
    return true;
  }
  closing_ = Ref<GameObject>();
  return false;
}

bool InputMapper::KeyOrHold(HeldKey key) {
  if (!held_.empty() || Closing()) {
    held_.push_back(std::move(key));
    return true;
  }
  return key.name == "Escape" ? Escape() : Key(key.name, false, key.back);
}

void InputMapper::ReplayHeldKeys() {
  // In order, each once the popup the one before closed has gone.
  while (!held_.empty() && !Closing()) {
    HeldKey key = std::move(held_.front());
    held_.erase(held_.begin());
    if (key.name == "Escape")
      Escape();
    else
      Key(key.name, false, key.back);
  }
}

std::optional<std::string> KeyName(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT:
      return "Left";
    case SDLK_RIGHT:
      return "Right";
    case SDLK_UP:
      return "Up";
    case SDLK_DOWN:
      return "Down";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "Enter";
    case SDLK_SPACE:
      return "Space";
    case SDLK_BACKSPACE:
      return "Backspace";
    default:
      break;
  }
  if (key >= SDLK_0 && key <= SDLK_9)
    return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
    return std::string(1, static_cast<char>('1' + (key - SDLK_KP_1)));
  if (key == SDLK_KP_0)
    return "0";
  if (key >= SDLK_a && key <= SDLK_z)
    return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
  return std::nullopt;
}

bool InputMapper::Key(const std::string& name, bool repeat, bool back) {
  if (name == "Tab")
    return focus_.Move(back ? -1 : 1);
  if (name == "Enter" || name == "Space") {
    // A held key repeats; one press taps once.
    if (repeat)
      return false;
    // The focused control or card first, then the table's own use of the key (the bid
    // popup's confirm, the round end's control).
    return focus_.Press() || engine_.PressKey(name);
  }
  const bool across = name == "Left" || name == "Right";
  if (across || name == "Up" || name == "Down") {
    const int step = name == "Right" || name == "Down" ? 1 : -1;
    // The table's use first (the bid popup's selection, a screen's step buttons), then
    // the hand while the user is to play, then the focus ring once Tab has started it.
    if (engine_.PressKey(name)) {
      // The bid popup's selection moved: Enter must now confirm it, not press the control
      // the ring was on.
      focus_.Drop();
      return true;
    }
    if (across && focus_.MoveCard(step)) {
      hoverActive_ = false;
      return true;
    }
    return focus_.active() && !focus_.onCard() && focus_.Move(step);
  }
  return !repeat && engine_.PressKey(name);
}

bool InputMapper::HandleEvent(const SDL_Event& event, const PointerMapping& mapping) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
      // Touches arrive as finger events too; their mouse copies would tap twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return false;
      const auto at = mapping.WindowToDesign(
          {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      if (at)
        Press(*at);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID)
        return false;
      mouseAt_ = mapping.WindowToDesign(
          {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      hoverActive_ = true;
      if (mouseAt_ && !fingerDown_)
        Move(*mouseAt_);
      return true;
    }
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          fingerDown_) {
        return false;
      }
      Release(mapping.WindowToDesign(
          {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (!mouseAt_)
        return false;
      ScrollView* view = ScrollViewAt(*mouseAt_);
      if (view == nullptr)
        return false;
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // Wheel up shows what is above: the content moves down (y up in design space).
      view->ScrollBy({flip * static_cast<float>(event.wheel.x) * kWheelStep,
                      -flip * static_cast<float>(event.wheel.y) * kWheelStep});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window; turn them into window points.
      const auto at = mapping.WindowToDesign(
          {event.tfinger.x * mapping.windowWidth, event.tfinger.y * mapping.windowHeight});
      if (event.type == SDL_FINGERDOWN) {
        if (fingerDown_ || !at)
          return false;
        fingerDown_ = true;
        finger_ = event.tfinger.fingerId;
        Press(*at);
        return true;
      }
      if (!fingerDown_ || event.tfinger.fingerId != finger_)
        return false;
      if (event.type == SDL_FINGERMOTION) {
        if (at)
          Move(*at);
      } else {
        fingerDown_ = false;
        Release(at);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN: {
      // A game controller plays as the keys do: the d-pad the arrows, A Enter, B Esc.
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          return Key("Left", false, false) || ScrollKey(SDLK_LEFT);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          return Key("Right", false, false) || ScrollKey(SDLK_RIGHT);
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          return Key("Up", false, false) || ScrollKey(SDLK_UP);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          return Key("Down", false, false) || ScrollKey(SDLK_DOWN);
        case SDL_CONTROLLER_BUTTON_A:
          return KeyOrHold({"Enter"});
        case SDL_CONTROLLER_BUTTON_B:
          return KeyOrHold({"Escape"});
        default:
          return false;
      }
    }
    case SDL_TEXTINPUT:
      if (engine_.FocusedInput() == nullptr)
        return false;
      engine_.TypeText(event.text.text);
      return true;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      // A held key repeats; one press closes one popup.
      if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
        return event.key.repeat == 0 && KeyOrHold({"Escape"});
      if (engine_.FocusedInput() == nullptr) {
        const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
        if (event.key.repeat == 0 && (!held_.empty() || Closing())) {
          // A popup is closing: the key waits for it (a scrolling key too, for what is under).
          const std::optional<std::string> name = key == SDLK_TAB ? "Tab" : KeyName(key);
          if (name && (event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0) {
            held_.push_back({*name, shift});
            return true;
          }
        }
        if (key == SDLK_TAB)
          return Key("Tab", event.key.repeat != 0, shift);
        // Ctrl+Z takes back a card, as Backspace does.
        if (key == SDLK_z && (event.key.keysym.mod & KMOD_CTRL) != 0 &&
            (event.key.keysym.mod & (KMOD_ALT | KMOD_GUI)) == 0)
          return Key("Ctrl+Z", event.key.repeat != 0, false);
        // Named keys go to the focus and the table; the arrows that nothing takes scroll.
        if (const std::optional<std::string> name = KeyName(key);
            name && (event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0 &&
            Key(*name, event.key.repeat != 0, false)) {
          return true;
        }
        return ScrollKey(key);
      }
      if (key == SDLK_BACKSPACE) {
        engine_.Backspace();
        return true;
      }
      if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        engine_.SubmitText();
        return true;
      }
      if (key == SDLK_v && (event.key.keysym.mod & KMOD_CTRL) != 0) {
        if (char* clip = SDL_GetClipboardText()) {
          engine_.TypeText(clip);
          SDL_free(clip);
        }
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

void InputMapper::SyncTextInput() {
  // The card under the mouse, found afresh each frame: the fan moves under a still mouse.
  // It is looked for in the fan at rest: judged with the lifts, a card lifted from under
  // the mouse would hand the hover to its neighbour and back, frame after frame.
  GameObject* hovered = nullptr;
  if (hoverActive_ && mouseAt_) {
    const std::vector<GameObject*> hand = hand_focus::UserHand();
    std::vector<float> lifts;
    lifts.reserve(hand.size());
    for (GameObject* card : hand) {
      lifts.push_back(card->lift());
      card->SetLift(0);
    }
    if (GameObject* hit = engine_.HitTest(*mouseAt_); hit != nullptr && hand_focus::InUserHand(hit))
      hovered = hit;
    for (std::size_t i = 0; i < hand.size(); ++i)
      hand[i]->SetLift(lifts[i]);
  }
  ReplayHeldKeys();
  focus_.Hover(hovered);
  focus_.Follow();
  const bool want = engine_.FocusedInput() != nullptr;
  if (want && SDL_IsTextInputActive() == SDL_FALSE)
    SDL_StartTextInput();
  else if (!want && SDL_IsTextInputActive() == SDL_TRUE)
    SDL_StopTextInput();
}

}  // namespace desktop
