/*
 * Checks the reminders that loading the table schedules through a fake notification service. Each
 * load registers a channel, cancels everything old and schedules two reminders, at 22 and 46
 * hours. The fake decides the status reported for a scheduled reminder and whether scheduling is
 * refused, so both have to be set before the load. The tests compare the fake's call list with the
 * reminders still live.
 */
#include "services/notification_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/time.h"
#include "tests/services/services_fixture.h"

namespace {

// One hour is 3,600,000,000 microseconds, so the 46-hour delay comes to 165,600,000,000, far
// beyond what 32 bits hold.
const Micros kHour = SecondsToMicros(3600);

class NotificationManagerTest : public ::testing::Test {
 protected:
  ServicesTable table;
};

}  // namespace

TEST_F(NotificationManagerTest, RegistersTheOneChannel) {
  table.Load();
  ASSERT_EQ(table.notifications().channels.size(), 1u);
  const NotificationChannel& channel = table.notifications().channels[0];
  EXPECT_EQ(channel.id, "channel_id");
  EXPECT_EQ(channel.name, "Notification Channel");
  EXPECT_EQ(channel.description, "Retention Notifications");
  EXPECT_EQ(channel.importance, 3);
}

TEST_F(NotificationManagerTest, TwoRemindersAt22And46Hours) {
  table.Load();
  const std::vector<FakeLocalNotifications::Scheduled> live = table.notifications().Live();
  ASSERT_EQ(live.size(), 2u);
  // Rows are matched to the live reminders by position, so the 22-hour one has to be scheduled
  // first.
  const struct {
    const char* title;
    const char* text;
    Micros delay;
  } expected[] = {
      {"🏆 Time to Play Spades! 🏆", "🎲 It is time to Play Spades And Relax! 🎲", 22 * kHour},
      {"👀 Where have you been? 👀", "🥇 Time to Continue Entertainment with Spades! 🥇",
       46 * kHour},
  };
  for (int i = 0; i < 2; ++i) {
    const Notification& n = live[i].notification;
    EXPECT_EQ(n.title, expected[i].title);
    EXPECT_EQ(n.text, expected[i].text);
    EXPECT_EQ(n.fireDelay, expected[i].delay);
    EXPECT_EQ(n.smallIcon, "icon_small");
    EXPECT_EQ(n.largeIcon, "icon_big");
    EXPECT_EQ(live[i].channelId, "channel_id");
  }
}

TEST_F(NotificationManagerTest, EverythingOldIsCancelledBeforeTheReminders) {
  table.Load();
  // Each reminder is scheduled, cancelled and scheduled again: 4 Schedule calls less 2 Cancel
  // calls leave 2 live. CancelAll has to come before the first Schedule, or it would remove the
  // new reminders too.
  const std::vector<std::string> expected = {"RegisterChannel", "CancelAll", "Schedule",
                                             "Cancel",          "Schedule",  "Schedule",
                                             "Cancel",          "Schedule"};
  EXPECT_EQ(table.notifications().calls, expected);
}

TEST_F(NotificationManagerTest, EachStartLeavesOnePairTimedFromIt) {
  table.Load();
  // Held by value, so the second load cannot change this list before the two are compared.
  const std::vector<FakeLocalNotifications::Scheduled> first = table.notifications().Live();
  table.Load();
  const std::vector<FakeLocalNotifications::Scheduled> second = table.notifications().Live();
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  for (const auto& now : second) {
    for (const auto& before : first)
      EXPECT_GT(now.id, before.id);  // scheduled at the second start, not kept from the first
  }
  EXPECT_EQ(second[0].notification.fireDelay, 22 * kHour);
  EXPECT_EQ(second[1].notification.fireDelay, 46 * kHour);
}

TEST_F(NotificationManagerTest, AnyOtherStatusSchedulesEachReminderTwice) {
  // With this status the cancel step is skipped but the second schedule still happens, so each
  // reminder ends up live twice: 2 x 2 = 4, the 22-hour pair first.
  table.notifications().statusOfScheduled = NotificationStatus::kUnknown;
  table.Load();
  const std::vector<FakeLocalNotifications::Scheduled> live = table.notifications().Live();
  ASSERT_EQ(live.size(), 4u);
  EXPECT_EQ(live[0].notification.fireDelay, 22 * kHour);
  EXPECT_EQ(live[1].notification.fireDelay, 22 * kHour);
  EXPECT_EQ(live[2].notification.fireDelay, 46 * kHour);
  EXPECT_EQ(live[3].notification.fireDelay, 46 * kHour);
  EXPECT_EQ(table.notifications().CallCount("Cancel"), 0);
}

TEST_F(NotificationManagerTest, RefusedSchedulesAreLogged) {
  table.notifications().failSchedule = true;
  table.Load();
  EXPECT_TRUE(table.notifications().Live().empty());
  // A refusal does not end the sequence: both attempts are still made for each reminder, giving 4
  // calls and 2 log lines apiece.
  EXPECT_EQ(table.notifications().CallCount("Schedule"), 4);
  EXPECT_EQ(ServicesTable::LineCount(
                "NotificationManager: the platform refused to schedule NotificationForDay"),
            2);
  EXPECT_EQ(ServicesTable::LineCount(
                "NotificationManager: the platform refused to schedule NotificationForTwoDays"),
            2);
}
