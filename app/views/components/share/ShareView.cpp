/*
 * Shows the platform buttons and passes their taps to the sharing extension. Making the bar opens
 * the extension, `init` hangs it hidden on a parent, and `show` stores the content and reveals it.
 * A tap reads whatever content was stored last, so nothing is bound to a button but its platform.
 */
#include "app/views/components/share/ShareView.h"

#include "app/controllers/UserBehaviorAnalysis.h"
#include "app/views/components/share/ShareAssets.h"
#include "app/views/components/share/ShareVO.h"
#include "engine/core/Json.h"
#include "engine/display/Stage.h"
#include "engine/display/TouchEvent.h"
#include "engine/platform/SocialShare.h"
#include "engine/runtime/Runtime.h"

namespace app {

ShareView::ShareView() {
  setName("shareView");
  // Button and platform share an index, here and in `onButtonTouch`, so the order of `platforms`
  // decides both the look and the id sent.
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const ShareVO::Platform& platform = ShareVO::platforms[i];
    const auto button = addChild(make<classic::Bitmap>(ShareAssets::byName(platform.typeName)));
    button->setName(platform.typeName);
    button->setPosition(platform.x, platform.y);
    button->setSmoothing(true);
    button->addEventListener(TouchEvent::TOUCH, {this, &ShareView::onButtonTouch});
    buttons_[i] = button;
  }
  // The key is a deployment setting and never leaves the extension. Outcomes are not shown: a failed share
  // is simply tapped again.
  SocialShare::current().open(asText(fieldOf(fieldOf(Runtime::current().settings(), "share"), "appKey")));
}

void ShareView::init(classic::Sprite& parent) {
  parent.addChild(refTo(this));
  setVisible(false);
}

void ShareView::show(const std::string& title, const std::string& text, const std::string& imageUrl) {
  title_ = title;
  content_ = text;
  img_ = imageUrl;
  Runtime& runtime = Runtime::current();
  runtime.stage().setTouchable(true);
  runtime.input().setMultitouch(true);
  // The last child is drawn on top, so the bar covers whatever was added to the parent since
  // `init`.
  if (Sprite* const holder = parent()) holder->setChildIndex(refTo(this), holder->numChildren() - 1);
  setVisible(true);
}

void ShareView::hide() {
  setVisible(false);
  Runtime::current().stage().setTouchable(true);
}

void ShareView::onButtonTouch(TouchEvent& event) {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const Touch* touch = event.getTouch(buttons_[i].get(), TouchPhase::Ended);
    // A click: lifted on the button it went down on.
    if (!touch || !stage() || stage()->hitTest(touch->global) != buttons_[i].get()) continue;
    const ShareVO::Platform& platform = ShareVO::platforms[i];
    UserBehaviorAnalysis::trackEvent("click", "share", platform.typeName);
    // The picture's address serves as the link of the shared page too.
    SocialShare::current().share(platform.id, {.title = title_,
                                               .text = content_,
                                               .imageUrl = img_,
                                               .url = img_,
                                               .type = ShareVO::SHARE_TYPE_WEBPAGE});
    // One touch event shares to one platform at most.
    return;
  }
}

}  // namespace app
