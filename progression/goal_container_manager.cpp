/*
 * Switches a goal widget between its three looks: the state text becomes an index that shows one
 * look object and hides the other two, while an unknown text is logged and leaves them untouched.
 */
#include "progression/goal_container_manager.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
  if (object)
    object->SetActive(shown);
}

}  // namespace

void GoalContainerManager::ChangeButtonStates(std::string_view state) {
  int shown = -1;
  if (state == "0")
    shown = 0;
  else if (state == "1")
    shown = 1;
  else if (state == "2")
    shown = 2;
  if (shown < 0) {
    Log::Write("GoalContainerManager: unknown goal state \"" + std::string(state) +
               "\"; the widget keeps its look");
    return;
  }
  Show(goalStateA, shown == 0);
  Show(goalStateB, shown == 1);
  Show(goalStateC, shown == 2);
}
