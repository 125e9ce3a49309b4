#pragma once

// The user centre's player tab, used as a player uses it.

#include "app/views/global/books/userCenter/UserCenter.h"
#include "app/views/global/books/userCenter/UserInfoScreen.h"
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

// A tap on the music (`music`) or the effects switch of the player tab.
inline void tapSwitch(Game& game, bool music) {
  game.tap(music ? "usercenter/musicToggle" : "usercenter/soundToggle");
  game.advanceFrames(1);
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
