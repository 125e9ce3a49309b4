/*
 * Stretches one picture over each side bar, sized from the stage height and the horizontal offset.
 */
#include "app/views/FullFillBG.h"

#include "app/EmbedAssets.h"
#include "app/models/PosVO.h"
#include "engine/display/Stage.h"

namespace app {

FullFillBG::FullFillBG()
    : left_(addChild(make<classic::Bitmap>(EmbedAssets::get("fillLeft")))),
      right_(addChild(make<classic::Bitmap>(EmbedAssets::get("fillRight")))) {
  setName("fillBG");
  setTouchable(false);
  // The sizes need a stage, which the constructor lacks.
  addEventListener(Event::ADDED_TO_STAGE, {this, &FullFillBG::reset});
}

void FullFillBG::reset() {
  const Stage* screen = stage();
  if (!screen) return;
  for (const auto& picture : {left_, right_}) {
    picture->setWidth(PosVO::OffsetX());
    picture->setHeight(screen->stageHeight());
  }
  // With a stage 1200 wide and an offset of 100, it starts at 1100.
  right_->setX(screen->stageWidth() - PosVO::OffsetX());
}

}  // namespace app
