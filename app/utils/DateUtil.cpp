/*
 * Converts between moments, local calendar fields and text, and does the calendar arithmetic on
 * top. A `Date` holds only milliseconds since the epoch; `Date::local()` builds it from local
 * fields and `fields()` takes it apart again, and the helpers work through these two. Months count
 * from 0 inside `Date` and from 1 in text, so formatting adds one and parsing takes one off. The
 * parsers answer unreadable text with an empty optional.
 */
#include "app/utils/DateUtil.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

namespace app {
namespace {

namespace chrono = std::chrono;

constexpr std::int64_t msPerSecond = 1000;

// Rounds down where plain division rounds towards zero: -1 / 1000 is 0, but this gives -1. Times
// before the epoch and negative month counts need that.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// Days since the epoch of the date's calendar day, whatever its time zone.
std::int64_t dayNumber(const Date& date) {
  // Built from calendar fields, so the difference of two day numbers counts whole days even where
  // a clock change makes a day 23 or 25 hours long. `chrono` counts months from 1, hence the + 1.
  const chrono::year_month_day ymd{chrono::year(date.fullYear()), chrono::month(date.month() + 1),
                                   chrono::day(date.date())};
  return chrono::sys_days(ymd).time_since_epoch().count();
}

Date midnight(const Date& date) { return Date::local(date.fullYear(), date.month(), date.date()); }

int daysInMonth(int year, int month) {
  return static_cast<int>(
      static_cast<unsigned>((chrono::year(year) / chrono::month(month + 1) / chrono::last).day()));
}

// Later in the month than it has days reads as its last day: a month after the 31st of January is the end
// of February, not early March.
Date addMonths(const Date& date, int months) {
  const int total = date.month() + months;
  const int year = date.fullYear() + static_cast<int>(floorDiv(total, 12));
  // Always 0 to 11, also when going back: March (2) less 3 months gives a total of -1, which is
  // year -1 and month 11, December of the year before.
  const int month = static_cast<int>(total - floorDiv(total, 12) * 12);
  return Date::local(year, month, std::min(date.date(), daysInMonth(year, month)), date.hours(),
                     date.minutes(), date.seconds(), date.milliseconds());
}

Date addDays(const Date& date, int days) {
  // The day may run past the month's end, since `mktime` carries it over: 31 January plus 1 is day
  // 32, read as 1 February. The time on the clock is passed on unchanged, which adding 24 hours
  // would not ensure across a clock change.
  return Date::local(date.fullYear(), date.month(), date.date() + days, date.hours(), date.minutes(),
                     date.seconds(), date.milliseconds());
}

// Numbers far beyond any calendar are no date either.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12a" yields 12 but stops early, so the end is checked too. A minus sign is accepted; a plus
  // sign or a leading space is not.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < -(1 << 24) || value > (1 << 24)) return std::nullopt;
  return value;
}

// None unless every part is a whole number.
std::optional<std::vector<int>> numbersOf(const std::string& text, const std::string& separator) {
  std::vector<int> numbers;
  for (std::size_t start = 0;;) {
    // An empty separator would be found at every position without moving on, so the whole text is
    // then read as one number.
    const std::size_t end = separator.empty() ? text.npos : text.find(separator, start);
    // For the last part the count is larger than what remains, and `substr` cuts it to the end. A
    // trailing separator, as in "8:30:", leaves an empty part, which fails the whole text.
    const auto number = wholeNumber(std::string_view(text).substr(start, end - start));
    if (!number) return std::nullopt;
    numbers.push_back(*number);
    if (end == text.npos) return numbers;
    start = end + separator.size();
  }
}

}  // namespace

Date Date::now() {
  return Date(
      chrono::duration_cast<chrono::milliseconds>(chrono::system_clock::now().time_since_epoch()).count());
}

Date Date::local(int year, int month, int day, int hours, int minutes, int seconds, int milliseconds) {
  std::tm fields{};
  // Far beyond any calendar the game shows; kept away from the limits of int.
  constexpr int far = 1 << 24;
  fields.tm_year = std::clamp(year, -far, far) - 1900;
  fields.tm_mon = std::clamp(month, -far, far);
  fields.tm_mday = std::clamp(day, -far, far);
  fields.tm_hour = std::clamp(hours, -far, far);
  fields.tm_min = std::clamp(minutes, -far, far);
  fields.tm_sec = std::clamp(seconds, -far, far);
  // Leaves it to the library to find out whether summer time applies at that moment.
  fields.tm_isdst = -1;
  const std::time_t time = std::mktime(&fields);
  return Date(static_cast<std::int64_t>(time) * msPerSecond + milliseconds);
}

std::tm Date::fields() const {
  const std::time_t seconds = static_cast<std::time_t>(floorDiv(time_, msPerSecond));
  std::tm fields{};
  localtime_r(&seconds, &fields);
  return fields;
}

int Date::fullYear() const { return fields().tm_year + 1900; }
int Date::month() const { return fields().tm_mon; }
int Date::date() const { return fields().tm_mday; }
int Date::day() const { return fields().tm_wday; }
int Date::hours() const { return fields().tm_hour; }
int Date::minutes() const { return fields().tm_min; }
int Date::seconds() const { return fields().tm_sec; }
int Date::milliseconds() const {
  // Stays within 0 to 999 before the epoch as well: for -1 the second is -1, and -1 + 1000 gives
  // 999.
  return static_cast<int>(time_ - floorDiv(time_, msPerSecond) * msPerSecond);
}

std::string DateUtil::formateTime(double seconds) {
  // Negative input counts as 0, and the upper bound keeps the conversion to an integer in range.
  // Halves round up, so 59.5 shows as "1:00".
  const auto whole = static_cast<std::int64_t>(std::floor(std::clamp(seconds, 0.0, 1e15) + 0.5));
  const int hours = static_cast<int>(whole / 3600 % 24), minutes = static_cast<int>(whole / 60 % 60);
  const std::string rest = ":" + twoDigits(static_cast<int>(whole % 60));
  // The hour appears only when it is not 0, and the minutes are padded only after an hour: 125
  // seconds give "2:05", 3725 give "01:02:05".
  if (hours == 0) return std::to_string(minutes) + rest;
  return twoDigits(hours) + ":" + twoDigits(minutes) + rest;
}

std::string DateUtil::getHMS(const Date& date) {
  return twoDigits(date.hours()) + ":" + twoDigits(date.minutes()) + ":" + twoDigits(date.seconds());
}

// `date` supplies the day and receives the result; text that cannot be read leaves it untouched.
// Seconds may be left out and then count as 0.
std::optional<Date> DateUtil::getDateByHHMMSS(const std::string& text, Date& date) {
  const auto numbers = numbersOf(text, ":");
  if (!numbers || numbers->size() < 2 || numbers->size() > 3) return std::nullopt;
  const auto& n = *numbers;
  date = Date::local(date.fullYear(), date.month(), date.date(), n[0], n[1], n.size() == 3 ? n[2] : 0);
  return date;
}

std::optional<Date> DateUtil::getDateByHHMMSS(const std::string& text) {
  Date today = Date::now();
  return getDateByHHMMSS(text, today);
}

int DateUtil::getInDays(const std::optional<Date>& from, const std::optional<Date>& end) {
  if (!from || !end) return 0;
  // Both ends count: the same day gives 1, and 30 January to 2 February gives 4. An end before the
  // start gives 0.
  return static_cast<int>(std::clamp<std::int64_t>(dayNumber(*end) - dayNumber(*from) + 1, 0, 365));
}

bool DateUtil::dateIsEqual(const std::optional<Date>& date1, const std::optional<Date>& date2) {
  // A missing date equals nothing, not even another missing one.
  return date1 && date2 && dayNumber(*date1) == dayNumber(*date2);
}

bool DateUtil::isInDates(const std::optional<Date>& from, const std::optional<Date>& end,
                         const std::optional<Date>& date) {
  // Compares exact moments, not calendar days, with both ends included.
  return from && end && date && *from <= *date && *date <= *end;
}

std::string DateUtil::getDateString(int dayOffset, int monthOffset, bool withTime, const Date& today) {
  // Days come first, and the order matters: 30 January 2023 plus a day and a month passes through
  // the 31st to 28 February, while the month first would end on 1 March.
  const Date date = addMonths(addDays(today, dayOffset), monthOffset);
  std::string text = std::to_string(date.fullYear()) + "-" + std::to_string(date.month() + 1) + "-" +
                     std::to_string(date.date());
  if (withTime) {
    text += "-" + std::to_string(date.hours()) + ":" + std::to_string(date.minutes()) + ":" +
            std::to_string(date.seconds());
  }
  return text;
}

std::vector<std::string> DateUtil::get24Times() {
  std::vector<std::string> times;
  for (int hour = 0; hour < 24; ++hour) times.push_back(twoDigits(hour) + ":00");
  return times;
}

std::string DateUtil::getNianYue(const Date& date) {
  return std::to_string(date.fullYear()) + "年" + std::to_string(date.month() + 1) + "月";
}

// Moves the caller's date as well as printing it, so repeated calls with an offset of 1 step on
// day by day.
std::string DateUtil::getYMD(Date* date, int dayOffset, const std::string& separator) {
  if (!date) return "";
  *date = addDays(*date, dayOffset);
  return std::to_string(date->fullYear()) + separator + std::to_string(date->month() + 1) + separator +
         std::to_string(date->date());
}

std::optional<Date> DateUtil::getDateByYMD(const std::string& text, const std::string& separator) {
  const auto numbers = numbersOf(text, separator);
  if (!numbers || numbers->size() != 3) return std::nullopt;
  const auto& n = *numbers;
  const Date date = Date::local(n[0], n[1] - 1, n[2]);
  // Refuses the epoch and anything before it, which also covers the -1 that `mktime` returns on
  // failure.
  if (date.time() <= 0) return std::nullopt;
  return date;
}

std::vector<Date> DateUtil::getDatesBetween(const std::optional<Date>& from, const std::optional<Date>& end) {
  std::vector<Date> dates;
  if (!from || !end) return dates;
  const Date first = midnight(*from);
  // Both end days are included, up to 364 entries. An end before the start makes the count 0 or
  // less, and the list stays empty.
  const std::int64_t count = std::min<std::int64_t>(dayNumber(*end) - dayNumber(first) + 1, 364);
  for (int day = 0; day < count; ++day) dates.push_back(addDays(first, day));
  return dates;
}

std::vector<std::optional<Date>> DateUtil::getDateData(const Date& date) {
  const Date first = Date::local(date.fullYear(), date.month(), 1);
  // Empty cells stand for the weekdays before the 1st, counted from Sunday: a month starting on a
  // Wednesday gets 3, so its first day has index 3.
  std::vector<std::optional<Date>> cells(first.day());
  for (int day = 0; day < daysInMonth(date.fullYear(), date.month()); ++day)
    cells.push_back(addDays(first, day));
  return cells;
}

}  // namespace app
