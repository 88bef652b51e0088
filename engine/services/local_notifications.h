#pragma once

#include <string>

#include "engine/time.h"

// The importance the platform gives a channel by default.
inline constexpr int kDefaultNotificationImportance = 3;

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = kDefaultNotificationImportance;
};

// A reminder shown by the platform `fireDelay` after it is scheduled.
struct Notification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  Micros fireDelay = 0;
};

// Identifies a scheduled notification; kNoNotification when the platform refused one.
using NotificationId = int;
inline constexpr NotificationId kNoNotification = 0;

enum class NotificationStatus { kUnknown, kScheduled, kDelivered };

// The platform's local notifications. The game's NotificationManager reschedules its two
// reminders at every start. Every operation is answered at once.
class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;

  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Cancels every notification of the app, scheduled or shown.
  virtual void CancelAll() = 0;
  virtual NotificationId Schedule(const Notification& notification,
                                  const std::string& channelId) = 0;
  virtual NotificationStatus Status(NotificationId id) const = 0;
  virtual void Cancel(NotificationId id) = 0;
};
