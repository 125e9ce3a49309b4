#include "app/views/components/LoopWheel.h"

#include "tests/Support.h"

namespace app {
namespace {

using namespace std::chrono;

std::vector<int> numbers(const LoopWheel& wheel) {
  std::vector<int> shown;
  for (const auto& row : wheel.rows()) shown.push_back(row.number);
  return shown;
}

// At rest every row stands on a multiple of 30, one of them in the middle.
bool atRest(const LoopWheel& wheel) {
  return std::ranges::all_of(wheel.rows(), [](const auto& row) { return row.y % LoopWheel::rowHeight == 0; });
}

// The number in the middle row, where the value is read.
int middle(const LoopWheel& wheel) {
  for (const auto& row : wheel.rows()) {
    if (row.y == LoopWheel::rowHeight) return row.number;
  }
  return -1;
}

std::vector<int> changes(LoopWheel& wheel) {
  std::vector<int> told;
  wheel.onChange = [&told](int value) { told.push_back(value); };
  return told;
}

TEST(LoopWheel, ReleaseSpeedComesFromTheTwoLastSamplesAndIsLimited) {
  const struct {
    const char* what;
    std::vector<std::pair<double, double>>
        samples;  // y and time, the first the touch's start, the last its end
    int velocity;
  } cases[] = {
      {"a tap", {{10, 0}, {10, 100}}, 0},
      {"never moved, released lower", {{0, 0}, {30, 60}}, 50},
      {"moved: the previous sample is the reference", {{0, 0}, {20, 33}, {40, 66}, {45, 70}}, 67},
      {"cut toward zero", {{0, 0}, {-1, 3}}, -33},
      {"no time between: a millisecond", {{0, 0}, {1, 0}}, 100},
      {"above the limit", {{0, 0}, {50, 25}}, 120},
      {"below the limit", {{0, 0}, {-90, 33}}, -120},
  };
  for (const auto& [what, samples, velocity] : cases) {
    SCOPED_TRACE(what);
    LoopWheel wheel(1, 12);
    wheel.began(samples.front().first, samples.front().second);
    for (std::size_t i = 1; i + 1 < samples.size(); ++i) wheel.moved(samples[i].first, samples[i].second);
    wheel.ended(samples.back().first, samples.back().second);
    EXPECT_EQ(wheel.velocity(), velocity);
    EXPECT_TRUE(wheel.flinging());
  }
}

// The fling slows by a tenth each frame, cut to whole points, and snaps once it stands.
TEST(LoopWheel, AFlingSlowsFrameByFrameThenSnapsOntoARow) {
  const struct {
    int speed, frames, distance, value;
  } cases[] = {
      {120, 30, 957, 10},  // 957 down, snapped to 960: 32 rows, from 6 back to 10 of 1 to 12
      {-120, 30, -957, 2}, {1, 1, 0, 6},
      {0, 1, 0, 6},        {11, 10, 45, 4},  // 45 down, half a row past one: snapped down to two rows
  };
  for (const auto& [speed, frames, distance, value] : cases) {
    SCOPED_TRACE(speed);
    LoopWheel wheel(1, 12);
    wheel.setCrtNum(6);
    const auto told = changes(wheel);
    wheel.began(0, 0);
    wheel.ended(speed, 100);
    ASSERT_EQ(wheel.velocity(), speed);
    int moved = 0, count = 0;
    while (wheel.flinging() && count < 100) {
      wheel.frame();
      moved += wheel.velocity();
      ++count;
    }
    EXPECT_EQ(count, frames);
    EXPECT_EQ(moved, distance);
    EXPECT_EQ(wheel.getCrtNum(), value);
    EXPECT_EQ(middle(wheel), value);
    EXPECT_TRUE(atRest(wheel));
    EXPECT_EQ(told, value == 6 ? std::vector<int>{} : std::vector<int>{value});
    // Resting, frames do nothing.
    const unsigned revision = wheel.revision();
    wheel.frame();
    EXPECT_EQ(wheel.revision(), revision);
  }
}

// Moved and left to snap: up shows the larger numbers, down the smaller, looping at the ends; half a row
// exactly goes down.
TEST(LoopWheel, SnappingRestsOnTheNearestRowAndLoopsAtTheEnds) {
  const struct {
    int from, by, value;
  } cases[] = {
      {12, -30, 1}, {12, 30, 11}, {1, 30, 12}, {6, 15, 5},   {6, 14, 6},
      {6, -15, 6},  {6, -16, 7},  {6, -95, 9}, {6, 200, 11}, {3, -360, 3},
  };
  for (const auto& [from, by, value] : cases) {
    SCOPED_TRACE(std::to_string(from) + " by " + std::to_string(by));
    LoopWheel wheel(1, 12);
    wheel.setCrtNum(from);
    wheel.move(by);
    wheel.snap();
    EXPECT_EQ(wheel.getCrtNum(), value);
    EXPECT_EQ(middle(wheel), value);
    // Still one column, a row apart, in order and looping.
    for (std::size_t i = 1; i < wheel.rows().size(); ++i) {
      EXPECT_EQ(wheel.rows()[i].y - wheel.rows()[i - 1].y, LoopWheel::rowHeight);
      EXPECT_EQ(wheel.rows()[i].number, wheel.rows()[i - 1].number % 12 + 1);
    }
  }
}

TEST(LoopWheel, ATapSendsNoChangeAndEndsARunningFling) {
  LoopWheel wheel(1, 12);
  wheel.setCrtNum(6);
  const auto told = changes(wheel);
  wheel.began(0, 0);
  wheel.ended(0, 80);
  wheel.frame();
  EXPECT_FALSE(wheel.flinging());
  EXPECT_EQ(told, std::vector<int>{});

  wheel.began(0, 0);
  wheel.ended(60, 50);
  wheel.frame();
  ASSERT_TRUE(wheel.flinging());
  // A new touch moves along with the fling; a release in place stops it at once.
  wheel.began(40, 1000);
  wheel.ended(40, 1100);
  EXPECT_EQ(wheel.velocity(), 0);
  wheel.frame();
  EXPECT_FALSE(wheel.flinging());
  EXPECT_TRUE(atRest(wheel));
  EXPECT_EQ(middle(wheel), wheel.getCrtNum());
}

TEST(LoopWheel, SettingTheValueRenumbersTheRowsAndRefusesWhatIsOutOfRange) {
  LoopWheel wheel(1, 12);
  EXPECT_EQ(wheel.getCrtNum(), 0);
  EXPECT_EQ(numbers(wheel), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  const auto told = changes(wheel);
  wheel.setCrtNum(1);
  EXPECT_EQ(numbers(wheel), (std::vector<int>{12, 1, 2, 3, 4, 5, 6}));
  wheel.setCrtNum(1);
  wheel.setCrtNum(11);
  EXPECT_EQ(numbers(wheel), (std::vector<int>{10, 11, 12, 1, 2, 3, 4}));
  EXPECT_EQ(told, (std::vector<int>{1, 11}));
  for (const int outside : {0, 13, -5}) {
    try {
      wheel.setCrtNum(outside);
      ADD_FAILURE() << outside << " taken";
    } catch (const std::out_of_range& error) {
      EXPECT_STREQ(error.what(), "数字范围超出");
    }
    EXPECT_EQ(wheel.getCrtNum(), 11);
    EXPECT_EQ(numbers(wheel), (std::vector<int>{10, 11, 12, 1, 2, 3, 4}));
  }

  // A narrower range that leaves the value out moves it to the new first number; one that keeps it only
  // renumbers the rows.
  LoopWheel day(1, 31);
  day.setCrtNum(31);
  const auto days = changes(day);
  day.resetMinToMax(1, 30);
  EXPECT_EQ(day.getCrtNum(), 1);
  EXPECT_EQ(numbers(day), (std::vector<int>{30, 1, 2, 3, 4, 5, 6}));
  day.resetMinToMax(1, 30);
  day.setCrtNum(30);
  day.resetMinToMax(1, 31);
  EXPECT_EQ(numbers(day), (std::vector<int>{29, 30, 31, 1, 2, 3, 4}));
  EXPECT_EQ(days, (std::vector<int>{1, 30}));
}

// The picker's wheels turned as a player turns them: a row moved and snapped.
void turn(LoopWheel& wheel, int rows) {
  wheel.move(-LoopWheel::rowHeight * rows);
  wheel.snap();
}

TEST(DateWheels, TheDaysRangeFollowsTheMonthAndForFebruaryTheYear) {
  const struct {
    const char* what;
    year_month_day from;
    int wheel, rows;
    year_month_day to;
    int lastDay;
  } cases[] = {
      {"the 31st, then April", 2015y / May / 31, 1, -1, 2015y / April / 1, 30},
      {"29 February, then the next year", 2012y / February / 29, 0, 1, 2013y / February / 1, 28},
      {"28 February, then a leap year", 2015y / February / 28, 0, 1, 2016y / February / 28, 29},
      {"the 30th, then February", 2016y / January / 30, 1, 1, 2016y / February / 1, 29},
      {"December, then up a row: January of the same year", 2010y / December / 31, 1, 1, 2010y / January / 31,
       31},
      {"January, then down a row: December", 2010y / January / 5, 1, -1, 2010y / December / 5, 31},
      {"the last year, then up a row: the first", 2016y / March / 3, 0, 1, 1960y / March / 3, 31},
      {"the 31st, then the 1st by a row up", 2016y / March / 31, 2, 1, 2016y / March / 1, 31},
  };
  for (const auto& [what, from, wheel, rows, to, lastDay] : cases) {
    SCOPED_TRACE(what);
    DateWheels picker(1960, 2016);
    picker.setCrtDate(from);
    turn(wheel == 0 ? picker.year() : wheel == 1 ? picker.month() : picker.day(), rows);
    EXPECT_EQ(picker.getCrtDate(), to);
    EXPECT_EQ(picker.day().max(), lastDay);
    EXPECT_EQ(picker.day().getCrtNum(), static_cast<int>(static_cast<unsigned>(to.day())));
  }

  // And back to the leap year: 29 days again.
  DateWheels picker(1960, 2016);
  picker.setCrtDate(2016y / February / 29);
  std::vector<std::pair<int, int>> told;
  picker.onWheelChange = [&told](int wheel, int value) { told.emplace_back(wheel, value); };
  turn(picker.year(), -1);
  EXPECT_EQ(picker.getCrtDate(), 2015y / February / 1);
  turn(picker.year(), 1);
  EXPECT_EQ(picker.day().max(), 29);
  turn(picker.day(), -3);  // from the 1st down three rows: 29, 28, 27 of a 29-day month
  EXPECT_EQ(picker.getCrtDate(), 2016y / February / 27);
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{0, 2015}, {2, 1}, {0, 2016}, {2, 27}}));
}

TEST(DateWheels, TheRangesEndsAreTakenAndTheDaysBeyondRefused) {
  const struct {
    year_month_day date;
    bool taken;
  } cases[] = {
      {1960y / January / 1, true},  {2016y / December / 31, true}, {1959y / December / 31, false},
      {2017y / January / 1, false}, {2016y / February / 29, true}, {2015y / February / 29, false},
      {2016y / April / 31, false},  {2000y / February / 29, true}, {1900y / February / 28, false},
  };
  for (const auto& [date, taken] : cases) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<int>(date.year()) << "-" << static_cast<unsigned>(date.month()) << "-"
                 << static_cast<unsigned>(date.day()));
    DateWheels picker(1960, 2016);
    picker.setCrtDate(2001y / July / 15);
    try {
      picker.setCrtDate(date);
      EXPECT_TRUE(taken);
      EXPECT_EQ(picker.getCrtDate(), date) << "read back the same";
    } catch (const std::out_of_range& error) {
      EXPECT_FALSE(taken);
      EXPECT_STREQ(error.what(), "范围超出");
      EXPECT_EQ(picker.getCrtDate(), 2001y / July / 15);
      EXPECT_EQ(picker.year().getCrtNum(), 2001);
      EXPECT_EQ(picker.month().getCrtNum(), 7);
      EXPECT_EQ(picker.day().getCrtNum(), 15);
    }
  }
}

}  // namespace
}  // namespace app
