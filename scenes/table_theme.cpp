#include "scenes/table_theme.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/widgets.h"
#include "presentation/art_paths.h"
#include "presentation/theme_manager.h"
#include "scenes/scene_building.h"

namespace {

constexpr const char* kFeltName = "gameBg";

// The felt the table design lays under everything else, made here when the table has
// none, so the theme always has something to tint.
Image* FeltOf(GameObject& table) {
  GameObject* felt = table.Find(kFeltName);
  if (felt == nullptr) {
    Log::Write("BuildTableTheme: the table has no felt; one is laid under it");
    felt = scene_building::Place(kFeltName, &table, {0, 0, 0}, table.size());
    felt->SetAsFirstSibling();
  }
  Image* image = felt->GetComponent<Image>();
  if (image == nullptr)
    image = scene_building::AddImage(felt, art::paths::kFelt);
  return image;
}

}  // namespace

void BuildTableTheme(GameObject& table, GameObject& managers) {
  auto* theme = managers.AddComponent<ThemeManager>();
  theme->gameBg = FeltOf(table);
}
