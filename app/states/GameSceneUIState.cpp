/*
 * Lets the player draw by touch on a paper that DrawingManager holds, not this page. A press on
 * the surface starts a stroke in onNewTouch, onMove adds line pieces, and onRelease or exit ends
 * it; mStroke allows one stroke at a time. Touches are kept as screen points, and onPaper converts
 * them when the paper needs them. A photo request draws the page and leaves the album's answer to
 * the board's root.
 */
#include "app/states/GameSceneUIState.h"

#include "app/assets/ImgAssets.h"
#include "app/models/Config.h"
#include "app/models/DrawingManager.h"
#include "app/states/BoardPhoto.h"
#include "app/states/GameSceneAUIState.h"
#include "app/states/GameTopUIState.h"
#include "engine/classic/Shape.h"

namespace app {

using classic::ui::Framework;
using classic::ui::Picture;
using classic::ui::Place;
using classic::ui::SpriteElement;
using classic::ui::TouchManager;
using classic::ui::TouchNotice;
using classic::ui::UiTouch;

void GameSceneUIState::enter() {
  auto& manager = DrawingManager::getInstance();
  // A paper the manager already has is used again; initialize runs only when there is none.
  if (!manager.paper()) manager.initialize();
  mPaper = manager.paper();
  const auto& page = container();
  page->setName("GameScene");
  mIndex = Config::SCENE_INDEX;
  page->add(make<Picture>(ImgAssets::get(ImgAssets::img_bgAA)));
  page->add(make<Picture>(ImgAssets::get(ImgAssets::getBgRef(mIndex))), Place::gap(pageAt.x, pageAt.y));
  mHints.addTo(*page, mIndex);

  // The surface at 1024 design points across, whatever its pixels.
  mDrawingArea = page->add(make<classic::ui::Container>(), Place::gap(drawingAt.x, drawingAt.y));
  mDrawingArea->setName("drawingArea");
  mSurface = make<classic::Bitmap>(mPaper->content());
  mSurface->setName("surface");
  mSurface->setScale(1 / mPaper->fitRatio());
  mDrawingArea->add(make<SpriteElement>(mSurface));

  auto& framework = Framework::current();
  framework.notifier().addEventListener(GameTopUIState::TURN_TO_NEXT_TIP, {this, &GameSceneUIState::onNextTip});
  framework.notifier().addEventListener(GameTopUIState::TAKE_PHOTO, {this, &GameSceneUIState::onTakePhoto});
  framework.touches().addEventListener(TouchManager::NEW_TOUCH, {this, &GameSceneUIState::onNewTouch},
                                       touchPriority);
  page->setY(top);
  mPaper->setStarted(true);
}

void GameSceneUIState::exit() {
  auto& framework = Framework::current();
  // New presses are cut off first, so none can begin a stroke while the page is taken down.
  framework.touches().removeEventListener(TouchManager::NEW_TOUCH, {this, &GameSceneUIState::onNewTouch});
  framework.notifier().removeEventListener(GameTopUIState::TURN_TO_NEXT_TIP, {this, &GameSceneUIState::onNextTip});
  framework.notifier().removeEventListener(GameTopUIState::TAKE_PHOTO, {this, &GameSceneUIState::onTakePhoto});
  // A stroke the board closed under ends here, or the paper would take no other.
  endStroke();
  removeRing();
  mPaper->setStarted(false);
}

void GameSceneUIState::onNextTip() { mHints.next(); }

// Every request takes one. The album's answer comes after the board has closed, so the notice of a photo it
// did not take goes on the board's root.
void GameSceneUIState::onTakePhoto() {
  mPhoto = BoardPhoto::of(*container());
  const Ref<classic::ui::Container> root = Framework::current().root();
  // With no root there is nothing to own the callback: the picture stays in mPhoto and is not sent
  // to the album.
  if (!root) return;
  BoardPhoto::save(*mPhoto, {root.get(), [board = Weak<classic::ui::Container>(root)](bool saved) {
                               const auto shown = board.lock();
                               if (!saved && shown) BoardPhoto::showNotSaved(*shown, noticeAt);
                             }});
}

Point GameSceneUIState::onPaper(Point screen) const {
  // globalToLocal undoes the page's position and scaling and gives a pixel of the surface;
  // dividing by contentRatio turns it into paper units. With a ratio of 2, pixel (600, 400) is
  // paper point (300, 200).
  const Point pixel = mSurface->globalToLocal(screen);
  const double ratio = mPaper->contentRatio();
  return {pixel.x / ratio, pixel.y / ratio};
}

// The framework's press on the surface: the surface is what the finger touches, nothing lying over it.
bool GameSceneUIState::onSurface(Point screen) const {
  auto* const stage = mSurface->stage();
  // Starts from the object hit and climbs its parents until it meets the surface or runs out. Off
  // the stage there is no hit, so the answer is false.
  const DisplayObject* hit = stage ? stage->hitTest(screen) : nullptr;
  while (hit && hit != mSurface.get()) hit = hit->parent();
  return hit != nullptr;
}

void GameSceneUIState::onNewTouch(TouchNotice& notice) {
  UiTouch& touch = notice.touch();
  // A second finger is ignored while the first one's touch exists. mStroke is weak, so a touch
  // that has gone does not block the next.
  if (mStroke.lock() || !onSurface(touch.screen())) return;
  const Point at = onPaper(touch.screen());
  // Comes before the listeners, ring and notices, so a press the paper refuses leaves none of them
  // behind.
  if (!mPaper->startDraw(at.x, at.y)) return;
  mStroke = refTo(&touch);
  mLast = touch.screen();
  touch.addEventListener(UiTouch::MOVE, {this, &GameSceneUIState::onMove}, touchPriority);
  touch.addEventListener(UiTouch::RELEASE, {this, &GameSceneUIState::onRelease}, touchPriority);
  if (mPaper->isEraseState()) {
    const double radius = mPaper->currBrush()->scale() * ringPerScale;
    mRing = make<classic::Shape>();
    mRing->setName("eraserRing");
    mRing->setTouchable(false);
    // A square of side 2 * radius around the origin, its corners rounded by radius, is a circle,
    // so the ring's position is its centre. A radius of 30 spans -30 to 30.
    const Rect circle{-radius, -radius, 2 * radius, 2 * radius};
    mRing->fillRoundRect(circle, radius, ringFillColor, ringFillAlpha);
    mRing->strokeRoundRect(circle, radius, ringLine, ringLineColor, ringLineAlpha);
    const Point ringAt = touch.location(*mDrawingArea);
    mRing->setPosition(ringAt.x, ringAt.y);
    mDrawingArea->addChild(mRing);
  }
  auto& manager = DrawingManager::getInstance();
  if (!manager.isPaperDirty) {
    // Set before the dispatch, so listeners already see it. PAPER_DIRTY goes out only when the
    // flag was false, START_DRAW for each stroke begun.
    manager.isPaperDirty = true;
    Framework::current().notifier().dispatchEventWith(PAPER_DIRTY);
  }
  Framework::current().notifier().dispatchEventWith(START_DRAW);
}

void GameSceneUIState::onMove(TouchNotice& notice) {
  // Both ends are converted here under the same layout, and the earlier one has to be read before
  // mLast is overwritten below.
  const Point now = onPaper(notice.touch().screen()), before = onPaper(mLast);
  mLast = notice.touch().screen();
  mPaper->drawLine(now.x, now.y, before.x, before.y);
  if (mRing) {
    const Point ringAt = notice.touch().location(*mDrawingArea);
    mRing->setPosition(ringAt.x, ringAt.y);
  }
  notice.stop();
}

void GameSceneUIState::onRelease(TouchNotice&) {
  endStroke();
  removeRing();
}

void GameSceneUIState::endStroke() {
  // Emptying mStroke lets the next press in. If the touch itself has gone, there are no listeners
  // to remove and only the paper is left to finish.
  if (const auto touch = std::exchange(mStroke, {}).lock()) {
    touch->removeEventListener(UiTouch::MOVE, {this, &GameSceneUIState::onMove});
    touch->removeEventListener(UiTouch::RELEASE, {this, &GameSceneUIState::onRelease});
  }
  // The check lets exit call this when no stroke is running.
  if (mPaper->isDrawing()) mPaper->endDraw();
}

void GameSceneUIState::removeRing() {
  if (const auto gone = std::exchange(mRing, nullptr)) gone->removeFromParent(true);
}

}  // namespace app
