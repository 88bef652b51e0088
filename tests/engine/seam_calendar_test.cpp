/*
 * Checks two small helpers through their log lines: seams, which report a named call as not wired,
 * and a calendar with a fixed date. The log and the list of seams are shared by the whole process,
 * so tests clear what they depend on first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/calendar.h"
#include "engine/log.h"
#include "engine/seam.h"

namespace {

TEST(Seam, LogsNotWiredOncePerNameAndRemembersTheOrder) {
  Log::Clear();
  ResetSeams();
  Seam("SmileManager.EmoteReaction");
  Seam("BadgeController.Unlock");
  Seam("SmileManager.EmoteReaction");
  EXPECT_EQ(Log::Count("not wired: SmileManager.EmoteReaction"), 1);
  EXPECT_EQ(Log::Count("not wired: BadgeController.Unlock"), 1);
  EXPECT_EQ(Log::Lines().size(), 2u);
  EXPECT_EQ(SeamsCalled(),
            (std::vector<std::string>{"SmileManager.EmoteReaction", "BadgeController.Unlock"}));

  // Forgets the names but leaves the log alone, so the count below rises to 2.
  ResetSeams();
  EXPECT_TRUE(SeamsCalled().empty());
  Seam("BadgeController.Unlock");  // a fresh run logs it again
  EXPECT_EQ(Log::Count("not wired: BadgeController.Unlock"), 2);
  ResetSeams();
}

TEST(FixedCalendar, KeepsItsDateAndClampsADayOffTheMonth) {
  Log::Clear();
  FixedCalendar calendar(15, 2026);
  EXPECT_EQ(calendar.DayOfMonth(), 15);
  EXPECT_EQ(calendar.Year(), 2026);
  calendar.SetDayOfMonth(31);
  EXPECT_EQ(calendar.DayOfMonth(), 31);
  EXPECT_TRUE(Log::Lines().empty());

  // Days are held to 1 through 31: 0 becomes 1 and 40 becomes 31. The constructor applies the same
  // limits, as -2 shows.
  calendar.SetDayOfMonth(0);
  EXPECT_EQ(calendar.DayOfMonth(), 1);
  calendar.SetDayOfMonth(40);
  EXPECT_EQ(calendar.DayOfMonth(), 31);
  EXPECT_EQ(Log::Count("calendar: day 40 is not a day of a month, clamped"), 1);
  EXPECT_EQ(FixedCalendar(-2).DayOfMonth(), 1);
}

}  // namespace
