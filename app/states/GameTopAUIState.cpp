#include "app/states/GameTopAUIState.h"

#include "app/assets/BtnAssets.h"
#include "app/assets/ImgAssets.h"
#include "app/models/Config.h"
#include "app/models/StateManager.h"
#include "engine/anim/Tweener.h"

namespace app {

using classic::ui::Anchor;
using classic::ui::Framework;
using classic::ui::Picture;
using classic::ui::Place;

void GameTopAUIState::enter() {
  const auto& board = container();
  board->setName("GameTop");
  if (const auto& root = Framework::current().root()) board->setLayoutSize(root->layoutSize());
  board->add(make<Picture>(ImgAssets::get(ImgAssets::img_bgAAA)))->setTouchable(false);
  const auto close = board->add(make<Picture>(BtnAssets::close(), Anchor::Centre), Place::gap(closeAt.x, closeAt.y));
  close->setName("btn_close");
  close->addEventListener(classic::MouseEvent::CLICK, {this, &GameTopAUIState::close});
}

void GameTopAUIState::exit() { Tweener::current().killTweensOf(container().get()); }

// The page ends first, then this bar; only then is the opener told.
void GameTopAUIState::close() {
  StateManager::setGameScene(false);
  const Action done = Config::onComplete;
  if (done) done();
}

}  // namespace app
