#include "app/views/global/books/userCenter/screen/GameCenterScreen.h"

#include <cmath>

#include "app/Const.h"
#include "app/controllers/DC.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/events/BookEvent.h"
#include "app/views/global/books/userCenter/screen/GameScene.h"
#include "app/views/global/books/userCenter/screen/ItemForGameList.h"
#include "app/views/global/books/userCenter/win/W_Game.h"
#include "engine/ui/PopUpManager.h"

namespace app {

bool GameCenterScreen::windowUp() const {
  return window_ && PopUpManager::current().isPopUp(window_.get());
}

void GameCenterScreen::initPages() {
  const auto page = addChild(BooksManager::getImage("background_2"));
  if (!page) return;
  page->setName("background");
  page->setScale(2);
}

void GameCenterScreen::initialize() {
  initPages();
  datas_ = DC::instance().getGameDatas();
  for (std::size_t i = 0; i < datas_.size(); ++i) {
    const auto tile = addChild(make<ItemForGameList>(datas_[i], Callback<const GameDataVO&>{this, &GameCenterScreen::onTile}));
    tile->setPosition(55 + static_cast<double>(i % 2) * 470, 120 + static_cast<double>(i / 2) * 270);
    tiles_.push_back(tile);
  }
  dispatchEventWith(BookEvent::InitViewPlayed);
}

void GameCenterScreen::onTile(const GameDataVO& data) {
  if (!window_) {
    window_ = make<W_Game>(data);
    window_->startGameHandler = {this, &GameCenterScreen::onStartGame};
    window_->closeWinHandler = {this, &GameCenterScreen::onCloseWindow};
  } else {
    window_->resetData(data);
  }
  showWindow();
}

// Modal, off the right edge at the height that centres it, and in.
void GameCenterScreen::showWindow() {
  if (!windowUp()) addPopUp(window_, true, false);
  window_->validate();
  window_->setY(std::floor((Const::HEIGHT - window_->height()) / 2));
  window_->setX(Const::WIDTH);
  tween(window_, slideSeconds).x(std::floor((Const::WIDTH - window_->width()) / 2)).ease(ease::cubicIn);
}

// Out by the right edge; it stays made for the next tap. A window disposed meanwhile ends no slide.
void GameCenterScreen::hideWindow() {
  if (!windowUp()) return;
  const Weak<W_Game> sliding = window_;
  tween(window_, slideSeconds).x(Const::WIDTH).ease(ease::cubicOut).onComplete({this, [this, sliding] {
    if (const auto window = sliding.lock(); window && window == window_) removePopUp(window, false);
  }});
}

void GameCenterScreen::onCloseWindow(W_Game&) { hideWindow(); }

void GameCenterScreen::onStartGame(int index) {
  // Closing the books disposes this screen and the window.
  const auto self = refTo(this);
  hideWindow();
  BooksManager::closeCtrBook();
  GameScene::open(index);
}

void GameCenterScreen::onDispose() {
  for (const auto& tile : std::exchange(tiles_, {})) removeChild(tile, true);
  if (const auto window = std::exchange(window_, nullptr)) {
    if (PopUpManager::current().isPopUp(window.get())) {
      removePopUp(window, true);
    } else {
      window->dispose();
    }
  }
  BaseScreen::onDispose();
}

}  // namespace app
