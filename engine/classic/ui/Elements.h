#pragma once

#include "engine/classic/Classic.h"
#include "engine/classic/NativeStage.h"
#include "engine/display/Image.h"

namespace engine::classic::ui {

class TouchNotice;

// Where a container puts an element, in design points.
struct Place {
  enum class Rule {
    Gap,       // the element's anchor at (x, y) from the container's top-left corner
    After,     // its left edge x right of the previous element's right edge, its top edge y below that one's
    OnBottom,  // its left edge as for After, its bottom edge on the previous element's bottom edge
  };

  static Place gap(double x, double y) { return {Rule::Gap, x, y}; }
  // A negative gap overlaps the previous element.
  static Place after(double x, double y = 0) { return {Rule::After, x, y}; }
  static Place onBottom(double x) { return {Rule::OnBottom, x, 0}; }

  Rule rule;
  double x, y;
};

// Holds elements and places them. The root container's corner lies inside the margins of the screen fit.
class Container : public Sprite {
 public:
  // The space its elements are laid out in, in design points.
  Size layoutSize() const { return layoutSize_; }
  void setLayoutSize(Size size) { layoutSize_ = size; }

  // Puts the element on top of the others, placed by the rule; the previous element is the one that was on
  // top. A missing element is passed over. Gives the element back.
  template <class T>
  Ref<T> add(Ref<T> element, Place place = Place::gap(0, 0)) {
    if (element) placeOnTop(element, place);
    return element;
  }

 private:
  void placeOnTop(const Ref<DisplayObject>& element, Place place);

  Size layoutSize_{};
};

// How a picture element hangs on its place.
enum class Anchor { TopLeft, Centre };

// One picture, or none. Anchored at its centre, its position is its centre.
class Picture : public Sprite {
 public:
  explicit Picture(Ref<Texture> texture = nullptr, Anchor anchor = Anchor::TopLeft);

  const Ref<Texture>& texture() const { return image_->texture(); }
  void setTexture(Ref<Texture> texture);

 private:
  Ref<Image> image_;
  Anchor anchor_;
};

// Holds classic display objects, drawn in design points.
class SpriteElement : public Sprite {
 public:
  explicit SpriteElement(Ref<DisplayObject> content = nullptr) { addChild(std::move(content)); }
};

// Sent to a button by the framework's own touch handling.
struct ButtonEvent {
  static constexpr const char* BUTTON_PRESS = "buttonPress";
  static constexpr const char* BUTTON_RELEASE = "buttonRelease";
};

// A button whose face is a registered button picture (the same in every state), with an icon centred on it.
// It is touched anywhere on its face, shown or hidden. A finger that goes down on it sends "buttonPress" and
// its lift "buttonRelease"; under button effect 1 the held button also reports "buttonRelease" when the
// finger leaves it and "buttonPress" when it comes back. "click" (MouseEvent::CLICK) comes when a press and
// its release fall on the button, however far the finger went between them.
class ImageButton : public Sprite {
 public:
  // The picture must have been registered (Framework::registerButtonPicture).
  explicit ImageButton(const std::string& picture, Ref<Texture> icon = nullptr);

  const Ref<Image>& face() const { return face_; }
  // None when it has no icon.
  const Ref<Image>& icon() const { return icon_; }
  // Whether a finger holds it, on it.
  bool pressed() const { return pressed_; }

  DisplayObject* hitTest(Point local) override;

 private:
  bool under(Point screen);
  void onNewTouch(TouchNotice& notice);
  void onMove(TouchNotice& notice);
  void onRelease(TouchNotice& notice);
  void setPressed(bool pressed);

  Ref<Image> face_;
  Ref<Image> icon_;
  bool pressed_ = false;
};

}  // namespace engine::classic::ui
