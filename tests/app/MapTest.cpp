/*
 * Drives the map screen through a simulated game and checks what it shows, saves and reports. A
 * test starts a Game from a saved scene code, takes the map that start brings up or opens one with
 * open(), then advances frames and taps. Trips bound for a module need waitForExploring() before a
 * tap, because the map refuses touches while the lion speaks. Map::shown() and the lastScene entry
 * of SOService are shared state: opening a trip writes the code with "map" at its end, and
 * clearing cuts that ending. The table tests call Map::read on JSON directly, or start the game
 * from an altered copy of the assets.
 */
#include "app/controllers/Zhuge.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/global/TopBar.h"
#include "app/views/global/books/BooksManager.h"
#include "engine/display/Canvas.h"
#include "engine/display/MovieClip.h"
#include "engine/ui/ScrollContainer.h"
#include "tests/app/Game.h"

namespace app {
namespace {

using ::testing::ElementsAre;

// Saved data for a Game that resumes at `code`: "61" resumes in the module itself, "61map" on the
// map that leads to it.
Json::object_t at(const std::string& code) { return {{"lastScene", code}}; }

std::string lastScene() { return asText(SOService::instance().getSO(SOKey::lastScene)); }

// Opens a map the way its callers do: bound for `to`, or as the handbook's browse with its close button.
Ref<Map> open(Game& game, int from, int to, bool browse = false) {
  // A browse passes -1 for both ends, so it has no target. A trip may pass -1 as well without
  // browsing; its destination then comes from the saved code.
  if (browse) {
    Map::loadMapAssets([] { Map::show(-1, -1, true, true); }, false, true);
  } else {
    Map::loadMapAssets(unowned([from, to] { Map::show(from, to); }), true);
  }
  // The callback shows the map once its assets are loaded, so frames must pass before Map::shown()
  // is read. The result can still be null, which is why callers assert it.
  game.advanceFrames(3);
  return Map::shown();
}

// Until the lion's task has closed and the content has scrolled to its top.
void waitForExploring(Game& game, const Ref<Map>& map) {
  // A fatal assertion in a helper leaves only the helper: the calling test goes on after it.
  ASSERT_TRUE(game.advanceUntil([&] { return map->touchable(); }, 20)) << "the task line never closes";
  game.advanceSeconds(5.5);
}

// Goes through global coordinates, so the current scroll position counts. A point worked out
// before a scroll is stale after it.
Point onScreen(const Ref<Map>& map, Point inContent) {
  return MC::instance().main->globalToLocal(map->content()->localToGlobal(inContent));
}

void tapContent(Game& game, const Ref<Map>& map, Point inContent) {
  const Point point = onScreen(map, inContent);
  game.tap(point.x, point.y);
}

// Slots count from 0 and the pictures from 1, so slot 0 is compared with "sky1". Without a sky the
// answer is false.
bool showsSky(const Ref<Map>& map, int slot) {
  return map->sky() && map->sky()->texture() == map->getImage("sky" + std::to_string(slot + 1))->texture();
}

// Looks at the direct children of the content in display order, so the last tip in the list is the
// one drawn on top.
std::vector<Ref<Prompt>> tipsOn(const Ref<Map>& map) {
  std::vector<Ref<Prompt>> found;
  for (const auto& child : map->content()->children()) {
    if (auto tip = std::dynamic_pointer_cast<Prompt>(child)) found.push_back(tip);
  }
  return found;
}

std::vector<std::string> clicksSent(Game& game) {
  std::vector<std::string> labels;
  for (const auto& call : game.analytics().calls) {
    // The size is tested first, so that the indexing stays in range for shorter calls.
    if (call.size() == 3 && call[0] == "onEvent" && call[1] == "click") labels.push_back(call[2]);
  }
  return labels;
}

// Matches the second argument alone, whatever the name of the call in front of it.
int timingsSent(Game& game, const std::string& category) {
  return static_cast<int>(std::ranges::count_if(
      game.analytics().calls, [&](const auto& call) { return call.size() == 3 && call[1] == category; }));
}

// The place of a module on the map, from the shipped table.
Point pointOf(const Ref<Map>& map, int index) { return map->data().points.at(index).value(); }

TEST(Map, EachModeOpensOnItsOwnFirstScreen) {
  // Bound for archery from the bedroom: the lion speaks the task while the map takes no taps.
  {
    Game game(at("61map"));
    // Stops on the first frame that has a map, instead of using start(), so the checks below meet
    // the map before the lion is done and `opened` marks its beginning.
    ASSERT_TRUE(game.advanceUntil([] { return Map::shown() != nullptr; }, 15));
    const Ref<Map> map = Map::shown();
    const double opened = game.seconds();
    EXPECT_EQ(game.place(), "map 0>1");
    EXPECT_EQ(lastScene(), "61map");
    EXPECT_EQ(*SoundAssets::crtBGM, "mapbgm");
    EXPECT_EQ(LionMC::instance().lastContent(), "该晨练啦！换上骑马的衣服，到箭亭来吧！");
    EXPECT_EQ(LionMC::instance().lastType(), 3);
    EXPECT_FALSE(map->touchable());
    // The content starts scrolled to its bottom and has reached the top, 0, once exploring begins.
    EXPECT_EQ(map->scroller()->verticalScrollPosition(), map->scroller()->maxVerticalScrollPosition());
    const auto icons = game.find<Sprite>("map/content/icons");
    ASSERT_TRUE(icons);
    ASSERT_EQ(icons->numChildren(), 1);
    // The icon marks the target: the emperor ends his walk to module index 1 on this same point.
    EXPECT_EQ(icons->children()[0]->position(), (Point{749, 752.5}));
    EXPECT_TRUE(map->king()->visible());
    EXPECT_EQ(map->king()->position(), (Point{368.5, 530}));
    // The sun is still missing here, while the task frame already exists and is merely
    // transparent.
    EXPECT_FALSE(map->sun());
    EXPECT_EQ(map->taskFrame()->alpha(), 0);

    waitForExploring(game, map);
    EXPECT_EQ(map->sun()->position(), (Point{949, 39}));
    EXPECT_TRUE(showsSky(map, 0));
    EXPECT_EQ(map->scroller()->verticalScrollPosition(), 0);
    EXPECT_TRUE(TopBar::instance().visible());
    EXPECT_FALSE(map->closeButton()->visible());
    const auto& layers = MC::instance().main->children();
    // A lower child index is drawn further back, so on a trip the books lie over the map. The
    // browse below needs the opposite order, as it is opened from a book.
    EXPECT_LT(MC::instance().main->getChildIndex(game.find("mapLayer")),
              MC::instance().main->getChildIndex(game.find("bookLayer")))
        << layers.size();
    // 13 s in, the frame around the place starts to blink, on top of the content.
    game.advanceSeconds(12.9 - (game.seconds() - opened));
    // This is 12.9 s after opening, just short of the blink; the next step leads to 13.5 s, when
    // the frame must show.
    EXPECT_EQ(map->taskFrame()->alpha(), 0);
    game.advanceSeconds(0.6);
    EXPECT_GT(map->taskFrame()->alpha(), 0);
    EXPECT_EQ(map->content()->children().back(), map->taskFrame());
  }
  // From the handbook over the study: a free browse at the top, with no task and no music of its own.
  {
    Game game(at("21"));
    game.start();
    game.openBook(1, 3);
    const Ref<Map> map = open(game, -1, -1, true);
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->browsing());
    EXPECT_TRUE(map->touchable());
    // A browse leaves the resume code alone, so the player would still resume in the study.
    EXPECT_EQ(lastScene(), "21");
    EXPECT_EQ(*SoundAssets::crtBGM, "main");
    EXPECT_EQ(LionMC::instance().lastContent(), "");
    EXPECT_FALSE(map->taskFrame());
    EXPECT_FALSE(game.find("map/content/icons"));
    EXPECT_EQ(map->scroller()->verticalScrollPosition(), 0);
    // With no trip to start from, the emperor stands at the module of the saved code: "21" gives
    // index 2.
    EXPECT_EQ(map->king()->position(), pointOf(map, 2));
    EXPECT_EQ(map->sun()->position(), (Point{863, 22}));
    EXPECT_TRUE(map->closeButton()->visible());
    EXPECT_GT(MC::instance().main->getChildIndex(game.find("mapLayer")),
              MC::instance().main->getChildIndex(game.find("bookLayer")));
  }
  // The first guide map: only the lion's welcome, 5 s in, with the click hint 4 s later.
  {
    Game game;
    game.start();
    const Ref<Map> map = Map::shown();
    ASSERT_TRUE(map && MC::needGuide);
    EXPECT_EQ(lastScene(), "11map");
    // On the guide map the close button does not exist at all, whereas on a trip it exists but is
    // hidden.
    EXPECT_FALSE(map->touchable() || map->king()->visible() || map->sun() || map->closeButton());
    EXPECT_FALSE(map->taskFrame() || game.find("map/content/icons"));
    const double opened = game.seconds();
    EXPECT_EQ(LionMC::instance().lastContent(), "");
    ASSERT_TRUE(game.advanceUntil([] { return !LionMC::instance().lastContent().empty(); }, 6));
    EXPECT_NEAR(game.seconds() - opened, 5, 0.1);
    EXPECT_EQ(LionMC::instance().lastContent(), "欢迎来到皇帝的一天！我们先去看看用户中心吧。");
    EXPECT_EQ(LionMC::instance().lastType(), 0);
    game.advanceSeconds(4);
    EXPECT_TRUE(game.find("clickHint"));
  }
}

TEST(Map, TheTargetWalksTheEmperorMovesTheSunAndOpensTheModuleOnceItsTipHasClosed) {
  Zhuge::supportedForTests = true;
  Game game(at("61map"));
  game.start();
  const Ref<Map> map = Map::shown();
  ASSERT_TRUE(map);
  waitForExploring(game, map);
  const auto& pavilion = map->data().hotspots.front();
  ASSERT_EQ(pavilion.id, "20");
  tapContent(game, map, pavilion.rect.center());
  EXPECT_TRUE(map->changing());
  EXPECT_FALSE(TopBar::instance().visible());
  // The task time is reported at the tap on the target. It is counted again after the module has
  // opened, to show that leaving sends no second one.
  EXPECT_EQ(timingsSent(game, "taskTime"), 1);
  EXPECT_THAT(map->showingTips(), ElementsAre(pavilion.tip));
  // The emperor has arrived by 1.9 s after the tap; sun and sky are checked at 2.6 s.
  game.advanceSeconds(1.9);
  EXPECT_EQ(map->king()->position(), (Point{749, 752.5}));
  game.advanceSeconds(0.7);
  EXPECT_EQ(map->sun()->position(), (Point{863, 22}));
  EXPECT_TRUE(showsSky(map, 1));
  EXPECT_EQ(game.place(), "map 0>1") << "the module opens only once the tip has gone";
  tapContent(game, map, {100, 100});
  // The list covers the whole game so far, so the tap on the target sent no click event either.
  EXPECT_TRUE(clicksSent(game).empty()) << "taps are ignored once the target is chosen";

  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "module6 -1"; }, 15));
  EXPECT_TRUE(map->disposed());
  EXPECT_EQ(lastScene(), "61");
  EXPECT_EQ(timingsSent(game, "stayTime"), 1);
  EXPECT_EQ(timingsSent(game, "taskTime"), 1);
}

// Trips whose sun, sky or emperor take another way.
TEST(Map, TripsPlaceTheSunAndTheEmperorByTheirModules) {
  // `from` and `to` are module indices, and the points are the expected places before and after
  // the trip. An empty `sunMidway` skips the halfway check.
  const struct {
    int from, to;
    Point kingFrom, kingTo, sunFrom, sunTo;
    std::optional<Point> sunMidway;  // 1.25 s after the tap
  } trips[] = {
      {1, 2, {749, 752.5}, {575, 547.5}, {863, 22}, {863, 22}, Point{863, 22}},  // both in slot 1
      {4, 5, {530.5, 304.5}, {928.5, 405.5}, {554, 0}, {217, 10}, {}},           // from the garden
      {5, 0, {928.5, 405.5}, {368.5, 530}, {217, 10}, {949, 39}, {}},            // round behind the edge
  };
  for (const auto& trip : trips) {
    SCOPED_TRACE(std::to_string(trip.from) + ">" + std::to_string(trip.to));
    Game game(at("61"));
    game.start();
    // The gallery's lion says its task before the map opens over it, or it would take the map's place.
    waitForGallery(game, *galleryScene());
    const Ref<Map> map = open(game, trip.from, trip.to);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->king()->position(), trip.kingFrom);
    waitForExploring(game, map);
    EXPECT_EQ(map->sun()->position(), trip.sunFrom);
    tapContent(game, map, map->data().rects.at(trip.to)->center());
    ASSERT_TRUE(map->changing());
    game.advanceSeconds(1.25);
    if (trip.sunMidway) {
      EXPECT_EQ(map->sun()->position(), *trip.sunMidway);
    }
    // Holds for the trip from 5 to 0 alone, where x must grow from 217 to 949. Instead of moving
    // back to the right, the sun leaves past the left edge, so halfway its x is below -150.
    if (trip.sunFrom.x < trip.sunTo.x) {
      EXPECT_LT(map->sun()->x(), -150) << "the sun goes round";
    }
    // Makes 2.55 s since the tap, by when emperor, sun and sky must all be in place.
    game.advanceSeconds(1.3);
    EXPECT_EQ(map->sun()->position(), trip.sunTo);
    EXPECT_EQ(map->king()->position(), trip.kingTo);
    EXPECT_TRUE(showsSky(map, Map::slotOf(trip.to)));
  }
}

TEST(Map, OpeningWritesTheResumeCodeAndClearingCutsIt) {
  // A trip with a target writes that target's code: index 1 gives "61map" and index 3 gives
  // "31map". With -1 for both ends, a code that names no module and scene falls back to "11map". A
  // browse writes nothing on opening, yet clearing it still turns "41map" into "41".
  const struct {
    const char* saved;
    int from, to;
    bool browse;
    const char* opened;
    const char* cleared;
  } cases[] = {
      {"14", 0, 1, false, "61map", "61"}, {"22", 2, 3, false, "31map", "31"},
      {"", -1, -1, false, "11map", "11"}, {"x1", -1, -1, false, "11map", "11"},
      {"7", -1, -1, false, "11map", "11"}, {"19", -1, -1, false, "11map", "11"},
      {"21", -1, -1, true, "21", "21"},   {"41map", -1, -1, true, "41map", "41"},
  };
  Game game(at("61"));
  game.start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    // Must precede the opening, which reads the saved code when it is given no target.
    SOService::instance().setSO(SOKey::lastScene, c.saved);
    const Ref<Map> map = open(game, c.from, c.to, c.browse);
    ASSERT_TRUE(map);
    EXPECT_EQ(lastScene(), c.opened);
    map->clear();
    EXPECT_EQ(lastScene(), c.cleared);
    EXPECT_FALSE(Map::shown());
    // The cases share one game, so the lion has to be finished before the next map opens.
    game.waitForLion();
  }
}

// A damaged code would otherwise have "map" appended at every opening and never lead anywhere.
TEST(Map, AResumeCodeThatNamesNoModuleAndSceneStartsAtTheFirstMap) {
  for (const char* code : {"7", "19"}) {
    SCOPED_TRACE(code);
    // A new game per code, because here the code is read at the start of the game and not by a
    // later opening.
    Game game(at(code));
    game.start();
    EXPECT_EQ(game.place(), "map -1>0");
    EXPECT_EQ(lastScene(), "11map");
    game.playMap();
    EXPECT_EQ(game.place(), "module1 -1");
  }
}

TEST(Map, ADragScrollsAndOnlyATapShowsATip) {
  Zhuge::supportedForTests = true;
  Game game(at("41"));
  game.start();
  const Ref<Map> map = open(game, -1, -1, true);
  ASSERT_TRUE(map);
  const auto& hall = map->data().hotspots.at(7);  // id "7", overlapping "38" below it
  ASSERT_EQ(hall.id, "7");
  const Point middle = onScreen(map, {530, 503});

  // The first step of 5 points is still within a tap's reach; the later ones take the finger 120
  // points up, which makes it a scroll with neither tip nor report.
  game.drag({middle, {middle.x, middle.y - 5}, {middle.x, middle.y - 60}, {middle.x, middle.y - 120}});
  game.advanceFrames(2);
  EXPECT_GT(map->scroller()->verticalScrollPosition(), 50);
  EXPECT_TRUE(tipsOn(map).empty());
  EXPECT_TRUE(clicksSent(game).empty());
  // A fixed scroll position, so that what follows does not depend on how far the drag carried the
  // content.
  map->scroller()->setVerticalScrollPosition(300);

  // Moved less than 10 points: a tap, on the place that comes first in the file.
  const Point tapped = onScreen(map, {530, 503});
  // Moves 6 points both ways, about 8.5 in all and so under 10. The tip stands where the finger
  // left: 530 + 6 and 503 + 6 give 536, 509.
  game.drag({tapped, {tapped.x + 6, tapped.y + 6}});
  game.tap(tapped.x, tapped.y);
  const auto tips = tipsOn(map);
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0]->position(), (Point{536, 509})) << "where the touch ended";
  EXPECT_THAT(map->showingTips(), ElementsAre(hall.tip));
  EXPECT_EQ(clicksSent(game).size(), 1u) << "the same place twice gives one tip and one report";
  EXPECT_FALSE(map->changing()) << "a browse has no target";

  // Near the top the tip comes down to 156.
  map->scroller()->setVerticalScrollPosition(0);
  game.advanceSeconds(4);
  const auto& hill = map->data().hotspots.at(11);
  ASSERT_EQ(hill.id, "11");
  tapContent(game, map, {hill.rect.x + 5, hill.rect.y + 5});
  // An earlier tip may still be among these, so only the last one is checked.
  const auto later = tipsOn(map);
  ASSERT_FALSE(later.empty());
  EXPECT_EQ(later.back()->position(), (Point{hill.rect.x + 5, 156}));

  // A drag over the close button is no tap on the map, and its click closes the browse.
  game.advanceSeconds(1);
  game.tap("map/close");
  game.advanceSeconds(1.5);
  EXPECT_FALSE(Map::shown());
  EXPECT_EQ(lastScene(), "41");
  EXPECT_EQ(timingsSent(game, "stayTime"), 1);
}

// A cleared map stays the static one until the next is built.
TEST(Map, ClearingAClearedMapStillSeesToTheCodeAndTheBooksAndNotToTheNextLoad) {
  Game game(at("41map"));
  game.start();
  const Ref<Map> map = Map::shown();
  ASSERT_TRUE(map);
  map->clear();
  EXPECT_EQ(lastScene(), "41");
  // Keeps the next load unfinished for 2 s, so that the second clear falls in the middle of it.
  game.files().setLatency("assets/global/map", 2);
  bool loaded = false;
  Map::loadMapAssets(unowned([&] { loaded = true; }), true);
  // Puts the ending back, since the first clear has cut it and the second must have something to
  // cut.
  SOService::instance().setSO(SOKey::lastScene, "41map");
  BooksManager::showBooks(1, 0);
  map->clear(1);
  EXPECT_EQ(lastScene(), "41");
  // Longer than the 2 s delay, so the load has had time to end and a handbook still on its way
  // would have appeared.
  game.advanceSeconds(2.5);
  EXPECT_FALSE(game.find("handbook")) << "the clear dropped the opening";
  EXPECT_TRUE(loaded) << "the next map's load goes on";
  EXPECT_FALSE(game.find("Main/paper"));
}

TEST(Map, ReadingTheTableLeavesOutWhatIsNotOfItsForm) {
  // Entry "b" has three numbers for its rect, "c" has text and "d" is no object, so these three
  // drop out. The other five stay, with badly formed fields replaced by defaults.
  const Json table = Json::parse(R"({"hotspots": [
      {"id": "a", "rect": [0, 0, 10, 10], "goto": [6, 0], "type": 7, "tip": 5},
      {"id": "b", "rect": [0, 0, 10], "goto": [1, 0]},
      {"id": "c", "rect": "0 0 10 10"},
      "d",
      {"id": 9, "rect": [20, 20, 10, 10], "goto": ["3"], "type": 2.5, "offset": [1], "task": []},
      {"id": "e", "rect": [30, 30, 10, 10], "goto": [-1, 0], "type": 0},
      {"id": "f", "rect": [40, 40, 10, 10], "goto": [2, 0], "type": 3, "offset": [0, 5], "task": "读书"},
      {"id": "9", "rect": [50, 50, 10, 10], "offset": [0, 20]}
  ]})");
  const Map::Data data = Map::read(table);
  ASSERT_EQ(data.hotspots.size(), 5u);
  // The first number of "goto" is a module index from 0 to 5, so 6 counts as no module.
  EXPECT_EQ(data.hotspots[0].gotoIndex, -1);
  EXPECT_EQ(data.hotspots[0].type, 0);
  EXPECT_EQ(data.hotspots[0].tip, "");
  EXPECT_EQ(data.hotspots[1].id, "");
  // An offset of one number is ignored, which leaves the middle of the rect: 20 + 5 both ways.
  EXPECT_EQ(data.hotspots[1].point, (Point{25, 25}));
  EXPECT_EQ(data.hotspots[1].type, 0);
  EXPECT_EQ(data.hotspots[2].gotoIndex, -1);
  // Index 1 stays empty because "b" was dropped, and index 3 because its "goto" holds text. Index
  // 2 is left out of the loop, as "f" fills it.
  for (int index : {0, 1, 3, 4, 5}) EXPECT_FALSE(data.rects[index]) << index;
  // The y is the middle of the rect plus the offset, 45 + 5. The x is not that plain sum: it ends
  // 45 to the right of the middle.
  EXPECT_EQ(data.points[2], (Point{90, 50}));
  EXPECT_EQ(data.tasks[2], "读书");
  EXPECT_THAT(data.icons[2], ElementsAre(Point{90, 50}));
  // Taken from the entry whose id is the text "9": middle 55, 55 plus offset 0, 20. The entry with
  // the number 9 has lost its id and does not count.
  EXPECT_EQ(data.garden, (Point{55, 75}));

  // A wrong type at any level, from the whole document down to a single entry, gives an empty
  // table and no exception.
  for (const char* text : {"[]", "null", R"({"hotspots": {}})", R"({"hotspots": [null, 1, []]})"}) {
    EXPECT_TRUE(Map::read(Json::parse(text)).hotspots.empty()) << text;
  }
}

// Without its table the map still opens, and its close button takes the player on to the module it was
// bound for.
TEST(Map, AMapWithoutItsTableLetsThePlayerGoOn) {
  for (const char* table : {"", "{\"hotspots\": ["}) {
    // Each round alters its own copy of the assets, so the pack shared with other tests stays
    // whole.
    const TempFolder folder;
    const auto pack = folder.path() / "app";
    std::filesystem::copy(engine::testing::standInPack(), pack, std::filesystem::copy_options::recursive);
    std::filesystem::remove(pack / "json/map.json");
    // One round leaves the file missing; the other puts back JSON that breaks off, which must not
    // stop the map either.
    if (*table) folder.write("app/json/map.json", table);
    Game game(at("21map"), {.assets = pack});
    game.start();
    const Ref<Map> map = Map::shown();
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->data().hotspots.empty());
    // Touchable as soon as start() returns, with no wait for a task line.
    EXPECT_TRUE(map->touchable());
    ASSERT_TRUE(map->closeButton() && map->closeButton()->visible());
    // There are no places to hit, so this tap must change nothing and leave the close button
    // working.
    tapContent(game, map, {512, 400});
    game.tap("map/close");
    ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "module2 -1"; }, 5));
    EXPECT_EQ(lastScene(), "21");
  }
}

}  // namespace
}  // namespace app
