/*
 * Opens a placeholder page when the board first reaches the stage, and closes it either by its
 * button, with a callback, or by dismiss, without one.
 */
#include "app/standins/durvan_paper.h"

#include "app/standins/Placeholder.h"

namespace app {

durvan_paper::durvan_paper(int index, Action onComplete) : index_(index), onComplete_(std::move(onComplete)) {
  setName("board");
  addEventListener(Event::ADDED_TO_STAGE, {this, &durvan_paper::onAdded});
}

void durvan_paper::onAdded() {
  removeEventListener(Event::ADDED_TO_STAGE, {this, &durvan_paper::onAdded});
  // Stays true after the page has closed, so adding the board again shows nothing.
  if (std::exchange(opened_, true)) return;
  open_ = true;
  addPlaceholder(*this, "奏折画板 · 奏折 " + std::to_string(index_), {this, &durvan_paper::close});
}

void durvan_paper::close() {
  // open_ is already false when the opener is called back, so a dismiss from there finds no page
  // to remove.
  if (!std::exchange(open_, false)) return;
  removeChildren(true);
  if (onComplete_) onComplete_();
}

void durvan_paper::dismiss() {
  onComplete_ = {};
  if (std::exchange(open_, false)) removeChildren(true);
}

}  // namespace app
