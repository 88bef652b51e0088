/*
 * Finds the control a cancel key should press: it walks the scene's buttons from the topmost down
 * and returns the first that is active, interactable, marked as closing and hit at its own centre.
 */
#include "desktop/app/close_control.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/engine.h"
#include "engine/widgets.h"

namespace desktop {
namespace {

bool NameSaysClose(const std::string& name) {
  std::string lower(name);
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char can hold in non-ASCII names.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("close") != std::string::npos;
}

}  // namespace

GameObject* FindCloseControl(const Engine& engine) {
  // Depth first in drawing order, so the last one found draws on top.
  const std::vector<Button*> buttons = engine.FindObjectsOfType<Button>();
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    Button* button = *it;
    GameObject* object = button->gameObject();
    if (object == nullptr || !button->interactable || !object->ActiveInHierarchy() ||
        !(NameSaysClose(object->name()) || button->cancels)) {
      continue;
    }
    if (engine.HitTest(object->position().xy()) == object)
      return object;
  }
  return nullptr;
}

}  // namespace desktop
