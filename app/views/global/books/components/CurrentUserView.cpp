/*
 * Shows a player's record as a name field and a `HeadIcon`; the constructor and `resetData` both
 * store the record, then have `show` redraw from it.
 */
#include "app/views/global/books/components/CurrentUserView.h"

#include <algorithm>

#include "app/models/FontVo.h"
#include "app/models/SOService.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/components/HeadIcon.h"
#include "engine/text/Unicode.h"

namespace app {
namespace {

constexpr std::uint32_t nameInk = 0x5A3A1A;

}  // namespace

// Without data the card starts empty; unlike `resetData`, the constructor does not turn to the
// store.
CurrentUserView::CurrentUserView(std::optional<UserVO> data) : data_(std::move(data)) {
  setName("currentUser");
  setTouchable(false);
  addChild(BooksManager::getImage("background_crtuserinfo"));
  icon_ = addChild(make<HeadIcon>());
  icon_->setPosition(74, 74);
  name_ = addChild(make<TextField>(
      160, 30, "", TextFormat{.font = FontVo::DURVAN_FONT, .size = 26, .color = nameInk, .wordWrap = false}));
  name_->setName("name");
  name_->setPosition(155, 54);
  show();
}

void CurrentUserView::resetData(std::optional<UserVO> data) {
  SOService& so = SOService::instance();
  data_ = data ? std::move(data) : so.getUserInfo(so.getLastUser());
  show();
}

void CurrentUserView::show() {
  // A nine-letter name such as "Butterfly" shows as "Butte".
  name_->setText(data_ ? utf16Prefix(data_->username, nameUnits) : std::string());
  // The clamp keeps the index on one of the four avatars: 7 gives "3" and -1 gives "0". Without a
  // record the icon hides its picture.
  icon_->resetIcon(data_ ? std::optional(std::to_string(std::clamp(data_->avatarIndex, 0, 3)))
                         : std::nullopt);
}

void CurrentUserView::onDispose() {
  icon_->dispose();
  name_->dispose();
  data_.reset();
  Sprite::onDispose();
}

}  // namespace app
