#pragma once

#include <string>

// Today's local date as the game needs it: the date decides when new daily goals are drawn,
// the year goes into the splash screen's notice. The scene builder
// injects one: the desktop reads the device clock, tests fix the date.
class Calendar {
 public:
  virtual ~Calendar() = default;

  // 1 to 31.
  virtual int DayOfMonth() const = 0;
  // 1 to 12.
  virtual int Month() const = 0;
  // The full year, e.g. 2025.
  virtual int Year() const = 0;
};

// The device's local date, read afresh at every call so a game left running over midnight
// sees the new day.
class SystemCalendar : public Calendar {
 public:
  int DayOfMonth() const override;
  int Month() const override;
  int Year() const override;
  // The local date and time to the minute, "2027-01-03 14:05"; empty when the clock cannot
  // be read.
  static std::string LocalMinute();
};

// A date that stays put until a test moves it.
class FixedCalendar : public Calendar {
 public:
  static constexpr int kDefaultDay = 1;
  static constexpr int kDefaultYear = 2025;

  explicit FixedCalendar(int dayOfMonth = kDefaultDay, int year = kDefaultYear);

  int DayOfMonth() const override { return day_; }
  int Month() const override { return month_; }
  int Year() const override { return year_; }

  // A day outside 1..31 is a bug of the test: logged and clamped.
  void SetDayOfMonth(int dayOfMonth);
  void SetYear(int year) { year_ = year; }
  // A month outside 1..12 is clamped likewise.
  void SetMonth(int month);

 private:
  int day_ = kDefaultDay;
  int month_ = 1;
  int year_ = kDefaultYear;
};
