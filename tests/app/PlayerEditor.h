#pragma once

// The player editor, as a player uses it: opened from the chooser, its name typed, its avatar list, its
// wheels, its confirm and close.

#include "app/views/components/DateChangeDevice.h"
#include "app/views/global/books/userCenter/win/ItemForUserList.h"
#include "app/views/global/books/userCenter/win/W_EditUser.h"
#include "app/views/global/books/userCenter/win/W_IconList.h"
#include "tests/app/PlayerTab.h"

namespace app {

// From wherever the player stands: the player tab (by the top bar's avatar unless the user centre is open),
// the change-player button, the chooser's edit button of `slot`, and the editor waited for.
inline Ref<W_EditUser> openEditor(Game& game, int slot) {
  const auto screen = game.find("usercenter") ? waitForPlayerTab(game) : openPlayerTab(game);
  EXPECT_TRUE(screen) << "no player tab";
  if (!screen) return nullptr;
  game.tap("usercenter/changeUser");
  if (!waitForWindow(game, screen->chooser())) {
    ADD_FAILURE() << "no chooser";
    return nullptr;
  }
  game.tap("w_chooseUser/edit" + std::to_string(slot));
  if (!waitForWindow(game, screen->editor())) {
    ADD_FAILURE() << "no editor";
    return nullptr;
  }
  return screen->editor();
}

// A tap on the row's avatar, and the avatar list waited for until it stands on the bottom edge.
inline Ref<W_IconList> openIconList(Game& game, W_EditUser& editor) {
  game.tap("w_editUser/userRow/headIcon");
  game.advanceSeconds(0.3);
  const auto& list = editor.iconList();
  EXPECT_TRUE(list && list->visible()) << "no avatar list";
  return list;
}

// The avatar `index` picked from the list, and its slide away waited for.
inline void pickAvatar(Game& game, W_EditUser& editor, int index) {
  const auto list =
      editor.iconList() && editor.iconList()->visible() ? editor.iconList() : openIconList(game, editor);
  ASSERT_TRUE(list);
  game.tap("iconList/icon" + std::to_string(index));
  game.advanceSeconds(0.3);
}

// A name typed into the row through the input method, as a Chinese keyboard sends it: the letters composed,
// then the characters; the field keeps the focus until something else is tapped.
inline void typeName(Game& game, const std::string& letters, const std::string& name) {
  game.tap("w_editUser/userRow/name");
  // Away with what is there on either side of the caret, as a player's deletes and backspaces do.
  for (int i = 0; i < 8; ++i) {
    game.pressKey(Key::Delete);
    game.pressKey(Key::Backspace);
  }
  if (!letters.empty()) game.compose(letters);
  game.type(name);
}

// A finger run down the wheel (0 year, 1 month, 2 day) and let go while moving: it flings and comes to rest.
inline void flingWheel(Game& game, W_EditUser& editor, int wheel, double by = 40) {
  const auto& list = editor.picker()->wheel(wheel);
  ASSERT_TRUE(list) << "no wheel " << wheel;
  const Point at = centreOf(*list);
  game.press(at);
  game.move({at.x, at.y + by});
  game.release({at.x, at.y + by});
  ASSERT_TRUE(game.advanceUntil([&] { return !list->wheel().flinging(); }, 3)) << "the wheel runs on";
}

// The editor's close or confirm, and the editor waited for until it has gone or the app has restarted.
inline void leaveEditor(Game& game, const Ref<W_EditUser>& editor, bool confirm) {
  game.tap(confirm ? "w_editUser/confirm" : "w_editUser/close");
  ASSERT_TRUE(game.advanceUntil(
      [&] {
        const auto screen = playerTab(game);
        return !screen || !screen->windowUp(editor);
      },
      3))
      << "the editor stays";
}

// Plays the user centre from wherever it stands, as a player who looks round: the current player's editor
// with a name, an avatar and a flung wheel, closed; the chooser closed; the achievements and the cards; then
// the book closed. A user centre not yet open is opened by the avatar.
inline void playUserCentreFromItsEditor(Game& game) {
  const auto editor = openEditor(game, SOService::instance().getLastUser());
  ASSERT_TRUE(editor);
  typeName(game, "xiao", "小");
  pickAvatar(game, *editor, 1);
  flingWheel(game, *editor, 0);
  leaveEditor(game, editor, false);
  chooseTab(game, UserCenter::ACHIEVEMENTS);
  chooseTab(game, UserCenter::COLLECTION);
  game.closeBook();
}

}  // namespace app
