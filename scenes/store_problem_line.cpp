#include "scenes/store_problem_line.h"

#include "engine/engine.h"
#include "scenes/scene_building.h"

using namespace scene_building;

namespace {

// Just under the top bar, across the whole width, in a small, calm colour.
constexpr Vec3 kLinePosition{0, 745, 0};
constexpr float kLineFontSize = 30;
constexpr float kLineWidth = 1040;
constexpr Color kLineColour{1.0f, 0.93f, 0.7f, 1.0f};

}  // namespace

std::string StoreProblemText(const std::string& reason) {
  return "Your progress cannot be saved right now: " + reason;
}

Text* PlaceStoreProblemLine(GameObject& table) {
  Engine& engine = Engine::Current();
  // A write that fails in play shows the line at once, and a disk that takes writes again
  // hides it.
  const Ref<GameObject> tableRef = &table;
  engine.WatchStoreProblem([tableRef](const std::string& reason) {
    GameObject* owner = tableRef.get();
    if (owner == nullptr)
      return;
    GameObject* line = owner->Find(kStoreProblemLineName);
    if (line == nullptr && !reason.empty()) {
      PlaceText(kStoreProblemLineName, owner, kLinePosition, StoreProblemText(reason),
                kLineFontSize, kLineColour, kLineWidth);
      return;
    }
    if (line == nullptr)
      return;
    line->SetActive(!reason.empty());
    if (Text* text = line->GetComponent<Text>(); text != nullptr && !reason.empty())
      text->text = StoreProblemText(reason);
  });
  const std::string reason = engine.StoreProblem();
  if (reason.empty())
    return nullptr;
  return PlaceText(kStoreProblemLineName, &table, kLinePosition, StoreProblemText(reason),
                   kLineFontSize, kLineColour, kLineWidth);
}
