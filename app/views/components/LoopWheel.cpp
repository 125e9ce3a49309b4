/*
 * Moves a ring of numbered rows by touch and friction, and joins three such rings into a date.
 * Touch samples drag the rows and give a release speed; `frame` then slows the fling until it
 * stops and `snap` picks the value. Every change of value passes through `setValue` to `onChange`,
 * which DateWheels uses to update its date and to fit the day's range to the month and year.
 */
#include "app/views/components/LoopWheel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace app {

LoopWheel::LoopWheel(int min, int max) : min_(min), max_(max) {
  for (int i = 0; i < rowCount; ++i) rows_[static_cast<std::size_t>(i)] = {rowHeight * i, min + i};
}

// Corrects by one turn only, so the number must lie within one span of the range. In 1 to 12, 0
// becomes 12 and 13 becomes 1.
int LoopWheel::looped(int number) const {
  const int span = max_ - min_ + 1;
  if (number < min_) return number + span;
  if (number > max_) return number - span;
  return number;
}

void LoopWheel::renumber(int value) {
  // The row at y = 30 gets the value itself. At rest in 1 to 12, the value 12 gives 11, 12, 1, 2,
  // 3, 4, 5.
  for (Row& row : rows_) row.number = looped(value + (row.y - rowHeight) / rowHeight);
  ++revision_;
}

void LoopWheel::setValue(int value) {
  if (value == crt_) return;
  // Stored before the call, so a listener that reads the wheel sees the new value.
  crt_ = value;
  if (onChange) onChange(value);
}

void LoopWheel::setCrtNum(int value) {
  if (value < min_ || value > max_) throw std::out_of_range("数字范围超出");
  renumber(value);
  setValue(value);
}

void LoopWheel::resetMinToMax(int min, int max) {
  if (min == min_ && max == max_) return;
  min_ = min;
  max_ = max;
  if (crt_ < min_ || crt_ > max_) return setCrtNum(min_);
  renumber(crt_);
}

void LoopWheel::began(double y, double time) {
  latest_ = Sample{y, time};
  previous_.reset();
}

void LoopWheel::moved(double y, double time) {
  if (!latest_) return began(y, time);
  previous_ = latest_;
  latest_ = Sample{y, time};
  // Whole points only: a move from 10 to 13.7 shifts the rows by 3.
  velocity_ = static_cast<int>(latest_->y - previous_->y);
  move(velocity_);
}

void LoopWheel::ended(double y, double time) {
  if (!latest_) return;
  // The start stands in for the previous sample of a touch that never moved.
  const Sample reference = previous_.value_or(*latest_);
  // At least 1 ms, so that samples with the same time don't divide by zero. The speed is in points
  // per 100 ms: 12 points in 20 ms give 60.
  const double elapsed = std::max(1.0, time - reference.time);
  const double speed = std::trunc((y - reference.y) * 100 / elapsed);
  velocity_ = static_cast<int>(std::clamp(speed, -double(speedLimit), double(speedLimit)));
  flinging_ = true;
  latest_.reset();
  previous_.reset();
}

void LoopWheel::frame() {
  if (!flinging_) return;
  // Truncation brings the speed to exactly 0, as 1 × 0.9 becomes 0; rounding would hold it at 1
  // and the fling would never end.
  velocity_ = static_cast<int>(velocity_ * friction);
  move(velocity_);
  if (velocity_ != 0) return;
  flinging_ = false;
  snap();
}

void LoopWheel::move(int by) {
  for (Row& row : rows_) row.y += by;
  if (by > 0) {
    // Rows that leave the window at the bottom are reused at the top, numbered on from the row
    // there. Moving 5 down from rest takes four of them, so the rows run from -115 to 65 and still
    // cover the window.
    while (rows_.back().y >= windowHeight) {
      const int above = rows_.front().number - 1;
      std::rotate(rows_.rbegin(), rows_.rbegin() + 1, rows_.rend());
      rows_.front() = {rows_[1].y - rowHeight, above < min_ ? above + (max_ - min_ + 1) : above};
    }
  } else {
    while (rows_.front().y <= -rowHeight) {
      const int below = rows_.back().number + 1;
      std::rotate(rows_.begin(), rows_.begin() + 1, rows_.end());
      rows_.back() = {rows_[rowCount - 2].y + rowHeight, below > max_ ? below - (max_ - min_ + 1) : below};
    }
  }
  ++revision_;
}

void LoopWheel::snap() {
  // The remainder is negative for a row above the window, hence `abs`. With the first row at -10
  // the rows go down 10; at -20 they go up 10, the shorter way.
  const int offset = std::abs(rows_.front().y % rowHeight);
  move(offset > rowHeight / 2 ? offset - rowHeight : offset);
  for (const Row& row : rows_) {
    if (row.y == rowHeight) return setValue(row.number);
  }
}

DateWheels::DateWheels(int minY, int maxY)
    : minY_(minY),
      maxY_(maxY),
      y_(minY),
      wheels_{std::make_shared<LoopWheel>(minY, maxY), std::make_shared<LoopWheel>(1, 12),
              std::make_shared<LoopWheel>(1, 31)},
      year_(wheels_[0].get()),
      month_(wheels_[1].get()),
      day_(wheels_[2].get()) {
  for (int index = 0; index < 3; ++index)
    wheels_[static_cast<std::size_t>(index)]->onChange = [this, index](int value) { changed(index, value); };
}

// The wheels may live on in their views; they no longer tell this picker.
DateWheels::~DateWheels() {
  for (const auto& wheel : wheels_) wheel->onChange = nullptr;
}

int DateWheels::daysIn(int year, int month) {
  return static_cast<int>(static_cast<unsigned>(
      (std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) / std::chrono::last)
          .day()));
}

void DateWheels::setCrtDate(std::chrono::year_month_day date) {
  namespace c = std::chrono;
  if (!date.ok() || date < c::year(minY_) / c::January / 1 || date > c::year(maxY_) / c::December / 31)
    throw std::out_of_range("范围超出");
  const int y = static_cast<int>(date.year()), m = static_cast<int>(static_cast<unsigned>(date.month())),
            d = static_cast<int>(static_cast<unsigned>(date.day()));
  // The whole date is stored first, so the year's change already tests the new month. The day
  // wheel comes last because its range depends on the other two.
  y_ = y;
  m_ = m;
  d_ = d;
  // Each wheel's change may move the day, so the wheels are set from the date as given.
  year_->setCrtNum(y);
  month_->setCrtNum(m);
  day_->setCrtNum(d);
}

std::chrono::year_month_day DateWheels::getCrtDate() const {
  namespace c = std::chrono;
  return c::year(y_) / c::month(static_cast<unsigned>(m_)) / c::day(static_cast<unsigned>(d_));
}

// From 31 January to February, the listener hears of the month first and then of the day as 1.
void DateWheels::changed(int wheel, int value) {
  (wheel == 0 ? y_ : wheel == 1 ? m_ : d_) = value;
  if (onWheelChange) onWheelChange(wheel, value);
  // A narrower range moves the day to 1, which comes back through here.
  if (wheel == 1 || (wheel == 0 && m_ == 2)) day_->resetMinToMax(1, daysIn(y_, m_));
}

}  // namespace app
