#pragma once

#include <string_view>

#include "engine/behaviour.h"
#include "engine/services/local_notifications.h"
#include "engine/time.h"

// Schedules two local reminders to come back and play, 22 h and 46 h after every start of
// its scene: it registers the one channel, cancels everything the app had scheduled or
// shown, and schedules both reminders afresh. Nobody calls it but the platform.
class NotificationManager : public Behaviour {
 public:
  static constexpr std::string_view kChannelId = "channel_id";
  static constexpr std::string_view kChannelName = "Notification Channel";
  static constexpr std::string_view kChannelDescription = "Retention Notifications";
  static constexpr std::string_view kSmallIcon = "icon_small";
  static constexpr std::string_view kLargeIcon = "icon_big";

  // One reminder: its name (for the log), its delay after the start and what it says.
  struct Reminder {
    std::string_view name;
    int delayHours = 0;
    std::string_view title;
    std::string_view text;
  };
  static constexpr Reminder kDayReminder = {"NotificationForDay", 22, "🏆 Time to Play Spades! 🏆",
                                            "🎲 It is time to Play Spades And Relax! 🎲"};
  static constexpr Reminder kTwoDaysReminder = {
      "NotificationForTwoDays", 46, "👀 Where have you been? 👀",
      "🥇 Time to Continue Entertainment with Spades! 🥇"};

  void Start() override;

  // The channel, the cancel of everything, then both reminders in order.
  void RescheduleReminders();
  void NotificationForDay();
  void NotificationForTwoDays();

  // The notification a reminder is scheduled as.
  static Notification Build(const Reminder& reminder);

 private:
  void ScheduleReminder(const Reminder& reminder);
};
