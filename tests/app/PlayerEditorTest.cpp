#include <cstdlib>
#include <filesystem>

#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/views/global/DurvanGuide.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/components/CurrentUserView.h"
#include "app/views/global/books/components/HeadIcon.h"
#include "app/views/global/books/userCenter/win/IconListRenderer.h"
#include "engine/core/LocalTime.h"
#include "engine/store/Stores.h"
#include "tests/app/PlayerEditor.h"

namespace app {
namespace {

using namespace std::chrono;

std::string todayText() { return SOService::dateToString(engine::today()); }

Json record(const std::string& name, const std::string& birthday, int avatar) {
  return {{"username", name}, {"birthday", birthday}, {"avatarIndex", avatar}};
}

// Whether the button shows that picture of the open book when it is up.
bool showsUp(const Button& button, const std::string& picture) {
  const auto skin = std::dynamic_pointer_cast<Image>(button.upSkin());
  return skin && skin->texture() == BooksManager::getTexture(picture);
}

void keep(Game& game, const char* name) {
  if (const char* folder = std::getenv("BOOKS_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / name);
}

TEST(PlayerEditor, ANameIsSavedCleanTrimmedAndCutToFiveUnitsWithoutSplittingAPair) {
  const struct {
    const char* typed;
    std::optional<std::string> saved;
  } cases[] = {
      {"小明", "小明"},
      {"  小明 ", "小明"},
      {"\u3000小美\u3000", "小美"},
      {"爱新觉罗弘历", "爱新觉罗弘"},
      {"ab😀cd", "ab😀c"},
      {"abcd😀", "abcd"},
      {"a\tb\nc\x7f", "abc"},
      {"abcd ef", "abcd"},
      {"ab cdef", "ab cd"},
      {"   ", std::nullopt},
      {"\x01\x02", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [typed, saved] : cases) EXPECT_EQ(W_EditUser::cleanName(typed), saved) << typed;
}

TEST(PlayerEditor, ThePickerShowsABirthdayBroughtIntoItsRangeAndTodayForNone) {
  const year_month_day today = engine::today();
  const struct {
    const char* birthday;
    year_month_day shown;
  } cases[] = {
      {"2019-01-07", 2019y / January / 7},
      {"2016-02-29", 2016y / February / 29},
      {"1960-01-01", 1960y / January / 1},
      {"1950-05-05", 1960y / January / 1},
      {"2030-05-05", 2026y / December / 31},
      {"2019-02-30", today},
      {"abc", today},
      {"", today},
  };
  for (const auto& [birthday, shown] : cases)
    EXPECT_EQ(W_EditUser::shownDate(birthday, 2026), shown) << birthday;
}

// A returning player on the morning court, the user centre open on the player tab; slot 1 holds another
// player, slot 2 none.
struct Editor : ::testing::Test {
  Editor() : game(Json::object_t{{"lastScene", "41"}}) {
    Stores& stores = Stores::current();
    stores.open("userInfo")
        ->set(SOKey::users,
              Json::array({record("我是小皇帝", "2019-01-31", 0), record("小美", "2016-02-29", 3), nullptr}));
    stores.open("userdata1")->set(SOKey::lastScene, "13");
    game.start();
    game.waitForLion();
    screen = openPlayerTab(game);
  }

  Json users() { return game.saved("userInfo", SOKey::users); }

  Game game;
  Ref<UserInfoScreen> screen;
};

// The current player's name typed in Chinese through the input method, an avatar picked from the list and a
// wheel flung: confirm saves them all and closes the editor; the card and the chooser show them.
TEST_F(Editor, TheCurrentPlayersEditConfirmedShowsOnTheCardAndInTheChooser) {
  ASSERT_TRUE(screen);
  const auto editor = openEditor(game, 0);
  ASSERT_TRUE(editor);
  EXPECT_TRUE(showsUp(*editor->confirmButton(), "button_agreeChange_up_2"));
  EXPECT_FALSE(editor->deleteButton()->touchable());
  EXPECT_EQ(editor->picker()->getCrtDate(), 2019y / January / 31);

  typeName(game, "xiao ming", "小明");
  const auto list = openIconList(game, *editor);
  ASSERT_TRUE(list);
  // Centred on the bottom edge of the design space.
  const Rect panel = list->getBounds(MC::instance().main.get());
  EXPECT_EQ(panel.x, std::floor((Const::WIDTH - panel.width) / 2));
  EXPECT_EQ(panel.y + panel.height, Const::HEIGHT);
  keep(game, "player-editor-avatars.png");
  pickAvatar(game, *editor, 2);
  EXPECT_FALSE(list->visible());
  EXPECT_EQ(editor->row()->icon()->index(), "2");
  flingWheel(game, *editor, 0);
  const auto picked = editor->picker()->getCrtDate();
  EXPECT_NE(picked.year(), 2019y) << "the year wheel did not turn";

  leaveEditor(game, editor, true);
  const Json saved = users()[0];
  EXPECT_EQ(saved, record("小明", SOService::dateToString(picked), 2));
  EXPECT_EQ(screen->card()->nameField()->text(), "小明");
  EXPECT_EQ(screen->card()->icon()->index(), "2");
  EXPECT_EQ(SOService::instance().getLastUser(), 0);
  EXPECT_TRUE(game.find("usercenter")) << "no restart for the current player";

  game.tap("usercenter/changeUser");
  ASSERT_TRUE(waitForWindow(game, screen->chooser()));
  EXPECT_EQ(screen->chooser()->rows()[0]->nameField()->text(), "小明");
  EXPECT_EQ(screen->chooser()->rows()[0]->icon()->index(), "2");
}

// Name, avatar and birthday all changed, then closed: nothing is written and nothing shows the change; the
// editor opened again shows the stored player.
TEST_F(Editor, ACloseAfterChangesKeepsNothing) {
  ASSERT_TRUE(screen);
  const Json before = users();
  const auto editor = openEditor(game, 0);
  ASSERT_TRUE(editor);
  typeName(game, "", "小明");
  pickAvatar(game, *editor, 3);
  flingWheel(game, *editor, 1);
  leaveEditor(game, editor, false);
  EXPECT_EQ(users(), before);
  EXPECT_EQ(screen->card()->nameField()->text(), "我是小皇帝");
  EXPECT_EQ(screen->card()->icon()->index(), "0");

  ASSERT_EQ(openEditor(game, 0), editor);
  EXPECT_EQ(editor->row()->nameField()->text(), "我是小皇帝");
  EXPECT_EQ(editor->row()->icon()->index(), "0");
  EXPECT_EQ(editor->picker()->getCrtDate(), 2019y / January / 31);
  leaveEditor(game, editor, false);
  EXPECT_EQ(users(), before);
  EXPECT_EQ(SOService::instance().getUserInfo(0)->username, "我是小皇帝");
}

// Delete is offered only for a filled slot that is neither slot 0 nor the current player's; the confirm takes
// the current player's skins only for that player. Shown in turn, as the editor is made once and loaded
// again.
TEST_F(Editor, DeleteIsOfferedForAnotherFilledSlotOtherThanSlotZero) {
  ASSERT_TRUE(screen);
  SOService::instance().editUser(2, UserVO{"小明", "2018-03-31", 1}, false);
  SOService::instance().editUser(1, UserVO{"小美", "2016-02-29", 3}, true);  // current, not yet reopened
  const struct {
    int slot;
    bool deletable, current;
  } cases[] = {{0, false, false}, {1, false, true}, {2, true, false}};
  for (const auto& [slot, deletable, current] : cases) {
    SCOPED_TRACE(slot);
    const auto editor = openEditor(game, slot);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->deleteButton()->touchable(), deletable);
    EXPECT_EQ(editor->deleteButton()->alpha(), deletable ? 1 : 0.5);
    EXPECT_TRUE(
        showsUp(*editor->confirmButton(), current ? "button_agreeChange_up_2" : "button_agreeChange_up"));
    // A tap on an unavailable delete leads nowhere.
    game.tap(centreOf(*editor->deleteButton()).x, centreOf(*editor->deleteButton()).y);
    game.advanceSeconds(0.5);
    EXPECT_EQ(screen->windowUp(editor), !deletable);
    if (deletable) {
      ASSERT_TRUE(waitForWindow(game, screen->deleteConfirmation()));
      game.tap("w_deleteUser/cancel");
      game.advanceSeconds(0.5);
    } else {
      leaveEditor(game, editor, false);
    }
  }
  EXPECT_EQ(users()[2], record("小明", "2018-03-31", 1));

  // After an empty slot, a filled one offers delete again; the delete goes on to the confirmation.
  SOService::instance().deleteUser(2);
  const auto editor = openEditor(game, 2);
  ASSERT_TRUE(editor);
  EXPECT_TRUE(editor->isCreat());
  EXPECT_FALSE(editor->deleteButton()->touchable());
  leaveEditor(game, editor, false);
  SOService::instance().editUser(2, UserVO{"小明", "2018-03-31", 1}, false);
  ASSERT_TRUE(openEditor(game, 2));
  EXPECT_TRUE(editor->deleteButton()->touchable());
  game.tap("w_editUser/delete");
  ASSERT_TRUE(waitForWindow(game, screen->deleteConfirmation()));
  EXPECT_EQ(screen->deleteIndex(), 2);
}

// A birthday left alone is saved as it was stored, whatever the picker could show of it; one turned is saved
// as the picker's date.
TEST_F(Editor, ABirthdayLeftAloneReadsBackTheSame) {
  ASSERT_TRUE(screen);
  const struct {
    const char* stored;
    year_month_day shown;
  } cases[] = {
      {"2016-02-29", 2016y / February / 29},
      {"2019-01-31", 2019y / January / 31},
      {"1950-05-05", 1960y / January / 1},
      {"not a date", engine::today()},
  };
  for (const auto& [stored, shown] : cases) {
    SCOPED_TRACE(stored);
    SOService::instance().editUser(0, UserVO{"我是小皇帝", stored, 0}, false);
    const auto editor = openEditor(game, 0);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->picker()->getCrtDate(), shown);
    leaveEditor(game, editor, true);
    EXPECT_EQ(users()[0]["birthday"], stored);
  }
}

// An empty slot opens as a new player born today, without delete; confirm stores them there, makes them
// current and restarts the app for them at once, with no switch alert: the intro and the first-run guide.
TEST_F(Editor, ANewPlayerInSlotOneIsSavedAndTheAppRestartsAsThemWithNoAlert) {
  ASSERT_TRUE(screen);
  ASSERT_TRUE(SOService::instance().deleteUser(1));
  const auto editor = openEditor(game, 1);
  ASSERT_TRUE(editor);
  EXPECT_TRUE(editor->isCreat());
  EXPECT_EQ(editor->row()->nameField()->text(), "请输入");
  EXPECT_EQ(editor->row()->icon()->index(), "0");
  EXPECT_EQ(editor->picker()->getCrtDate(), engine::today());
  EXPECT_FALSE(editor->deleteButton()->touchable());
  EXPECT_TRUE(showsUp(*editor->confirmButton(), "button_agreeChange_up"));

  pickAvatar(game, *editor, 1);
  game.tap("w_editUser/confirm");
  ASSERT_TRUE(game.advanceUntil([&] { return !game.find("usercenter"); }, 3)) << "no restart";
  EXPECT_FALSE(screen->alert()) << "an alert was made";
  EXPECT_EQ(users()[1], record("请输入", todayText(), 1));
  EXPECT_EQ(game.saved("userInfo", SOKey::lastUser), 1);
  EXPECT_EQ(users()[0], record("我是小皇帝", "2019-01-31", 0));
  EXPECT_TRUE(game.advanceUntil([&] { return game.find("interlude") || MC::needGuide; }, 10))
      << "a new player starts with neither the intro nor the guide";
  EXPECT_TRUE(SOService::instance().getSO(SOKey::lastScene).is_null());
}

// A new player: the guide's step over the chooser opens the default player's editor, born today, which the
// picker shows; confirm saves them and the guide goes on to the map.
TEST(PlayerEditorGuide, ANewPlayersGuideEditsTheDefaultPlayerBornTodayAndConfirms) {
  Game game;
  game.start();
  bool edited = false;
  while (MC::needGuide && !::testing::Test::HasFatalFailure()) {
    Ref<DurvanGuide> step;
    const auto next = [&] {
      if (const auto editor = game.find<W_EditUser>("w_editUser"); editor && editor->guidePicture()) {
        EXPECT_EQ(editor->userIndex(), 0);
        EXPECT_EQ(editor->row()->nameField()->text(), "我是小皇帝");
        EXPECT_EQ(editor->picker()->getCrtDate(), engine::today());
        EXPECT_FALSE(editor->closeButton()->touchable());
        EXPECT_FALSE(editor->deleteButton()->touchable());
        typeName(game, "", "弘历");
        game.tap("w_editUser/confirm");
        edited = true;
      }
      return (step = game.find<DurvanGuide>("guide")) != nullptr;
    };
    ASSERT_TRUE(game.advanceUntil(next)) << "the guide stopped with no step up";
    const Point middle = step->area().center();
    if (step->action() == DurvanGuide::SwipeLeft) {
      game.drag({middle, {middle.x - 40, middle.y}});
    } else {
      game.tap(middle.x, middle.y);
    }
    game.advanceFrames(2);
  }
  EXPECT_TRUE(edited) << "the guide never opened the editor";
  EXPECT_EQ(game.saved("userInfo", SOKey::users)[0], record("弘历", todayText(), 0));
  EXPECT_TRUE(game.advanceUntil([&] { return game.find<Map>("map") != nullptr; }, 10));
}

}  // namespace
}  // namespace app
