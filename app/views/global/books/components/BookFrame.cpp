/*
 * Runs a book's tab bar, page area and page turn as one exchange between frame and screen. A tab
 * change or a long enough swipe first lays a still of the shown view over the navigator, then asks
 * the navigator or the screen for the new view; the screen's answering event starts the turn,
 * while a refusal or the deadline takes the still away. `state_` ties these steps together: an
 * answer turns the page only while it is pending, and taps and swipes count only while it is idle.
 * `addTabs` must come before `addPageArea`, which registers its screens from `tabs_`.
 */
#include "app/views/global/books/components/BookFrame.h"

#include <cmath>

#include "app/controllers/MC.h"
#include "app/controllers/UserBehaviorAnalysis.h"
#include "app/models/PosVO.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/SoftPaperAnimation.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/events/BookEvent.h"
#include "app/views/global/books/userCenter/BaseScreen.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/render/RenderTarget.h"

namespace app {
namespace {

// Reads the main controller's store, whereas the tab icons and `addPicture` take theirs from the
// open book.
Ref<Image> sharedImage(const char* name) {
  return imageOf(AssetStore::getTexture({MC::assetManager->get()}, name));
}

}  // namespace

void BookFrame::addCover(Sprite& frame) {
  const auto cover = makeCover(0);
  cover->setName("bookCover");
  frame.addChildAt(cover, 0);
}

Ref<Image> BookFrame::addPicture(Sprite& frame, const std::string& name, double x, double y) {
  const auto picture = frame.addChild(BooksManager::getImage(name));
  if (!picture) return nullptr;
  picture->setPosition(x, y);
  picture->setTouchable(false);
  return picture;
}

Ref<ElasticButton> BookFrame::addClose(Sprite& frame) {
  const auto button =
      frame.addChild(make<ElasticButton>(sharedImage("button_close"), sharedImage("button_close_down")));
  button->setName("closeBtn");
  button->setPosition(960, 60);
  button->addEventListener(ElasticButton::CLICK, {&frame, [] { BooksManager::closeCtrBook(); }});
  return button;
}

BookFrame::BookFrame(std::string trackAction) : trackAction_(std::move(trackAction)) {
  // Made once, sharp at the screen's scale, and drawn again for every turn.
  crtRender_ = make<RenderTarget>(Size{int(contentWidth), int(contentHeight)}, PosVO::scale());
  // The second target is needed because a turn uses both stills at once: drawing the new view into
  // `crtRender_` would overwrite the old one that the halves in `textureL_` and `textureR_` were
  // cut from.
  targetRender_ = make<RenderTarget>(Size{int(contentWidth), int(contentHeight)}, PosVO::scale());
}

Ref<BaseScreen> BookFrame::activeScreen() const {
  return navigator_ ? std::dynamic_pointer_cast<BaseScreen>(navigator_->activeScreen()) : nullptr;
}

// An index outside the tabs gives an empty id: with 4 tabs, both -1 and 4 do. The empty string is
// static so that the returned reference outlives the call.
const std::string& BookFrame::tabID(int index) const {
  static const std::string none;
  return index >= 0 && index < numTabs() ? tabs_[static_cast<std::size_t>(index)].id : none;
}

void BookFrame::addTabs(std::vector<Tab> tabs, double x, double y) {
  tabs_ = std::move(tabs);
  std::vector<TabBar::Tab> icons;
  for (const Tab& tab : tabs_)
    icons.push_back({BooksManager::getImage(tab.icon), BooksManager::getImage(tab.selectedIcon)});
  tabBar_ = addChild(make<TabBar>(HorizontalLayout{.gap = 1}));
  tabBar_->setName("tabBar");
  tabBar_->setPosition(x, y);
  tabBar_->setTabs(std::move(icons));
  // Subscribed once the bar is filled, so that a change sent while filling it could not reach
  // `onTabChange`, which needs the navigator that `addPageArea` makes later.
  tabBar_->addEventListener(Event::CHANGE, {this, [this] { onTabChange(); }});
}

void BookFrame::addPageArea(double x, double y) {
  navigator_ = addChild(make<ScreenNavigator>());
  navigator_->setName("navigator");
  navigator_->setPosition(x, y);
  navigator_->setSize(contentWidth, contentHeight);
  for (const Tab& tab : tabs_) {
    std::vector<std::pair<std::string, Listener>> events;
    for (const char* type : tab.events) {
      // As a `string_view` the type is compared by its characters, not by its address. A type
      // other than these four gets no handler.
      const std::string_view name = type;
      if (name == BookEvent::Initialized) events.emplace_back(type, Listener{this, &BookFrame::onInitialized});
      if (name == BookEvent::InitViewPlayed)
        events.emplace_back(type, Listener{this, &BookFrame::onInitViewPlayed});
      if (name == BookEvent::ViewUpdated) events.emplace_back(type, Listener{this, &BookFrame::onViewUpdated});
      if (name == BookEvent::ViewUpdateFail)
        events.emplace_back(type, Listener{this, &BookFrame::onViewUpdateFail});
    }
    navigator_->addScreen(tab.id, {[factory = tab.factory]() -> Ref<NavigatorScreen> { return factory(); },
                                   [](NavigatorScreen& screen) {
                                     // The cast rests on `Tab::factory` returning a `BaseScreen`.
                                     // The view size must be set here because screens lay
                                     // themselves out by it, as `PictureScreen` does with its page
                                     // numbers.
                                     auto& page = static_cast<BaseScreen&>(screen);
                                     page.setSize(contentWidth, contentHeight);
                                     page.viewWidth = contentWidth;
                                     page.viewHeight = contentHeight;
                                   },
                                   std::move(events)});
  }
  navigator_->addEventListener(TouchEvent::TOUCH, {this, &BookFrame::onPageTouch});

  overlay_ = addChild(make<SoftPaperAnimation>(contentWidth, contentHeight));
  overlay_->setName("overlay");
  overlay_->setPosition(x, y);
  overlay_->setVisible(false);
  overlay_->setTouchable(false);
  overlay_->addEventListener(Event::COMPLETE, {this, [this] { onTurnComplete(); }});
}

void BookFrame::showTab(int index, bool closeable) {
  prevIndex = tarIndex = index;
  if (tabBar_) {
    // The change this sends finds the tab already shown.
    tabBar_->setSelectedIndex(index);
  }
  if (navigator_) navigator_->showScreen(tabID(index));
  if (closeButton_) closeButton_->setVisible(closeable);
}

void BookFrame::selectTab(int index) {
  if (tabBar_) tabBar_->setSelectedIndex(index);
}

void BookFrame::onTabChange() {
  const int chosen = tabBar_->selectedIndex();
  if (busy()) {
    // Its own change comes back here and finds the tab shown.
    tabBar_->setSelectedIndex(prevIndex);
    return;
  }
  if (chosen == prevIndex) return;
  if (closesBookAt(chosen)) {
    BooksManager::closeCtrBook();
    return;
  }
  tarIndex = chosen;
  UserBehaviorAnalysis::trackEvent("click", trackAction_, tabID(tarIndex), tarIndex);
  pageUp = prevIndex > tarIndex;
  // Must come before `showScreen`: the still has to show the old screen while it is the active
  // one, and the new screen may report its first view inside that call, which starts a turn only
  // if the state is already pending.
  requestTurn();
  prevIndex = tarIndex;
  // The new screen's first view, at once or later, starts the turn.
  navigator_->showScreen(tabID(tarIndex));
}

void BookFrame::requestTurn() {
  if (const auto screen = activeScreen()) {
    screen->validate();
    crtRender_->draw(*screen);
  }
  textureL_ = half(*crtRender_, false);
  textureR_ = half(*crtRender_, true);
  overlay_->setFixPageTexture(textureL_, textureR_);
  overlay_->setVisible(true);
  state_ = State::pending;
  // One deadline at a time: a call left from an earlier request would cut this wait short.
  endWaiting();
  delayedCall(answerLimit, {this, &BookFrame::giveUpWaiting});
}

void BookFrame::startTurn() {
  endWaiting();
  if (const auto screen = activeScreen()) {
    screen->validate();
    targetRender_->draw(*screen);
  }
  targetL_ = half(*targetRender_, false);
  targetR_ = half(*targetRender_, true);
  // The overlay gets the two spreads in book order, the earlier one first, whichever way the page
  // turns. Going back from spread 3 to 2, the target's halves (2) come before the current ones
  // (3); going on from 3 to 4, the current halves come first.
  if (pageUp) {
    overlay_->setSoftPageTexture(targetL_, targetR_, textureL_, textureR_);
  } else {
    overlay_->setSoftPageTexture(textureL_, textureR_, targetL_, targetR_);
  }
  overlay_->start(pageUp);
  state_ = State::turning;
  SoundAssets::playSFX("centerflip", true);
}

void BookFrame::settle() {
  endWaiting();
  overlay_->setVisible(false);
  state_ = State::idle;
}

void BookFrame::giveUpWaiting() {
  if (state_ == State::pending) settle();
}

void BookFrame::endWaiting() { Tweener::current().killDelayedCallsTo({this, &BookFrame::giveUpWaiting}); }

// Compares the event's target by identity with the screen now active, so a late answer from the
// screen of the previous tab cannot start or cancel the turn of the new one.
bool BookFrame::fromActive(const Event& event) const {
  const auto screen = navigator_ ? navigator_->activeScreen() : nullptr;
  return screen && !screen->disposed() && event.target() == screen.get();
}

void BookFrame::onInitialized(Event& event) {
  if (!fromActive(event)) return;
  const auto screen = activeScreen();
  if (screen) screen->initView(firstSpread(screen->screenID()));
}

void BookFrame::onInitViewPlayed(Event& event) {
  // The book's first view shows without a turn.
  if (fromActive(event) && state_ == State::pending) startTurn();
}

void BookFrame::onViewUpdated(Event& event) {
  if (!fromActive(event)) return;
  // Reported whatever the state, so a subclass also learns of a view change that came too late to
  // turn a page.
  if (const int* spread = event.data<int>()) spreadShown(navigator_->activeScreenID(), *spread);
  // An answer after the frame gave up waiting changes the view beneath, and turns nothing.
  if (state_ == State::pending) startTurn();
}

void BookFrame::onViewUpdateFail(Event& event) {
  if (fromActive(event) && state_ == State::pending) settle();
}

void BookFrame::onTurnComplete() {
  if (state_ != State::turning) return;
  overlay_->setVisible(false);
  state_ = State::idle;
  turned();
}

void BookFrame::onPageTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(navigator_.get());
  if (!touch) return;
  // Forgetting the start here means that a touch begun before or during a turn cannot count as a
  // swipe when it ends after it.
  if (busy() || !swipesOn(prevIndex)) {
    beginX_.reset();
    return;
  }
  const double x = touch->getLocation(*this).x;
  if (touch->phase == TouchPhase::Began) {
    beginX_ = x;
    return;
  }
  if (touch->phase != TouchPhase::Ended || !beginX_) return;
  const double began = *std::exchange(beginX_, std::nullopt);
  // A tap or a short move is the screen's own.
  if (std::abs(x - began) < standardLength) return;
  // A finger moving right goes back. From x 400 to 460 is 60 points, enough to turn, and sets
  // `pageUp`; from 400 to 360 is only 40 and has already returned.
  pageUp = began < x;
  // Before the screen is asked, since it may answer within `pageUp` or `pageDown`, as
  // `PictureScreen` does when the picture is loaded or there is no further spread. Asked first,
  // its answer would find the frame idle, and the frame would then wait out the full limit.
  requestTurn();
  if (const auto screen = activeScreen()) {
    if (pageUp) {
      screen->pageUp();
    } else {
      screen->pageDown();
    }
  }
}

Ref<Texture> BookFrame::half(const RenderTarget& target, bool right) const {
  const auto& whole = target.texture();
  if (!whole) return nullptr;
  // Each half is 484 wide and 664 high; the right one starts at x 484.
  return whole->subTexture({"", {right ? contentWidth / 2 : 0, 0, contentWidth / 2, contentHeight}, {}, false, {}});
}

void BookFrame::onDispose() {
  // The deadline is dropped first so that it cannot fire on a disposed frame. The render targets
  // are not children of the frame, so they are disposed by hand.
  endWaiting();
  state_ = State::idle;
  if (crtRender_) crtRender_->dispose();
  if (targetRender_) targetRender_->dispose();
  Container::onDispose();
}

}  // namespace app
