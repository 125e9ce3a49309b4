/*
 * Shows one player slot as a row in a window with a close and a confirm button. The slot index is
 * known from the constructor on, but the row and buttons exist only after initialize. In the
 * guide, showGuide sets guided_, and onConfirm uses it to add the step that leads on to the map.
 */
#include "app/standins/W_EditUser.h"

#include "app/controllers/MC.h"
#include "app/models/SOService.h"
#include "app/views/global/DurvanGuide.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/userCenter/win/ItemForUserList.h"
#include "app/views/global/map/Map.h"

namespace app {

W_EditUser::W_EditUser(int userIndex) : userIndex_(userIndex) { setName("w_editUser"); }

void W_EditUser::resetData(int userIndex) {
  userIndex_ = userIndex;
  // Before initialize there is no row yet; it will be made from the index stored here.
  if (row_) row_->resetData(SOService::instance().getUserInfo(userIndex_));
}

void W_EditUser::initialize() {
  UserWindow::initialize();
  row_ = addChild(make<ItemForUserList>(SOService::instance().getUserInfo(userIndex_)));
  row_->setPosition(46, 37);
  close_ = addButton("close", "button_close_small", "", 432, 0, {this, [this] { close(); }});
  confirm_ = addButton("confirm", "button_ok_up", "button_ok_down", 260, 310, {this, &W_EditUser::onConfirm});
}

void W_EditUser::showGuide() {
  if (guided_ || !isInitialized()) return;
  guided_ = true;
  guide_ = addChild(DurvanGuide::getImage("other_0"));
  if (guide_) {
    guide_->setName("guidePicture");
    // The main view's origin in this window's coordinates, so the picture lines up with the main
    // view wherever the window stands: a window at (200, 100), unscaled, gives (-200, -100).
    const Point origin = globalToLocal(MC::instance().main->localToGlobal({0, 0}));
    guide_->setPosition(origin.x, origin.y);
    guide_->setTouchable(false);
  }
  close_->setTouchable(false);
}

void W_EditUser::onConfirm() {
  // Cleared as it is read, so a second confirm adds no second step.
  if (std::exchange(guided_, false)) {
    if (guide_) removeChild(std::exchange(guide_, nullptr), true);
    close_->setTouchable(true);
    MC& mc = MC::instance();
    // Owned by the main view: the step outlives the book that it closes.
    mc.addGuide(5, {mc.main, [] {
                      BooksManager::closeCtrBook();
                      Map::loadMapAssets([] { Map::show(); }, true);
                    }});
  }
  close();
}

void W_EditUser::onDispose() {
  deleteHandler = nullptr;
  UserWindow::onDispose();
}

}  // namespace app
