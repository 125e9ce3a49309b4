#include "app/views/global/TailBar.h"

#include "app/controllers/MC.h"
#include "app/controllers/UserBehaviorAnalysis.h"
#include "app/utils/Singleton.h"
#include "app/views/components/LionMC.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/display/TouchEvent.h"

namespace app {
namespace {

constexpr double hiddenX = -100, shownX = -15;

}  // namespace

TailBar& TailBar::instance() {
  TailBar& bar = Singleton::getInstance<TailBar>();
  if (const auto layer = _parent->lock(); layer && !bar.parent()) layer->addChild(refTo(&bar));
  return bar;
}

TailBar::TailBar() {
  setName("tailBar");
  const auto& store = *MC::assetManager;
  tail_ = addChild(make<MovieClip>(store ? store->getTextures("tail") : std::vector<Ref<Texture>>{}, 30));
  tail_->play();
  setPosition(hiddenX, 668);
  setTouchable(false);
  addEventListener(TouchEvent::TOUCH, {this, &TailBar::onTouch});
}

void TailBar::show() {
  TailBar& bar = instance();
  Tweener::current().killTweensOf(&bar);
  // Also when it was out already: no taps until the slide has ended.
  bar.setTouchable(false);
  bar.setX(hiddenX);
  bar.setVisible(true);
  tween(&bar, 1).x(shownX).onComplete({&bar, [&bar] { bar.setTouchable(true); }});
}

void TailBar::hide() {
  TailBar& bar = instance();
  Tweener::current().killTweensOf(&bar);
  bar.setTouchable(false);
  tween(&bar, 0.2).x(hiddenX);
  LionMC::instance().playHide();
}

void TailBar::onTouch(TouchEvent& event) {
  if (!event.getTouch(tail_.get(), TouchPhase::Ended)) return;
  // A touch keeps the tail it began on: one that ends after the tail was hidden under it (the lion came
  // meanwhile) would replay the lion over his own performance and drop what its caller waits for.
  if (!touchable()) return;
  UserBehaviorAnalysis::trackEvent("click", "tail");
  LionMC::instance().replay();
}

}  // namespace app
