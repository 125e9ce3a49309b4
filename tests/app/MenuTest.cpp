/*
 * Plays the menu and its arc of nine stops as a user would, by taps, drags and simulated time, and
 * checks where the player lands. A save built by saved() sets the starting point; MenuFixture
 * starts a game on it, and the ModuleList tests then read the sun's angle, the pointer and the
 * play button. The Menu tests press play and compare game.place() with the expected module, map or
 * menu. SOService, MC and Map::map are shared state, so a test that changes the saved code does so
 * before it makes the list or menu that reads it.
 */
#include <numbers>

#include "app/models/SOService.h"
#include "app/views/Interlude.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/global/TopBar.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/other/Menu.h"
#include "app/views/global/other/ModuleList.h"
#include "engine/core/Random.h"
#include "tests/app/PlayerTab.h"

namespace app {
namespace {

constexpr double pi = std::numbers::pi;

// With all six values completed, all nine stops are open, so tests that take this default can
// press any of them.
const Json everyModule = Json::array({-1, 0, 1, 2, 3, 4});

// An unfinished save leaves the finished key out instead of storing false. A finished save starts
// on the menu, an unfinished one in the scene or on the map of its code.
Json::object_t saved(const std::string& code, Json completed = everyModule, bool finished = true) {
  Json::object_t save{{"lastScene", code}, {"completedModules", std::move(completed)}};
  if (finished) save.emplace("finished", true);
  return save;
}

// Turns an angle in radians into the point a finger touches; 28 and 130 shift it from the list's
// own coordinates to those of the drag. Angles run from about -pi at the left end to 0 at the
// right, so -pi / 2 gives x = 28 + centerX, the middle.
Point onArc(double angle) {
  return {28 + ModuleList::centerX + ModuleList::radius * std::cos(angle),
          130 + ModuleList::centerY + ModuleList::radius * std::sin(angle)};
}

// The menu of a finished story, with the lion's greeting over.
struct MenuFixture {
  explicit MenuFixture(const Json::object_t& save) : game(save) {
    game.start();
    game.waitForLion();
  }
  Ref<ModuleList> list() { return game.find<ModuleList>("moduleList"); }

  Game game;
};

TEST(ModuleList, StopsOpenWithTheModulesBeforeThem) {
  // One digit per stop, from stop 0. Completing 3 opens two stops at once, turning 111110000 into
  // 111111100, and completing 4 opens the last two.
  const std::pair<Json, std::string> cases[] = {
      {Json::array({-1}), "110000000"},
      {Json::array({-1, 0}), "111000000"},
      {Json::array({-1, 0, 1, 2}), "111110000"},
      {Json::array({-1, 0, 1, 2, 3}), "111111100"},
      {everyModule, "111111111"},
  };
  for (const auto& [completed, open] : cases) {
    SCOPED_TRACE(completed.dump());
    MenuFixture menu(saved("end", completed));
    std::string found;
    for (int i = 0; i < ModuleList::stopCount; ++i) found += menu.list()->isOpen(i) ? '1' : '0';
    EXPECT_EQ(found, open);
    // Closed stops must have a picture in place as well, so this covers them all, whatever is
    // completed.
    for (int i = 0; i < ModuleList::stopCount; ++i) {
      const auto picture = menu.list()->stopPicture(i);
      ASSERT_TRUE(picture);
      EXPECT_NEAR(picture->x(), ModuleList::centerX + 600 * std::cos(ModuleList::angleOf(i)), 1e-9);
    }
  }
}

TEST(ModuleList, TheSunStartsAtTheStopOfTheResumeCode) {
  MenuFixture menu(saved("end"));
  // The empty code and "end" fall back to stop 0. The stops don't follow the code's first digit:
  // 62 belongs to stop 2 and 21 to stop 3, while the codes from 41 to 44 are split between stops 5
  // and 6.
  const std::pair<const char*, int> cases[] = {{"", 0},    {"end", 0}, {"11", 1}, {"14", 1},  {"62", 2},
                                               {"61map", 2}, {"21", 3}, {"34", 4}, {"42", 5},  {"41map", 5},
                                               {"43", 6},  {"44", 6},  {"51", 7}, {"52", 7}};
  for (const auto& [code, stop] : cases) {
    SCOPED_TRACE(code);
    // The code has to be stored before the list is made, because the new list is expected to stand
    // at its stop at once, without a glide.
    SOService::instance().setSO(SOKey::lastScene, code);
    const auto list = make<ModuleList>();
    EXPECT_EQ(list->savedStop(), stop);
    EXPECT_EQ(list->selected(), stop);
    EXPECT_DOUBLE_EQ(list->crtR(), ModuleList::angleOf(stop));
    // The remainder folds the stop's degrees into the range -pi to pi, in which the rotation is
    // compared: 270 degrees would become -pi / 2.
    EXPECT_NEAR(list->pointer()->rotation(),
                std::remainder(ModuleList::stops[stop].pointerDegrees / 180 * pi, 2 * pi), 1e-9);
    EXPECT_TRUE(list->playButton()->visible());
  }
}

TEST(ModuleList, ReleasingTheSunGlidesItToTheNearestOpenStopAtOrBelowIt) {
  // Between stops 6 and 7, nearer 7, with the opera closed.
  const double between = ModuleList::angleOf(6) + 0.13;
  // The same release point gives three answers, depending on what is open: stop 7 when everything
  // is, else 6 or 3, the highest open stop below it.
  const std::tuple<Json, double, int> cases[] = {
      {Json::array({-1, 0, 1, 2, 3}), between, 6},
      {Json::array({-1, 0, 1}), between, 3},
      {everyModule, between, 7},
      {everyModule, ModuleList::angleOf(2) + 0.09, 2},
      {Json::array({-1, 0}), -pi / 2, 2},
      {everyModule, -3, 0},     // clamped to the first stop
      {everyModule, -0.1, 8},   // and to the last
  };
  for (const auto& [completed, angle, stop] : cases) {
    SCOPED_TRACE(stop);
    MenuFixture menu(saved("end", completed));
    const auto list = menu.list();
    // The code "end" puts the sun at stop 0, so the drag must begin there to take hold of it.
    menu.game.drag({onArc(ModuleList::angleOf(0)), onArc((ModuleList::angleOf(0) + angle) / 2), onArc(angle)});
    EXPECT_EQ(list->selected(), stop);
    // The selection changes at the release, while the sun is still on its way; the play button
    // stays hidden until it arrives.
    EXPECT_TRUE(list->moving());
    EXPECT_FALSE(list->playButton()->visible());
    // Just over the one second a glide lasts, so the sun must now stand exactly on the stop.
    menu.game.advanceSeconds(1.05);
    EXPECT_DOUBLE_EQ(list->crtR(), ModuleList::angleOf(stop));
    EXPECT_FALSE(list->moving());
    EXPECT_TRUE(list->playButton()->visible());
  }
}

TEST(ModuleList, TheSunFollowsTheFingerAndAReleaseInPlaceGlidesBackForASecond) {
  MenuFixture menu(saved("21"));
  const auto list = menu.list();
  auto& game = menu.game;
  const Point start = onArc(ModuleList::angleOf(3));
  game.press(start);
  game.advanceFrames(1);
  EXPECT_FALSE(list->playButton()->visible());
  game.move(onArc(-1.2));
  game.advanceFrames(1);
  EXPECT_NEAR(list->crtR(), -1.2, 1e-6);
  // The sun's picture follows the angle: 484 + 600 * cos(-1.2) is about 701.4.
  EXPECT_NEAR(list->sun()->x(), 484 + 600 * std::cos(-1.2), 1e-6);
  game.move(start);
  game.release(start);
  EXPECT_EQ(list->selected(), 3);
  EXPECT_TRUE(list->moving());
  // A drag while it glides is refused.
  game.drag({start, onArc(-1.2)});
  // The sun was let go at its own stop, yet it is still moving after 0.8 s: a glide takes its full
  // second however short the way.
  game.advanceSeconds(0.8);
  EXPECT_TRUE(list->moving());
  EXPECT_FALSE(list->playButton()->visible());
  game.advanceSeconds(0.25);
  EXPECT_FALSE(list->moving());
  EXPECT_TRUE(list->playButton()->visible());
  EXPECT_DOUBLE_EQ(list->crtR(), ModuleList::angleOf(3));
}

TEST(ModuleList, TappingAStopGlidesTheSunAndThePointerThereWhileClosedStopsIgnoreTheTap) {
  MenuFixture menu(saved("end", Json::array({-1, 0, 1})));
  const auto list = menu.list();
  auto& game = menu.game;
  // Only stops 0 to 3 are open here. Waiting longer than a glide shows that the tap on stop 5 had
  // no delayed effect.
  game.tap("stop5");
  game.advanceSeconds(1.1);
  EXPECT_EQ(list->selected(), 0);
  EXPECT_FALSE(list->moving());
  EXPECT_TRUE(list->playButton()->visible());

  game.tap("stop3");
  EXPECT_FALSE(list->playButton()->visible());
  game.advanceSeconds(0.5);
  // A cubic ease-out is most of the way there at half time.
  const double travelled = (list->crtR() - ModuleList::angleOf(0)) / (ModuleList::angleOf(3) - ModuleList::angleOf(0));
  // Half way through, the ease-out gives 1 - (1 - 0.5)^3 = 0.875 of the way.
  EXPECT_NEAR(travelled, 0.875, 0.05);
  // A tap while it glides starts a new glide.
  game.tap("stop2");
  // By now 1.4 s have passed since the tap on stop 3, more than one glide lasts, so the sun can
  // only still be moving because the second tap began a full second of its own.
  game.advanceSeconds(0.9);
  EXPECT_TRUE(list->moving());
  game.advanceSeconds(0.2);
  EXPECT_EQ(list->selected(), 2);
  EXPECT_DOUBLE_EQ(list->crtR(), ModuleList::angleOf(2));
  EXPECT_NEAR(list->pointer()->rotation(), 1.0 / 180 * pi, 1e-9);
  EXPECT_TRUE(list->playButton()->visible());
}

TEST(ModuleList, ThePointerOfTheEndingTurnsToStraightUp) {
  MenuFixture menu(saved("end"));
  menu.game.tap("stop8");
  menu.game.advanceSeconds(1.1);
  // The sign matters: 3 * pi / 2 would point the same way but fail here.
  EXPECT_NEAR(menu.list()->pointer()->rotation(), -pi / 2, 1e-9);
}

// Code, completed, stop pressed, where the player lands.
struct PlayCase {
  const char* code;
  int stop;
  // A module with its scene index, or a map trip. When the saved scene is resumed, the index is
  // the code's second digit less one, so 14 gives "module1 3".
  std::string place;
};

TEST(Menu, PlayGoesWhereTheStopSaysFromTheResumeCode) {
  // Stops 5 and 6 share module4. A code from the pressed half is resumed; one from the other half
  // is not, so 44 with stop 5 gives -1 and 41 with stop 6 gives 2, where the second half begins.
  const PlayCase cases[] = {
      {"end", 1, "module1 -1"}, {"end", 2, "module6 -1"}, {"end", 3, "module2 -1"},
      {"end", 4, "module3 -1"}, {"end", 5, "module4 -1"}, {"end", 6, "module4 2"},
      {"end", 7, "module5 -1"},
      // The saved module resumes its saved scene.
      {"21", 3, "module2 0"},   {"22", 3, "module2 1"},   {"14", 1, "module1 3"},
      {"21", 1, "module1 -1"},
      // The two halves of the court.
      {"44", 5, "module4 -1"},  {"44", 6, "module4 3"},   {"41", 6, "module4 2"},
      {"42", 5, "module4 1"},   {"43", 6, "module4 2"},
      // On the map bound for the stop's module: the map opens and the menu goes.
      {"21map", 3, "map 1>2"},  {"41map", 5, "map 3>4"},  {"41map", 6, "map 3>4"},
  };
  for (const auto& [code, stop, place] : cases) {
    SCOPED_TRACE(std::string(code) + " " + std::to_string(stop));
    Game game(saved(code));
    game.start();
    // A finished save opens the menu even when its code names a scene or a map.
    ASSERT_EQ(game.place(), "menu");
    game.playStop(stop);
    EXPECT_EQ(game.place(), place);
    EXPECT_FALSE(game.find("menu"));
  }
}

TEST(Menu, TheCutSceneStopsPlayTheirSceneEachTimeAndTheMenuStays) {
  MenuFixture menu(saved("end"));
  auto& game = menu.game;
  // Stop 8 comes twice to show that its scene can be played again straight after it was skipped.
  for (const int stop : {0, 8, 8}) {
    game.playStop(stop);
    const auto scene = game.find<Interlude>("interlude");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->index(), stop == 0 ? 0 : 1);
    game.skipInterlude();
    EXPECT_EQ(game.place(), "menu");
    EXPECT_EQ(menu.list()->selected(), stop);
    EXPECT_TRUE(menu.list()->playButton()->visible());
    EXPECT_EQ(MC::instance().currentModule, nullptr);
  }
}

TEST(Menu, ItGreetsInOneOfThreeLinesAndShowsTheBars) {
  for (int pick = 0; pick < 3; ++pick) {
    Game game(saved("end"));
    // Queued before start(), which picks the greeting. The draws 1/6, 1/2 and 5/6 lie in the
    // middle of each third, so rounding cannot tip them into the next line.
    Random::current().queue({(pick + 0.5) / 3});
    game.start();
    EXPECT_EQ(LionMC::instance().lastContent(), Menu::greetings[pick]);
    EXPECT_TRUE(TopBar::instance().visible());
    game.waitForLion();
    EXPECT_TRUE(game.find("moduleList"));
  }
}

TEST(Menu, ControllerHoldsItWeaklySoItsOwnCloseLeavesTheControllerWorking) {
  Game game(saved("21map"));
  game.start();
  MC& mc = MC::instance();
  // Held weakly, so that the test itself does not keep the menu alive and the lock below fails
  // once the last owner lets go.
  const Weak<Menu> first = game.find<Menu>("menu");
  game.playStop(3);
  EXPECT_EQ(game.place(), "map 1>2");
  EXPECT_FALSE(first.lock());
  EXPECT_FALSE(TopBar::instance().visible() && game.find("menu"));

  // The argument is not the number in the module's name: 1 leads to module6, 2 to module2.
  mc.gotoModule(1);
  game.advanceFrames(2);
  EXPECT_EQ(game.place(), "module6 -1");
  // Where the player is: the menu closes itself and the module stays.
  SOService::instance().setSO(SOKey::lastScene, "61");
  mc.showMenu();
  const auto module = mc.currentModule;
  game.playStop(2);
  EXPECT_FALSE(game.find("menu"));
  EXPECT_EQ(mc.currentModule, module);

  mc.showMenu();
  EXPECT_TRUE(game.find("menu"));
  mc.gotoModule(2);
  game.advanceFrames(2);
  EXPECT_EQ(game.place(), "module2 -1");
  mc.showMenu();
  EXPECT_TRUE(game.find("menu"));
  mc.restart();
  game.advanceFrames(2);
  EXPECT_EQ(game.place(), "menu");
}

// A map built before, then cleared (a player switch, a finished trip), is not a map on screen.
TEST(Menu, TheMapStopOpensTheMapWhenTheMapBuiltEarlierIsGone) {
  Game game(saved("31map", everyModule, false));
  game.start();
  ASSERT_EQ(game.place(), "map 2>3");
  // Owning the old map keeps its address from being reused, so the comparison at the end really
  // tells two maps apart.
  const Ref<Map> old = Map::map;
  old->clear();
  SOService::instance().setSO(SOKey::lastScene, "31map");  // as it stood while the map was up
  SOService::instance().setSO(SOKey::finished, true);
  MC::instance().showMenu();
  game.playStop(4);
  EXPECT_EQ(game.place(), "map 2>3");
  EXPECT_NE(Map::map->get(), old.get());
}

TEST(ModuleList, InTheUserCentreItClosesTheBookOrGoesOn) {
  struct Case {
    const char* code;
    int stop;
    std::string place;
    // Whether the module or map from before the press must still be the very same object
    // afterwards, not an equal one built anew.
    bool sameModule;
  };
  const Case cases[] = {
      {"22", 3, "module2 1", true},    // where the player is: the book closes
      {"44", 5, "module4 -1", false},  // the court's second half: the first starts again
      {"41", 6, "module4 2", false},
      {"21map", 3, "map 1>2", true},   // the map under the book stays
  };
  for (const auto& [code, stop, place, sameModule] : cases) {
    SCOPED_TRACE(code);
    Game game(saved(code, everyModule, false));
    game.start();
    game.waitForLion();
    const auto module = MC::instance().currentModule;
    const Ref<Map> map = Map::map;
    ASSERT_TRUE(game.openBook(0, 0));
    const auto tab = waitForPlayerTab(game);
    ASSERT_TRUE(tab);
    ASSERT_EQ(game.find<ModuleList>("moduleList"), tab->moduleList()) << "the tab's own sundial";
    game.playStop(stop);
    EXPECT_EQ(game.place(), place);
    EXPECT_FALSE(game.find("usercenter"));
    // Depending on the code, the game may have started without a module or without a map, so each
    // is compared only if it was there.
    if (module) {
      EXPECT_EQ(MC::instance().currentModule == module, sameModule);
    }
    if (map) {
      EXPECT_EQ(Map::map->get() == map.get(), sameModule);
    }
  }
}

}  // namespace
}  // namespace app
