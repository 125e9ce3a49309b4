#pragma once

#include <cmath>
#include <sstream>

#include "app/drawing/CommonPaper.h"
#include "tests/Support.h"

namespace app {

// A brush of no kind of its own (record type 0) that notes what it is asked to draw, with the settings it
// draws with and, given a clock, the milliseconds it drew at.
class NotingBrush : public BrushBase {
 public:
  explicit NotingBrush(Ref<classic::BitmapData> on, double fit = 1) : BrushBase(1, fit, std::move(on), 3) {}

  void drawPoint(double x, double y) override { note("point " + place(x, y)); }
  void drawLine(double currX, double currY, double prevX, double prevY) override {
    note("line " + place(prevX, prevY) + " to " + place(currX, currY));
  }

  struct Settings {
    double density, scale, alpha;
    std::uint32_t color;
    bool operator==(const Settings&) const = default;
  };
  std::function<double()> clock;
  Notes notes;
  Settings drewWith{};  // at the last draw

 private:
  static std::string place(double x, double y) {
    std::ostringstream text;
    text << x << "," << y;
    return text.str();
  }
  void note(std::string what) {
    drewWith = {m_density, m_scale, m_alpha, m_color};
    if (clock) what += " @" + std::to_string(static_cast<long long>(std::llround(clock())));
    notes.push_back(std::move(what));
  }
};

// A paper that also takes brushes of no kind of its own.
class TestPaper : public CommonPaper {
 public:
  using CommonPaper::CommonPaper;

  // Into the next slot.
  Ref<NotingBrush> addNotingBrush() {
    auto brush = make<NotingBrush>(m_content, m_fitRatio);
    m_brushList->push_back(brush);
    return brush;
  }
};

}  // namespace app
