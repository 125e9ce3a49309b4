/*
 * Runs DateUtil through tables of dates, durations and texts and compares the results, mostly as
 * text. Date::local counts months from 0 while the texts count from 1, so Date::local(2024, 1, 29)
 * reads "2024/2/29". getYMD and getDateByHHMMSS write to the date they are given, so the tests
 * take care over which object they pass and look at it again afterwards. Missing dates are passed
 * as nullopt or nullptr and give an empty, zero or false result.
 */
#include <regex>

#include "app/utils/DateUtil.h"
#include "tests/Support.h"

namespace app {
namespace {

// getYMD takes a pointer it may write through, so the const date is copied first. The temporary
// unique_ptr lives until the end of the full expression, long enough for the call.
std::string ymd(const Date& date) { return DateUtil::getYMD(std::make_unique<Date>(date).get()); }

TEST(DateUtil, FormatsDurations) {
  // Seconds are rounded to the nearest whole (64.6 gives 1:05, 59.4 gives 0:59), and hours with
  // padded minutes appear from 3600 on: 3725 is 1 h, 2 min and 5 s. Whole days are dropped, so
  // 86400 + 65 reads like 65, and a negative duration reads as zero.
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{0, "0:00"},        {65, "1:05"},        {64.6, "1:05"},       {59.4, "0:59"}, {3599, "59:59"},
               {3725, "01:02:05"}, {36000, "10:00:00"}, {86400 + 65, "1:05"}, {-3, "0:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(DateUtil::formateTime(seconds), text) << seconds;
}

TEST(DateUtil, MovesDatesOverMonthAndYearEnds) {
  const struct {
    Date date;
    int days;
    const char* moved;
  } cases[] = {
      {Date::local(2024, 1, 28), 1, "2024/2/29"},  {Date::local(2024, 1, 29), 1, "2024/3/1"},
      {Date::local(2023, 1, 28), 1, "2023/3/1"},   {Date::local(2023, 11, 31), 1, "2024/1/1"},
      {Date::local(2024, 0, 1), -1, "2023/12/31"}, {Date::local(2024, 2, 1), -1, "2024/2/29"},
      {Date::local(2024, 0, 31), 30, "2024/3/1"},  {Date::local(2024, 5, 15, 13), 0, "2024/6/15"},
  };
  // Each case is taken by value, which gives getYMD a date it can move while the const table stays
  // as written.
  for (auto [date, days, moved] : cases) {
    EXPECT_EQ(DateUtil::getYMD(&date, days), moved);
    EXPECT_EQ(ymd(date), moved);  // the caller's date moved too
  }
  Date date = Date::local(2024, 1, 29);
  EXPECT_EQ(DateUtil::getYMD(&date, 0, "."), "2024.2.29");
  EXPECT_EQ(DateUtil::getYMD(nullptr, 3), "");
}

TEST(DateUtil, GivesTodayMovedAsText) {
  // A fixed today keeps the results independent of the clock. Adding months stops at the last day
  // of a shorter month: 31 January plus 1 month is 29 February 2024, and plus 13 months is 28
  // February 2025.
  const Date today = Date::local(2024, 0, 31, 8, 5, 3);
  const struct {
    int days, months;
    bool withTime;
    const char* text;
  } cases[] = {
      {0, 0, false, "2024-1-31"},         {0, 0, true, "2024-1-31-8:5:3"}, {1, 0, false, "2024-2-1"},
      {0, 1, false, "2024-2-29"},         {0, 13, false, "2025-2-28"},     {0, -2, false, "2023-11-30"},
      {-31, 0, true, "2023-12-31-8:5:3"}, {29, 1, false, "2024-3-29"},
  };
  for (const auto& [days, months, withTime, text] : cases) {
    EXPECT_EQ(DateUtil::getDateString(days, months, withTime, today), text) << days << " " << months;
  }
  // The real date is not known here, so only the shape of the text is checked.
  EXPECT_TRUE(std::regex_match(DateUtil::getDateString(), std::regex(R"(\d{4}-\d{1,2}-\d{1,2})")));
}

TEST(DateUtil, CountsAndListsCalendarDays) {
  const Date evening = Date::local(2024, 1, 27, 23, 30), morning = Date::local(2024, 2, 2, 6);
  EXPECT_EQ(DateUtil::getInDays(evening, evening), 1);
  // Calendar days are counted, not spans of 24 hours: two hours across midnight make 2.
  EXPECT_EQ(DateUtil::getInDays(Date::local(2024, 1, 27, 23), Date::local(2024, 1, 28, 1)), 2);
  EXPECT_EQ(DateUtil::getInDays(evening, morning), 5);  // 27, 28, 29 of February, 1 and 2 of March
  EXPECT_EQ(DateUtil::getInDays(Date::local(2023, 11, 31), Date::local(2024, 0, 1)), 2);
  // Counting both ends, this span has 365 + 366 + 1 = 732 days, but the count stops at 365. The
  // list of dates further down stops at 364.
  EXPECT_EQ(DateUtil::getInDays(Date::local(2023, 0, 1), Date::local(2025, 0, 1)), 365);
  EXPECT_EQ(DateUtil::getInDays(morning, evening), 0);
  EXPECT_EQ(DateUtil::getInDays(std::nullopt, evening), 0);

  std::vector<std::string> days;
  for (const Date& day : DateUtil::getDatesBetween(evening, morning)) {
    EXPECT_EQ(day.hours(), 0);
    days.push_back(ymd(day));
  }
  EXPECT_THAT(days, ElementsAre("2024/2/27", "2024/2/28", "2024/2/29", "2024/3/1", "2024/3/2"));
  EXPECT_EQ(DateUtil::getDatesBetween(Date::local(2023, 0, 1), Date::local(2025, 0, 1)).size(), 364u);
  EXPECT_THAT(DateUtil::getDatesBetween(evening, std::nullopt), IsEmpty());

  EXPECT_TRUE(DateUtil::dateIsEqual(Date::local(2024, 1, 29, 0, 0), Date::local(2024, 1, 29, 23, 59)));
  EXPECT_FALSE(DateUtil::dateIsEqual(Date::local(2024, 1, 29, 23, 59), Date::local(2024, 2, 1)));
  EXPECT_FALSE(DateUtil::dateIsEqual(std::nullopt, evening));
  EXPECT_TRUE(DateUtil::isInDates(evening, morning, evening));
  EXPECT_TRUE(DateUtil::isInDates(evening, morning, morning));
  // Both ends belong to the range, but they are compared with their time of day: 23:29 is a minute
  // before the 23:30 start, on the same date.
  EXPECT_FALSE(DateUtil::isInDates(evening, morning, Date::local(2024, 1, 27, 23, 29)));
  EXPECT_FALSE(DateUtil::isInDates(evening, std::nullopt, morning));
}

TEST(DateUtil, ReadsDatesAndTimesFromText) {
  // Days and months past their end roll over, so 2023/2/29 becomes 1 March and month 13 becomes
  // the next January. Anything but three numeric parts gives no date, and neither do 1970/1/1 or
  // the 1969 date.
  const struct {
    const char* text;
    const char* separator;
    std::optional<std::string> date;
  } cases[] = {
      {"2024/2/29", "/", "2024/2/29"},  {"2023/2/29", "/", "2023/3/1"},  {"2023-12-31", "-", "2023/12/31"},
      {"2024/13/1", "/", "2025/1/1"},   {"2024/2", "/", std::nullopt},   {"2024/2/3/4", "/", std::nullopt},
      {"2024/二/3", "/", std::nullopt}, {"1970/1/1", "/", std::nullopt}, {"1969/5/1", "/", std::nullopt},
  };
  for (const auto& [text, separator, date] : cases) {
    const auto read = DateUtil::getDateByYMD(text, separator);
    EXPECT_EQ(read ? std::optional(ymd(*read)) : std::nullopt, date) << text;
    if (read) {
      EXPECT_EQ(DateUtil::getHMS(*read), "00:00:00");
    }
  }

  // The date starts with 500 ms so that their reset can be seen. The time is written into this
  // same object, and seconds left out of the text become 0.
  Date date = Date::local(2024, 1, 29, 20, 0, 0, 500);
  EXPECT_EQ(DateUtil::getHMS(*DateUtil::getDateByHHMMSS("7:05", date)), "07:05:00");
  EXPECT_EQ(DateUtil::getHMS(date), "07:05:00");
  EXPECT_EQ(date.milliseconds(), 0);
  EXPECT_EQ(ymd(date), "2024/2/29");
  EXPECT_EQ(DateUtil::getHMS(*DateUtil::getDateByHHMMSS("23:59:58", date)), "23:59:58");
  EXPECT_EQ(DateUtil::getDateByHHMMSS("7", date), std::nullopt);
  EXPECT_EQ(DateUtil::getDateByHHMMSS("7:xx", date), std::nullopt);
  // The two failed reads left the date at the last time that was read.
  EXPECT_EQ(DateUtil::getHMS(date), "23:59:58");
  EXPECT_TRUE(DateUtil::dateIsEqual(DateUtil::getDateByHHMMSS("12:00"), Date::now()));
}

TEST(DateUtil, LaysOutAMonthFromSunday) {
  // The blanks are the weekday of the 1st counted from Sunday as 0: Thursday gives 4, so February
  // 2024 fills 4 + 29 = 33 cells.
  const struct {
    Date date;
    std::size_t blanks, days;
  } cases[] = {
      {Date::local(2024, 1, 15), 4, 29},   // February 2024 begins on a Thursday
      {Date::local(2023, 1, 1), 3, 28},    // a Wednesday
      {Date::local(2023, 9, 31), 0, 31},   // October 2023: a Sunday
      {Date::local(2024, 11, 31), 0, 31},  // December 2024: a Sunday
  };
  for (const auto& [date, blanks, days] : cases) {
    const auto cells = DateUtil::getDateData(date);
    // A wrong size ends the test here, because the lines below index the cells by these counts.
    ASSERT_EQ(cells.size(), blanks + days) << ymd(date);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), std::nullopt), static_cast<long>(blanks));
    EXPECT_EQ(cells[blanks]->date(), 1);
    EXPECT_EQ(cells.back()->date(), static_cast<int>(days));
    EXPECT_EQ(cells.back()->month(), date.month());
  }
  EXPECT_THAT(DateUtil::get24Times(), ::testing::AllOf(::testing::SizeIs(24), ::testing::Contains("09:00")));
  EXPECT_EQ(DateUtil::get24Times().front(), "00:00");
  EXPECT_EQ(DateUtil::get24Times().back(), "23:00");
  EXPECT_EQ(DateUtil::getNianYue(Date::local(2024, 1, 29)), "2024年2月");
  const Date date = Date::local(2024, 1, 29, 10);
  EXPECT_EQ(DateUtil::clone(date), date);
}

}  // namespace
}  // namespace app
