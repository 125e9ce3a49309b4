#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "app/Prelude.h"

namespace app {

// A moment to the millisecond, read in the device's local time. The month runs from 0 (January) to 11.
class Date {
 public:
  static Date now();
  // Fields out of range carry over, as on a calendar: month 12 is January of the next year, day 0 the last
  // day of the month before.
  static Date local(int year, int month, int day, int hours = 0, int minutes = 0, int seconds = 0,
                    int milliseconds = 0);

  // Milliseconds since the clock's epoch.
  explicit Date(std::int64_t time = 0) : time_(time) {}
  std::int64_t time() const { return time_; }

  int fullYear() const;
  int month() const;
  int date() const;
  // 0 for Sunday.
  int day() const;
  int hours() const;
  int minutes() const;
  int seconds() const;
  int milliseconds() const;

  auto operator<=>(const Date&) const = default;

 private:
  std::tm fields() const;

  std::int64_t time_;
};

struct DateUtil {
  // "m:ss", or "hh:mm:ss" when the hours (modulo 24) are not 0.
  static std::string formateTime(double seconds);
  // "hh:mm:ss".
  static std::string getHMS(const Date& date);
  // Sets the time of `date` from "h:m" or "h:m:s" and gives it; none, leaving the date alone, for other text.
  static std::optional<Date> getDateByHHMMSS(const std::string& text, Date& date);
  static std::optional<Date> getDateByHHMMSS(const std::string& text);
  // The calendar days from `from` to `end`, both counted, at most 365; 0 when either is missing.
  static int getInDays(const std::optional<Date>& from, const std::optional<Date>& end);
  static bool dateIsEqual(const std::optional<Date>& date1, const std::optional<Date>& date2);
  static bool isInDates(const std::optional<Date>& from, const std::optional<Date>& end,
                        const std::optional<Date>& date);
  // `today` moved by the offsets as "2024-2-9", with the time as "2024-2-9-8:05:03" but without leading
  // zeros.
  static std::string getDateString(int dayOffset = 0, int monthOffset = 0, bool withTime = false,
                                   const Date& today = Date::now());
  static std::vector<std::string> get24Times();
  static std::string getNianYue(const Date& date);
  // Moves the date by the offset (the caller's date changes) and gives it as "2024/2/9"; "" for no date.
  static std::string getYMD(Date* date, int dayOffset = 0, const std::string& separator = "/");
  // Local midnight of "2024/2/9"; none unless there are three whole numbers and the date lies after the
  // epoch.
  static std::optional<Date> getDateByYMD(const std::string& text, const std::string& separator = "/");
  // Local midnight of every day from `from` to `end`, both included, at most 364 days.
  static std::vector<Date> getDatesBetween(const std::optional<Date>& from, const std::optional<Date>& end);
  // The month of the date as a calendar page whose weeks start on Sunday: an empty cell for each weekday
  // before the 1st, then local midnight of each day.
  static std::vector<std::optional<Date>> getDateData(const Date& date);
  static Date clone(const Date& date) { return date; }
};

}  // namespace app
