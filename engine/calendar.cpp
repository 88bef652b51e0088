#include "engine/calendar.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <string>

#include "engine/log.h"

namespace {
constexpr int kFirstDay = 1;
constexpr int kLastDay = 31;
// struct tm counts years from 1900.
constexpr int kTmYearBase = 1900;
// What a clock that cannot be read shows: a real date, so nothing downstream breaks.
constexpr int kFallbackDay = 1;
constexpr int kFallbackYear = 1970;

std::optional<std::tm> LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) {
    Log::Write("calendar: cannot read the local date, using 1 January 1970");
    return std::nullopt;
  }
  return local;
}
}  // namespace

int SystemCalendar::DayOfMonth() const {
  const auto local = LocalNow();
  return local ? local->tm_mday : kFallbackDay;
}

int SystemCalendar::Month() const {
  const auto local = LocalNow();
  return local ? local->tm_mon + 1 : 1;
}

int SystemCalendar::Year() const {
  const auto local = LocalNow();
  // A tm_year of 125 becomes 2025; the fallback is already a full year and gets no base added.
  return local ? local->tm_year + kTmYearBase : kFallbackYear;
}

std::string SystemCalendar::LocalMinute() {
  const auto local = LocalNow();
  if (!local)
    return {};
  char text[32] = {};
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &*local) == 0)
    return {};
  return text;
}

FixedCalendar::FixedCalendar(int dayOfMonth, int year) : year_(year) {
  // Goes through the setter so the starting day is clamped too: 0 becomes 1 and 40 becomes 31.
  SetDayOfMonth(dayOfMonth);
}

void FixedCalendar::SetDayOfMonth(int dayOfMonth) {
  if (dayOfMonth < kFirstDay || dayOfMonth > kLastDay) {
    Log::Write("calendar: day " + std::to_string(dayOfMonth) + " is not a day of a month, clamped");
  }
  day_ = std::clamp(dayOfMonth, kFirstDay, kLastDay);
}

void FixedCalendar::SetMonth(int month) {
  if (month < 1 || month > 12)
    Log::Write("calendar: month " + std::to_string(month) + " is not a month, clamped");
  month_ = std::clamp(month, 1, 12);
}
