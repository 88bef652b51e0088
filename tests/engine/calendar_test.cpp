#include <gtest/gtest.h>

#include "engine/calendar.h"
#include "engine/log.h"

namespace {

TEST(FixedCalendar, KeepsItsDateAndClampsADayOffTheMonth) {
  Log::Clear();
  FixedCalendar calendar(15, 2026);
  EXPECT_EQ(calendar.DayOfMonth(), 15);
  EXPECT_EQ(calendar.Year(), 2026);
  calendar.SetDayOfMonth(31);
  EXPECT_EQ(calendar.DayOfMonth(), 31);
  EXPECT_TRUE(Log::Lines().empty());

  calendar.SetDayOfMonth(0);
  EXPECT_EQ(calendar.DayOfMonth(), 1);
  calendar.SetDayOfMonth(40);
  EXPECT_EQ(calendar.DayOfMonth(), 31);
  EXPECT_EQ(Log::Count("calendar: day 40 is not a day of a month, clamped"), 1);
  EXPECT_EQ(FixedCalendar(-2).DayOfMonth(), 1);
}

}  // namespace
