#include "desktop/app/input_mapper.h"

#include <cmath>
#include <string>

#include "desktop/app/close_control.h"
#include "engine/engine.h"
#include "engine/widgets.h"

namespace desktop {

std::optional<Vec2> PointerMapping::WindowToDesign(Vec2 windowPoint) const {
  const Vec2 pixel{windowPoint.x * pixelsPerPointX, windowPoint.y * pixelsPerPointY};
  if (!box.viewport.Contains(pixel))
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
    return true;
  }
  return false;
}

bool InputMapper::FocusKey(const SDL_KeyboardEvent& event) {
  const SDL_Keycode key = event.keysym.sym;
  const bool back = (event.keysym.mod & KMOD_SHIFT) != 0;
  switch (key) {
    case SDLK_TAB:
      return focus_.Move(back ? -1 : 1);
    case SDLK_DOWN:
    case SDLK_RIGHT:
      // Without a focus the arrows scroll, as before Tab was pressed.
      return focus_.active() && focus_.Move(1);
    case SDLK_UP:
    case SDLK_LEFT:
      return focus_.active() && focus_.Move(-1);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      // A held key repeats; one press taps once.
      return event.repeat == 0 && focus_.Press();
    default:
      return false;
  }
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
    case SDL_TEXTINPUT:
      if (engine_.FocusedInput() == nullptr)
        return false;
      engine_.TypeText(event.text.text);
      return true;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      // A held key repeats; one press closes one popup.
      if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
        return event.key.repeat == 0 && Escape();
      if (engine_.FocusedInput() == nullptr) {
        // Buttons may take a key of their own, such as the replay's steps; otherwise the
        // arrows move the focus ring or scroll.
        if (key == SDLK_LEFT && engine_.PressKey("Left"))
          return true;
        if (key == SDLK_RIGHT && engine_.PressKey("Right"))
          return true;
        return FocusKey(event.key) || ScrollKey(key);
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
  focus_.Follow();
  const bool want = engine_.FocusedInput() != nullptr;
  if (want && SDL_IsTextInputActive() == SDL_FALSE)
    SDL_StartTextInput();
  else if (!want && SDL_IsTextInputActive() == SDL_TRUE)
    SDL_StopTextInput();
}

}  // namespace desktop
