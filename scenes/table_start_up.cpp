#include "scenes/table_start_up.h"

#include "engine/seam.h"
#include "presentation/in_game_player_info.h"

void TableStartUp::Awake() {
  Seam("BadgeManager.LoadBadges");
  Seam("ReviewManager.PrepareReview");
}

void TableStartUp::Start() {
  Seam("DailyGoalsManager.CheckNewDay");
  Seam("ThemeManager.TintBackground");
  if (InGamePlayerInfo* seats = InstanceOf<InGamePlayerInfo>())
    seats->SetPlayerInformation();
  Seam("AdsManager.Initialise");
  Seam("AnalyticsManager.Initialise");
  Seam("SocialManager.Initialise");
  Seam("AppServicesManager.Initialise");
  Seam("NotificationManager.RescheduleReminders");
}
