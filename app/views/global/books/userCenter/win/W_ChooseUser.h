#pragma once

#include <array>

#include "app/models/SOService.h"
#include "app/views/global/books/userCenter/win/UserWindow.h"
#include "engine/display/Image.h"
#include "engine/ui/ButtonGroup.h"

namespace app {

class ItemForUserList;

// The player chooser: a row for each of the three slots with the current player's marked, an edit button
// beside each row and a close button. Each layout reads the player list again, so the host marks it for one
// whenever the list may have changed. A tap on a row asks `changeCtrUserHandler` for that slot, an edit
// button `editHandler`; the host decides what comes of it.
class W_ChooseUser : public UserWindow {
 public:
  static constexpr double rowPitch = 116, editGap = 55;
  // Of the first edit button, under the first-run guide's step while the chooser stands centred.
  static constexpr double editX = 324, editY = 58;

  W_ChooseUser();

  Callback<int> editHandler, changeCtrUserHandler;

  // As read at the last layout.
  const SOService::UserList& users() const { return users_; }
  const std::array<Ref<ItemForUserList>, SOService::slotCount>& rows() const { return rows_; }
  const Ref<Image>& marker() const { return marker_; }
  const Ref<ButtonGroup>& editButtons() const { return edits_; }
  const Ref<Button>& closeButton() const { return close_; }

 protected:
  void initialize() override;
  void layOut() override;
  void onDispose() override;

 private:
  void onRow(Event& event);
  void onEdit(Event& event);

  SOService::UserList users_;
  std::array<Ref<ItemForUserList>, SOService::slotCount> rows_;
  Ref<Image> marker_;
  Ref<ButtonGroup> edits_;
  Ref<Button> close_;
};

}  // namespace app
