/*
 * Shows a run of full-spread pictures, loading each on demand and holding only those near the
 * spread shown. Every move sets `crtPage_` and goes through `await`, which calls `arrived` at once
 * for a loaded picture, and otherwise when its load ends or the time limit passes. `arrived` draws
 * the spread, sends the event the book frame waits for and records the spread as seen. `awaiting_`
 * marks a move in progress, during which further moves are refused.
 */
#include "app/views/global/books/components/PictureScreen.h"

#include <algorithm>

#include "app/models/SOService.h"
#include "app/views/components/base/DurvanModule.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/events/BookEvent.h"
#include "engine/anim/Tweener.h"

namespace app {

// The store is the screen's own, so the purge in `onDispose` drops no one else's pictures.
PictureScreen::PictureScreen(Kind kind) : kind_(std::move(kind)), store_(make<AssetStore>()) {}

void PictureScreen::initPages() {
  const auto page = addChild(BooksManager::getImage(kind_.background));
  if (!page) return;
  page->setTouchable(false);
  page->setScale(2);
}

void PictureScreen::initialize() {
  BaseScreen::initialize();
  showSpinner();
  dispatchEventWith(BookEvent::Initialized);
}

void PictureScreen::initView(int page) {
  // With 10 spreads, a page of 12 opens at 9 and -1 at 0.
  crtPage_ = std::clamp(page, 0, kind_.spreads - 1);
  for (const auto& name : kept()) request(name);
  await(Then::first);
}

void PictureScreen::pageUp() {
  // A refusal must be answered too: the frame has already laid its still over the view and would
  // keep it there until its deadline.
  if (crtPage_ <= 0 || awaiting_) return dispatchEventWith(BookEvent::ViewUpdateFail);
  --crtPage_;
  trim();
  requestAhead(crtPage_ - 1);
  await(Then::turn);
}

void PictureScreen::pageDown() {
  if (crtPage_ >= kind_.spreads - 1 || awaiting_) return dispatchEventWith(BookEvent::ViewUpdateFail);
  ++crtPage_;
  trim();
  requestAhead(crtPage_ + 1);
  await(Then::turn);
}

void PictureScreen::updateByPage(int page) {
  if (!kind_.chapters || page == crtPage_ || page < 0 || page >= kind_.spreads || awaiting_)
    return dispatchEventWith(BookEvent::ViewUpdateFail);
  crtPage_ = page;
  // The spread shown keeps its picture until the new one is there.
  trim();
  showSpinner();
  await(Then::jump);
}

int PictureScreen::mapCrtPageToModule() const {
  if (!kind_.chapters) return BaseScreen::mapCrtPageToModule();
  // Each entry is the last spread of its chapter. With ends 3, 7 and 12, spread 4 passes over 3
  // and stops at 7, which is chapter 1; a spread beyond 12 counts to the last chapter.
  for (int chapter = 0; chapter < static_cast<int>(kind_.chapterEnds.size()); ++chapter) {
    if (kind_.chapterEnds[static_cast<std::size_t>(chapter)] >= crtPage_) return chapter;
  }
  return static_cast<int>(kind_.chapterEnds.size()) - 1;
}

void PictureScreen::request(const std::string& name) {
  if (store_->hasTexture(name) || loading_.contains(name)) return;
  // Entered before the load starts, because `onPictureLoaded` takes it out again and `await` reads
  // its absence after `request` as a load already over.
  loading_.insert(name);
  store_->enqueue(folder + name + ".png");
  store_->loadQueue({this, [this, name](double ratio) {
                       if (ratio >= 1) onPictureLoaded(name);
                     }});
}

void PictureScreen::requestAhead(int spread) {
  if (spread >= 0 && spread < kind_.spreads && ahead(spread)) request(pictureOf(spread));
}

void PictureScreen::onPictureLoaded(const std::string& name) {
  loading_.erase(name);
  if (awaiting_ && name == pictureOf(crtPage_)) return arrived();
  // Late, after the wait was given up: the spread shown takes it now.
  if (!awaiting_ && labels_.added() && name == pictureOf(crtPage_)) showSpread();
  // Drops a picture that was requested ahead but arrived after the player had moved out of its
  // reach.
  trim();
}

void PictureScreen::await(Then then) {
  awaiting_ = then;
  const std::string name = pictureOf(crtPage_);
  if (store_->hasTexture(name)) return arrived();
  showSpinner();
  request(name);
  // A load that failed has ended already.
  if (!loading_.contains(name)) return arrived();
  delayedCall(loadLimit, {this, &PictureScreen::arrived});
}

void PictureScreen::arrived() {
  Tweener::current().killDelayedCallsTo({this, &PictureScreen::arrived});
  // Taking the wait out first makes a second call harmless: a load that ends inside `request` has
  // already come here when `await` calls again. It also lets a listener of the event below ask for
  // the next move.
  const auto then = std::exchange(awaiting_, std::nullopt);
  if (!then) return;
  // After a turn, one neighbour is the spread just left and the other was requested by `pageUp` or
  // `pageDown`; a first view or a jump has neither.
  if (*then != Then::turn) {
    requestAhead(crtPage_ - 1);
    requestAhead(crtPage_ + 1);
  }
  showSpread();
  trim();
  hideSpinner();
  dispatchEventWith(*then == Then::first ? BookEvent::InitViewPlayed : BookEvent::ViewUpdated, false,
                    crtPage_);
  record();
}

void PictureScreen::showSpread() {
  const auto texture =
      store_->hasTexture(pictureOf(crtPage_)) ? store_->getTexture(pictureOf(crtPage_)) : nullptr;
  if (!picture_) {
    picture_ = addChild(make<Image>(texture));
    picture_->setTouchable(false);
    picture_->setY(kind_.pictureY);
  }
  picture_->setTexture(texture);
  picture_->setVisible(texture != nullptr);
  labels_.add(*this, viewWidth, viewHeight);
  labels_.show(crtPage_, kind_.spreads);
}

// Whatever the store held under the key, the record written back has one entry a spread.
void PictureScreen::record() {
  // For example, with 3 spreads, a stored [true] and spread 2 shown, the new record is [true,
  // null, true]; it is written because it differs, and the achievement waits for spread 1.
  if (!kind_.seenKey) return;
  SOService& so = SOService::instance();
  const Json stored = so.getSO(kind_.seenKey);
  Json seen = Json::array();
  bool all = true;
  for (int spread = 0; spread < kind_.spreads; ++spread) {
    const auto index = static_cast<std::size_t>(spread);
    const bool shown = spread == crtPage_ || (stored.is_array() && index < stored.size() &&
                                              stored[index].is_boolean() && stored[index].get<bool>());
    seen.push_back(shown ? Json(true) : Json());
    all = all && shown;
  }
  if (seen != stored) so.setSO(kind_.seenKey, seen);
  if (all) BooksManager::showAchieve(kind_.achievement);
}

void PictureScreen::trim() {
  std::set<std::string> window = kept();
  // The window is the spread and its two neighbours: on spread 4, those of 3, 4 and 5 stay and
  // that of 6 goes.
  for (int spread = crtPage_ - 1; spread <= crtPage_ + 1; ++spread) {
    if (spread >= 0 && spread < kind_.spreads) window.insert(pictureOf(spread));
  }
  for (int spread = 0; spread < kind_.spreads; ++spread) {
    const std::string name = kind_.prefix + std::to_string(spread);
    if (window.contains(name) || !store_->hasTexture(name)) continue;
    // After a jump from 2 to 9 the picture of 2 is outside the window but still on display, so it
    // stays until `arrived` has replaced it and trims again.
    if (picture_ && picture_->texture() && picture_->texture() == store_->getTexture(name)) continue;
    store_->removeTexture(name);
  }
}

void PictureScreen::showSpinner() {
  if (spinner_) return;
  spinner_ = makeLoadingSpinner();
  addPopUp(spinner_, true, false);
}

void PictureScreen::hideSpinner() {
  if (const auto spinner = std::exchange(spinner_, nullptr)) removePopUp(spinner);
}

void PictureScreen::onDispose() {
  Tweener::current().killDelayedCallsTo({this, &PictureScreen::arrived});
  awaiting_.reset();
  spinner_ = nullptr;
  if (picture_) picture_->removeFromParent(true);
  // With the labels gone, `added` is false, so a load that ends after this no longer draws a
  // spread.
  labels_.remove();
  picture_ = nullptr;
  store_->purge();
  BaseScreen::onDispose();
}

}  // namespace app
