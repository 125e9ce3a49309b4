#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/views/global/DurvanGuide.h"
#include "app/views/global/books/components/CurrentUserView.h"
#include "app/views/global/books/components/HeadIcon.h"
#include "app/views/global/books/userCenter/win/ItemForUserList.h"
#include "engine/anim/Ease.h"
#include "engine/core/LocalTime.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/PopUpManager.h"
#include "tests/app/PlayerTab.h"

namespace app {
namespace {

void keep(Game& game, const char* name) {
  if (const char* folder = std::getenv("BOOKS_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / name);
}

Json record(const char* name, int avatar) {
  return {{"username", name}, {"birthday", "2015-06-01"}, {"avatarIndex", avatar}};
}

// No player window and no other pop-up on the pop-up layer.
bool popUpLayerClear() {
  for (const auto& child : MC::instance().main->children()) {
    if (std::dynamic_pointer_cast<UserWindow>(child) || PopUpManager::current().isPopUp(child.get())) return false;
  }
  return true;
}

// The dimming overlay just beneath a window on the pop-up layer; none when it is not there.
Ref<DisplayObject> overlayOf(const Ref<UserWindow>& window) {
  const auto& children = MC::instance().main->children();
  const auto found = std::ranges::find(children, Ref<DisplayObject>(window));
  if (found == children.end() || found == children.begin()) return nullptr;
  const auto& below = *std::prev(found);
  return below->name() == "cover" ? below : nullptr;
}

// Where a window stands once it has slid in.
double middleX(const UserWindow& window) { return std::floor((Const::WIDTH - window.width()) / 2); }

// Three players, each with a progress of their own; the first is current, in the court. With `third` false
// slot 2 is empty.
struct Players : ::testing::Test {
  explicit Players(bool third = true) : game({{"lastScene", "41"}, {"birdCatched0", true}}) {
    Stores& stores = Stores::current();
    stores.open("userInfo")->set(
        "users", Json::array({record("我是小皇帝", 0), record("小美", 2),
                              third ? record("小明", 3) : Json(nullptr)}));
    stores.open("userdata1")->set("lastScene", "13");
    if (third) {
      stores.open("userdata2")->set("lastScene", "34");
      stores.open("userdata2")->set("birdCatched3", true);
    }
    game.start();
    game.waitForLion();
    screen = openPlayerTab(game);
  }

  // The change-player button, and the chooser waited for.
  Ref<W_ChooseUser> openChooser() {
    game.tap("usercenter/changeUser");
    EXPECT_TRUE(waitForWindow(game, screen->chooser())) << "no chooser";
    return screen->chooser();
  }

  Game game;
  Ref<UserInfoScreen> screen;
};

struct TwoPlayers : Players {
  TwoPlayers() : Players(false) {}
};

TEST_F(Players, TheChooserShowsEverySlotAndMarksTheCurrentPlayer) {
  ASSERT_TRUE(screen);
  const auto chooser = openChooser();
  ASSERT_TRUE(chooser);
  EXPECT_EQ(chooser->y(), std::floor((Const::HEIGHT - chooser->height()) / 2));
  EXPECT_EQ(chooser->width(), 512);
  const char* names[] = {"我是小皇帝", "小美", "小明"};
  const char* avatars[] = {"0", "2", "3"};
  for (int slot = 0; slot < 3; ++slot) {
    SCOPED_TRACE(slot);
    const auto& row = chooser->rows()[static_cast<std::size_t>(slot)];
    EXPECT_EQ(row->nameField()->text(), names[slot]);
    EXPECT_EQ(row->icon()->index(), avatars[slot]);
    EXPECT_EQ(row->nameBoard()->alpha(), 1);
    EXPECT_FALSE(row->nameField()->touchable() || row->icon()->touchable());
    EXPECT_TRUE(pressable(*chooser->editButtons()->buttons()[static_cast<std::size_t>(slot)]));
  }
  EXPECT_EQ(chooser->marker()->y(), 28);
  keep(game, "player-chooser.png");
}

// The alert's OK switches the store and restarts the app for that player, at their own resume code; the book
// and every window go with the restart.
TEST_F(Players, SwitchingThroughTheAlertRestartsAsThatPlayerWhereTheyLeftOff) {
  ASSERT_TRUE(screen);
  game.switchPlayer(1);
  EXPECT_EQ(game.saved("userInfo", SOKey::lastUser), 1);
  EXPECT_EQ(game.place(), "module1 2");
  EXPECT_TRUE(popUpLayerClear());
  EXPECT_FALSE(asBool(SOService::instance().getSO(SOKey::birdCatched(0)))) << "the new player's progress";
  EXPECT_EQ(game.saved("userdata0", SOKey::lastScene), "41") << "the last player's stays theirs";

  // And back, from the user centre opened again.
  game.waitForLion();
  game.switchPlayer(0);
  EXPECT_EQ(game.place(), "module4 0");
  EXPECT_TRUE(asBool(SOService::instance().getSO(SOKey::birdCatched(0))));
}

TEST_F(Players, CancelInTheAlertLeavesEverythingAsItWas) {
  ASSERT_TRUE(screen);
  const auto chooser = openChooser();
  game.tap("w_chooseUser/row2");
  ASSERT_TRUE(waitForWindow(game, screen->alert()));
  EXPECT_FALSE(screen->windowUp(chooser)) << "one window at a time";
  EXPECT_EQ(screen->nextUser(), 2);
  keep(game, "player-alert.png");
  game.tap("w_alert/cancel");
  ASSERT_TRUE(game.advanceUntil([&] { return popUpLayerClear(); }, 1));
  game.advanceSeconds(1);
  EXPECT_TRUE(popUpLayerClear()) << "no window follows";
  EXPECT_EQ(SOService::instance().getLastUser(), 0);
  EXPECT_EQ(game.place(), "module4 0");
  EXPECT_EQ(playerTab(game), screen);
  EXPECT_EQ(screen->card()->nameField()->text(), "我是小皇帝");
  EXPECT_TRUE(game.saved("userInfo", SOKey::lastUser).is_null());
  // The book still takes its taps.
  EXPECT_TRUE(pressable(*screen->changeUserButton()));
}

TEST_F(TwoPlayers, ATapOnTheEmptyRowOrTheCurrentPlayersRowDoesNothing) {
  ASSERT_TRUE(screen);
  const auto chooser = openChooser();
  ASSERT_TRUE(chooser);
  EXPECT_FALSE(chooser->rows()[2]->data());
  EXPECT_EQ(chooser->rows()[2]->nameBoard()->alpha(), 0.6);
  EXPECT_FALSE(chooser->rows()[2]->icon()->picture());
  for (const char* row : {"w_chooseUser/row0", "w_chooseUser/row2"}) {
    SCOPED_TRACE(row);
    game.tap(row);
    game.advanceSeconds(1);
    EXPECT_TRUE(screen->windowUp(chooser));
    EXPECT_EQ(chooser->x(), middleX(*chooser));
    EXPECT_FALSE(screen->alert());
  }
  EXPECT_EQ(SOService::instance().getLastUser(), 0);
}

// The editor's delete, then OK in the confirmation: the slot empties and so does that player's own store, and
// no one else's.
TEST_F(Players, DeletingAPlayerEmptiesTheirSlotAndTheirStoreOnly) {
  ASSERT_TRUE(screen);
  openChooser();
  game.tap("w_chooseUser/edit2");
  ASSERT_TRUE(waitForWindow(game, screen->editor()));
  EXPECT_EQ(screen->editor()->userIndex(), 2);
  game.tap("w_editUser/delete");
  ASSERT_TRUE(waitForWindow(game, screen->deleteConfirmation()));
  EXPECT_FALSE(screen->windowUp(screen->editor()));
  game.tap("w_deleteUser/ok");
  ASSERT_TRUE(game.advanceUntil([&] { return popUpLayerClear(); }, 1));

  const Json users = game.saved("userInfo", SOKey::users);
  EXPECT_EQ(users, Json::array({record("我是小皇帝", 0), record("小美", 2), nullptr}));
  EXPECT_TRUE(game.saved("userdata2", SOKey::lastScene).is_null());
  EXPECT_TRUE(game.saved("userdata2", "birdCatched3").is_null());
  EXPECT_EQ(game.saved("userdata0", SOKey::lastScene), "41");
  EXPECT_EQ(game.saved("userdata0", "birdCatched0"), true);
  EXPECT_EQ(game.saved("userdata1", SOKey::lastScene), "13");

  const auto chooser = openChooser();
  EXPECT_FALSE(chooser->rows()[2]->data());
  EXPECT_EQ(chooser->rows()[2]->nameField()->text(), "");
  EXPECT_EQ(chooser->rows()[2]->nameBoard()->alpha(), 0.6);
}

// However it is asked, the current player's slot and slot 0 stay.
TEST_F(Players, TheConfirmationNeverDeletesTheCurrentPlayerOrSlotZero) {
  ASSERT_TRUE(screen);
  SOService::instance().editUser(1, UserVO{"小美", "2015-06-01", 2}, true);  // current, not yet reopened
  for (const int slot : {0, 1}) {
    SCOPED_TRACE(slot);
    if (!screen->chooser() || !screen->windowUp(screen->chooser())) openChooser();
    game.tap("w_chooseUser/edit" + std::to_string(slot));
    ASSERT_TRUE(waitForWindow(game, screen->editor()));
    screen->editor()->deleteHandler(slot);
    ASSERT_TRUE(waitForWindow(game, screen->deleteConfirmation()));
    game.tap("w_deleteUser/ok");
    ASSERT_TRUE(game.advanceUntil([&] { return popUpLayerClear(); }, 1));
  }
  EXPECT_EQ(game.saved("userInfo", SOKey::users)[0], record("我是小皇帝", 0));
  EXPECT_EQ(game.saved("userInfo", SOKey::users)[1], record("小美", 2));
  EXPECT_EQ(game.saved("userdata0", SOKey::lastScene), "41");
  EXPECT_EQ(game.saved("userdata1", SOKey::lastScene), "13");
}

// Slides in with a cubic ease-in and out with a cubic ease-out, 0.3 s each, frame by frame.
TEST_F(Players, TheWindowsSlideInAndOutInAThirdOfASecond) {
  ASSERT_TRUE(screen);
  game.tap("usercenter/changeUser");
  const auto chooser = screen->chooser();
  ASSERT_TRUE(chooser);
  const double middle = middleX(*chooser);
  const auto track = [&](double from, double to, Ease ease) {
    std::vector<double> expected, seen;
    const int frames = static_cast<int>(std::lround(UserInfoScreen::slideSeconds * 30));
    for (int frame = 1; frame <= frames + 2; ++frame) {
      const double progress = std::min(1.0, (frame - 1) / 30.0 / UserInfoScreen::slideSeconds);
      expected.push_back(from + (to - from) * (progress == 1 ? 1 : ease(progress)));
      seen.push_back(chooser->x());
      game.advanceFrames(1);
    }
    EXPECT_THAT(seen, ::testing::Pointwise(::testing::DoubleNear(1e-6), expected));
  };
  track(Const::WIDTH, middle, ease::cubicIn);
  EXPECT_FALSE(screen->sliding(chooser));
  EXPECT_TRUE(screen->windowUp(chooser));
  game.tap("w_chooseUser/close");
  track(middle, Const::WIDTH, ease::cubicOut);
  EXPECT_FALSE(screen->windowUp(chooser)) << "off the pop-up layer";
  EXPECT_FALSE(chooser->disposed()) << "kept for the next showing";
  EXPECT_TRUE(popUpLayerClear());
}

// The second tap's slide out replaces the first's, whose next window is lost with it: one editor slides in,
// once, for the slot tapped last.
TEST_F(Players, TwoEditTapsWithinASlideGiveOneEditorForTheSecondSlot) {
  ASSERT_TRUE(screen);
  const auto chooser = openChooser();
  game.tap("w_chooseUser/edit1");
  game.advanceFrames(1);
  ASSERT_TRUE(screen->sliding(chooser));
  ASSERT_TRUE(pressable(*chooser->editButtons()->buttons()[2])) << "live while it slides";
  game.tap("w_chooseUser/edit2");
  const auto editor = screen->editor();
  ASSERT_TRUE(editor);
  int starts = 0;
  double last = Const::WIDTH;
  ASSERT_TRUE(game.advanceUntil(
      [&] {
        if (screen->windowUp(editor)) {
          starts += editor->x() > last;
          last = editor->x();
        }
        return screen->windowUp(editor) && !screen->sliding(editor);
      },
      2));
  EXPECT_EQ(starts, 0) << "it never went back to the edge";
  EXPECT_EQ(editor->x(), middleX(*editor));
  EXPECT_EQ(editor->userIndex(), 2);
  EXPECT_FALSE(screen->windowUp(chooser));
  game.advanceSeconds(1);
  EXPECT_EQ(editor->x(), middleX(*editor));
  // The editor closes, and the chooser opens again as before.
  game.tap("w_editUser/close");
  ASSERT_TRUE(game.advanceUntil([&] { return popUpLayerClear(); }, 1));
  EXPECT_TRUE(openChooser());
}

// The tab goes mid-slide: with the book, at a module change or a restart, or with the frame turned to another
// tab; the slide ends on nothing, and neither a window nor its overlay is left on the pop-up layer.
TEST_F(Players, AWindowThatGoesWithTheBookMidSlideLeavesNothingBehind) {
  const struct {
    const char* what;
    std::function<void(Game&)> leave;
  } leaves[] = {
      {"module change", [](Game&) { MC::instance().gotoModule(3, 0); }},
      {"restart", [](Game&) { MC::instance().restart(); }},
      // Under a modal window no finger reaches the tabs; the frame can still be turned.
      {"other tab", [](Game& game) { game.find<UserCenter>("usercenter")->turnTo(UserCenter::COLLECTION); }},
  };
  const struct {
    const char* what;
    const char* tap;  // after the chooser is up; none for the chooser's own slide in
    const char* next;  // what the slide out would have led to
  } slides[] = {
      {"chooser sliding in", nullptr, nullptr},
      {"chooser sliding out to the alert", "w_chooseUser/row1", "w_alert"},
      {"chooser sliding out to the editor", "w_chooseUser/edit2", "w_editUser"},
  };
  for (const auto& [leaving, leave] : leaves) {
    for (const auto& [sliding, tap, next] : slides) {
      SCOPED_TRACE(std::string(leaving) + ", " + sliding);
      if (!playerTab(game)) {
        if (game.find("usercenter")) {
          chooseTab(game, UserCenter::USER_INFO);
        } else {
          game.openBook(0, 0);
        }
      }
      screen = waitForPlayerTab(game);
      ASSERT_TRUE(screen);
      game.tap("usercenter/changeUser");
      if (tap) {
        ASSERT_TRUE(waitForWindow(game, screen->chooser()));
        game.tap(tap);
      }
      game.advanceSeconds(0.1);
      ASSERT_TRUE(screen->sliding(screen->chooser()));
      const Weak<W_ChooseUser> chooser = screen->chooser();
      const auto overlay = overlayOf(screen->chooser());
      ASSERT_TRUE(overlay);
      leave(game);
      game.advanceFrames(1);
      EXPECT_TRUE(popUpLayerClear());
      EXPECT_FALSE(chooser.lock());
      EXPECT_FALSE(overlay->parent()) << "the overlay went with its window";
      game.advanceSeconds(1);
      EXPECT_TRUE(popUpLayerClear());
      if (next) {
        EXPECT_FALSE(game.find(next));
      }
      EXPECT_EQ(SOService::instance().getLastUser(), 0);
      game.skipInterlude();
      ASSERT_TRUE(game.advanceUntil([&] { return MC::instance().currentModule != nullptr; }, 10));
      EXPECT_TRUE(MC::instance().main->touchable());
    }
  }
}

// Guide step 7 opens the chooser and adds step 8 over its first edit button; that step opens the current
// player's editor, which carries the guide's picture and keeps its close button shut; its confirm adds the
// step over the book's close button, which leads to the map.
TEST_F(Players, TheGuideGoesFromTheChooserThroughTheEditorToTheMap) {
  BooksManager::closeCtrBook();
  game.advanceFrames(1);
  DurvanGuide::init();
  game.advanceFrames(2);
  MC::needGuide = true;
  game.openBook(0, 0);
  const auto step = [&](int index) {
    Ref<DurvanGuide> shown;
    EXPECT_TRUE(game.advanceUntil([&] { return (shown = game.find<DurvanGuide>("guide")) && !shown->disposed(); }, 2))
        << "no step " << index;
    if (!shown) return false;
    EXPECT_EQ(shown->index(), index);
    const Point middle = shown->area().center();
    game.tap(middle.x, middle.y);
    game.advanceFrames(2);
    return true;
  };
  ASSERT_TRUE(step(7));
  screen = playerTab(game);
  ASSERT_TRUE(screen && screen->chooser());
  ASSERT_TRUE(waitForWindow(game, screen->chooser()));
  // The step's area lies over the first edit button.
  const auto guide = game.find<DurvanGuide>("guide");
  ASSERT_TRUE(guide);
  const Rect button = screen->chooser()->editButtons()->buttons()[0]->getBounds(MC::instance().main.get());
  EXPECT_TRUE(guide->area().contains(button.center()));
  ASSERT_TRUE(step(8));
  EXPECT_TRUE(MC::instance().main->touchable());
  ASSERT_TRUE(waitForWindow(game, screen->editor()));
  const auto editor = screen->editor();
  EXPECT_EQ(editor->userIndex(), 0);
  ASSERT_TRUE(game.advanceUntil([&] { return editor->guidePicture() != nullptr; }, 1));
  EXPECT_EQ(centreOf(*editor->guidePicture()), (Point{Const::WIDTH / 2.0, Const::HEIGHT / 2.0}));
  EXPECT_FALSE(editor->closeButton()->touchable());
  const Point close = centreOf(*editor->closeButton());
  game.tap(close.x, close.y);
  game.advanceSeconds(1);
  EXPECT_TRUE(screen->windowUp(editor)) << "the close does nothing in the guide";
  game.tap("w_editUser/confirm");
  EXPECT_FALSE(editor->guidePicture());
  ASSERT_TRUE(step(5));
  ASSERT_TRUE(game.advanceUntil([&] { return game.find<Map>("map") != nullptr; }, 10));
  EXPECT_FALSE(game.find("usercenter"));
  EXPECT_TRUE(popUpLayerClear());
}

// The row of the editor: the name field takes five UTF-16 units and a typed name when the focus leaves it, an
// emptied one keeps the name; an empty slot is a new player; the avatar hands the record on.
TEST_F(Players, AnEditableRowTakesANameOfFiveUnitsAndHandsItsAvatarOn) {
  ASSERT_TRUE(screen);
  const auto row = game.find<Sprite>("usercenter")->addChild(make<ItemForUserList>(std::nullopt, true));
  row->setPosition(300, 300);
  game.advanceFrames(1);
  ASSERT_TRUE(row->data());
  EXPECT_EQ(row->data()->username, "请输入");
  EXPECT_EQ(row->data()->avatarIndex, 0);
  EXPECT_EQ(row->data()->birthday, SOService::dateToString(today()));
  EXPECT_EQ(row->nameField()->text(), "请输入");
  const struct {
    const char* typed;
    const char* name;
  } cases[] = {{"爱新觉罗弘历", "爱新觉罗弘"}, {"ab😀cd", "ab😀c"}, {"", "ab😀c"}};
  for (const auto& [typed, name] : cases) {
    SCOPED_TRACE(typed);
    game.tap(centreOf(*row->nameField()).x, centreOf(*row->nameField()).y);
    ASSERT_TRUE(row->nameField()->hasFocus());
    row->nameField()->setText("");
    game.type(typed);
    game.tap(100, 700);  // elsewhere
    EXPECT_FALSE(row->nameField()->hasFocus());
    EXPECT_EQ(row->data()->username, name);
  }
  std::vector<int> handed;
  row->editIconFactory = {row.get(), [&](UserVO& record) {
                            handed.push_back(record.avatarIndex);
                            record.avatarIndex = 3;
                          }};
  game.tap(centreOf(*row->icon()).x, centreOf(*row->icon()).y);
  EXPECT_THAT(handed, ElementsAre(0));
  EXPECT_EQ(row->data()->avatarIndex, 3);
  row->resetData(row->data());
  EXPECT_EQ(row->icon()->index(), "3");
  row->removeFromParent(true);
}

}  // namespace
}  // namespace app
