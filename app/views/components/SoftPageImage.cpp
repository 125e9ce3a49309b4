#include "app/views/components/SoftPageImage.h"

#include <cmath>

namespace app {

PageFold pageFold(double width, double height, double progress, bool pageUp) {
  const double W = width, H = height, h = W / 2;
  const double p = progress > 0 ? std::min(progress, 1.0) : 0;  // and 0 for no number
  const double r = W * p / 2;  // how far the fold's bottom point has come from the outer corner
  PageFold fold;

  // Worked out for a forward turn, then mirrored about the spine for a backward one.
  // The folded bottom edge points along `along`, at -180p degrees; the fold line halves the angle at E.
  Point along{-1, 0};
  double yF = 0, tX = h;
  if (p >= 1) {
    // Lying on the other half: the fold is the spine, the corners at the far corners.
    fold.fourPoints = true;
  } else {
    const double half = pi / 2 * p, c = std::cos(half), s = std::sin(half);
    along = {std::cos(2 * half), -std::sin(2 * half)};
    // The fold line from E, at -90p degrees, meets the outer edge at H - r tan(90p) and the top edge at
    // W - r + H / tan(90p). Each is worked out only where it lies on the page, so neither divides by zero.
    fold.fourPoints = r * s > H * c;
    if (fold.fourPoints) {
      tX = W - r + H * c / s;
    } else {
      yF = H - r * s / c;
    }
  }
  const auto side = [&](Point a) { return pageUp ? Point{W - a.x, a.y} : a; };
  const Point E = side({W - r, H});
  const Point D = side(Point{W - r, H} + along * r);
  const Point F = side({W, yF}), T = side({tX, 0});
  fold.edge = E;
  fold.drag = D;
  fold.edgeCopy = fold.fourPoints ? T : F;
  if (fold.fourPoints) fold.dragCopy = side(Point{tX, 0} + along * (W - tX));

  const double vF = yF / H;
  const double uE = pageUp ? E.x / h : (E.x - h) / h;
  const double uT = pageUp ? T.x / h : (T.x - h) / h;
  auto& [q0, q1, q2] = fold.quads;
  if (!pageUp && !fold.fourPoints) {
    q0 = {{{{h, 0}, {0, 0}}, {{W, 0}, {1, 0}}, {{h, yF}, {0, vF}}, {{W, yF}, {1, vF}}}};
    q1 = {{{{h, yF}, {0, vF}}, {{W, yF}, {1, vF}}, {{h, H}, {0, 1}}, {E, {uE, 1}}}};
    q2 = {{{F, {0, vF}}, {F, {0, vF}}, {D, {0, 1}}, {E, {1 - uE, 1}}}};
  } else if (!pageUp) {
    q0 = {{{{h, 0}, {0, 0}}, {T, {uT, 0}}, {{h, H}, {0, 1}}, {E, {uE, 1}}}};
    q2 = {{{fold.dragCopy, {0, 0}}, {T, {1 - uT, 0}}, {D, {0, 1}}, {E, {1 - uE, 1}}}};
  } else if (!fold.fourPoints) {
    q0 = {{{{0, 0}, {0, 0}}, {{h, 0}, {1, 0}}, {{0, yF}, {0, vF}}, {{h, yF}, {1, vF}}}};
    q1 = {{{{0, yF}, {0, vF}}, {{h, yF}, {1, vF}}, {E, {uE, 1}}, {{h, H}, {1, 1}}}};
    q2 = {{{F, {1, vF}}, {F, {1, vF}}, {E, {1 - uE, 1}}, {D, {1, 1}}}};
  } else {
    q0 = {{{T, {uT, 0}}, {{h, 0}, {1, 0}}, {E, {uE, 1}}, {{h, H}, {1, 1}}}};
    q2 = {{{T, {1 - uT, 0}}, {fold.dragCopy, {1, 0}}, {E, {1 - uE, 1}}, {D, {1, 1}}}};
  }
  return fold;
}

SoftPageImage::SoftPageImage(double bookWidth, double bookHeight)
    : bookWidth(bookWidth), bookHeight(bookHeight), fold_(pageFold(bookWidth, bookHeight, 0, false)) {}

void SoftPageImage::setOriginalTexture(Ref<Texture> texture) {
  if (quads_[0] && texture == front_) return;
  front_ = std::move(texture);
  if (quads_[0]) {
    quads_[0]->setTexture(front_);
    quads_[1]->setTexture(front_);
    return;
  }
  for (int i : {0, 1}) {
    quads_[i] = make<QuadImage>(front_);
    quads_[i]->setTouchable(false);
    addChildAt(quads_[i], i);
  }
  layOut();
}

void SoftPageImage::setAnotherTexture(Ref<Texture> texture) {
  if (quads_[2] && texture == back_) return;
  back_ = std::move(texture);
  if (quads_[2]) return quads_[2]->setTexture(back_);
  quads_[2] = addChild(make<QuadImage>(back_));
  layOut();
}

void SoftPageImage::setLocation(double progress, bool pageUp) {
  fold_ = pageFold(bookWidth, bookHeight, progress, pageUp);
  layOut();
}

void SoftPageImage::layOut() {
  if (quads_[1]) quads_[1]->setVisible(!fold_.fourPoints);
  for (int i = 0; i < 3; ++i) {
    if (!quads_[i] || (i == 1 && fold_.fourPoints)) continue;
    quads_[i]->vertexData() = fold_.quads[i];
    quads_[i]->vertexDataChanged();
  }
}

}  // namespace app
