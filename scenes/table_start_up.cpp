#include "scenes/table_start_up.h"

#include "engine/seam.h"

void TableStartUp::Awake() {
  Seam("BadgeManager.LoadBadges");
  Seam("ReviewManager.PrepareReview");
}

void TableStartUp::Start() {
  Seam("DailyGoalsManager.CheckNewDay");
  Seam("ThemeManager.TintBackground");
  Seam("InGamePlayerInfo.DressSeatPanels");
  Seam("AdsManager.Initialise");
  Seam("AnalyticsManager.Initialise");
  Seam("SocialManager.Initialise");
  Seam("AppServicesManager.Initialise");
  Seam("NotificationManager.RescheduleReminders");
}
