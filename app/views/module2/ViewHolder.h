#pragma once

#include "app/Prelude.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace app {

// The far view in the telescope: a sharp picture with a blurred copy over it, whose opacity is the blur, seen
// through a square window. Its own coordinates are the picture's; the pivot is the picture's point at the
// window's centre, and the window never runs past the picture's edges.
class ViewHolder : public Sprite {
 public:
  ViewHolder();

  // Each is taken once; later ones are ignored. The sharp one gives the picture's size.
  const Ref<Image>& img1() const { return img1_; }
  void setImg1(Ref<Image> image);
  const Ref<Image>& img2() const { return img2_; }
  void setImg2(Ref<Image> image);

  double pictureWidth() const { return pictureWidth_; }
  double pictureHeight() const { return pictureHeight_; }

  // The window, in the parent's points.
  double viewPortWidth = 0;
  double viewPortHeight = 0;

  // The zoom. No lower than the one at which the picture's whole height fills the window.
  double scale() const { return scale_; }
  void setScale(double value);

  // Clamped so that the window stays on the picture; on an axis where the window is wider than the picture,
  // the picture's centre.
  void setPivotX(double x);
  void setPivotY(double y);
  void setPivot(double x, double y) { setPivotX(x), setPivotY(y); }

  // 0 (sharp) to 10 (the blurred copy alone).
  void blur(double value);

  // The seated figures start hidden.
  void initLion(Ref<Image> sit, Ref<Image> stand, Ref<Image> sit2, Ref<Image> stand2);
  // Set to false, the standing lion jumps and then sits.
  bool standUp() const { return standUp_; }
  void setStandUp(bool value);

  Sprite& sharpLayer() const { return *sharp_; }
  Sprite& blurredLayer() const { return *blurred_; }
  // Seated and standing, in the sharp layer and in the blurred one.
  const Ref<Image>& lionSit() const { return sit_; }
  const Ref<Image>& lionStand() const { return stand_; }
  const Ref<Image>& lionSit2() const { return sit2_; }
  const Ref<Image>& lionStand2() const { return stand2_; }

 private:
  void jump(const Ref<Image>& stand, const Ref<Image>& sit);
  void clipAxis(double Rect::*start, double Rect::*length, double from, double size);

  Ref<Sprite> sharp_, blurred_;
  Ref<Image> img1_, img2_, sit_, stand_, sit2_, stand2_;
  double pictureWidth_ = 0, pictureHeight_ = 0;
  double scale_ = 1;
  bool standUp_ = true;
};

}  // namespace app
