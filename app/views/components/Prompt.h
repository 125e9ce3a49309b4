#pragma once

#include <map>

#include "app/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/display/Sprite.h"

namespace engine {
class TouchEvent;
}

namespace app {

// The speech bubble: a line, a tip, a task card or a picture hint. It springs out of its anchor point, stays
// for a time that grows with its text, shrinks away on its own or when tapped, and then calls `callback`.
// Owners keep it as a Weak<Prompt>: it is gone once it has shrunk away or its parent has been disposed.
class Prompt : public Sprite {
 public:
  // Where bubbles go when the caller names no parent. On a bubble it hides `parent()`: ask
  // `DisplayObject::parent()` for the one it is in.
  static inline PerRun<Weak<Sprite>> parent;

  // None when a bubble of the same text is up at the same place: nothing happens then, and the callback is
  // never called. `bgAlign` is the keypad position of the point that sits on x, y; 3 mirrors the background,
  // 7 turns it upside down.
  static Ref<Prompt> showTXT(double x, double y, const std::string& text, double size = 20,
                             Action callback = {}, Sprite* parent = nullptr, int bgAlign = 1,
                             bool isKnowledge = false, double hideDelay = 3, bool isTask = false);
  // A bubble that is the picture itself, for 3 s. None while any picture bubble is up at the same place.
  static Ref<Prompt> showIMG(double x, double y, Ref<DisplayObject> picture, Action callback = {},
                             Sprite* parent = nullptr);

  // The background picture for a text of that style.
  static std::string backgroundName(const std::string& text, bool isKnowledge, bool isTask);
  // Seconds until a text bubble hides by itself.
  static double hideTime(const std::string& text, double hideDelay);

  explicit Prompt(std::string id);

  // Shrinks the bubble away now; the callback follows once it has gone.
  void playHide();

  // Called once, after the bubble has been removed. The owner may replace or clear it until then.
  Action callback;
  // Its key in the registry: the text (or "img") followed by x and y.
  const std::string id;

 protected:
  void onDispose() override;

 private:
  static bool isShownAt(const std::string& key, double x, double y);
  static Ref<Prompt> add(Ref<Prompt> bubble, const Ref<Sprite>& into, double x, double y, double hideSeconds);

  // Shifts a bubble that would stand partly off the screen onto it.
  void keepOnScreen();

  void playShow(double hideSeconds);
  void onTouch(TouchEvent& event);
  void remove();

  Tween hideCall_, removeCall_;

  static inline PerRun<std::map<std::string, Weak<Prompt>>> promptDic_;
};

}  // namespace app
