#include "scenes/table_start_up.h"

#include "engine/log.h"
#include "match/hand_history.h"
#include "presentation/in_game_player_info.h"
#include "presentation/theme_manager.h"
#include "progression/daily_goals_manager.h"

void TableStartUp::Awake() {
  // The hand history's clock counts from the run's first table, so a left match's lines
  // and the next table's stay in time order.
  HandHistory::Current().TableStarted();
}

void TableStartUp::Start() {
  if (GoalsManager* goals = InstanceOf<GoalsManager>())
    goals->CheckNewGoals();
  else
    Log::Write("TableStartUp: no daily goals on the table; no goals are drawn");
  if (ThemeManager* theme = InstanceOf<ThemeManager>())
    theme->PickGameBg();
  else
    Log::Write("TableStartUp: no ThemeManager on the table; the felt keeps its colour");
  if (InGamePlayerInfo* seats = InstanceOf<InGamePlayerInfo>())
    seats->SetPlayerInformation();
}
