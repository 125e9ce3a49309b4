/*
 * Builds the run's paper and its three brushes, each made under its `Brush` index, by which one is
 * later selected. `initialize` takes the screen ratio from the framework's current fit, so a paper
 * keeps the ratio it was made with until the next call.
 */
#include "app/models/DrawingManager.h"

#include "app/assets/BrushAssets.h"
#include "app/utils/Singleton.h"
#include "engine/classic/Shape.h"
#include "engine/classic/ui/Framework.h"

namespace app {

namespace {

constexpr std::uint32_t red = 0xC22121;

void set(IBrush& brush, std::uint32_t color, double alpha, double scale) {
  brush.setColor(color);
  brush.setAlpha(alpha);
  brush.setScale(scale);
}

}  // namespace

DrawingManager& DrawingManager::getInstance() { return Singleton::getInstance<DrawingManager>(); }

void DrawingManager::initialize() {
  const double ratio = classic::ui::Framework::current().fit().ratio;
  // The earlier paper's clock stops; whoever holds it keeps what it drew.
  if (const auto earlier = std::exchange(paper_, nullptr)) earlier->dispose();
  // A ratio of 2 passes 0.5 to the paper.
  paper_ = make<CommonPaper>(paperWidth, paperHeight, 1 / ratio, nullptr, maxSize);
  set(*paper_->createCopyPixelsBrush(BrushAssets::brush1(), CopyPixels, 10), red, 0.33, 0.1);
  const auto circle = make<classic::Shape>();
  // A square from -10 to 10 with corners of radius 10 is a full circle centred on the origin.
  circle->fillRoundRect({-eraseRadius, -eraseRadius, 2 * eraseRadius, 2 * eraseRadius}, eraseRadius, 0x44DD44, 1);
  circle->setCacheAsBitmap(true);
  set(*paper_->createEraseBrush(circle, Erase, 10), 0, 1, 2.8);
  set(*paper_->createTransformationBrush({BrushAssets::light()}, Transformation, 8), red, 0.33, 0.16);
  // Selected last, once the brush of that index exists.
  paper_->setBrushIndex(Transformation);
}

}  // namespace app
