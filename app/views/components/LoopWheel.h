#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace app {

// What a looping number wheel does, without a display: seven numbers one row apart in a window three rows
// high, the middle row's number its value. It moves by whole points, flings with friction and comes to rest
// on a row; after `max` comes `min` again. Times are in milliseconds, points in the wheel's own coordinates.
class LoopWheel {
 public:
  static constexpr int rowCount = 7;
  static constexpr int rowHeight = 30;
  static constexpr int windowHeight = 3 * rowHeight;
  static constexpr int speedLimit = 120;
  static constexpr double friction = 0.9;

  struct Row {
    int y = 0;
    int number = 0;
  };

  // Row i at y = 30 × i, showing min + i; the value is 0 until one is set.
  LoopWheel(int min, int max);
  LoopWheel(const LoopWheel&) = delete;
  LoopWheel& operator=(const LoopWheel&) = delete;

  int min() const { return min_; }
  int max() const { return max_; }
  int getCrtNum() const { return crt_; }
  // Top to bottom.
  const std::array<Row, rowCount>& rows() const { return rows_; }
  int velocity() const { return velocity_; }
  bool flinging() const { return flinging_; }
  // Counts the changes of the rows, so that a view can tell when to draw them again.
  unsigned revision() const { return revision_; }

  // Throws "数字范围超出" outside `min` to `max`, changing nothing.
  void setCrtNum(int value);
  // A value outside the new range becomes the new `min`; otherwise the rows are renumbered around it.
  void resetMinToMax(int min, int max);

  void began(double y, double time);
  void moved(double y, double time);
  void ended(double y, double time);
  // One frame of the fling; nothing unless it flings.
  void frame();

  void move(int by);
  void snap();

  // Called with the new value each time it changes, and only then.
  std::function<void(int)> onChange;

 private:
  struct Sample {
    double y = 0, time = 0;
  };
  int looped(int number) const;
  void renumber(int value);
  void setValue(int value);

  int min_, max_, crt_ = 0;
  std::array<Row, rowCount> rows_;
  int velocity_ = 0;
  bool flinging_ = false;
  std::optional<Sample> latest_, previous_;
  unsigned revision_ = 0;
};

// The birthday picker's three wheels, the year (minY to maxY), the month (1 to 12) and the day, and the
// date they hold. The day's range follows the month, and for February the year; the date never rolls over.
class DateWheels {
 public:
  DateWheels(int minY, int maxY);
  DateWheels(const DateWheels&) = delete;
  DateWheels& operator=(const DateWheels&) = delete;
  ~DateWheels();

  int minY() const { return minY_; }
  int maxY() const { return maxY_; }
  // Throws "范围超出" for a date outside 1 January of minY to 31 December of maxY, or that is no date,
  // changing nothing.
  void setCrtDate(std::chrono::year_month_day date);
  std::chrono::year_month_day getCrtDate() const;

  LoopWheel& year() { return *year_; }
  LoopWheel& month() { return *month_; }
  LoopWheel& day() { return *day_; }
  // Shared with the views that show them, which may outlive the picker.
  const std::shared_ptr<LoopWheel>& wheel(int index) const {
    return wheels_[static_cast<std::size_t>(index)];
  }

  // Told of every change of a wheel's value (0 year, 1 month, 2 day) once the date has taken it.
  std::function<void(int wheel, int value)> onWheelChange;

  static int daysIn(int year, int month);

 private:
  void changed(int wheel, int value);

  const int minY_, maxY_;
  int y_, m_ = 1, d_ = 1;
  std::array<std::shared_ptr<LoopWheel>, 3> wheels_;
  LoopWheel *year_, *month_, *day_;
};

}  // namespace app
