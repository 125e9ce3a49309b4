/*
 * Copies the achievements into entries and shows them through a fixed set of eighteen cards,
 * refilled at each page turn. A tap flies one large card out of the tapped slot, and a touch on
 * the cover flies it back; both flights share one pop-up, built at the first tap and reused. The
 * moving flag shuts out cover touches during a flight, and the sharing flag remembers that the
 * share bar must be taken down.
 */
#include "app/views/global/books/userCenter/AchievementScreen.h"

#include "app/Const.h"
#include "app/views/components/base/Container.h"
#include "app/views/components/share/ShareVO.h"
#include "app/views/components/share/ShareView.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/events/BookEvent.h"
#include "engine/anim/Tweener.h"
#include "engine/display/TouchEvent.h"

namespace app {
namespace {

// A card's slot on its page, and the gaps between slots.
constexpr double slotWidth = 140, slotHeight = 180, gapX = 12, gapY = 12, top = 28;
constexpr double answerDelay = 0.1;

}  // namespace

// Rounds up, and an empty list still has one spread: 0 and 18 entries give 1, 19 give 2.
int AchievementScreen::spreads() const {
  const int count = static_cast<int>(entries_.size());
  return std::max(1, (count + PER_SPREAD - 1) / PER_SPREAD);
}

void AchievementScreen::initPages() {
  const auto page = addChild(BooksManager::getImage("background_2"));
  if (!page) return;
  page->setTouchable(false);
  page->setScale(2);
}

void AchievementScreen::initialize() {
  BaseScreen::initialize();
  const std::vector<DC::AchievementData> list = DC::instance().getAchievementData();
  bool othersEarned = true;
  // Looks at all but the last entry. Writing i + 1 keeps an empty list from wrapping below zero; a
  // single unearned entry has no others to wait for, so it is due at once.
  for (std::size_t i = 0; i + 1 < list.size(); ++i) othersEarned = othersEarned && list[i].earned != 0;
  *showAchieveAction = !list.empty() && list.back().earned == 0 && othersEarned;
  for (const DC::AchievementData& entry : list) entries_.push_back({entry.title, entry});
  // Shown as earned ahead of its grant, which follows the next turn.
  if (*showAchieveAction) entries_.back().entry.earned = 1;

  const double pageWidth = viewWidth / 2;
  // Centres three slots and two gaps on a page: for a page 500 wide, (500 - 420 - 24) / 2 = 28.
  const double marginX = (pageWidth - 3 * slotWidth - 2 * gapX) / 2;
  for (int k = 0; k < PER_SPREAD; ++k) {
    // Cards fill the left page row by row, then the right. Card 13 is place 4 on the right page:
    // row 1, column 1.
    const int onPage = k % PER_PAGE, row = onPage / 3, column = onPage % 3;
    const auto card = addChild(make<AchieveIcon>(AchieveIcon::SMALL));
    card->setName("card" + std::to_string(k));
    card->setPosition((k < PER_PAGE ? 0 : pageWidth) + marginX + column * (slotWidth + gapX),
                      top + row * (slotHeight + gapY));
    card->addEventListener(AchieveIcon::TRIGGERED, {this, &AchievementScreen::onTriggered});
    cards_[static_cast<std::size_t>(k)] = card;
  }
  labels_.add(*this, viewWidth, viewHeight);
  showSpread();
  answer(BookEvent::InitViewPlayed);
}

// Slots past the last entry get no record and so hide. With 20 entries, spread 1 shows two cards
// and hides sixteen.
void AchievementScreen::showSpread() {
  for (int k = 0; k < PER_SPREAD; ++k) {
    const std::size_t entry = static_cast<std::size_t>(crtPage_ * PER_SPREAD + k);
    cards_[static_cast<std::size_t>(k)]->setData(entry < entries_.size() ? std::optional(entries_[entry])
                                                                         : std::nullopt);
  }
  labels_.show(crtPage_, spreads());
}

void AchievementScreen::answer(const char* event) {
  // The spread number is read when the delay ends, not when the call is made.
  delayedCall(answerDelay, {this, [this, event] { dispatchEventWith(event, false, crtPage_); }});
}

void AchievementScreen::pageUp() {
  // A refusal goes out at once, while a successful turn is answered after the delay.
  if (crtPage_ <= 0) return dispatchEventWith(BookEvent::ViewUpdateFail);
  --crtPage_;
  showSpread();
  // The screen is brought up to date before the answer, because the frame takes its snapshot of
  // what is drawn.
  validate();
  answer(BookEvent::ViewUpdated);
}

void AchievementScreen::pageDown() {
  if (crtPage_ >= spreads() - 1) return dispatchEventWith(BookEvent::ViewUpdateFail);
  ++crtPage_;
  showSpread();
  validate();
  answer(BookEvent::ViewUpdated);
}

void AchievementScreen::onTriggered(Event& event) {
  // Holds until the large card has shrunk back, so a second card cannot take over a flight under
  // way.
  if (cardShown()) return;
  for (int k = 0; k < PER_SPREAD; ++k) {
    if (event.target() == cards_[static_cast<std::size_t>(k)].get()) return open(k);
  }
}

Point AchievementScreen::placeOf(int card) const {
  const auto& grid = cards_[static_cast<std::size_t>(card)];
  // The grid and the pop-up hang under different parents, so the point goes through global space.
  // The pop-up must exist by now.
  return popUp_->globalToLocal(grid->localToGlobal({grid->ownWidth() / 2, grid->ownHeight() / 2}));
}

void AchievementScreen::open(int card) {
  if (!popUp_) {
    popUp_ = make<Sprite>();
    popUp_->setName("achievePopUp");
    cover_ = popUp_->addChild(makeCover(0.4));
    cover_->setName("cover");
    cover_->addEventListener(TouchEvent::TOUCH, {this, &AchievementScreen::onCoverTouch});
    large_ = popUp_->addChild(make<AchieveIcon>(AchieveIcon::LARGE));
    large_->setName("largeCard");
    addPopUp(popUp_, false, false);
  }
  tapped_ = card;
  large_->setData(cards_[static_cast<std::size_t>(card)]->data());
  // The pivot follows setData, since the picture, and with it the middle of the card, can change
  // with the record.
  large_->setPivot(large_->ownWidth() / 2, large_->ownHeight() / 2);
  popUp_->setVisible(true);
  // Set before the tween starts and cleared in opened(), so a touch on the cover cannot close a
  // card still growing.
  moving_ = true;
  const Point from = placeOf(card);
  large_->setPosition(from.x, from.y);
  large_->setScale(smallScale);
  large_->setAlpha(0);
  tween(large_, moveTime)
      .position(Const::WIDTH / 2.0, Const::HEIGHT / 2.0 - raised)
      .scale(1)
      .alpha(1)
      .ease(ease::cubicInOut)
      .onComplete({this, &AchievementScreen::opened});
}

void AchievementScreen::opened() {
  moving_ = false;
  if (!large_->achieved()) return;
  // Noted so that onDispose() knows whether the bar is up if the screen goes first.
  sharing_ = true;
  ShareView::instance().show("分享", shareMessage, ShareVO::getIMG2("achieve/" + std::to_string(tapped_ + 1)));
}

void AchievementScreen::onCoverTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(cover_.get(), TouchPhase::Ended);
  if (!touch || moving_) return;
  const double x = touch->getLocation(*this).x;
  // Both limits belong to the band: a touch ending at 340 or 500 keeps the card open, one at 339
  // closes it.
  if (x >= bandLeft && x <= bandRight) return;
  close();
}

void AchievementScreen::close() {
  moving_ = true;
  // Cleared together with hiding the bar, so that disposal during the flight back does not hide it
  // again.
  sharing_ = false;
  ShareView::instance().hide();
  const Point to = placeOf(tapped_);
  tween(large_, moveTime)
      .position(to.x, to.y)
      .scale(smallScale)
      .alpha(0)
      .ease(ease::cubicOut)
      .onComplete({this, &AchievementScreen::closed});
}

void AchievementScreen::closed() {
  // The pop-up stays visible for the whole flight, which keeps cardShown() true and the grid shut
  // until here.
  moving_ = false;
  popUp_->setVisible(false);
}

void AchievementScreen::onDispose() {
  // The book may close under an open card: the bar goes with it.
  if (std::exchange(sharing_, false)) ShareView::instance().hide();
  // Stopped before the references are dropped: opened() and closed() use the large card and the
  // pop-up without testing them.
  if (large_) Tweener::current().killTweensOf(large_);
  for (auto& card : cards_) {
    if (card) std::exchange(card, nullptr)->removeFromParent(true);
  }
  labels_.remove();
  large_ = nullptr;
  cover_ = nullptr;
  // The pop-up goes with the screen's other pop-ups.
  popUp_ = nullptr;
  BaseScreen::onDispose();
}

}  // namespace app
