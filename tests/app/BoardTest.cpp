#include <cstdlib>
#include <fstream>

#include "app/assets/BtnAssets.h"
#include "app/assets/ImgAssets.h"
#include "app/models/Config.h"
#include "app/states/GameSceneAUIState.h"
#include "app/states/GameTopAUIState.h"
#include "engine/assets/ImageCodec.h"
#include "engine/classic/NativeStage.h"
#include "engine/core/Files.h"
#include "engine/testing/LogCapture.h"
#include "tests/app/Scene42.h"

namespace app {
namespace {

using classic::ui::Framework;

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

// The board's events as they come, "turnToTranslate" with its value, while it lives.
struct BoardEvents : std::vector<std::string> {
  BoardEvents() {
    auto& notifier = Framework::current().notifier();
    for (const char* type : {Paper::PAPER_DIRTY, GameTopAUIState::PAPER_CLEAR, GameTopAUIState::TURN_TO_NEXT_TIP,
                             GameTopAUIState::TAKE_PHOTO})
      notifier.addEventListener(type, {owner.get(), [this, type] { push_back(type); }});
    notifier.addEventListener(GameTopAUIState::TURN_TO_TRANSLATE, {owner.get(), [this](Event& event) {
                                const bool* shown = event.data<bool>();
                                push_back(std::string("turnToTranslate ") + (shown && *shown ? "true" : "false"));
                              }});
  }
  BoardEvents(const BoardEvents&) = delete;
  ~BoardEvents() { owner->dispose(); }
  std::vector<std::string> take() { return std::exchange<std::vector<std::string>>(*this, {}); }

  const Ref<EventDispatcher> owner = make<EventDispatcher>();
};

// A point of a board object, its own coordinates, in the game's touch space.
Point onBoard(const DisplayObject& object, Point at) { return MC::instance().stage->globalToLocal(object.localToGlobal(at)); }
Point middleOf(const DisplayObject& object) {
  return onBoard(object, object.getBounds(const_cast<DisplayObject*>(&object)).center());
}

int cameraSounds(Game& game) {
  return static_cast<int>(std::ranges::count(game.sounds().played(), std::string("camera"),
                                             &engine::testing::RecordingBackend::Played::name));
}

// Where a point of the paper's surface lies in a photo: the board's stretch, from the page's corner.
Point inPhoto(Point surface) {
  return {GameSceneAUIState::boardAt.x + surface.x * GameSceneAUIState::paperSize.width / Paper::surfaceWidth,
          GameSceneAUIState::boardAt.y + surface.y * GameSceneAUIState::paperSize.height / Paper::surfaceHeight};
}

struct ToolBar : DrawingBoard {
  Ref<GameTopAUIState> bar() { return boardToolBar(); }
  Ref<GameSceneAUIState> scene() { return boardPage(); }
  const Ref<classic::ui::ImageButton>& button(GameTopAUIState::Button which) { return bar()->button(which); }
  void tapButton(GameTopAUIState::Button which) {
    const Point at = middleOf(*button(which));
    game.tap(at.x, at.y);
  }
  Rect boundsOf(const DisplayObject& object) { return object.getBounds(Framework::current().root().get()); }
};

TEST_F(ToolBar, TheRowOverlapsAsToldWithBottomsAlignedAndOnlyTheBrushLit) {
  open(0);
  ASSERT_TRUE(bar());
  const Rect first = boundsOf(*button(GameTopAUIState::Translate));
  EXPECT_EQ(Point(first.x, first.y), GameTopAUIState::rowAt);
  for (int k = 1; k < 5; ++k) {
    const Rect before = boundsOf(*button(GameTopAUIState::Button(k - 1)));
    const Rect now = boundsOf(*button(GameTopAUIState::Button(k)));
    EXPECT_NEAR(now.x, before.right() - GameTopAUIState::overlaps[static_cast<std::size_t>(k - 1)], 1e-9) << k;
    EXPECT_NEAR(now.bottom(), before.bottom(), 1e-9) << k;
  }
  for (int k = 0; k < 5; ++k) {
    const auto& shown = button(GameTopAUIState::Button(k));
    EXPECT_EQ(shown->face()->visible(), k == GameTopAUIState::Brush) << k;
    ASSERT_TRUE(shown->icon()) << k;
    EXPECT_EQ(shown->icon()->getBounds(shown.get()).center(), shown->face()->getBounds(shown.get()).center());
  }
  // The brush does nothing, and stays lit.
  const BoardEvents events;
  tapButton(GameTopAUIState::Brush);
  EXPECT_THAT(events, IsEmpty());
  EXPECT_TRUE(button(GameTopAUIState::Brush)->face()->visible());
  EXPECT_EQ(boundsOf(*game.find("board/btn_close")).center(), GameTopAUIState::closeAt);
}

// The next hint and the camera light while a finger holds them, on them; a press slid off and released
// elsewhere clicks nothing, one slid back and released on the button does.
TEST_F(ToolBar, HeldButtonsLightUnderTheFingerAndClickOnlyWhenReleasedOnThem) {
  open(1);
  struct Case {
    GameTopAUIState::Button button;
    const char* event;
  };
  for (const Case c : {Case{GameTopAUIState::NextTip, GameTopAUIState::TURN_TO_NEXT_TIP},
                       Case{GameTopAUIState::Camera, GameTopAUIState::TAKE_PHOTO}}) {
    SCOPED_TRACE(c.event);
    const BoardEvents events;
    const auto& face = button(c.button)->face();
    const Point on = middleOf(*button(c.button)), off{on.x, 400};
    game.press(on);
    EXPECT_TRUE(face->visible());
    game.move(off);
    EXPECT_FALSE(face->visible()) << "off the button";
    game.release(off);
    EXPECT_FALSE(face->visible());
    EXPECT_THAT(events, IsEmpty());
    game.press(on);
    game.move(off);
    game.move(on);
    EXPECT_TRUE(face->visible()) << "back on it";
    game.release(on);
    EXPECT_FALSE(face->visible());
    EXPECT_THAT(events, ElementsAre(c.event));
    game.advanceSeconds(2);
  }
}

// Each tool that switches the translation off does so in its own order: after the hint has changed for the
// next hint, before the clear or the photo for those. The paper draws again afterwards.
TEST_F(ToolBar, WithTheTranslationShownClearNextHintAndCameraSwitchItOffInTheirOrder) {
  open(2);
  struct Case {
    GameTopAUIState::Button button;
    std::vector<std::string> events;
  };
  for (const Case& c : std::vector<Case>{
           {GameTopAUIState::Clear, {"turnToTranslate false", "paperClear"}},
           {GameTopAUIState::NextTip, {"turnToNextTip", "turnToTranslate false"}},
           {GameTopAUIState::Camera, {"turnToTranslate false", "takePhoto"}},
           {GameTopAUIState::Translate, {"turnToTranslate false"}},
       }) {
    SCOPED_TRACE(c.events.back());
    game.advanceSeconds(2);  // past any preview
    press({600, 400});  // wakes a camera that a clear dimmed
    release({600, 400});
    BoardEvents events;
    tapButton(GameTopAUIState::Translate);
    EXPECT_THAT(events.take(), ElementsAre("turnToTranslate true"));
    const auto& root = Framework::current().root();
    const auto translation = bar()->translation();
    ASSERT_TRUE(translation);
    EXPECT_EQ(root->getChildAt(root->numChildren() - 1), translation) << "above both screens";
    EXPECT_EQ(Point(translation->x(), translation->y()), GameTopAUIState::translationAt);
    EXPECT_EQ(translation->texture(), ImgAssets::get(ImgAssets::imgtranslateC));
    EXPECT_TRUE(button(GameTopAUIState::Translate)->face()->visible());
    EXPECT_TRUE(paper()->translating());
    const int hint = scene()->hint();
    Framework::current().notifier().addEventListener(
        GameTopAUIState::TURN_TO_TRANSLATE, {events.owner.get(), [&, hint] {
          events.push_back(scene()->hint() != hint ? "hint changed" : "hint same");
        }});
    tapButton(c.button);
    std::vector<std::string> expected = c.events;
    // The hint has changed by the time the translation goes, for the next hint only.
    const auto off = std::ranges::find(expected, "turnToTranslate false");
    expected.insert(off + 1, c.button == GameTopAUIState::NextTip ? "hint changed" : "hint same");
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(bar()->translation());
    EXPECT_FALSE(translation->parent());
    EXPECT_FALSE(button(GameTopAUIState::Translate)->face()->visible());
    EXPECT_FALSE(paper()->translating());
  }
  // The paper draws again.
  game.advanceSeconds(2);
  press({300, 300});
  move({340, 320});
  release({340, 320});
  EXPECT_TRUE(inked(*paper()));
}

TEST_F(ToolBar, TheCameraWorksBeforeAnyInkAndAClearDimsItUntilTheNextTouchDownOnThePaper) {
  open(3);
  const auto& camera = button(GameTopAUIState::Camera);
  tapButton(GameTopAUIState::Camera);
  EXPECT_FALSE(scene()->photoReady()) << "a photo of the empty page";
  EXPECT_EQ(cameraSounds(game), 1);
  game.advanceSeconds(1.6);
  ASSERT_TRUE(scene()->photoReady());
  EXPECT_EQ(albumPhotos(game).size(), 1u);

  // A clear on clean paper dims it all the same, and then it takes no touch.
  BoardEvents events;
  tapButton(GameTopAUIState::Clear);
  EXPECT_THAT(events.take(), ElementsAre("paperClear"));
  EXPECT_DOUBLE_EQ(camera->alpha(), GameTopAUIState::dimmedAlpha);
  EXPECT_FALSE(camera->touchable());
  const Point at = middleOf(*camera);
  game.press(at);
  EXPECT_FALSE(camera->face()->visible()) << "no face";
  game.release(at);
  game.advanceFrames(2);
  EXPECT_THAT(events, IsEmpty());
  EXPECT_EQ(cameraSounds(game), 1) << "no sound";
  EXPECT_TRUE(scene()->photoReady()) << "no photo";
  EXPECT_FALSE(scene()->preview());
  EXPECT_EQ(albumPhotos(game).size(), 1u);

  // A tap without ink wakes it.
  press({500, 250});
  release({500, 250});
  EXPECT_THAT(events.take(), ElementsAre("paperDirty"));
  EXPECT_FALSE(inked(*paper()));
  EXPECT_EQ(camera->alpha(), 1);
  EXPECT_TRUE(camera->touchable());
  tapButton(GameTopAUIState::Camera);
  EXPECT_THAT(events, ElementsAre("takePhoto"));
  EXPECT_EQ(cameraSounds(game), 2);
}

TEST_F(ToolBar, FiveNextHintsEndWithNoneAndTheSixthShowsTheFirstAgainAtTheMemorialsPlace) {
  for (int memorial = 0; memorial < 4; ++memorial) {
    SCOPED_TRACE(memorial);
    open(memorial);
    const auto hint = game.find<classic::ui::Picture>("board/hint");
    ASSERT_TRUE(hint);
    EXPECT_EQ(scene()->hint(), -1);
    EXPECT_FALSE(hint->texture());
    EXPECT_EQ(Point(hint->x(), hint->y()), GameSceneAUIState::hintAt[static_cast<std::size_t>(memorial)]);
    const std::vector<std::string> tips = ImgAssets::getTipList(memorial);
    for (const int expected : {0, 1, 2, 3, -1, 0}) {
      EXPECT_EQ(showHint(game), expected);
      EXPECT_EQ(hint->texture(), expected < 0 ? nullptr : ImgAssets::get(tips[static_cast<std::size_t>(expected)]));
    }
    closeBoard(game);
  }
}

// The photo is the page's content at a pixel a design point; its preview shrinks from 1 to 0.8 in a second,
// fades in half a second, and only then can the next photo be taken.
TEST_F(ToolBar, APhotoIsThePageAsItWasAndItsPreviewShrinksFadesAndFreesTheCamera) {
  open(0);
  write(game);
  showHint(game);
  tapButton(GameTopAUIState::Camera);
  const auto photo = scene()->photo();
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->width(), 1030);
  EXPECT_EQ(photo->height(), 617) << "the page's backdrop reaches below the board";
  EXPECT_GE(photo->width(), GameSceneAUIState::photoAtLeast.width);
  EXPECT_GE(photo->height(), GameSceneAUIState::photoAtLeast.height);
  const auto preview = scene()->preview();
  ASSERT_TRUE(preview);
  EXPECT_EQ(scene()->container()->getChildAt(scene()->container()->numChildren() - 1), preview);
  EXPECT_EQ(Point(preview->x(), preview->y()), GameSceneAUIState::previewAt);
  EXPECT_EQ(boundsOf(*preview).center(), (Point{512, 284 + GameSceneAUIState::top}));
  EXPECT_NEAR(boundsOf(*preview).width, 1030, 1e-6) << "at its design size on a 1024 by 768 screen";
  const Pixels taken = photo->pixels();
  // The hint and the ink are in it.
  const Point hintAt = GameSceneAUIState::hintAt[0] + Point{20, 20};
  EXPECT_EQ(taken.at(static_cast<int>(hintAt.x), static_cast<int>(hintAt.y)),
            ImgAssets::get(ImgAssets::img_tipA)->source().requirePixels().at(20, 20));
  const Point ink = inPhoto({210, 134}), bare = inPhoto({210, 60});
  const Rgba inked = taken.at(static_cast<int>(ink.x), static_cast<int>(ink.y));
  const Rgba page = taken.at(static_cast<int>(bare.x), static_cast<int>(bare.y));
  EXPECT_LT(inked.r + inked.g + inked.b, page.r + page.g + page.b);

  // Within the 1.5 s: a second press asks for its sound and takes nothing; ink drawn goes on the paper only.
  const double pressed = game.seconds();
  const auto until = [&](double seconds) { game.advanceSeconds(pressed + seconds - game.seconds()); };
  until(0.5);
  tapButton(GameTopAUIState::Camera);
  EXPECT_EQ(cameraSounds(game), 2);
  EXPECT_EQ(scene()->photo(), photo);
  EXPECT_EQ(scene()->preview(), preview);
  write(game, {{{600, 100}, {640, 130}, {700, 160}, {760, 200}}});
  EXPECT_EQ(photo->pixels().data, taken.data);
  EXPECT_LT(preview->scaleX(), 1);
  until(1.02);
  EXPECT_NEAR(preview->scaleX(), GameSceneAUIState::previewEndScale, 1e-9);
  EXPECT_GT(preview->alpha(), 0.7) << "the fade has only begun";
  until(1.3);
  EXPECT_GT(preview->alpha(), 0);
  EXPECT_LT(preview->alpha(), 0.7);
  EXPECT_FALSE(scene()->photoReady());
  until(1.55);
  EXPECT_TRUE(scene()->photoReady());
  EXPECT_FALSE(scene()->preview());
  EXPECT_FALSE(preview->parent());
  EXPECT_FALSE(scene()->notice()) << "saved";
  EXPECT_EQ(albumPhotos(game).size(), 1u);
  tapButton(GameTopAUIState::Camera);
  EXPECT_NE(scene()->photo()->pixels().data, taken.data) << "the later ink";
  game.advanceFrames(2);
  EXPECT_EQ(albumPhotos(game).size(), 2u);
}

// Closing takes the translation and a running preview away at once; the photo handed over is saved all the
// same, and the next opening starts afresh.
TEST_F(ToolBar, ClosingTakesTheTranslationAndThePreviewAwayAndTheNextOpeningStartsAfresh) {
  open(1);
  write(game);
  showHint(game);
  tapButton(GameTopAUIState::Clear);
  press({400, 300});
  release({400, 300});
  tapButton(GameTopAUIState::Camera);
  const Weak<classic::Sprite> preview = scene()->preview();
  tapButton(GameTopAUIState::Translate);
  ASSERT_TRUE(bar()->translation());
  const Weak<classic::ui::Picture> translation = bar()->translation();
  const BoardEvents events;
  closeBoard(game);
  EXPECT_THAT(events, IsEmpty()) << "nobody is told that the translation went";
  EXPECT_EQ(boardScreens(), 0);
  EXPECT_FALSE(preview.lock());
  EXPECT_FALSE(translation.lock());
  game.advanceFrames(2);
  EXPECT_EQ(albumPhotos(game).size(), 1u);

  open(1);
  EXPECT_FALSE(bar()->translating());
  EXPECT_FALSE(bar()->translation());
  EXPECT_FALSE(button(GameTopAUIState::Translate)->face()->visible());
  EXPECT_EQ(button(GameTopAUIState::Camera)->alpha(), 1);
  EXPECT_EQ(scene()->hint(), -1);
  EXPECT_FALSE(game.find<classic::ui::Picture>("board/hint")->texture());
  EXPECT_TRUE(scene()->photoReady());
  EXPECT_FALSE(paper()->dirty());
  EXPECT_FALSE(paper()->translating());
  EXPECT_FALSE(inked(*paper()));
  EXPECT_EQ(boardScreens(), 2);
}

// With a file where the album's folder should be, nothing can be saved: the preview runs as ever, and then the
// board says so for two seconds.
TEST_F(ToolBar, APhotoTheAlbumCannotTakeIsOwnedUpToOnceItsPreviewIsOver) {
  std::filesystem::remove_all(game.dataDir() / "album");
  std::ofstream(game.dataDir() / "album") << "a file, so that not even root can write into it";
  open(2);
  write(game);
  tapButton(GameTopAUIState::Camera);
  ASSERT_TRUE(scene()->preview());
  EXPECT_FALSE(scene()->notice()) << "not during the preview";
  game.advanceSeconds(1.4);
  EXPECT_FALSE(scene()->notice());
  ASSERT_TRUE(game.advanceUntil([&] { return scene()->photoReady(); }, 1));
  const auto notice = scene()->notice();
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->parent(), scene()->container().get()) << "on the board";
  const auto text = std::dynamic_pointer_cast<classic::TextField>(notice->getChildAt(1));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "照片没有保存");
  EXPECT_EQ(text->format().font, "durvanFont");
  EXPECT_NEAR(boundsOf(*notice).center().x, 512, 1e-6);
  keepBoardShot(game, "board-not-saved.png");
  game.advanceSeconds(1.9);
  EXPECT_TRUE(scene()->notice());
  game.advanceSeconds(0.2);
  EXPECT_FALSE(scene()->notice());
  EXPECT_FALSE(notice->parent());
  EXPECT_TRUE(albumPhotos(game).empty());

  // A photo taken while the notice shows takes it away first, and it is not in the photo.
  tapButton(GameTopAUIState::Camera);
  game.advanceSeconds(1.6);
  ASSERT_TRUE(scene()->notice());
  const Pixels before = scene()->photo()->pixels();
  tapButton(GameTopAUIState::Camera);
  EXPECT_FALSE(scene()->notice());
  EXPECT_EQ(scene()->photo()->pixels().data, before.data);
  closeBoard(game);
}

// On a screen twice the design size the board is drawn twice as large, but the preview shows the photo a
// pixel a screen pixel: half its design size, shrinking to 0.4 of it.
TEST(BoardPreview, OnADoubleSizeScreenThePreviewShowsAtHalfItsDesignSize) {
  Game game{{{"lastScene", "43"}}, {.size = {2048, 1536}}};
  game.start();
  game.toLoadingPage(3);
  MC::instance().stage->addChild(make<durvan_paper>(0));
  game.advanceFrames(1);
  ASSERT_EQ(Framework::current().fit().ratio, 2);
  tapTool(game, "btnE");
  const auto page = boardPage();
  ASSERT_TRUE(page && page->preview());
  const auto& root = Framework::current().root();
  const double width = page->photo()->width();
  EXPECT_NEAR(page->preview()->getBounds(root.get()).width, width / 2, 1e-6);
  EXPECT_NEAR(page->preview()->getBounds(nullptr).width, width, 1e-6) << "in screen pixels";
  game.advanceSeconds(1.05);
  EXPECT_NEAR(page->preview()->getBounds(root.get()).width, width * 0.4, 1e-6);
  EXPECT_EQ(page->photo()->width(), 1030) << "the photo keeps its design size";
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

// Through the memorials as a player: ink, a hint, a photo, a clear and the close. The album holds the page
// as it was at the photo, with the ink and the hint.
TEST(BoardFlow, APhotoOfInkAndAHintReachesTheAlbumAndTheClearAndTheCloseComeAfter) {
  Game game{{{"lastScene", "42"}, {"firstCard", true}, {SOKey::birdCatched(Scene42::BIRD), true}}};
  game.start();
  const auto scene = memorialScene();
  ASSERT_TRUE(scene);
  ASSERT_TRUE(game.advanceUntil([&] { return scene->waiting() != nullptr; }, 20));
  const Point at = centreOf(*scene->waiting());
  game.tap(at.x, at.y);
  waitForBoard(game);
  const int memorial = scene->topIndex();
  write(game);
  EXPECT_EQ(showHint(game), 0);
  takePhoto(game);
  clearBoard(game);
  EXPECT_FALSE(inked(*boardPaper(game)));
  closeBoard(game);
  game.advanceSeconds(1);
  EXPECT_EQ(scene->boardCount(), 1);

  const auto photos = albumPhotos(game);
  ASSERT_EQ(photos.size(), 1u);
  if (const char* folder = std::getenv("BOARD_SCREENSHOTS"))
    std::filesystem::copy_file(photos[0], std::filesystem::path(folder) / "board-photo.png",
                               std::filesystem::copy_options::overwrite_existing);
  const auto photo = decodeImage(readFile(photos[0]).value(), "photo");
  ASSERT_TRUE(photo);
  EXPECT_GE(photo->width, GameSceneAUIState::photoAtLeast.width);
  EXPECT_GE(photo->height, GameSceneAUIState::photoAtLeast.height);
  const Point hint = GameSceneAUIState::hintAt[static_cast<std::size_t>(memorial)] + Point{20, 20};
  EXPECT_EQ(photo->at(static_cast<int>(hint.x), static_cast<int>(hint.y)),
            ImgAssets::get(ImgAssets::getTipList(memorial)[0])->source().requirePixels().at(20, 20))
      << "the first hint";
  const Point ink = inPhoto({210, 134}), beside = inPhoto({210, 110});
  const Rgba inked = photo->at(static_cast<int>(ink.x), static_cast<int>(ink.y));
  const Rgba bare = photo->at(static_cast<int>(beside.x), static_cast<int>(beside.y));
  EXPECT_LT(inked.r + inked.g + inked.b + 30, bare.r + bare.g + bare.b) << "the slow stroke";
  EXPECT_EQ(bare.a, 255);
}

// The photo is handed to the album at the press: a module change at once takes the board away, not the photo.
TEST(BoardFlow, APhotoFollowedAtOnceByAModuleChangeIsInTheAlbumToo) {
  Game game{{{"lastScene", "42"}, {"firstCard", true}, {SOKey::birdCatched(Scene42::BIRD), true}}};
  game.start();
  const auto scene = memorialScene();
  ASSERT_TRUE(scene);
  ASSERT_TRUE(game.advanceUntil([&] { return scene->waiting() != nullptr; }, 20));
  const Point at = centreOf(*scene->waiting());
  game.tap(at.x, at.y);
  waitForBoard(game);
  write(game);
  tapTool(game, "btnE");
  MC::instance().gotoModule(3, -1);
  EXPECT_FALSE(openBoard());
  EXPECT_EQ(boardScreens(), 0);
  game.advanceFrames(3);
  EXPECT_EQ(albumPhotos(game).size(), 1u);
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
