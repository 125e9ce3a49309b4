/*
 * Builds the spread of collection cards once, from the table and the player's store, and enlarges
 * a tapped one in a pop-up that is made at the first tap and reused. Records and pictures share
 * one index, the place on the spread, which a tap carries into open() and close() keeps for the
 * way back. Opening and closing are tweens with the moving flag set; the enlarged card takes
 * touches only between them.
 */
#include "app/views/global/books/userCenter/CollectionScreen.h"

#include "app/Const.h"
#include "app/controllers/DC.h"
#include "app/views/components/base/Container.h"
#include "app/views/components/share/ShareVO.h"
#include "app/views/components/share/ShareView.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/events/BookEvent.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/display/TouchEvent.h"

namespace app {
namespace {

// A picture's slot on its page, at the grid's scale, and the gaps between slots.
constexpr double slotWidth = 136, slotHeight = 184, gapX = 16, gapY = 12, top = 28;

}  // namespace

// The id is filled in before the checks, so a record returned early still names its card.
CollectionVO CollectionScreen::recordOf(const Json& collection, int id) {
  CollectionVO record;
  record.id = std::to_string(id);
  const Json& source = fieldOf(collection, "source");
  if (!source.is_array() || id < 0 || static_cast<std::size_t>(id) >= source.size()) return record;
  const Json& entry = source[static_cast<std::size_t>(id)];
  if (!entry.is_object()) return record;
  record.name = asText(fieldOf(entry, "name"));
  record.explain = asText(fieldOf(entry, "explain"));
  record.content = asText(fieldOf(entry, "content"));
  record.isCollected = DC::instance().testCollectionIsOpend(record.id);
  return record;
}

void CollectionScreen::initPages() {
  const auto page = addChild(BooksManager::getImage("background_2"));
  if (!page) return;
  page->setTouchable(false);
  page->setScale(2);
}

void CollectionScreen::initialize() {
  BaseScreen::initialize();
  const auto store = BooksManager::getAssetsManager();
  const auto table = store ? store->getObject("collection") : nullptr;
  // Stands in for a missing table: each card then comes out as not collected, and the screen is
  // still built.
  const Json none;
  const double pageWidth = viewWidth / 2;
  const double marginX = (pageWidth - 3 * slotWidth - 2 * gapX) / 2;
  for (int k = 0; k < SHOWN; ++k) {
    // The record is stored even if its picture fails to load, which keeps both lists in step.
    records_.push_back(recordOf(table ? *table : none, displayOrder[static_cast<std::size_t>(k)]));
    const CollectionVO& record = records_.back();
    const auto picture =
        addChild(BooksManager::getImage(record.isCollected ? "card_collection_" + record.id : "card_collection_unfinish"));
    pictures_[static_cast<std::size_t>(k)] = picture;
    if (!picture) continue;
    // Rows of three alternate between the pages, so the order reads across the spread. Place 3
    // opens the right page's first row; place 7 is group 2: left page, row 1, column 1.
    const int group = k / 3, page = group % 2, row = group / 2, column = k % 3;
    picture->setName("card" + std::to_string(k));
    picture->setScale(gridScale);
    picture->setPosition((page == 0 ? 0 : pageWidth) + marginX + column * (slotWidth + gapX),
                         top + row * (slotHeight + gapY));
  }
  addEventListener(TouchEvent::TOUCH, {this, &CollectionScreen::onTouch});
  // Sent directly, as the last step, when all the cards are in place.
  dispatchEventWith(BookEvent::InitViewPlayed);
}

void CollectionScreen::onTouch(TouchEvent& event) {
  // One listener serves the whole grid, and it rests until the large card is gone.
  if (cardShown()) return;
  for (int k = 0; k < SHOWN; ++k) {
    const auto& picture = pictures_[static_cast<std::size_t>(k)];
    if (picture && event.getTouch(picture.get(), TouchPhase::Ended)) return open(k);
  }
}

Point CollectionScreen::placeOf(int card) const {
  const auto& picture = pictures_[static_cast<std::size_t>(card)];
  // localToGlobal() applies the scale itself, so it is divided out here: a picture 136 wide at 0.8
  // is 170 in its own points, and its middle is 85. The top edge is used because the enlarged
  // card's pivot lies there.
  return popUp_->globalToLocal(picture->localToGlobal({picture->width() / picture->scaleX() / 2, 0}));
}

void CollectionScreen::open(int card) {
  if (!popUp_) {
    popUp_ = make<Sprite>();
    popUp_->setName("collectionPopUp");
    cover_ = popUp_->addChild(makeCover(0.4));
    cover_->setName("cover");
    cover_->addEventListener(TouchEvent::TOUCH, {this, &CollectionScreen::onCoverTouch});
    show_ = popUp_->addChild(make<CollectionShow>());
    show_->setName("card");
    addPopUp(popUp_, false, false);
  }
  tapped_ = card;
  // Comes before the placing and scaling below, because it stops old tweens and sets the scale
  // back to 1. The background's height, read for the target, also depends on the record.
  show_->resetData(records_[static_cast<std::size_t>(card)]);
  popUp_->setVisible(true);
  moving_ = true;
  // The cover still swallows every touch, while the card takes none.
  show_->setTouchable(false);
  const Point from = placeOf(card);
  show_->setPosition(from.x, from.y);
  show_->setScale(smallScale);
  show_->setAlpha(0);
  // The pivot is at the top, so the target is the top edge: a background 400 high on a stage 700
  // high gives 150 - 38 = 112.
  tween(show_, moveTime)
      .position(Const::WIDTH / 2.0, (Const::HEIGHT - show_->background()->height()) / 2 - raised)
      .scale(1)
      .alpha(1)
      .ease(ease::cubicInOut)
      .onComplete({this, &CollectionScreen::opened});
}

void CollectionScreen::opened() {
  moving_ = false;
  // From here taps can turn the card. Its own turn has been timed since resetData(), so it comes
  // about 1.7 s after this.
  show_->setTouchable(true);
  if (!show_->collected()) return;
  sharing_ = true;
  ShareView::instance().show("分享", shareMessage, ShareVO::getIMG2("collect/" + show_->id()));
}

void CollectionScreen::onCoverTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(cover_.get(), TouchPhase::Ended);
  // A touch during either flight is dropped, so close() cannot run twice for one card.
  if (!touch || moving_) return;
  const double x = touch->getLocation(*this).x;
  if (x >= bandLeft && x <= bandRight) return;
  close();
}

void CollectionScreen::close() {
  moving_ = true;
  sharing_ = false;
  show_->setTouchable(false);
  // A turn also tweens the horizontal scale and would fight the shrinking. It must be stopped
  // before the closing tween starts, since hold() can stop all tweens of the card.
  show_->hold();
  ShareView::instance().hide();
  const Point to = placeOf(tapped_);
  tween(show_, moveTime)
      .position(to.x, to.y)
      .scale(smallScale)
      .alpha(0)
      .ease(ease::cubicOut)
      .onComplete({this, &CollectionScreen::closed});
}

void CollectionScreen::closed() {
  moving_ = false;
  // Hidden, not removed: the next tap uses the same pop-up again.
  popUp_->setVisible(false);
}

void CollectionScreen::onDispose() {
  // The book may close under an open card: the bar goes with it.
  if (std::exchange(sharing_, false)) ShareView::instance().hide();
  if (show_) {
    show_->hold();
    // hold() stops the tweens only when a turn is under way; this also stops a flight, whose end
    // would use the references cleared below.
    Tweener::current().killTweensOf(show_);
  }
  for (auto& picture : pictures_) {
    if (picture) std::exchange(picture, nullptr)->removeFromParent(true);
  }
  show_ = nullptr;
  cover_ = nullptr;
  // The pop-up goes with the screen's other pop-ups.
  popUp_ = nullptr;
  BaseScreen::onDispose();
}

}  // namespace app
