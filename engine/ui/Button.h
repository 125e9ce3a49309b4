#pragma once

#include "engine/display/Sprite.h"
#include "engine/display/TouchEvent.h"

namespace engine {

// Shows its up skin, or its down skin while it is pressed, and sends "triggered" when a touch that began on
// it ends on it (`Release::Inside`) or anywhere (`Release::Anywhere`). A touch that a scroll container has
// taken for a drag triggers nothing. A text input that has the focus loses it before the button triggers.
class Button : public Sprite {
 public:
  enum class Release { Inside, Anywhere };

  explicit Button(Ref<DisplayObject> upSkin, Ref<DisplayObject> downSkin = nullptr);

  // The new skins take the place of the old ones, which are let go of.
  void setSkins(Ref<DisplayObject> upSkin, Ref<DisplayObject> downSkin = nullptr);
  const Ref<DisplayObject>& upSkin() const { return upSkin_; }
  const Ref<DisplayObject>& downSkin() const { return downSkin_; }

  Release release() const { return release_; }
  void setRelease(Release release) { release_ = release; }

  // Held by a touch that began on it; with `Release::Inside` only while the touch is over it.
  bool isDown() const { return down_; }

 protected:
  virtual void trigger() { dispatchEventWith(Event::TRIGGERED); }
  // Shows the skin for the state.
  virtual void showState();

 private:
  void onTouch(TouchEvent& event);
  void setDown(bool down);

  Ref<DisplayObject> upSkin_, downSkin_;
  Release release_ = Release::Inside;
  bool down_ = false;
};

}  // namespace engine
