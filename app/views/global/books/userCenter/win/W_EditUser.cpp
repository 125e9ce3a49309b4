/*
 * Edits one slot's record without touching the store until confirm. load reads the slot into
 * loaded_, show puts that into the row and the picker, and onConfirm joins what the row and the
 * picker hold into the record that SOService saves. The avatar list is made at its first opening
 * and then slid in and out.
 */
#include "app/views/global/books/userCenter/win/W_EditUser.h"

#include <algorithm>
#include <cmath>

#include "app/Const.h"
#include "app/controllers/MC.h"
#include "app/models/SOService.h"
#include "app/views/components/DateChangeDevice.h"
#include "app/views/global/DurvanGuide.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/userCenter/win/ItemForUserList.h"
#include "app/views/global/books/userCenter/win/W_IconList.h"
#include "app/views/global/map/Map.h"
#include "engine/anim/Tweener.h"
#include "engine/core/LocalTime.h"
#include "engine/text/Unicode.h"

namespace app {
namespace {

constexpr double listSeconds = 0.2;

// Never below firstYear, even if the clock is set earlier, so that the picker's range is not
// reversed.
int lastYear() { return std::max(W_EditUser::firstYear, static_cast<int>(engine::today().year())); }

// Tab and line breaks are not listed, because cleanName removes them as control characters before
// it trims.
bool isSpace(char32_t c) {
  return c == U' ' || c == U'\u00A0' || c == U'\u3000' || (c >= U'\u2000' && c <= U'\u200B') ||
         c == U'\uFEFF';
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029; }

}  // namespace

W_EditUser::W_EditUser(int userIndex) : userIndex_(userIndex) {
  setName("w_editUser");
  load(userIndex);
}

// For example, " abcd efg " is trimmed to "abcd efg", cut to the five units "abcd " and trimmed
// again to "abcd".
std::optional<std::string> W_EditUser::cleanName(std::string_view typed) {
  std::u32string text = decodeUtf8(typed);
  std::erase_if(text, isControl);
  const auto first = std::ranges::find_if_not(text, isSpace);
  // The base of the reverse iterator is one past the last character that is no space. For a text
  // of spaces only, first is the end and last the beginning, which the next test catches.
  const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
  if (first >= last) return std::nullopt;
  const std::string kept = utf16Prefix(encodeUtf8(std::u32string(first, last)), ItemForUserList::nameUnits);
  // What the cut leaves may end in a space.
  std::u32string cut = decodeUtf8(kept);
  while (!cut.empty() && isSpace(cut.back())) cut.pop_back();
  if (cut.empty()) return std::nullopt;
  return encodeUtf8(cut);
}

std::chrono::year_month_day W_EditUser::shownDate(const std::string& birthday, int lastYear) {
  using namespace std::chrono;
  year_month_day date = SOService::StringToDate(birthday);
  // Replaced before the clamp, which only compares and would not notice an impossible date.
  if (!date.ok()) date = engine::today();
  const year_month_day first = year(firstYear) / January / 1, last = year(lastYear) / December / 31;
  // A birthday in 1950 shows as 1 January 1960, one after the last year as its 31 December.
  return std::clamp(date, first, last);
}

void W_EditUser::load(int userIndex) {
  userIndex_ = userIndex;
  const auto stored = SOService::instance().getUserInfo(userIndex);
  isCreat_ = !stored;
  loaded_ = stored.value_or(UserVO{ItemForUserList::newName, SOService::dateToString(engine::today()), 0});
  dateTurned_ = false;
}

// Before initialize only the fields are loaded; initialize ends with show, which then displays
// them.
void W_EditUser::resetData(int userIndex) {
  load(userIndex);
  if (isInitialized()) show();
}

void W_EditUser::initialize() {
  UserWindow::initialize();
  row_ = addChild(make<ItemForUserList>(loaded_, true));
  row_->setPosition(46, 37);
  row_->editIconFactory = {this, [this](UserVO&) { openIconList(); }};
  close_ = addButton("close", "button_close_small", "", 432, 0, {this, &W_EditUser::onClose});
  delete_ = addButton("delete", "button_deleteUser_up", "button_deleteUser_down", 44, 310,
                      {this, &W_EditUser::onDelete});
  confirm_ = addButton("confirm", "button_agreeChange_up", "button_agreeChange_down", 260, 310,
                       {this, &W_EditUser::onConfirm});
  picker_ = addChild(make<DateChangeDevice>(firstYear, lastYear()));
  picker_->setPosition(65, 169);
  for (int wheel = 0; wheel < 3; ++wheel)
    picker_->wheel(wheel)->addEventListener(Event::CHANGE, {this, &W_EditUser::onWheel});
  show();
}

void W_EditUser::show() {
  hideIconList();
  row_->resetData(loaded_);
  // Changes that the wheels send while the date is being set are not the player's; onWheel ignores
  // them as long as this flag is up.
  settingDate_ = true;
  picker_->setCrtDate(shownDate(loaded_.birthday, picker_->maxY()));
  settingDate_ = false;
  dateTurned_ = false;

  const int current = SOService::instance().getLastUser();
  // Slot 0, the current player and a slot with nothing stored cannot be deleted. With player 1
  // current, a stored slot 2 can.
  const bool deletable = !isCreat_ && userIndex_ != current && userIndex_ != 0;
  delete_->setAlpha(deletable ? 1 : 0.5);
  delete_->setTouchable(deletable);
  // The current player's are the "_2" skins.
  const std::string mark = userIndex_ == current ? "_2" : "";
  confirm_->setSkins(BooksManager::getImage("button_agreeChange_up" + mark),
                     BooksManager::getImage("button_agreeChange_down" + mark));
}

void W_EditUser::onWheel() {
  if (!settingDate_) dateTurned_ = true;
}

void W_EditUser::openIconList() {
  if (!iconList_) {
    iconList_ = addChild(make<W_IconList>());
    iconList_->addEventListener(Event::TRIGGERED, {this, &W_EditUser::onIconPicked});
  }
  // Worked out at every opening, so that a tap while the window still slides puts the list where it belongs
  // once the window stands: the window's place at rest, not where it is now.
  const double width = iconList_->width(), height = iconList_->height();
  // Both places are in the window's own coordinates. Were the stage 1000 by 700, the window 500 by
  // 400 and the list 600 by 200, rest would be (250, 150), the shown place (-50, 350) and the
  // hidden one (-50, 550), just below the stage.
  const Point rest{std::floor((Const::WIDTH - this->width()) / 2),
                   std::floor((Const::HEIGHT - this->height()) / 2)};
  iconShown_ = {std::floor((Const::WIDTH - width) / 2) - rest.x, Const::HEIGHT - height - rest.y};
  iconHidden_ = {iconShown_.x, iconShown_.y + height};
  iconList_->setPosition(iconHidden_.x, iconHidden_.y);
  iconList_->setVisible(true);
  iconSlide_ = tween(iconList_, listSeconds).y(iconShown_.y).ease(ease::quadOut);
}

void W_EditUser::onIconPicked(Event& event) {
  const int* index = event.data<int>();
  if (!index || !row_->data()) return;
  // Starts from the row's copy, not from loaded_, so that a name already typed is kept.
  auto record = row_->data();
  record->avatarIndex = *index;
  row_->resetData(record);
  // Hidden only when the slide has ended, so that the list is seen leaving.
  iconSlide_ =
      tween(iconList_, listSeconds).y(iconHidden_.y).ease(ease::cubicOut).onComplete({this, [this] {
                                                                                        iconList_->setVisible(
                                                                                            false);
                                                                                      }});
}

// Also called by the first show, before any list exists. A slide stopped halfway does no harm, as
// openIconList sets the starting position anew.
void W_EditUser::hideIconList() {
  iconSlide_.kill();
  if (iconList_) iconList_->setVisible(false);
}

void W_EditUser::showGuide() {
  if (guided_ || !isInitialized()) return;
  guided_ = true;
  guide_ = addChild(DurvanGuide::getImage("other_0"));
  if (guide_) {
    guide_->setName("guidePicture");
    // The main view's origin in this window's coordinates, so that the picture lines up with the
    // main view and not with the window.
    const Point origin = globalToLocal(MC::instance().main->localToGlobal({0, 0}));
    guide_->setPosition(origin.x, origin.y);
    guide_->setTouchable(false);
  }
  close_->setTouchable(false);
}

void W_EditUser::onClose() {
  hideIconList();
  close();
}

void W_EditUser::onDelete() {
  hideIconList();
  deleteHandler(userIndex_);
}

void W_EditUser::onConfirm() {
  // Clearing the flag here makes the guide's next step be added once, however often confirm is
  // tapped.
  if (std::exchange(guided_, false)) {
    // The field is emptied as the picture is disposed, so that onDispose does not meet it again.
    if (guide_) removeChild(std::exchange(guide_, nullptr), true);
    close_->setTouchable(true);
    MC& mc = MC::instance();
    // Owned by the main view: the step outlives the book that it closes.
    mc.addGuide(5, {mc.main, [] {
                      BooksManager::closeCtrBook();
                      Map::loadMapAssets([] { Map::show(); }, true);
                    }});
  }
  UserVO record = row_->data().value_or(loaded_);
  // An unchanged name is saved exactly as loaded, without cleaning. A changed one of which nothing
  // is left falls back to the loaded name.
  if (record.username != loaded_.username)
    record.username = cleanName(record.username).value_or(loaded_.username);
  // The picker may show a clamped date or today in place of the stored text. Unless a wheel was
  // turned, that text is kept: a birthday in 1950 stays so although the picker shows 1960.
  record.birthday = dateTurned_ ? SOService::dateToString(picker_->getCrtDate()) : loaded_.birthday;

  SOService& so = SOService::instance();
  if (userIndex_ == so.getLastUser()) {
    so.editUser(userIndex_, record, false);
    loaded_ = record;
    // Sent before closing, which may dispose the window.
    dispatchEventWith(EDIT_USER);
    onClose();
  } else {
    // The window stays open here; what follows is left to the listeners of CHANGE.
    so.editUser(userIndex_, record, true);
    dispatchEventWith(CHANGE);
  }
}

void W_EditUser::onDispose() {
  // The slide is stopped before the list that it moves is disposed. The null tests below cover a
  // window disposed before it was initialized.
  iconSlide_.kill();
  Tweener::current().killTweensOf(this);
  deleteHandler = nullptr;
  if (row_) row_->editIconFactory = nullptr;
  if (iconList_) iconList_->dispose();
  if (picker_) picker_->dispose();
  if (guide_) guide_->dispose();
  if (row_) row_->dispose();
  for (const auto& button : {close_, delete_, confirm_}) {
    if (button) button->dispose();
  }
  UserWindow::onDispose();
}

}  // namespace app
