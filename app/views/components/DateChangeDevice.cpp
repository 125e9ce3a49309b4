/*
 * Shows a date on three number wheels that share one model. A change in the model reaches the
 * matching list through onWheelChange, while setCrtDate() sets the model and then redraws the
 * lists. Wheel numbers 0, 1 and 2 mean year, month and day throughout.
 */
#include "app/views/components/DateChangeDevice.h"

#include "app/views/global/books/BooksManager.h"

namespace app {
namespace {

constexpr std::array<Point, 3> wheelAt{Point{68, 2}, Point{184, 2}, Point{276, 2}};

void place(Sprite& picker, const std::string& name, double x, double y) {
  if (const auto picture = picker.addChild(BooksManager::getImage(name))) {
    picture->setPosition(x, y);
    picture->setTouchable(false);
  }
}

}  // namespace

DateChangeDevice::DateChangeDevice(int minY, int maxY) : model_(minY, maxY) {
  setName("dateChangeDevice");
  model_.onWheelChange = [this](int wheel, int value) {
    // The lists are null until initialize() has run, but the model can already change.
    if (const auto& list = lists_[static_cast<std::size_t>(wheel)]) list->changed(value);
  };
}

void DateChangeDevice::initialize() {
  place(*this, "background_date", 0, 35);
  place(*this, "background_date_year", 60, 0);
  place(*this, "background_date_day", 174, 0);
  place(*this, "background_date_day", 266, 0);
  constexpr const char* names[] = {"year", "month", "day"};
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    // Added after the background pictures, so the numbers lie on top of them.
    lists_[i] = addChild(make<LoopNumList>(model_.wheel(static_cast<int>(i))));
    lists_[i]->setName(names[i]);
    lists_[i]->setPosition(wheelAt[i].x, wheelAt[i].y);
  }
}

void DateChangeDevice::setCrtDate(std::chrono::year_month_day date) {
  // If this throws, the lists are not redrawn and go on showing the old date.
  model_.setCrtDate(date);
  for (const auto& list : lists_) {
    if (list) list->redraw();
  }
}

void DateChangeDevice::onDispose() {
  // Cut first, so that no late change in the model reaches a disposed list.
  model_.onWheelChange = nullptr;
  for (const auto& list : lists_) {
    if (list) list->dispose();
  }
  Control::onDispose();
}

}  // namespace app
