/*
 * Turns touches into ink. A new touch starts a stroke, and its moves lay dabs in holder_, which is
 * drawn into the surface's bitmap and then emptied of its stamps, so the ink builds up in the
 * bitmap and not in the display list. The last point and scale carry over from move to move, which
 * joins the trail and makes its width change gradually. Notices from the framework clear the paper
 * or block new strokes, and kill cuts these ties before it disposes of the bitmap.
 */
#include "app/Nimbral/Paper.h"

#include <algorithm>
#include <cmath>

#include "app/EmbedAssets.h"
#include "app/states/GameTopAUIState.h"
#include "engine/classic/NativeStage.h"
#include "engine/classic/ui/Framework.h"

namespace app {

using classic::ui::Framework;
using classic::ui::TouchManager;
using classic::ui::TouchNotice;
using classic::ui::UiTouch;

Paper::Paper()
    : blur_(std::make_shared<classic::BlurFilter>(brushBlur, brushBlur, 1)),
      holder_(make<classic::Sprite>()),
      stamps_(make<classic::Sprite>()),
      surface_(make<classic::BitmapData>(surfaceWidth, surfaceHeight, 0)) {
  setName("paper");
  addChild(holder_);
  // The cursor sits in holder_ beside the stamps, so each draw of holder_ also inks the end point
  // of the movement. It is null when the brush picture is missing, hence the checks throughout.
  cursor_ = holder_->addChild(newDab());
  if (cursor_) {
    cursor_->setName("cursor");
    cursor_->setScale(defaultScale);
    cursor_->setVisible(false);
  }
  holder_->addChild(stamps_);
  view_ = addChild(make<classic::Bitmap>(surface_));
  view_->setName("ink");

  auto& framework = Framework::current();
  framework_ = refTo(&framework);
  framework.touches().addEventListener(TouchManager::NEW_TOUCH, {this, &Paper::onNewTouch}, touchPriority);
  framework.notifier().addEventListener(GameTopAUIState::PAPER_CLEAR, {this, &Paper::onClear});
  framework.notifier().addEventListener(GameTopAUIState::TURN_TO_TRANSLATE, {this, &Paper::onTranslate});
}

// The ink dab, placed by its centre.
Ref<classic::Bitmap> Paper::newDab() const {
  auto dab = classic::bitmapOf(EmbedAssets::get("Brush"));
  if (!dab) return nullptr;
  dab->setPivot(dab->width() / 2, dab->height() / 2);
  dab->setAlpha(brushAlpha);
  dab->setFilter(blur_);
  return dab;
}

void Paper::onNewTouch(TouchNotice& notice) {
  if (killed_ || translating_) return;
  const Point at = notice.touch().location(*this);
  // The surface's left and top edges are on it, its right and bottom ones are not.
  if (!(at.x >= 0 && at.x < surfaceWidth && at.y >= 0 && at.y < surfaceHeight)) return;
  // PAPER_DIRTY goes out for the first touch after the paper was built or cleared, not for later
  // ones. A tap without movement marks the paper dirty too, although ink is drawn in onMove alone.
  if (!std::exchange(dirty_, true)) {
    if (const auto framework = framework_.lock()) framework->notifier().dispatchEventWith(PAPER_DIRTY);
  }
  if (killed_) return;  // a listener may have closed the board
  // A stroke still held (none should be: one touch at a time) ends here.
  if (const auto held = stroke_.lock()) {
    held->removeEventListener(UiTouch::MOVE, {this, &Paper::onMove});
    held->removeEventListener(UiTouch::RELEASE, {this, &Paper::onRelease});
  }
  previous_ = at;
  // A stroke starts from full scale, not defaultScale, so its first dabs are the widest and it
  // narrows from there.
  previousScale_ = 1;
  if (cursor_) {
    cursor_->setPosition(at.x, at.y);
    cursor_->setVisible(true);
    if (auto* stage = dynamic_cast<classic::NativeStage*>(this->stage()))
      stage->startDrag(cursor_, notice.touch().id());
  }
  stroke_ = refTo(&notice.touch());
  notice.touch().addEventListener(UiTouch::MOVE, {this, &Paper::onMove}, touchPriority);
  notice.touch().addEventListener(UiTouch::RELEASE, {this, &Paper::onRelease}, touchPriority);
}

// Speed is taken as the distance covered since the last move. For a first move of 10 points the
// target is 0.8 - 0.02 * 10 = 0.6 and the new scale (1 + 0.6) / 2 = 0.8. It is cut into 10 parts
// with a gap of 0.02, so the nine stamps shrink from 1 to 0.84 and the cursor ends the trail at
// 0.8.
void Paper::onMove(TouchNotice& notice) {
  if (killed_) return;
  const Point at = notice.touch().location(*this);
  const double dx = at.x - previous_.x, dy = at.y - previous_.y;
  Step step;
  step.d = std::sqrt(dx * dx + dy * dy);
  // The target falls to brushMin at 36 points of movement and stays there for longer ones.
  step.target = std::clamp(defaultScale - cx * step.d, brushMin, 1.0);
  step.scale = (previousScale_ + step.target) / 2;
  if (cursor_) {
    cursor_->setPosition(at.x, at.y);
    cursor_->setScale(step.scale);
  }
  // Under one point of movement there is nothing to cut into parts, and no step between them.
  step.n = static_cast<int>(std::floor(step.d / midu));
  // The loop stamps the inner points, from 1 to n - 1, as the cursor covers the end point. With
  // fewer than two parts there are none, and skipping the block also avoids dividing by zero.
  if (step.n >= 2) {
    const double gap = (previousScale_ - step.scale) / step.n;
    for (int k = 1; k < step.n; ++k) {
      const double part = static_cast<double>(k) / step.n;
      const Stamp stamp{{previous_.x + dx * part, previous_.y + dy * part}, previousScale_ - (k - 1) * gap};
      if (const auto dab = stamps_->addChild(newDab())) {
        dab->setPosition(stamp.at.x, stamp.at.y);
        dab->setScale(stamp.scale);
      }
      step.stamps.push_back(stamp);
    }
  }
  previousScale_ = step.scale;
  previous_ = at;
  // The draw has to come before the stamps are removed, or the trail between the two points would
  // be lost.
  surface_->draw(*holder_);
  stamps_->removeChildren(true);
  lastStep_ = std::move(step);
}

void Paper::onRelease(TouchNotice& notice) {
  notice.touch().removeEventListener(UiTouch::MOVE, {this, &Paper::onMove});
  notice.touch().removeEventListener(UiTouch::RELEASE, {this, &Paper::onRelease});
  stroke_ = {};
  if (!cursor_) return;
  cursor_->setVisible(false);
  cursor_->setScale(1);
  // The drag is stopped only if it is this cursor's, so that another object's drag goes on.
  if (auto* stage = dynamic_cast<classic::NativeStage*>(this->stage()); stage && stage->dragged() == cursor_)
    stage->stopDrag();
}

void Paper::clear() {
  if (killed_ || !std::exchange(dirty_, false)) return;
  surface_->fillRect({0, 0, static_cast<double>(surfaceWidth), static_cast<double>(surfaceHeight)}, 0);
}

void Paper::onClear() { clear(); }

// An event that carries no bool leaves the flag as it was. While the flag is set new strokes are
// refused, but a held one continues.
void Paper::onTranslate(Event& event) {
  if (const bool* shown = event.data<bool>()) translating_ = *shown;
}

void Paper::stopListening() {
  auto& framework = Framework::current();
  framework_ = refTo(&framework);
  framework.touches().removeEventListener(TouchManager::NEW_TOUCH, {this, &Paper::onNewTouch});
  framework.notifier().removeEventListener(GameTopAUIState::PAPER_CLEAR, {this, &Paper::onClear});
  framework.notifier().removeEventListener(GameTopAUIState::TURN_TO_TRANSLATE, {this, &Paper::onTranslate});
  if (const auto held = std::exchange(stroke_, {}).lock()) {
    held->removeEventListener(UiTouch::MOVE, {this, &Paper::onMove});
    held->removeEventListener(UiTouch::RELEASE, {this, &Paper::onRelease});
  }
  if (cursor_) {
    if (auto* stage = dynamic_cast<classic::NativeStage*>(this->stage()); stage && stage->dragged() == cursor_)
      stage->stopDrag();
  }
}

// May be called more than once: onDispose calls it again after an explicit kill, and the flag
// makes that a no-op. Listening ends before the bitmap is disposed of, so no later touch can draw
// into it.
void Paper::kill() {
  if (std::exchange(killed_, true)) return;
  stopListening();
  if (cursor_) cursor_->setVisible(false);
  surface_->dispose();
}

void Paper::onDispose() {
  kill();
  classic::Sprite::onDispose();
}

}  // namespace app
