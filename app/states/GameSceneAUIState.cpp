#include "app/states/GameSceneAUIState.h"

#include "app/Nimbral/Paper.h"
#include "app/assets/ImgAssets.h"
#include "app/models/Config.h"

namespace app {

using classic::ui::Picture;
using classic::ui::Place;
using classic::ui::SpriteElement;

void GameSceneAUIState::enter() {
  const auto& page = container();
  page->setName("GameScene");
  const int index = Config::SCENE_INDEX;
  page->add(make<Picture>(ImgAssets::get(ImgAssets::img_bgAA)));
  page->add(make<Picture>(ImgAssets::get(ImgAssets::getBgRef(index))), Place::gap(pageAt.x, pageAt.y));
  mPaper = make<Paper>();
  mPaper->setScaleX(paperSize.width / Paper::surfaceWidth);
  mPaper->setScaleY(paperSize.height / Paper::surfaceHeight);
  const auto board = page->add(make<classic::ui::Container>(), Place::gap(boardAt.x, boardAt.y));
  board->setName("boardArea");
  board->add(make<SpriteElement>(mPaper));
  page->setY(top);
}

void GameSceneAUIState::exit() {
  if (mPaper) mPaper->kill();
}

}  // namespace app
