/*
 * Shows a zoomable picture through a clipped window, with a second layer faded over it as blur.
 * Scale, pivot and clip depend on one another: setScale applies its floor and then sends both
 * pivots through their setters, which clamp them and cut the clip to match. The viewport fields
 * are plain values, so a change to them shows only after the next call of such a setter.
 */
#include "app/views/module2/ViewHolder.h"

#include <algorithm>

#include "engine/anim/Tween.h"

namespace app {
namespace {

constexpr Point sitAt{220, 156}, standAt{225, 149};
constexpr double jumpHeight = 50, upSeconds = 0.3, downSeconds = 2;

}  // namespace

ViewHolder::ViewHolder() {
  sharp_ = addChild(make<Sprite>());
  sharp_->setName("sharp");
  blurred_ = addChild(make<Sprite>());
  blurred_->setName("blurred");
}

void ViewHolder::setImg1(Ref<Image> image) {
  if (img1_ || !image) return;
  img1_ = std::move(image);
  pictureWidth_ = img1_->width();
  pictureHeight_ = img1_->height();
  // Index 0 keeps the picture beneath any lion figures already in the layer.
  sharp_->addChildAt(img1_, 0);
  setClipRect(Rect{0, 0, pictureWidth_, pictureHeight_});
}

void ViewHolder::setImg2(Ref<Image> image) {
  if (img2_ || !image) return;
  img2_ = std::move(image);
  blurred_->addChildAt(img2_, 0);
  setClipRect(Rect{0, 0, pictureWidth_, pictureHeight_});
}

void ViewHolder::setScale(double value) {
  // A picture without height has no floor: there is nothing to fit.
  if (pictureHeight_ > 0) value = std::max(value, viewPortHeight / pictureHeight_);
  scale_ = value;
  Sprite::setScale(value);
  // The window covers less of the picture as the zoom grows, so both bounds and clip must be
  // worked out anew.
  setPivotX(pivotX());
  setPivotY(pivotY());
}

// The member pointers pick one axis; the other keeps its values, so the two pivots can be set
// separately.
void ViewHolder::clipAxis(double Rect::*start, double Rect::*length, double from, double size) {
  Rect clip = clipRect().value_or(Rect{0, 0, pictureWidth_, pictureHeight_});
  clip.*start = from;
  clip.*length = size;
  setClipRect(clip);
}

// With a window 400 wide, scale 2 and a picture 1000 wide, half is 100: x is held to 100..900, and
// the clip is 200 wide around it.
void ViewHolder::setPivotX(double x) {
  const double half = scale_ > 0 ? viewPortWidth / 2 / scale_ : 0;
  // The window wider than the picture would invert the bounds.
  const double pivot = half <= pictureWidth_ - half ? std::clamp(x, half, pictureWidth_ - half) : pictureWidth_ / 2;
  Sprite::setPivotX(pivot);
  clipAxis(&Rect::x, &Rect::width, pivot - half, 2 * half);
}

void ViewHolder::setPivotY(double y) {
  const double half = scale_ > 0 ? viewPortHeight / 2 / scale_ : 0;
  const double pivot =
      half <= pictureHeight_ - half ? std::clamp(y, half, pictureHeight_ - half) : pictureHeight_ / 2;
  Sprite::setPivotY(pivot);
  clipAxis(&Rect::y, &Rect::height, pivot - half, 2 * half);
}

void ViewHolder::blur(double value) { blurred_->setAlpha(std::clamp(value, 0.0, 10.0) / 10); }

void ViewHolder::initLion(Ref<Image> sit, Ref<Image> stand, Ref<Image> sit2, Ref<Image> stand2) {
  // One figure from an earlier call is enough to refuse the whole new set.
  if (sit_ || stand_ || sit2_ || stand2_) return;
  const auto place = [](Sprite& layer, const Ref<Image>& figure, Point at, bool shown) {
    if (!figure) return;
    figure->setPosition(at.x, at.y);
    figure->setVisible(shown);
    layer.addChild(figure);
  };
  sit_ = std::move(sit);
  stand_ = std::move(stand);
  sit2_ = std::move(sit2);
  stand2_ = std::move(stand2);
  place(*sharp_, sit_, sitAt, false);
  place(*sharp_, stand_, standAt, true);
  place(*blurred_, sit2_, sitAt, false);
  place(*blurred_, stand2_, standAt, true);
}

void ViewHolder::setStandUp(bool value) {
  if (standUp_ == value) return;
  standUp_ = value;
  // Going back to true only records the value; no figure changes.
  if (value) return;
  jump(stand_, sit_);
  jump(stand2_, sit2_);
}

// Rises 50 points in 0.3 s, from y 149 to 99, then bounces back in 2 s, and only then swaps the
// figures. Without a standing figure the seated one appears at once.
void ViewHolder::jump(const Ref<Image>& stand, const Ref<Image>& sit) {
  // Weak references keep a waiting callback from holding the figures alive.
  const auto sitDown = [stand = Weak<Image>(stand), sit = Weak<Image>(sit)] {
    if (const auto figure = sit.lock()) figure->setVisible(true);
    if (const auto figure = stand.lock()) figure->setVisible(false);
  };
  if (!stand) return sitDown();
  const double restY = stand->y();
  tween(stand, upSeconds)
      .y(restY - jumpHeight)
      .ease(ease::quadOut)
      .onComplete({this, [this, figure = Weak<Image>(stand), restY, sitDown] {
                     const auto standing = figure.lock();
                     if (!standing) return;
                     tween(standing, downSeconds).y(restY).ease(ease::bounceOut).onComplete({this, sitDown});
                   }});
}

}  // namespace app
