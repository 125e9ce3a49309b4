/*
 * Builds the marker, rows and edit buttons once, then fills them from SOService at each layout.
 * Taps come back as events, which onRow and onEdit turn into slot numbers for the host's handlers;
 * nothing is changed here.
 */
#include "app/views/global/books/userCenter/win/W_ChooseUser.h"

#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/userCenter/win/ItemForUserList.h"

namespace app {

W_ChooseUser::W_ChooseUser() { setName("w_chooseUser"); }

void W_ChooseUser::initialize() {
  UserWindow::initialize();
  // Added before the rows, so that it lies beneath them.
  marker_ = addChild(BooksManager::getImage("background_selected_icon"));
  if (marker_) {
    marker_->setName("marker");
    marker_->setTouchable(false);
  }
  for (std::size_t slot = 0; slot < rows_.size(); ++slot) {
    const auto row = addChild(make<ItemForUserList>());
    row->setName("row" + std::to_string(slot));
    row->setPosition(46, 37 + rowPitch * static_cast<double>(slot));
    // A display row makes itself untouchable when constructed and ignores touches until this is
    // set.
    row->setTouchable(true);
    row->addEventListener(Event::TRIGGERED, {this, &W_ChooseUser::onRow});
    rows_[slot] = row;
  }

  edits_ = addChild(make<ButtonGroup>(VerticalLayout{.gap = editGap}));
  edits_->setName("editButtons");
  edits_->setPosition(editX, editY);
  std::vector<ButtonGroup::Item> items;
  for (std::size_t slot = 0; slot < rows_.size(); ++slot)
    items.push_back({BooksManager::getImage("button_editUser_up"), BooksManager::getImage("button_editUser_down")});
  edits_->setButtons(std::move(items));
  for (std::size_t slot = 0; slot < edits_->buttons().size(); ++slot) {
    const auto& button = edits_->buttons()[slot];
    button->setName("edit" + std::to_string(slot));
    button->setRelease(Button::Release::Anywhere);
  }
  edits_->addEventListener(Event::TRIGGERED, {this, &W_ChooseUser::onEdit});

  close_ = addButton("close", "button_close_small", "", 432, 0, {this, [this] { close(); }});
}

void W_ChooseUser::layOut() {
  SOService& so = SOService::instance();
  // Without a stored list a default one stands in, so the rows are still reset and keep no old
  // record.
  users_ = so.getUserInfoList().value_or(SOService::UserList{});
  // The marker follows the same pitch as the rows: for slot 2 it stands at y 28 + 232 = 260, and
  // the row at 269.
  if (marker_) marker_->setPosition(32, 28 + rowPitch * so.getLastUser());
  for (std::size_t slot = 0; slot < rows_.size(); ++slot) rows_[slot]->resetData(users_[slot]);
}

// The slot is the row's place in rows_, found by comparing addresses. The record that the row
// sends along is not used, so a tap on an empty slot is passed on as well.
void W_ChooseUser::onRow(Event& event) {
  const auto found = std::ranges::find(rows_, event.currentTarget(), [](const auto& row) {
    return static_cast<EventDispatcher*>(row.get());
  });
  if (found != rows_.end()) changeCtrUserHandler(static_cast<int>(found - rows_.begin()));
}

void W_ChooseUser::onEdit(Event& event) {
  if (const auto slot = event.data<int>()) editHandler(*slot);
}

void W_ChooseUser::onDispose() {
  editHandler = changeCtrUserHandler = nullptr;
  UserWindow::onDispose();
}

}  // namespace app
