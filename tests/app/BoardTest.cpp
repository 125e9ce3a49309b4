#include <cstdlib>

#include "app/assets/BtnAssets.h"
#include "app/assets/ImgAssets.h"
#include "app/models/Config.h"
#include "app/states/GameSceneAUIState.h"
#include "app/states/GameTopAUIState.h"
#include "engine/classic/NativeStage.h"
#include "engine/testing/LogCapture.h"
#include "tests/app/Scene42.h"

namespace app {
namespace {

using classic::ui::Framework;

// Set BOARD_SCREENSHOTS to a folder to keep the pictures.
void keepBoardShot(Game& game, const char* name) {
  if (const char* folder = std::getenv("BOARD_SCREENSHOTS")) game.screenshot(std::filesystem::path(folder) / name);
}

// Whether any pixel of the paper holds ink.
bool inked(const Paper& paper) {
  const Pixels& pixels = paper.surface()->pixels();
  return std::ranges::any_of(pixels.data, [](const Rgba& pixel) { return pixel.a > 0; });
}

// A board opened over a quiet loading page, as the memorials open it.
struct DrawingBoard : ::testing::Test {
  DrawingBoard() {
    game.start();
    game.toLoadingPage(3);
  }

  Ref<durvan_paper> open(int memorial) {
    auto entry = make<durvan_paper>(memorial, Action(counting(closed)));
    MC::instance().stage->addChild(entry);
    game.advanceFrames(1);
    return entry;
  }
  Ref<Paper> paper() { return boardPaper(game); }
  // Finger 0 at a point of the paper's surface.
  void press(Point at, int id = 0) { game.press(onPaper(*paper(), at), id); }
  void move(Point to, int id = 0) { game.move(onPaper(*paper(), to), id); }
  void release(Point at, int id = 0) { game.release(onPaper(*paper(), at), id); }
  void countDirty() {
    Framework::current().notifier().addEventListener(Paper::PAPER_DIRTY, counting(dirtied));
  }
  // The page's memorial picture.
  Ref<Texture> page() {
    const auto scene = Framework::current().running(StateManager::GAME_SCENE);
    if (!scene) return nullptr;
    const auto picture = std::dynamic_pointer_cast<classic::ui::Picture>(scene->container()->getChildAt(1));
    return picture ? picture->texture() : nullptr;
  }

  Game game{{{"lastScene", "43"}}};
  int closed = 0, dirtied = 0;
};

// The numbers of one move from a fresh touch-down, where the previous scale is 1.
TEST_F(DrawingBoard, EachMoveStampsDabsAlongItsLengthAtScalesFallingTowardsItsTarget) {
  open(1);
  ASSERT_TRUE(paper());
  struct Case {
    double length;
    std::size_t stamps;
    double scale;
  };
  for (const Case c : {Case{0.5, 0, (1 + 0.79) / 2}, Case{1, 0, 0.89}, Case{1.5, 0, (1 + 0.77) / 2},
                       Case{10, 9, 0.8}, Case{10.5, 9, (1 + 0.59) / 2}}) {
    SCOPED_TRACE(c.length);
    const Point from{300, 200}, to{300 + c.length, 200};
    press(from);
    move(to);
    const Paper::Step& step = paper()->lastStep();
    EXPECT_NEAR(step.d, c.length, 1e-6);
    EXPECT_NEAR(step.scale, c.scale, 1e-9);
    EXPECT_NEAR(paper()->cursor()->scaleX(), c.scale, 1e-9) << "the dab at the new point takes the new scale";
    EXPECT_NEAR(paper()->cursor()->x(), to.x, 1e-6);
    if (c.length != 10) {
      EXPECT_EQ(step.stamps.size(), c.stamps);
    }
    if (c.length == 10.5) {
      const double gap = (1 - c.scale) / 10;
      for (std::size_t k = 1; k <= step.stamps.size(); ++k) {
        EXPECT_NEAR(step.stamps[k - 1].at.x, from.x + c.length * k / 10, 1e-6) << k;
        EXPECT_NEAR(step.stamps[k - 1].scale, 1 - (k - 1) * gap, 1e-9) << k;
      }
    }
    release(to);
    EXPECT_FALSE(paper()->cursor()->visible());
    EXPECT_EQ(paper()->cursor()->scaleX(), 1);
    EXPECT_TRUE(inked(*paper()));
  }
  EXPECT_EQ(paper()->numChildren(), 2) << "the holder and the ink";
}

// Moves of 36 and more aim at the least scale: each halves the gap to it.
TEST_F(DrawingBoard, FastMovesHalveTheGapToTheLeastScale) {
  open(0);
  Point at{40, 250};
  press(at);
  double scale = 1;
  for (int k = 0; k < 6; ++k) {
    at.x += 40;
    move(at);
    scale = (scale + Paper::brushMin) / 2;
    EXPECT_NEAR(paper()->lastStep().scale, scale, 1e-9) << k;
    EXPECT_EQ(paper()->lastStep().stamps.size(), 39u);
  }
  // Slowing down lets the dab grow back, at most towards 0.8 less the move's loss.
  for (int k = 0; k < 20; ++k) {
    at.y += 2;
    move(at);
  }
  EXPECT_NEAR(paper()->lastStep().scale, 0.8 - 0.02 * 2, 1e-3);
  release(at);
}

TEST_F(DrawingBoard, ATapReportsTheFirstInkOnceAndLeavesNoneAndAClearStartsItAgain) {
  open(2);
  countDirty();
  press({500, 300});
  release({500, 300});
  EXPECT_EQ(dirtied, 1);
  EXPECT_TRUE(paper()->dirty());
  EXPECT_FALSE(inked(*paper())) << "nothing is drawn at a touch-down";
  press({500, 300});
  move({520, 300});
  release({520, 300});
  EXPECT_EQ(dirtied, 1) << "once until cleared";
  EXPECT_TRUE(inked(*paper()));

  Framework::current().notifier().dispatchEventWith(GameTopAUIState::PAPER_CLEAR);
  EXPECT_FALSE(paper()->dirty());
  EXPECT_FALSE(inked(*paper()));
  Framework::current().notifier().dispatchEventWith(GameTopAUIState::PAPER_CLEAR);  // on a clean paper
  game.tap(onPaper(*paper(), {10, 10}).x, onPaper(*paper(), {10, 10}).y);
  EXPECT_EQ(dirtied, 2);
}

// A touch that begins off the surface, while the translation shows or on a killed paper draws nothing and
// reports nothing, wherever it goes.
TEST_F(DrawingBoard, TouchesTheSurfaceDoesNotTakeDrawNothing) {
  open(3);
  countDirty();
  const auto translate = [](bool shown) {
    Framework::current().notifier().dispatchEventWith(GameTopAUIState::TURN_TO_TRANSLATE, false, shown);
  };
  struct Case {
    const char* what;
    Point from;
    std::function<void()> before;
  };
  for (const Case& c : {Case{"above the surface", {300, -4}, {}},
                        Case{"just past its right edge", {Paper::surfaceWidth + 0.01, 200}, {}},
                        Case{"just below its bottom edge", {300, Paper::surfaceHeight + 0.01}, {}},
                        Case{"while the translation shows", {300, 200}, [&] { translate(true); }}}) {
    SCOPED_TRACE(c.what);
    if (c.before) c.before();
    press(c.from);
    move({400, 250});
    move({450, 280});
    release({450, 280});
    EXPECT_EQ(dirtied, 0);
    EXPECT_FALSE(inked(*paper()));
    EXPECT_FALSE(paper()->cursor()->visible());
  }
  translate(false);
  press({0.01, 0.01});  // next to the corner, which is on it
  move({30, 30});
  release({30, 30});
  EXPECT_EQ(dirtied, 1);
  EXPECT_TRUE(inked(*paper()));

  const auto killed = paper();
  killed->kill();
  press({300, 200});
  move({400, 250});
  release({400, 250});
  EXPECT_EQ(dirtied, 1);
  EXPECT_TRUE(killed->surface()->pixels().empty()) << "its ink is let go of";
}

TEST_F(DrawingBoard, ASecondFingerEndsTheStrokeUntilAllAreUp) {
  open(0);
  press({200, 200});
  move({230, 200});
  ASSERT_TRUE(paper()->cursor()->visible());
  press({600, 300}, 1);
  EXPECT_FALSE(paper()->cursor()->visible()) << "the stroke ended";
  const auto before = paper()->surface()->pixels().data;
  move({300, 260});
  move({600, 400}, 1);
  release({300, 260});
  release({600, 400}, 1);
  EXPECT_EQ(paper()->surface()->pixels().data, before) << "drawn after the second finger";
  press({700, 100});
  move({720, 110});
  release({720, 110});
  EXPECT_NE(paper()->surface()->pixels().data, before) << "the next touch draws again";
}

TEST_F(DrawingBoard, AnEntryHandsItsMemorialAndCallbackOverWhenMadeAndTheNewestIsRead) {
  int second = 0;
  const auto unopened = make<durvan_paper>(2, Action(counting(closed)));
  EXPECT_EQ(static_cast<int>(Config::SCENE_INDEX), 2);
  const auto newer = make<durvan_paper>(3, Action(counting(second)));
  EXPECT_EQ(static_cast<int>(Config::SCENE_INDEX), 3);
  // The first is opened, and the board reads what the newest left.
  MC::instance().stage->addChild(unopened);
  game.advanceFrames(1);
  EXPECT_EQ(page(), ImgAssets::get(ImgAssets::img_bgD));
  closeBoard(game);
  EXPECT_EQ(std::pair(closed, second), std::pair(0, 1));
}

// The second board of a visit: the framework started once, the modules bound once, each board its own
// memorial and callback; between them the root is empty and the classic tree stays at low quality.
TEST_F(DrawingBoard, TwoOpeningsInOneRunStartOnceAndEachShowsItsOwnMemorialAndCallsItsOwnBack) {
  EXPECT_EQ(game.nativeStage().quality(), classic::StageQuality::High);
  const auto first = open(1);
  ASSERT_TRUE(Framework::current().uiStarted());
  const auto root = Framework::current().root();
  EXPECT_EQ(root->name(), "board");
  EXPECT_EQ(game.place(), "board");
  ASSERT_EQ(root->numChildren(), 2);
  EXPECT_EQ(root->getChildAt(0)->name(), "GameTop");
  EXPECT_EQ(root->getChildAt(1)->name(), "GameScene");
  EXPECT_EQ(root->getChildAt(1)->y(), GameSceneAUIState::top);
  EXPECT_EQ(page(), ImgAssets::get(ImgAssets::img_bgB));
  EXPECT_EQ(game.find("btn_close")->getBounds(root.get()).center(), GameTopAUIState::closeAt);
  EXPECT_TRUE(first->isOpen());
  const Weak<Paper> firstPaper = paper();
  write(game);
  closeBoard(game);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(root->numChildren(), 0);
  EXPECT_EQ(game.place(), "module3 -1");
  EXPECT_EQ(game.nativeStage().quality(), classic::StageQuality::Low) << "the lion is drawn without smoothing";
  EXPECT_FALSE(firstPaper.lock()) << "the first paper is gone";

  int second = 0;
  const auto next = make<durvan_paper>(0, Action(counting(second)));
  MC::instance().stage->addChild(next);
  game.advanceFrames(1);
  EXPECT_EQ(Framework::current().root(), root) << "no second start";
  EXPECT_EQ(page(), ImgAssets::get(ImgAssets::img_bgA));
  EXPECT_FALSE(paper()->dirty()) << "a new paper";
  EXPECT_FALSE(first->isOpen());
  EXPECT_TRUE(next->isOpen());
  // Adding the first entry again opens nothing.
  first->removeFromParent();
  MC::instance().stage->addChild(first);
  game.advanceFrames(1);
  EXPECT_TRUE(next->isOpen());
  closeBoard(game);
  EXPECT_EQ(std::pair(closed, second), std::pair(1, 1));
  EXPECT_EQ(root->numChildren(), 0);
  EXPECT_EQ(game.nativeStage().quality(), classic::StageQuality::Low);
}

// The memorials' module left with the board up: its entry goes, and so do both screens, without a call back.
TEST_F(DrawingBoard, TakingTheEntryAwayWithTheBoardUpClosesItWithoutCallingBack) {
  for (const bool dispose : {false, true}) {
    SCOPED_TRACE(dispose ? "disposed" : "removed");
    const auto entry = open(2);
    const Point end = onPaper(*paper(), {340, 220});
    press({300, 200});
    move({340, 220});
    entry->removeFromParent(dispose);
    EXPECT_EQ(boardScreens(), 0);
    EXPECT_FALSE(StateManager::isOpen());
    EXPECT_EQ(closed, 0);
    game.release(end);
    game.advanceFrames(2);
    EXPECT_FALSE(game.nativeStage().dragged());
  }
}

TEST_F(DrawingBoard, AMemorialOutsideTheFourOpensNothingAndSaysWhy) {
  for (const int memorial : {-1, 4}) {
    const LogCapture log;
    const auto entry = open(memorial);
    EXPECT_NE(log.text().find("no memorial " + std::to_string(memorial)), std::string::npos) << log.text();
    EXPECT_FALSE(entry->isOpen());
    EXPECT_EQ(entry->numChildren(), 0);
    EXPECT_EQ(boardScreens(), 0);
    EXPECT_NE(game.place(), "board");
    entry->removeFromParent(true);
  }
  EXPECT_TRUE(ImgAssets::getTipList(4).empty());
  EXPECT_EQ(ImgAssets::getBgRef(-1), "");
  EXPECT_EQ(ImgAssets::getTranslateRef(4), "");
  EXPECT_EQ(ImgAssets::getTipList(1), (std::vector<std::string>{"img_tipA2", "img_tipB2", "img_tipC2", "img_tipD2"}));
  EXPECT_EQ(ImgAssets::getTranslateRef(3), "imgtranslateD");
}

// The backdrops, pages and faces are prepared once for the run; hints and translations at each use.
TEST_F(DrawingBoard, BackdropsPagesAndFacesAreKeptForTheRun) {
  const Texture* page = ImgAssets::get(ImgAssets::img_bgC).get();
  const Texture* face = BtnAssets::face(BtnAssets::btnDEffect).get();
  game.advanceFrames(2);
  EXPECT_EQ(ImgAssets::get(ImgAssets::img_bgC).get(), page);
  EXPECT_EQ(BtnAssets::face(BtnAssets::btnDEffect).get(), face);
  const std::weak_ptr<Texture> tip = ImgAssets::get(ImgAssets::img_tipC3);
  EXPECT_FALSE(tip.lock()) << "a hint is not held";
  EXPECT_TRUE(BtnAssets::close());
}

// From the save, as a player: the memorial tapped, its board up, two strokes, the close, the card.
void writeOnTheMemorialsBoard(Game& game) {
  game.start();
  const auto scene = memorialScene();
  ASSERT_TRUE(scene);
  ASSERT_TRUE(game.advanceUntil([&] { return scene->waiting() != nullptr; }, 20));
  const Point at = centreOf(*scene->waiting());
  game.tap(at.x, at.y);
  waitForBoard(game);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(static_cast<int>(Config::SCENE_INDEX), scene->topIndex());
  EXPECT_EQ(game.place(), "board");
  write(game);
  const auto paper = boardPaper(game);
  ASSERT_TRUE(paper);
  EXPECT_TRUE(inked(*paper));
  EXPECT_EQ(scene->boardCount(), 0);
  closeBoard(game);
  game.advanceSeconds(1);
  EXPECT_EQ(scene->boardCount(), 1) << "called back once";
  EXPECT_EQ(boardScreens(), 0);
  EXPECT_EQ(game.place(), "module4 1");
}

TEST(BoardFlow, TheMemorialsOpenTheBoardForTheirMemorialAndItsCloseCallsBackOnce) {
  Game game{{{"lastScene", "42"}, {"firstCard", true}, {SOKey::birdCatched(Scene42::BIRD), true}}};
  writeOnTheMemorialsBoard(game);
}

TEST(BoardFlow, OnADoubleSizeScreenTooTheStrokesLandUnderTheFinger) {
  Game game{{{"lastScene", "42"}, {"firstCard", true}, {SOKey::birdCatched(Scene42::BIRD), true}},
            {.size = {2048, 1536}}};
  writeOnTheMemorialsBoard(game);
  EXPECT_EQ(Framework::current().fit().ratio, 2);
}

// Ink on memorial 1, for the eye.
TEST_F(DrawingBoard, InkOnTheSecondMemorial) {
  open(1);
  write(game);
  write(game, {{{100, 380}, {130, 380}, {170, 382}, {220, 386}, {280, 392}}});
  keepBoardShot(game, "board-ink.png");
  EXPECT_TRUE(inked(*paper()));
  // Where the slow stroke went, the screen is darker than the page beside it.
  const Pixels shot = game.screenshot();
  const Point inkAt = paper()->localToGlobal({210, 134}), bare = paper()->localToGlobal({210, 60});
  const Rgba ink = shot.at(static_cast<int>(inkAt.x), static_cast<int>(inkAt.y));
  const Rgba page = shot.at(static_cast<int>(bare.x), static_cast<int>(bare.y));
  EXPECT_LT(ink.r + ink.g + ink.b, page.r + page.g + page.b);
}

}  // namespace
}  // namespace app
