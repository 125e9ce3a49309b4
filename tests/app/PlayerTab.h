#pragma once

// The user centre's player tab, used as a player uses it.

#include <cmath>

#include "app/Const.h"
#include "app/models/SOService.h"
#include "app/views/global/books/userCenter/UserCenter.h"
#include "app/views/global/books/userCenter/UserInfoScreen.h"
#include "app/views/global/books/userCenter/win/W_EditUser.h"
#include "app/views/global/books/userCenter/win/W_Alert.h"
#include "app/views/global/books/userCenter/win/W_ChooseUser.h"
#include "app/views/global/books/userCenter/win/W_DeleteUser.h"
#include "tests/app/Books.h"
#include "tests/app/Game.h"

namespace app {

// The player tab of the open user centre; none while another tab or no user centre is up.
inline Ref<UserInfoScreen> playerTab(Game& game) {
  const auto frame = game.find<UserCenter>("usercenter");
  return frame ? std::dynamic_pointer_cast<UserInfoScreen>(frame->activeScreen()) : nullptr;
}

// Waits for the open user centre to stand idle on its player tab, choosing the tab if another one shows.
inline Ref<UserInfoScreen> waitForPlayerTab(Game& game) {
  const auto frame = game.find<UserCenter>("usercenter");
  if (!frame) {
    ADD_FAILURE() << "no user centre";
    return nullptr;
  }
  waitUntilIdle(game, *frame);
  if (!playerTab(game)) chooseTab(game, UserCenter::USER_INFO);
  // The sundial's greeting glide, if any, is over before a finger goes near it.
  (void)game.advanceUntil([&] { return playerTab(game) && !playerTab(game)->moduleList()->moving(); }, 2);
  return playerTab(game);
}

// The top bar's avatar, as a player taps it, and the player tab waited for.
inline Ref<UserInfoScreen> openPlayerTab(Game& game) {
  game.tapBarButton("avatarButton");
  if (!game.waitForBook()) return nullptr;
  return waitForPlayerTab(game);
}

// Waits for a player window to stand in the middle of the design space, its slide in over; false when it does
// not come.
inline bool waitForWindow(Game& game, const Ref<UserWindow>& window, double seconds = 2) {
  return game.advanceUntil(
      [&] {
        const auto screen = playerTab(game);
        return window && screen && screen->windowUp(window) && !screen->sliding(window) &&
               window->x() == std::floor((Const::WIDTH - window->width()) / 2);
      },
      seconds);
}

// A tap on the music (`music`) or the effects switch of the player tab.
inline void tapSwitch(Game& game, bool music) {
  game.tap(music ? "usercenter/musicToggle" : "usercenter/soundToggle");
  game.advanceFrames(1);
}

inline void Game::switchPlayer(int slot) {
  const auto screen = find("usercenter") ? waitForPlayerTab(*this) : openPlayerTab(*this);
  ASSERT_TRUE(screen) << "no player tab";
  tap("usercenter/changeUser");
  ASSERT_TRUE(waitForWindow(*this, screen->chooser())) << "no chooser";
  tap("w_chooseUser/row" + std::to_string(slot));
  ASSERT_TRUE(waitForWindow(*this, screen->alert())) << "no alert for slot " << slot;
  tap("w_alert/ok");
  const auto restarted = [&] {
    return !find("usercenter") && SOService::instance().getLastUser() == slot;
  };
  ASSERT_TRUE(advanceUntil(restarted, 10)) << "no restart as player " << slot;
  advanceFrames(2);
  skipInterlude();
}

// The player windows as a player looks through them, changing nothing: the chooser, the editor of slot 1 and
// its close, the chooser again, the row of slot 1 (which must hold another player) and cancel in the alert;
// then the book's close. A user centre not yet open is opened by the avatar.
inline void playPlayerWindows(Game& game) {
  const auto screen = game.find("usercenter") ? waitForPlayerTab(game) : openPlayerTab(game);
  ASSERT_TRUE(screen) << "no player tab";
  const auto step = [&](const std::string& tap, const auto& window) {
    game.tap(tap);
    return waitForWindow(game, window());
  };
  ASSERT_TRUE(step("usercenter/changeUser", [&] { return screen->chooser(); })) << "no chooser";
  ASSERT_TRUE(step("w_chooseUser/edit1", [&] { return screen->editor(); })) << "no editor";
  game.tap("w_editUser/close");
  ASSERT_TRUE(game.advanceUntil([&] { return !screen->windowUp(screen->editor()); }, 1)) << "the editor stays";
  ASSERT_TRUE(step("usercenter/changeUser", [&] { return screen->chooser(); })) << "no chooser";
  ASSERT_TRUE(step("w_chooseUser/row1", [&] { return screen->alert(); })) << "no alert";
  game.tap("w_alert/cancel");
  ASSERT_TRUE(game.advanceUntil([&] { return !screen->windowUp(screen->alert()); }, 1)) << "the alert stays";
  game.closeBook();
}

// Plays the player tab to its end from wherever it stands: both switches off and on again, which leaves the
// volumes at what unmuting gives, then the sundial's `stop` and its play button; the book closes, or the stop
// opens its module. A user centre not yet open is opened by the avatar.
inline void playPlayerTab(Game& game, int stop) {
  const auto screen = game.find("usercenter") ? waitForPlayerTab(game) : openPlayerTab(game);
  ASSERT_TRUE(screen) << "no player tab";
  for (const bool music : {true, false}) {
    const auto& toggle = music ? screen->musicToggle() : screen->soundToggle();
    for (int i = 0; i < 2 || toggle->isSelected(); ++i) tapSwitch(game, music);
  }
  game.playStop(stop);
  ASSERT_TRUE(game.advanceUntil([&] { return !game.find("usercenter"); }, 5)) << "the book stays";
}

}  // namespace app
