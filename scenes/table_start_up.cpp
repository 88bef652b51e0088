#include "scenes/table_start_up.h"

#include "engine/log.h"
#include "engine/seam.h"
#include "presentation/in_game_player_info.h"
#include "presentation/theme_manager.h"

void TableStartUp::Awake() {
  Seam("BadgeManager.LoadBadges");
}

void TableStartUp::Start() {
  Seam("DailyGoalsManager.CheckNewDay");
  if (ThemeManager* theme = InstanceOf<ThemeManager>())
    theme->PickGameBg();
  else
    Log::Write("TableStartUp: no ThemeManager on the table; the felt keeps its colour");
  if (InGamePlayerInfo* seats = InstanceOf<InGamePlayerInfo>())
    seats->SetPlayerInformation();
}
