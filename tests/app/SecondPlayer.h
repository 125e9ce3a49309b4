#pragma once

// A second player on the same device, as the players tap it: made in slot 1 through the user centre, played
// through the intro, the first-run guide, the first map and the bedroom's rear hall; then the first player
// switched back to, and the second one deleted.

#include <fstream>
#include <optional>
#include <string>

#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "engine/store/Stores.h"
#include "tests/app/Game.h"
#include "tests/app/PlayerEditor.h"
#include "tests/app/PlayerTab.h"
#include "tests/app/Road.h"

namespace app {

// The whole of a player's store as it stands on disk; an empty object for a store never written.
inline Json storeOnDisk(const std::string& name) {
  std::ifstream in(Stores::current().folder() / (name + ".store"));
  const Json read = in ? Json::parse(in, nullptr, false) : Json::object();
  return read.is_discarded() ? Json() : read;
}

// A key of a store read as above; null when absent.
inline Json keyOf(const Json& store, const std::string& key) {
  return store.is_object() && store.contains(key) ? store[key] : Json();
}

// What a second player's visit found, for the caller's own checks.
struct SecondPlayer {
  // Slot 1's store once its player had played the rear hall, and what the first player's store held then.
  Json played, firstMeanwhile;
};

// From wherever the first player (slot 0) stands, slot 1 being empty: the user centre (the top bar's avatar
// unless it is open), the edit button of slot 1, a name and an avatar, confirm. The app restarts as the new
// player, who sees the intro (skipped), the first-run guide and the first map, and plays the first scene to
// its Next. Then the first player is switched back to, through the chooser and its alert, and comes back
// where they were with their progress untouched; last, slot 1 is deleted through its editor and its
// confirmation, which empties only that player's store, and the book is closed.
// `backAt` is where the first player's code brings them back, when not where they were: the module menu, for
// one who has seen the ending.
inline SecondPlayer playASecondPlayer(Game& game, std::optional<std::string> backAt = {}) {
  SecondPlayer found;
  game.waitForLion();
  const std::string where = backAt.value_or(game.place());
  const Json first = storeOnDisk("userdata0");
  const road::Rewards firstRewards = road::rewardsNow();
  EXPECT_EQ(SOService::instance().getLastUser(), 0) << "the first player is not the one playing";
  EXPECT_FALSE(SOService::instance().getUserInfo(1)) << "slot 1 is taken";
  EXPECT_EQ(storeOnDisk("userdata1"), Json::object()) << "slot 1 holds progress already";

  // The new player, made in the empty slot: confirming restarts the app as them, with no alert.
  const auto editor = openEditor(game, 1);
  if (!editor) return found;
  EXPECT_TRUE(editor->isCreat()) << "slot 1 does not open as a new player";
  typeName(game, "xiaomei", "小美");
  pickAvatar(game, *editor, 2);
  game.tap("w_editUser/confirm");
  const auto restarted = [&] { return !game.find("usercenter") && SOService::instance().getLastUser() == 1; };
  if (!game.advanceUntil(restarted, 10)) {
    ADD_FAILURE() << "no restart as the new player";
    return found;
  }
  const Json users = game.saved("userInfo", SOKey::users);
  if (!users.is_array() || users.size() != 3) {
    ADD_FAILURE() << "no player list";
    return found;
  }
  EXPECT_EQ(keyOf(users[1], "username"), "小美");
  EXPECT_EQ(game.saved("userInfo", SOKey::lastUser), 1);
  EXPECT_TRUE(SOService::instance().getSO(SOKey::lastScene).is_null())
      << "the new player starts with progress";

  // The new player's day begins as every first day does.
  EXPECT_TRUE(game.advanceUntil([&] { return game.find("interlude") != nullptr; }, 5)) << "no intro";
  game.skipInterlude();
  EXPECT_TRUE(game.advanceUntil([] { return static_cast<bool>(MC::needGuide); }, 10)) << "no first-run guide";
  game.playGuide();
  if (::testing::Test::HasFatalFailure()) return found;
  EXPECT_TRUE(game.advanceUntil([&] { return game.place() == "map -1>0"; }, 15))
      << "no first map, but " << game.place();
  game.playMap();
  if (::testing::Test::HasFatalFailure()) return found;
  game.next();
  if (::testing::Test::HasFatalFailure()) return found;
  EXPECT_EQ(game.place(), "module1 0");
  game.finishScene();
  if (::testing::Test::HasFatalFailure()) return found;
  EXPECT_TRUE(game.find("module1/next")) << "the first scene did not end";
  found.played = storeOnDisk("userdata1");
  found.firstMeanwhile = storeOnDisk("userdata0");
  EXPECT_EQ(keyOf(found.played, "lastScene"), "11");
  EXPECT_EQ(found.firstMeanwhile, first) << "the new player's play reached the first player's store";

  // Back to the first player, where they left off, with all they had.
  game.waitForLion();
  game.switchPlayer(0);
  if (::testing::Test::HasFatalFailure()) return found;
  EXPECT_EQ(game.place(), where);
  EXPECT_EQ(road::rewardsNow(), firstRewards);
  for (const char* key : {SOKey::lastScene, "completedModules"}) {
    EXPECT_EQ(SOService::instance().getSO(key), keyOf(first, key)) << key;
  }
  EXPECT_EQ(game.saved("userInfo", SOKey::users)[0], users[0]);

  // Slot 1 deleted through its editor: its slot and its store empty, the first player's store as it was.
  game.waitForLion();
  const Json before = storeOnDisk("userdata0");
  const auto again = openEditor(game, 1);
  if (!again) return found;
  EXPECT_FALSE(again->isCreat());
  game.tap("w_editUser/delete");
  const auto screen = playerTab(game);
  if (!screen || !waitForWindow(game, screen->deleteConfirmation())) {
    ADD_FAILURE() << "no delete confirmation";
    return found;
  }
  game.tap("w_deleteUser/ok");
  EXPECT_TRUE(game.advanceUntil([&] { return !screen->windowUp(screen->deleteConfirmation()); }, 2))
      << "the confirmation stays";
  EXPECT_EQ(storeOnDisk("userdata1"), Json::object()) << "the deleted player's progress stays";
  EXPECT_TRUE(game.saved("userInfo", SOKey::users)[1].is_null());
  EXPECT_EQ(game.saved("userInfo", SOKey::users)[0], users[0]);
  EXPECT_EQ(game.saved("userInfo", SOKey::lastUser), 0);
  EXPECT_EQ(storeOnDisk("userdata0"), before) << "the deletion reached the first player's store";
  game.closeBook();
  return found;
}

}  // namespace app
