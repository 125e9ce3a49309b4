#include "app/views/global/books/userCenter/win/ItemForUserList.h"

#include <algorithm>

#include "app/models/FontVo.h"
#include "app/models/SOService.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/components/HeadIcon.h"
#include "engine/core/LocalTime.h"
#include "engine/display/TouchEvent.h"

namespace app {
namespace {

constexpr std::uint32_t ink = 0x5A3A1A;
constexpr double emptyBoardAlpha = 0.6, iconScale = 0.7;

}  // namespace

ItemForUserList::ItemForUserList(std::optional<UserVO> data, bool editable)
    : data_(std::move(data)), editable_(editable) {
  setName("userRow");
  // A row for choosing is tapped as a whole once it is made touchable; one for editing lets its parts take
  // their touches.
  setTouchable(editable_);
  addEventListener(TouchEvent::TOUCH, {this, &ItemForUserList::onTouch});
  resetData(std::move(data_));
}

void ItemForUserList::initialize() {
  board_ = addChild(BooksManager::getImage("background_nameboard"));
  // The pictures take the touches for a row that is tapped as a whole.
  if (board_) {
    board_->setName("nameBoard");
    board_->setPosition(50, 27);
  }
  frame_ = addChild(BooksManager::getImage("background_headicon"));

  icon_ = addChild(make<HeadIcon>());
  icon_->setPosition(50, 50);
  icon_->setScale(iconScale);
  if (editable_) {
    icon_->setTouchable(true);
    icon_->addEventListener(Event::TRIGGERED, {this, &ItemForUserList::onIcon});
  }

  name_ = addChild(make<TextInput>(140, 30, TextFormat{.font = FontVo::DURVAN_FONT, .size = 26, .color = ink},
                                   nameUnits, TextInput::Lines::One));
  name_->setName("name");
  name_->setPosition(100, 35);
  name_->setEditable(editable_);
  name_->setTouchable(editable_);
  if (editable_) name_->addEventListener(TextInput::FOCUS_OUT, {this, &ItemForUserList::onNameFocusOut});
  show();
}

void ItemForUserList::resetData(std::optional<UserVO> userData) {
  data_ = std::move(userData);
  if (editable_ && !data_) data_ = UserVO{newName, SOService::dateToString(today()), 0};
  if (isInitialized()) show();
}

void ItemForUserList::show() {
  if (data_) {
    icon_->resetIcon(std::to_string(std::clamp(data_->avatarIndex, 0, 3)));
    name_->setText(data_->username);
  } else {
    icon_->resetIcon(std::nullopt);
    name_->setText("");
  }
  if (board_) board_->setAlpha(data_ ? 1 : emptyBoardAlpha);
}

// Listening all along, the row hears only what its touchability lets reach it; parts that take touches of
// their own in edit mode keep them.
void ItemForUserList::onTouch(TouchEvent& event) {
  if (editable_ || !touchable() || !event.getTouch(this, TouchPhase::Ended)) return;
  dispatchEventWith(Event::TRIGGERED, false, data_ ? std::any(*data_) : std::any());
}

// An emptied field leaves the name as it was.
void ItemForUserList::onNameFocusOut() {
  const std::string typed = name_->text();
  if (!typed.empty() && data_) data_->username = typed;
}

void ItemForUserList::onIcon() {
  if (data_) editIconFactory(*data_);
}

void ItemForUserList::onDispose() {
  removeEventListener(TouchEvent::TOUCH, {this, &ItemForUserList::onTouch});
  editIconFactory = nullptr;
  data_.reset();
  Control::onDispose();
}

}  // namespace app
