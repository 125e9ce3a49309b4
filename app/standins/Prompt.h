/*
 * Shows a short text in a bubble and takes it away by timer or tap. showTXT builds the prompt,
 * enters it in a registry shared by all prompts and starts the timer; timer and tap both lead to
 * playHide, which fades the bubble, frees its entry and then calls back. The registry holds weak
 * references, so it keeps no prompt alive.
 */
#pragma once

#include <map>

#include "app/controllers/MC.h"
#include "app/models/FontVo.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"

namespace app {

// Stand-in: a plain bubble that stays for its delay and a half, closes on a tap and calls back once. It keeps
// the no-repeat rule but knows no sizes, styles or anchors but 1.
class Prompt : public Sprite {
 public:
  static inline PerRun<Weak<Sprite>> parent;

  static Weak<Prompt> showTXT(double x, double y, const std::string& text, int size = 20,
                              Action callback = {}, Sprite* owner = nullptr, int /*bgAlign*/ = 1,
                              bool /*isKnowledge*/ = false, double hideDelay = 3, bool isTask = false) {
    // Text and position together are the identity: the same text elsewhere is another prompt. A
    // repeat gets an empty reference, and its callback is dropped, until the first one has faded
    // out.
    const std::string id = text + std::to_string(x) + std::to_string(y);
    if (registry->contains(id) && (*registry)[id].lock()) return {};
    const auto prompt = make<Prompt>(text, size, isTask);
    prompt->id = id;
    prompt->callback = std::move(callback);
    prompt->setPosition(x, y);
    (*registry)[id] = prompt;
    Sprite* into = owner ? owner : parent->lock().get();
    if (into) into->addChild(prompt);
    // With the default delay of 3 the fade starts after 3.5 s and ends at 4 s.
    prompt->hideCall = delayedCall(hideDelay + 0.5, {prompt.get(), &Prompt::playHide});
    return prompt;
  }

  Prompt(const std::string& text, int size, bool isTask) {
    setName("prompt");
    const auto background =
        addChild(imageOf(MC::assetManager->get()->getTexture(isTask ? "bg-task" : "hint-bg")));
    const double width = background ? background->width() : 230,
                 height = background ? background->height() : 120;
    const TextFormat format{
        .font = FontVo::DURVAN_FONT, .size = static_cast<double>(size), .color = 0x561A1A, .bold = true};
    addChild(make<TextField>(width - 30, height - 10, text, format))->setPosition(15, 10);
    // Makes y the bubble's bottom edge: with height 120 and y 300 it covers 180 to 300.
    setPivotY(height);
    addEventListener(TouchEvent::TOUCH, {this, [this](TouchEvent& event) {
                                           event.stopPropagation();
                                           if (event.getTouch(this, TouchPhase::Ended)) playHide();
                                         }});
  }

  void playHide() {
    if (hiding) return;
    hiding = true;
    setTouchable(false);
    hideCall.kill();
    tween(this, 0.5).alpha(0).onComplete({this, [this] {
                                            registry->erase(id);
                                            // Taken out first but run last, once the id is free
                                            // and the bubble gone, so the callback can show the
                                            // same prompt again.
                                            const Action done = std::exchange(callback, {});
                                            removeFromParent(true);
                                            done();
                                          }});
  }

  Action callback;

 private:
  void onDispose() override {
    // Also frees the id of a prompt that is disposed before its fade ends.
    registry->erase(id);
    Sprite::onDispose();
  }

  static inline PerRun<std::map<std::string, Weak<Prompt>>> registry;
  std::string id;
  Tween hideCall;
  bool hiding = false;
};

}  // namespace app
