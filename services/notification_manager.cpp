/*
 * Replaces the app's reminders with two new ones each time the scene starts. RescheduleReminders
 * prepares the channel and clears old notifications, then both reminders take the same path:
 * ScheduleReminder turns the constant into a Notification through Build and hands it to the
 * platform service. No ids are kept, so only a blanket cancel can reach the reminders of an
 * earlier run.
 */
#include "services/notification_manager.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/services.h"

namespace {

constexpr double kSecondsPerHour = 3600;

}  // namespace

void NotificationManager::Start() {
  RescheduleReminders();
}

void NotificationManager::RescheduleReminders() {
  LocalNotifications* service = engine().Svc().notifications.get();
  if (service == nullptr) {
    Log::Write("NotificationManager: no local notifications on this platform");
    return;
  }
  NotificationChannel channel;
  channel.id = kChannelId;
  channel.name = kChannelName;
  channel.description = kChannelDescription;
  channel.importance = kDefaultNotificationImportance;
  service->RegisterChannel(channel);
  // Has to come before the two schedules, or it would remove the reminders just made.
  service->CancelAll();
  NotificationForDay();
  NotificationForTwoDays();
}

void NotificationManager::NotificationForDay() {
  ScheduleReminder(kDayReminder);
}

void NotificationManager::NotificationForTwoDays() {
  ScheduleReminder(kTwoDaysReminder);
}

Notification NotificationManager::Build(const Reminder& reminder) {
  Notification notification;
  notification.title = reminder.title;
  notification.text = reminder.text;
  notification.smallIcon = kSmallIcon;
  notification.largeIcon = kLargeIcon;
  // 22 h becomes 22 * 3600 = 79200 s and 46 h becomes 165600 s, then microseconds.
  notification.fireDelay = SecondsToMicros(reminder.delayHours * kSecondsPerHour);
  return notification;
}

void NotificationManager::ScheduleReminder(const Reminder& reminder) {
  LocalNotifications* service = engine().Svc().notifications.get();
  // Tested again because NotificationForDay and NotificationForTwoDays are public and can be
  // called without RescheduleReminders.
  if (service == nullptr)
    return;
  const Notification notification = Build(reminder);
  const std::string channelId(kChannelId);
  const auto logRefused = [&reminder] {
    Log::Write("NotificationManager: the platform refused to schedule " +
               std::string(reminder.name));
  };
  const NotificationId first = service->Schedule(notification, channelId);
  if (first == kNoNotification)
    logRefused();
  // A reminder the platform reports as scheduled is replaced by a fresh one; with any other
  // status it is simply requested again.
  if (first != kNoNotification && service->Status(first) == NotificationStatus::kScheduled)
    service->Cancel(first);
  if (service->Schedule(notification, channelId) == kNoNotification)
    logRefused();
}
