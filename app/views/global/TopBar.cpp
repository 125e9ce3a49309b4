/*
 * Switches the bar between a resting look, with only the ribbon, and an open look with the book
 * and avatar buttons. A ribbon tap opens it and a timer closes it again. Each change first stops
 * the motion of the one before, so that two never pull at the same button. A tap on either button
 * veils the main view and asks `BooksManager` for a book, which brings the bar back when it
 * closes.
 */
#include "app/views/global/TopBar.h"

#include "app/Const.h"
#include "app/controllers/MC.h"
#include "app/controllers/UserBehaviorAnalysis.h"
#include "app/models/PosVO.h"
#include "app/utils/Singleton.h"
#include "app/views/components/base/DurvanModule.h"
#include "app/views/components/base/DurvanScene.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/map/Map.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/platform/Application.h"

namespace app {
namespace {

constexpr double ribbonX = -45;
constexpr double autoHideSeconds = 4, slideInSeconds = 0.8, slideOutSeconds = 0.3;
constexpr double ribbonFadeOutSeconds = 0.3, ribbonFadeInSeconds = 0.8;

// `BooksManager` lifts this veil when the book opens, or at a close while it is still loading.
void coverMain() { MC::instance().main->addMask(0); }

// The handbook's page of the scene on screen, or none while the map is up.
std::optional<int> scenePage() {
  if (Map::shown()) return {};
  const auto& module = MC::instance().currentModule;
  if (!module || !module->crtScene) return {};
  // The scene keeps its entry plus one, so 5 gives page 4.
  return module->crtScene->crtKnowledgeIndex - 1;
}

}  // namespace

TopBar& TopBar::instance() {
  TopBar& bar = Singleton::getInstance<TopBar>();
  // The bar joins its layer on the first call that finds one. The qualified name is needed because
  // the static `parent` hides the inherited method.
  if (const auto layer = parent->lock(); layer && !bar.DisplayObject::parent()) layer->addChild(refTo(&bar));
  return bar;
}

TopBar::TopBar() {
  setName("topBar");
  ribbon_ = addButton("ribbon", "ribbon", &TopBar::onRibbon);
  book_ = addButton("book", "bookButton", &TopBar::bookClickedHandler);
  avatar_ = addButton("useravatar", "avatarButton", &TopBar::avatarClickedHandler);
  // The widths are kept for the hidden and shown positions; an avatar 90 wide hides at x -90.
  bookWidth_ = book_->width();
  avatarWidth_ = avatar_->width();
  const double avatarHeight = avatar_->height();
  // Ribbon and book are centred on the avatar's height, rounded down to whole units: heights 100
  // and 61 give y 19.
  ribbon_->setY(std::floor((avatarHeight - ribbon_->height()) / 2));
  book_->setY(std::floor((avatarHeight - book_->height()) / 2));
  reset();
}

Ref<Button> TopBar::addButton(const char* picture, const char* name, void (TopBar::*clicked)()) {
  const auto& store = *MC::assetManager;
  auto button = addChild(make<Button>(imageOf(store ? store->getTexture(picture) : nullptr)));
  button->setName(name);
  button->addEventListener(Event::TRIGGERED, {this, clicked});
  return button;
}

void TopBar::show() {
  instance().reset();
  enable(true);
}

void TopBar::hide() { instance().setVisible(false); }

void TopBar::hideOnDesignScreen() {
  if (PosVO::scale() == 1 && !Application::current().isDebugger()) hide();
}

void TopBar::enable(bool value) {
  MC::instance().setContentEnable(value);
  instance().setTouchable(value);
}

// The timer goes too, or an old one would close a bar that has just been opened again.
void TopBar::stopMotion() {
  autoHide_.kill();
  for (const auto& button : {ribbon_, book_, avatar_}) Tweener::current().killTweensOf(button);
}

void TopBar::reset() {
  hiding_ = false;
  setVisible(true);
  // Before the placing below, as a slide still running would move the buttons away again.
  stopMotion();
  ribbon_->setX(ribbonX);
  ribbon_->setAlpha(1);
  ribbon_->setTouchable(true);
  avatar_->setX(-avatarWidth_);
  book_->setX(Const::WIDTH);
}

void TopBar::showBookAndAvatar(bool autoHide) {
  stopMotion();
  ribbon_->setTouchable(false);
  tween(ribbon_, ribbonFadeOutSeconds).alpha(0);
  tween(book_, slideInSeconds).x(Const::WIDTH - bookWidth_);
  tween(avatar_, slideInSeconds).x(0);
  // The delay counts from the tap, so after the 0.8 s slide the buttons stand still for about 3.2
  // s.
  if (autoHide) autoHide_ = delayedCall(autoHideSeconds, {this, &TopBar::hideBookAndAvatar});
  // The fade that would have cleared this at its end was killed above.
  hiding_ = false;
}

void TopBar::hideBookAndAvatar() {
  // A second call during the fade would start it over and keep the ribbon from taking taps for
  // longer.
  if (hiding_) return;
  stopMotion();
  hiding_ = true;
  tween(ribbon_, ribbonFadeInSeconds).alpha(1).onComplete({this, [this] {
                                                             ribbon_->setTouchable(true);
                                                             hiding_ = false;
                                                           }});
  tween(book_, slideOutSeconds).x(Const::WIDTH);
  tween(avatar_, slideOutSeconds).x(-avatarWidth_);
}

void TopBar::onRibbon() {
  UserBehaviorAnalysis::trackEvent("click", "ribbon");
  showBookAndAvatar();
}

void TopBar::avatarClickedHandler() {
  coverMain();
  UserBehaviorAnalysis::trackEvent("click", "avatar");
  BooksManager::showBooks(0, 0);
}

void TopBar::bookClickedHandler() {
  coverMain();
  UserBehaviorAnalysis::trackEvent("click", "book");
  // With a scene on screen the handbook opens at its entry, otherwise at the default page.
  if (const auto page = scenePage()) return BooksManager::showBooks(1, 0, *page);
  BooksManager::showBooks(1, 0);
}

}  // namespace app
