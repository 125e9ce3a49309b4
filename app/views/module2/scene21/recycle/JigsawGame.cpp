/*
 * Runs a jigsaw in which the pieces first lie in place, then scatter, and are dragged and turned
 * back home. Each piece lives in playground_ until dropTest accepts it and moves it to okHolder_,
 * so its parent tells whether it is placed and an empty playground_ means the game is won. Touches
 * go through onCellTouch, which lifts, moves or turns the piece, keeps its shadow in step and
 * tests the drop. The grey backdrop and the shadows are computed from texture pixels in the
 * constructor.
 */
#include "app/views/module2/scene21/recycle/JigsawGame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/EmbedAssets.h"
#include "app/views/components/ElasticButton.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"

namespace app {
namespace {

constexpr double pi = std::numbers::pi;
constexpr int shadowBlur = 4;  // the box blur's reach, run twice
constexpr double shadowAlpha = 0.6;

// Into [-pi, pi], so that a turn across the seam keeps its sense.
double wrapped(double angle) { return std::remainder(angle, 2 * pi); }

// The texture as shown, upright and untrimmed. A picture from a file has let go of its pixels once the
// renderer has its copy; they are read again from the file and let go again afterwards.
Pixels pixelsOf(const Texture& texture) {
  TextureSource& source = texture.source();
  // Remembered before requirePixels, so that pixels which were already in memory are not dropped
  // at the end.
  const bool held = !source.pixels.empty();
  const Pixels& all = source.requirePixels();
  const int width = static_cast<int>(texture.width()), height = static_cast<int>(texture.height());
  Pixels shown(width, height);
  if (!all.empty()) {
    const Rect& content = texture.content();
    const Matrix& mapping = texture.sourceMapping();
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Takes the pixel's centre as a fraction of the full picture, then of the part kept after
        // trimming. With width 100, content.x 0.1 and content.width 0.8, x 9 gives a negative
        // value and is skipped, while x 10 is the first column inside.
        const Point kept{((x + 0.5) / width - content.x) / content.width,
                         ((y + 0.5) / height - content.y) / content.height};
        if (kept.x < 0 || kept.x >= 1 || kept.y < 0 || kept.y >= 1) continue;
        const Point uv = mapping.apply(kept);
        shown.at(x, y) = all.at(std::clamp(static_cast<int>(uv.x * all.width), 0, all.width - 1),
                                std::clamp(static_cast<int>(uv.y * all.height), 0, all.height - 1));
      }
    }
  }
  if (!held && source.upload) source.dropPixels();
  return shown;
}

// The red channel into red, green and blue; alpha kept.
Ref<Texture> greyOf(const Texture& texture) {
  Pixels pixels = pixelsOf(texture);
  for (Rgba& p : pixels.data) p = {p.r, p.r, p.r, p.a};
  return Texture::fromPixels(std::move(pixels));
}

// One pass of a box blur along rows (`step` 1) or columns (`step` the width) of `values`.
void boxBlur(std::vector<double>& values, int count, int length, int step, int lineStep) {
  // The results overwrite the input, so the sum must read from a copy of the line.
  std::vector<double> line(length);
  for (int l = 0; l < count; ++l) {
    double* start = values.data() + static_cast<std::ptrdiff_t>(l) * lineStep;
    for (int i = 0; i < length; ++i) line[i] = start[static_cast<std::ptrdiff_t>(i) * step];
    double sum = 0;
    for (int i = -shadowBlur; i <= shadowBlur; ++i) sum += i >= 0 && i < length ? line[i] : 0;
    for (int i = 0; i < length; ++i) {
      start[static_cast<std::ptrdiff_t>(i) * step] = sum / (2 * shadowBlur + 1);
      const int leaving = i - shadowBlur, coming = i + shadowBlur + 1;
      if (leaving >= 0) sum -= line[leaving];
      if (coming < length) sum += line[coming];
    }
  }
}

// A dark, softened copy of the picture's alpha, with a margin for the softening.
Ref<Texture> shadowOf(const Texture& texture) {
  const Pixels shape = pixelsOf(texture);
  // Two passes of reach 4 spread the alpha by 8 pixels, just what the margin holds: a 100 by 80
  // picture gets a shadow of 116 by 96.
  const int margin = 2 * shadowBlur, width = shape.width + 2 * margin, height = shape.height + 2 * margin;
  std::vector<double> alpha(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < shape.height; ++y) {
    for (int x = 0; x < shape.width; ++x)
      alpha[static_cast<std::size_t>(y + margin) * width + x + margin] = shape.at(x, y).a / 255.0;
  }
  for (int pass = 0; pass < 2; ++pass) {
    boxBlur(alpha, height, width, 1, width);
    boxBlur(alpha, width, height, width, 1);
  }
  Pixels shadow(width, height);
  for (std::size_t i = 0; i < alpha.size(); ++i)
    shadow.data[i] = Rgba::of(0x000000, std::clamp(alpha[i] * shadowAlpha, 0.0, 1.0));
  return Texture::fromPixels(std::move(shadow));
}

}  // namespace

JigsawGame::JigsawGame(Ref<AssetStore> am) : DurvanGame(std::move(am)) {
  addChild(getImage("artgamebg"));
  if (const auto left = addChild(getImage("pillar-r"))) {
    // Mirroring flips the picture to the left of its x, so it is moved right by its own width.
    left->setScaleX(-1);
    left->setX(left->width());
  }
  if (const auto right = addChild(getImage("pillar-r"))) right->setX(1024 - right->width());
  gameSP_ = addChild(make<Sprite>());
  gameSP_->setName("gameSP");
  addClose();

  const auto painting = EmbedAssets::get("jigsawPainting");
  if (painting) size_ = {static_cast<int>(painting->width()) / num, static_cast<int>(painting->height()) / num};
  backdrop_ = gameSP_->addChild(make<Sprite>());
  backdrop_->setName("backdrop");
  backdrop_->setTouchable(false);
  okHolder_ = gameSP_->addChild(make<Sprite>());
  okHolder_->setName("okHolder");
  playground_ = gameSP_->addChild(make<Sprite>());
  playground_->setName("playground");
  // A shared origin lets a piece go from playground_ to okHolder_ with the same coordinates and no
  // jump. Placed pieces lie beneath the loose ones.
  for (const auto& layer : {backdrop_, okHolder_, playground_}) layer->setPosition(px, py);
  if (painting) {
    grey_ = backdrop_->addChild(make<Image>(greyOf(*painting)));
    grey_->setName("grey");
    colorBG_ = backdrop_->addChild(make<Image>(painting));
    colorBG_->setName("colorBG");
    colorBG_->setAlpha(0);
  }

  for (int i = 0; i < num; ++i) {
    for (int j = 0; j < num; ++j) {
      // i counts columns and j rows, so the pieces of one column are neighbours in the arrays.
      const int index = i * num + j;
      const std::string name = "easy" + std::to_string(i) + std::to_string(j);
      const auto picture = getImage(name);
      const auto cell = cellArr_[index] = playground_->addChild(make<Cell>(i, j, picture));
      cell->setName(name);
      cell->setPivot(std::floor(piv.x / 2), std::floor(piv.y / 2));
      // Home is the middle of the piece's square: with squares 100 wide, column 2 has its home at
      // x 250.
      cell->tx = size_.width * i + size_.width / 2.0;
      cell->ty = size_.height * j + size_.height / 2.0;
      cell->setPosition(cell->tx, cell->ty);
      if (picture) {
        shadows_[index] = make<Image>(shadowOf(*picture->texture()));
        shadows_[index]->setTouchable(false);
      }
      cell->addEventListener(TouchEvent::TOUCH,
                             {this, [this, index](TouchEvent& event) { onCellTouch(event, index); }});
    }
  }
  // The finished picture stays for 2 s before the pieces scatter.
  delayedCall(2, {this, &JigsawGame::flyApart});
}

bool JigsawGame::isPlaced(const Cell& cell) const { return cell.parent() == okHolder_.get(); }

// A shadow attached to its piece marks the piece as lifted.
bool JigsawGame::hasShadow(const Cell& cell) const {
  for (std::size_t i = 0; i < cellArr_.size(); ++i) {
    if (cellArr_[i].get() == &cell) return shadows_[i] && shadows_[i]->parent() == &cell;
  }
  return false;
}

// Touches stay ignored until the 1 s flight is over; a drag during it would compete with the tween
// for the position.
void JigsawGame::flyApart() {
  Random& random = Random::current();
  for (const auto& cell : cellArr_) {
    const double x = 50 + random.next() * 900 - px, y = 530 + random.next() * 50;
    const double angle = random.next() * pi;
    tween(cell, 1).position(x, y).rotation(angle).scale(cellScale);
  }
  delayedCall(1, {this, [this] { ready_ = true; }});
}

void JigsawGame::onCellTouch(TouchEvent& event, int index) {
  if (!ready_) return;
  const auto& cell = cellArr_[index];
  std::vector<const Touch*> began, moved, ended;
  for (const Touch* touch : event.getTouches(cell.get())) {
    if (touch->phase == TouchPhase::Began) began.push_back(touch);
    if (touch->phase == TouchPhase::Moved) moved.push_back(touch);
    if (touch->phase == TouchPhase::Ended) ended.push_back(touch);
  }
  if (!began.empty()) {
    cell->setScale(1);
    // A second finger landing on a lifted piece skips this. Otherwise adding the piece again
    // brings it above the other loose ones.
    if (!hasShadow(*cell)) {
      showShadow(index);
      playground_->addChild(cell);
    }
  }
  // One moving finger drags and two turn the piece in place; with three or more it stays as it is.
  if (moved.size() == 1) {
    cell->setScale(1);
    const Point by = moved[0]->getMovement(*playground_);
    cell->setPosition(std::clamp(cell->x() + by.x, -size_.width / 2.0, 1024 - size_.width / 2.0),
                      std::clamp(cell->y() + by.y, -size_.height / 2.0, 768 - size_.height / 2.0));
  } else if (moved.size() == 2) {
    const auto direction = [this](Point a, Point b) { return std::atan2(b.y - a.y, b.x - a.x); };
    const double before = direction(moved[0]->getPreviousLocation(*playground_),
                                    moved[1]->getPreviousLocation(*playground_));
    const double now =
        direction(moved[0]->getLocation(*playground_), moved[1]->getLocation(*playground_));
    // For a line between the fingers going from 179 to -179 degrees, wrapped makes the step 2
    // degrees and not -358.
    cell->setRotation(cell->rotation() + wrapped(now - before));
  }
  // The offset depends on the piece's rotation and scale, either of which may just have changed.
  placeShadow(index);
  // A finger lifted while another lands or moves on the piece does not drop it.
  if (!ended.empty() && began.empty() && moved.empty()) {
    hideShadow(index);
    dropTest(index);
  }
}

void JigsawGame::showShadow(int index) {
  if (!shadows_[index]) return;
  cellArr_[index]->addChildAt(shadows_[index], 0);
  placeShadow(index);
}

void JigsawGame::hideShadow(int index) {
  if (shadows_[index]) shadows_[index]->removeFromParent();
}

void JigsawGame::placeShadow(int index) {
  const auto& shadow = shadows_[index];
  const auto& cell = cellArr_[index];
  if (!shadow || shadow->parent() != cell.get()) return;
  // Down and to the right on the screen, turned back into the piece's own space.
  const double angle = pi / 4 - cell->rotation(), reach = shadowDistance / cell->scaleX();
  shadow->setPosition(reach * std::cos(angle) - 2 * shadowBlur, reach * std::sin(angle) - 2 * shadowBlur);
}

// The angle is wrapped first, so a piece turned almost full circle counts as upright: 6.2 becomes
// about -0.08. A piece that misses shrinks to its loose size and stays where it was dropped.
void JigsawGame::dropTest(int index) {
  const auto& cell = cellArr_[index];
  const bool near = std::hypot(cell->x() - cell->tx, cell->y() - cell->ty) < snapDistance;
  if (!near || std::abs(wrapped(cell->rotation())) >= snapAngle) {
    cell->setScale(cellScale);
    return;
  }
  // A placed piece is final: without its listener it can't be lifted again.
  cell->removeEventListeners(TouchEvent::TOUCH);
  okHolder_->addChild(cell);
  // Read after the move, so that the piece just placed is no longer counted.
  const bool last = playground_->numChildren() == 0;
  auto glide = tween(cell, last ? 1 : 0.3).position(cell->tx, cell->ty).rotation(0).scale(1);
  // The win waits until the last, slower glide has ended.
  if (last) glide.onComplete({this, &JigsawGame::win});
}

void JigsawGame::win() {
  if (const auto caption = addChild(getImage("text2"))) {
    caption->setName("caption");
    caption->setPosition(652, 24);
  }
  // Added again to lie above the caption.
  addChild(closeBtn);
  setIsWin(true);
  // The pieces fade out while the whole painting fades in at the same place.
  tween(okHolder_, 0.5).alpha(0);
  tween(colorBG_, 1).alpha(1);
  dispatchEventWith("showCollection", true);
}

}  // namespace app
