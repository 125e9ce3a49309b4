/*
 * Plays the recording board through a RecordingBoard host, inside a running Game save for one test
 * that starts just the board's framework. Input goes in as taps on tool buttons and finger presses
 * on the drawing area, turned from design points into the game's touch space. Results are read
 * mostly from the paper held by DrawingManager: its pixels, its recorded bytes and its command
 * count. The paper outlives an opening, so several tests finish or drop the board and open it
 * again to see what is kept. The screens do not, so bar() and page() look them up afresh at each
 * call.
 */
#include <cstdlib>
#include <fstream>

#include "app/assets/ImgAssets.h"
#include "app/models/Config.h"
#include "engine/assets/ImageCodec.h"
#include "engine/classic/Shape.h"
#include "engine/core/Files.h"
#include "tests/app/RecordingBoard.h"

namespace app {
namespace {

using classic::ui::Framework;

int inkedPixels(const Pixels& pixels) {
  return static_cast<int>(std::ranges::count_if(pixels.data, [](const Rgba& pixel) { return pixel.a > 0; }));
}

// The inked pixels of the surface within a square around a point of the drawing area, in design points.
int inkNear(Point at, double half = 3) {
  const auto& paper = RecordingBoard::paper();
  // The fit ratio turns design points into surface pixels. With 850 pixels over 1024 points it is
  // about 0.83, so the default square around 300, 200 covers columns 246 to 251 and rows 163 to
  // 168. Nothing here clips the square, so the point must lie far enough inside the surface.
  const double fit = paper->fitRatio();
  const Pixels& pixels = paper->content()->pixels();
  int inked = 0;
  for (int y = static_cast<int>((at.y - half) * fit); y <= static_cast<int>((at.y + half) * fit); ++y) {
    for (int x = static_cast<int>((at.x - half) * fit); x <= static_cast<int>((at.x + half) * fit); ++x)
      inked += pixels.at(x, y).a > 0;
  }
  return inked;
}

// The events on the board's notifier, in order, while it lives.
struct Heard : std::vector<std::string> {
  // The listeners hold this object's address, which is why it cannot be copied. They are tied to
  // owner, whose disposal in the destructor ends them; that must happen before the object goes, as
  // the notifier lives on.
  Heard() {
    for (const char* type : {GameSceneUIState::PAPER_DIRTY, GameSceneUIState::START_DRAW,
                             GameTopUIState::TURN_TO_NEXT_TIP, GameTopUIState::TAKE_PHOTO,
                             GameTopAUIState::PAPER_CLEAR, GameTopAUIState::TURN_TO_TRANSLATE})
      Framework::current().notifier().addEventListener(type, {owner.get(), [this, type] { push_back(type); }});
  }
  Heard(const Heard&) = delete;
  ~Heard() { owner->dispose(); }
  // The explicit vector type makes the exchange work on the base part: the collected names are
  // returned and the list is left empty for the next check.
  std::vector<std::string> take() { return std::exchange<std::vector<std::string>>(*this, {}); }

  const Ref<EventDispatcher> owner = make<EventDispatcher>();
};

// The recording board over a quiet loading page.
struct RecordingBoardTest : ::testing::Test {
  RecordingBoardTest() {
    game.start();
    game.toLoadingPage(3);
  }
  void open(int memorial = 0) {
    host.open(memorial);
    game.advanceFrames(1);
    ASSERT_TRUE(host.isOpen());
  }
  Ref<GameTopUIState> bar() { return recordingToolBar(); }
  Ref<GameSceneUIState> page() { return recordingPage(); }
  const Ref<classic::ui::ImageButton>& button(GameTopUIState::Button which) { return bar()->button(which); }
  void tap(GameTopUIState::Button which) { tapRecordingTool(game, which); }
  void press(Point at, int id = 0) { game.press(onDrawingArea(at), id); }
  void move(Point to, int id = 0) { game.move(onDrawingArea(to), id); }
  void release(Point at, int id = 0) { game.release(onDrawingArea(at), id); }
  Rect onRoot(const DisplayObject& object) { return object.getBounds(Framework::current().root().get()); }

  Game game{{{"lastScene", "43"}}};
  // Declared after game and so destroyed before it: the host closes the board and gives back the
  // modules while the game still exists.
  RecordingBoard host;
};

TEST_F(RecordingBoardTest, TheScreensLieWhereToldAndTheRowHasNoCloseOrClear) {
  open(2);
  const auto& root = Framework::current().root();
  ASSERT_EQ(root->numChildren(), 2);
  EXPECT_EQ(root->getChildAt(0), bar()->container());
  EXPECT_EQ(root->getChildAt(1), page()->container());
  EXPECT_EQ(page()->container()->y(), GameSceneUIState::top);
  const auto memorial = std::dynamic_pointer_cast<classic::ui::Picture>(page()->container()->getChildAt(1));
  ASSERT_TRUE(memorial);
  EXPECT_EQ(memorial->texture(), ImgAssets::get(ImgAssets::img_bgC));
  EXPECT_EQ(Point(memorial->x(), memorial->y()), GameSceneUIState::pageAt);
  EXPECT_EQ(Point(page()->drawingArea()->x(), page()->drawingArea()->y()), GameSceneUIState::drawingAt);
  EXPECT_EQ(page()->container()->getChildAt(page()->container()->numChildren() - 1), page()->drawingArea())
      << "above the hint";
  const Rect surface = onRoot(*page()->surface());
  EXPECT_NEAR(surface.width, 1024, 1e-6);
  EXPECT_NEAR(surface.height, 508, 1);

  // Walks the row from its first button: the next one starts one gap to the right of the last
  // one's edge, with the lower edges level, so buttons of different heights still pass.
  Rect previous = onRoot(*button(GameTopUIState::Translate));
  EXPECT_EQ(Point(previous.x, previous.y), GameTopUIState::rowAt);
  for (const auto which : {GameTopUIState::Brush, GameTopUIState::Eraser, GameTopUIState::NextTip,
                           GameTopUIState::Finish}) {
    const Rect next = onRoot(*button(which));
    EXPECT_NEAR(next.x, previous.right() + GameTopUIState::gap, 1e-9) << which;
    EXPECT_NEAR(next.bottom(), previous.bottom(), 1e-9) << which;
    previous = next;
  }
  EXPECT_FALSE(game.find("board/btn_close"));
  // The faces mark the chosen tool; at an opening just the second button, the brush, is lit.
  const std::vector<bool> lit{false, true, false, false, false};
  for (std::size_t k = 0; k < lit.size(); ++k)
    EXPECT_EQ(button(static_cast<GameTopUIState::Button>(k))->face()->visible(), lit[k]) << k;

  // The translation lies at its own place and tells nobody.
  const Heard heard;
  // The translation is hung on the root rather than on either screen, and its picture goes with
  // the memorial, here C for number 2. A second tap takes it away.
  tap(GameTopUIState::Translate);
  ASSERT_TRUE(bar()->translation());
  EXPECT_EQ(bar()->translation()->parent(), root.get());
  EXPECT_EQ(Point(bar()->translation()->x(), bar()->translation()->y()), GameTopUIState::translationAt);
  EXPECT_EQ(bar()->translation()->texture(), ImgAssets::get(ImgAssets::imgtranslateC));
  tap(GameTopUIState::Translate);
  EXPECT_FALSE(bar()->translation());
  EXPECT_THAT(heard, IsEmpty());
}

// The ring around the eraser: radius the brush's scale times 10, 28 design points; none for the brush.
TEST_F(RecordingBoardTest, AnErasePressShowsARingThatFollowsTheFingerAndGoesOnRelease) {
  open();
  drawStrokes(game);
  struct Case {
    GameTopUIState::Button tool;
    bool ring;
  };
  for (const Case c : {Case{GameTopUIState::Eraser, true}, Case{GameTopUIState::Brush, false}}) {
    SCOPED_TRACE(c.tool);
    tap(c.tool);
    press({160, 120});
    // Held across the move and the release: the same object must follow the finger, and its
    // missing parent afterwards shows it was taken off the drawing area.
    const auto ring = page()->ring();
    EXPECT_EQ(ring != nullptr, c.ring);
    if (c.ring) {
      ASSERT_TRUE(ring);
      EXPECT_EQ(ring->parent(), page()->drawingArea().get());
      EXPECT_FALSE(ring->touchable());
      EXPECT_EQ(Point(ring->x(), ring->y()), (Point{160, 120}));
      // The outline straddles the circle's edge, half inside and half outside, so it adds one full
      // line width to the diameter of 56.
      EXPECT_NEAR(ring->getBounds(ring.get()).width, 2 * 28 + GameSceneUIState::ringLine, 1e-6);
    }
    move({220, 160});
    if (c.ring) {
      EXPECT_EQ(Point(ring->x(), ring->y()), (Point{220, 160}));
    }
    release({220, 160});
    EXPECT_FALSE(page()->ring());
    if (ring) {
      EXPECT_FALSE(ring->parent());
    }
  }
}

TEST_F(RecordingBoardTest, TheEraserTakesTheInkUnderItsRing) {
  open();
  // The ink runs level at y 200 and the eraser crosses it at x 300. With a radius of 28 it clears
  // about 272 to 328: the sample around 318 falls inside, the one around 345 outside. The two
  // checks before the eraser prove there was ink to take.
  drawStrokes(game, {{{100, 200}, {300, 200}, {500, 200}}});
  ASSERT_GT(inkNear({300, 200}), 0);
  ASSERT_GT(inkNear({345, 200}), 0);
  tap(GameTopUIState::Eraser);
  drawStrokes(game, {{{300, 170}, {300, 230}}});
  EXPECT_EQ(inkNear({300, 200}), 0);
  EXPECT_EQ(inkNear({318, 200}), 0) << "within the ring";
  EXPECT_GT(inkNear({345, 200}), 0) << "beyond it";
}

// B selects the transformation brush, C the erase brush; the next opening lights B whatever the paper holds.
TEST_F(RecordingBoardTest, TheBrushAndEraserSwitchFacesAndBrushesAndBIsLitAtTheNextOpening) {
  open();
  const auto faces = [&] {
    return std::pair(button(GameTopUIState::Brush)->face()->visible(),
                     button(GameTopUIState::Eraser)->face()->visible());
  };
  EXPECT_EQ(RecordingBoard::paper()->brushIndex(), DrawingManager::Transformation);
  struct Case {
    GameTopUIState::Button tool;
    int brush;
    std::pair<bool, bool> lit;
  };
  // The round ends on the eraser, since the check after the next opening needs it to be the
  // selected brush.
  for (const Case& c : {Case{GameTopUIState::Eraser, 1, {false, true}}, Case{GameTopUIState::Brush, 2, {true, false}},
                       Case{GameTopUIState::Eraser, 1, {false, true}}}) {
    tap(GameTopUIState::Translate);
    tap(c.tool);
    EXPECT_EQ(RecordingBoard::paper()->brushIndex(), c.brush);
    EXPECT_EQ(RecordingBoard::paper()->isEraseState(), c.brush == 1);
    EXPECT_EQ(faces(), c.lit);
    EXPECT_FALSE(bar()->translating()) << "the translation goes";
  }
  drawStrokes(game);
  tap(GameTopUIState::Finish);
  open();
  EXPECT_EQ(faces(), std::pair(true, false));
  EXPECT_EQ(RecordingBoard::paper()->brushIndex(), DrawingManager::Erase) << "the brush stays selected";
  // The ring goes by the paper's brush, not by the lit button: the brush button is lit, yet the
  // press shows the eraser's ring.
  press({300, 300});
  EXPECT_TRUE(page()->ring());
  release({300, 300});
}

// Finish stays dimmed until the first stroke of an opening, even when the paper still holds ink
// from the last one. The dirty flag is cleared at the new opening while pixels and commands carry
// over, so undo reaches back into the earlier session.
TEST_F(RecordingBoardTest, TheFirstStrokeOfEachOpeningEnablesTheFinishAndTheInkAndItsUndoAreKept) {
  open();
  const auto& finish = button(GameTopUIState::Finish);
  EXPECT_DOUBLE_EQ(finish->alpha(), GameTopUIState::dimmedAlpha);
  EXPECT_FALSE(finish->touchable());
  EXPECT_FALSE(DrawingManager::getInstance().isPaperDirty);
  {
    const Heard heard;
    tap(GameTopUIState::Finish);
    EXPECT_THAT(heard, IsEmpty()) << "a dimmed finish takes no touch";
    EXPECT_TRUE(host.isOpen());
  }
  Heard heard;
  drawStrokes(game);
  EXPECT_THAT(heard.take(), ElementsAre("paperDirty", "startDraw", "startDraw"));
  EXPECT_EQ(finish->alpha(), 1);
  EXPECT_TRUE(finish->touchable());
  EXPECT_TRUE(DrawingManager::getInstance().isPaperDirty);
  const Pixels drawn = RecordingBoard::paper()->content()->pixels();
  tap(GameTopUIState::Finish);
  EXPECT_EQ(host.finished, 1);
  // Throws away what the finish announced, so the list taken later holds just the second opening's
  // events.
  heard.take();

  open();
  EXPECT_DOUBLE_EQ(button(GameTopUIState::Finish)->alpha(), GameTopUIState::dimmedAlpha) << "over the kept ink";
  EXPECT_FALSE(button(GameTopUIState::Finish)->touchable());
  EXPECT_FALSE(DrawingManager::getInstance().isPaperDirty);
  EXPECT_TRUE(RecordingBoard::paper()->content()->pixels().data == drawn.data) << "the drawing is kept";
  EXPECT_EQ(RecordingBoard::paper()->commandLength(), 2);
  RecordingBoard::undo();
  EXPECT_LT(inkedPixels(RecordingBoard::paper()->content()->pixels()), inkedPixels(drawn)) << "undo still works";
  drawStrokes(game, {{{600, 100}, {700, 120}}});
  EXPECT_THAT(heard.take(), ElementsAre("paperDirty", "startDraw"));
  EXPECT_EQ(button(GameTopUIState::Finish)->alpha(), 1);
}

// The photo is taken within "takePhoto", before the screens close, with the translation already gone; only
// then is the opener called. No sound.
TEST_F(RecordingBoardTest, FinishHidesTheTranslationTakesThePhotoClosesAndThenCallsBack) {
  open(1);
  drawStrokes(game);
  tap(GameTopUIState::NextTip);
  tap(GameTopUIState::Translate);
  ASSERT_TRUE(bar()->translation());
  const Weak<classic::ui::Picture> translation = bar()->translation();
  std::vector<std::string> order;
  // Keeps the page object past the closing, so that its photo can still be asked for in the
  // callback.
  const Ref<GameSceneUIState> shown = page();
  // Both notes go into one list, so its order proves the sequence: the photo event comes with two
  // screens up, the callback with none.
  Framework::current().notifier().addEventListener(GameTopUIState::TAKE_PHOTO, {host.entry, [&] {
    order.push_back(std::string("photo, translation ") + (translation.lock() ? "shown" : "hidden") + ", screens " +
                    std::to_string(boardScreens()));
  }});
  Config::onComplete = Action{host.entry, [&] {
    order.push_back("called back, screens " + std::to_string(boardScreens()) + ", photo " +
                    (shown->photo() ? "taken" : "none"));
  }};
  const std::size_t sounds = game.sounds().played().size();
  tap(GameTopUIState::Finish);
  EXPECT_THAT(order, ElementsAre("photo, translation hidden, screens 2", "called back, screens 0, photo taken"));
  EXPECT_FALSE(StateManager::isOpen());
  EXPECT_EQ(game.sounds().played().size(), sounds) << "no sound";
  // The page has its photo by the callback, but the file in the album may come later, so it is
  // waited for.
  ASSERT_TRUE(game.advanceUntil([&] { return albumPhotos(game).size() == 1; }, 2));
  const auto photo = decodeImage(readFile(albumPhotos(game)[0]).value(), "photo");
  ASSERT_TRUE(photo);
  // The page backdrop, the memorial page, the hint and the ink, from the page's corner; no tool bar.
  const Point hint = GameSceneAUIState::hintAt[1] + Point{20, 20};
  // The photo has one pixel to a design point here, so a pixel 20 in from the hint's corner must
  // equal the same pixel of the hint picture.
  EXPECT_EQ(photo->at(static_cast<int>(hint.x), static_cast<int>(hint.y)),
            ImgAssets::get(ImgAssets::img_tipA2)->source().requirePixels().at(20, 20));
  const Point ink = GameSceneUIState::drawingAt + Point{220, 160}, bare = GameSceneUIState::drawingAt + Point{220, 40};
  const Rgba inked = photo->at(static_cast<int>(ink.x), static_cast<int>(ink.y));
  const Rgba page = photo->at(static_cast<int>(bare.x), static_cast<int>(bare.y));
  EXPECT_NE(inked, page);
  EXPECT_GT(inked.r, inked.g + 20) << "red ink";
}

// An album that cannot take the photo is owned up to on the board's root, though the board has closed.
TEST_F(RecordingBoardTest, AFinishPhotoTheAlbumCannotTakeIsOwnedUpTo) {
  // A plain file takes the album directory's name, so saving into it must fail. The temporary
  // stream closes at the end of the statement, before the finish is tapped.
  std::filesystem::remove_all(game.dataDir() / "album");
  std::ofstream(game.dataDir() / "album") << "a file, so that not even root can write into it";
  open();
  drawStrokes(game);
  tap(GameTopUIState::Finish);
  EXPECT_EQ(host.finished, 1);
  const auto notice = game.find<classic::Sprite>("board/photoNotice");
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->parent(), Framework::current().root().get());
  const auto text = std::dynamic_pointer_cast<classic::TextField>(notice->getChildAt(1));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), BoardPhoto::notSaved);
  EXPECT_NEAR(onRoot(*notice).center().x, GameSceneUIState::noticeAt.x, 1e-6);
  keepBoardShot(game, "recording-not-saved.png");
  game.advanceSeconds(BoardPhoto::noticeSeconds + 0.1);
  EXPECT_FALSE(notice->parent());
  EXPECT_EQ(boardScreens(), 0);
}

TEST_F(RecordingBoardTest, ASecondFingerEndsTheStroke) {
  open();
  press({200, 200});
  move({260, 200});
  ASSERT_TRUE(RecordingBoard::paper()->isDrawing());
  press({600, 300}, 1);
  EXPECT_FALSE(RecordingBoard::paper()->isDrawing()) << "the stroke ended";
  EXPECT_EQ(RecordingBoard::paper()->commandLength(), 1);
  // Compared after both fingers have moved and lifted. Equal bytes mean that the first finger's
  // later moves were not recorded either, although it had stayed down all the while.
  const ByteArray bytes = RecordingBoard::paper()->bytes();
  move({300, 260});
  move({650, 320}, 1);
  release({300, 260});
  release({650, 320}, 1);
  EXPECT_EQ(RecordingBoard::paper()->bytes(), bytes) << "nothing recorded after the second finger";
  drawStrokes(game, {{{700, 100}, {760, 120}}});
  EXPECT_EQ(RecordingBoard::paper()->commandLength(), 2) << "the next touch draws again";
}

// The entry taken away in the middle of a stroke: the stroke ends with the page, and the next opening records.
TEST_F(RecordingBoardTest, AStrokeTheBoardClosesUnderEndsWithIt) {
  open();
  press({200, 200});
  move({260, 220});
  host.entry->removeFromParent();
  EXPECT_FALSE(host.isOpen());
  EXPECT_FALSE(RecordingBoard::paper()->isDrawing());
  // The cut-off stroke still counts as one finished command, so the next one brings the number to
  // 2.
  EXPECT_EQ(RecordingBoard::paper()->commandLength(), 1);
  EXPECT_FALSE(RecordingBoard::paper()->isStarted()) << "the clock stops with the page";
  release({260, 220});
  open();
  EXPECT_TRUE(RecordingBoard::paper()->isStarted());
  drawStrokes(game, {{{500, 100}, {560, 120}}});
  EXPECT_EQ(RecordingBoard::paper()->commandLength(), 2);
}

// Opened before any `initialize`, the screens make the paper themselves, at the screen's ratio: shown over
// 1024 design points, and a stroke lands under the finger.
TEST(RecordingBoardSetUp, TheScreensMakeThePaperAtTheScreensRatioWhenNoneWasMade) {
  struct Case {
    Size screen;
    int surfaceWidth;
    double contentRatio, fitRatio;
  };
  // The surface is as wide as the screen but at most 850 in these cases. The content ratio divides
  // it by the screen's width, the fit ratio by 1024: at 2048 that is 850/2048 and 850/1024, at 640
  // it is 1 and 0.625.
  for (const Case c : {Case{{1024, 768}, 850, 850.0 / 1024, 850.0 / 1024}, Case{{2048, 1536}, 850, 850.0 / 2048, 850.0 / 1024},
                       Case{{640, 480}, 640, 1, 0.625}}) {
    SCOPED_TRACE(c.screen.width);
    Game game{{{"lastScene", "43"}}, {.size = c.screen}};
    game.start();
    game.toLoadingPage(3);
    // The premise of the test: no paper may exist yet, not even one left by the round before.
    ASSERT_FALSE(DrawingManager::getInstance().paper());
    RecordingBoard host;
    host.open(0);
    game.advanceFrames(1);
    const auto& paper = RecordingBoard::paper();
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->content()->width(), c.surfaceWidth);
    EXPECT_NEAR(paper->contentRatio(), c.contentRatio, 1e-12);
    EXPECT_NEAR(paper->fitRatio(), c.fitRatio, 1e-12);
    EXPECT_EQ(paper->brushes()->size(), 3u);
    EXPECT_EQ(paper->brushIndex(), DrawingManager::Transformation);
    EXPECT_NEAR(recordingPage()->surface()->getBounds(Framework::current().root().get()).width, 1024, 1e-6);
    drawStrokes(game, {{{300, 200}, {340, 230}, {380, 200}}});
    // The stroke's lowest point is 340, 230, so ink is due there. The second square spans y 240 to
    // 360 and must stay bare, which catches a stroke landing too low.
    EXPECT_GT(inkNear({340, 230}), 0);
    EXPECT_EQ(inkNear({340, 300}, 60), 0);
  }
}

TEST(RecordingBoardSetUp, TheThreeBrushesAreSetAsToldAndASecondInitializeMakesANewPaper) {
  Driver driver;
  Framework::current().start(driver.nativeStage());
  auto& manager = DrawingManager::getInstance();
  manager.initialize();
  const Ref<CommonPaper> first = manager.paper();
  struct Expected {
    StrokeBrushType type;
    double density, scale, alpha;
    std::uint32_t color;
  };
  // The rows stand in the order of the brush indexes, 1 for the eraser and 2 for the
  // transformation brush.
  const Expected expected[] = {{StrokeBrushType::CopyPixels, 10, 0.1, 0.33, 0xC22121},
                               {StrokeBrushType::Erase, 10, 2.8, 1, 0},
                               {StrokeBrushType::Transformation, 8, 0.16, 0.33, 0xC22121}};
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const BrushBase& brush = *(*first->brushes())[k];
    EXPECT_EQ(PaperBase::brushTypeOf(brush), expected[k].type);
    EXPECT_EQ(brush.density(), expected[k].density);
    EXPECT_EQ(brush.scale(), expected[k].scale);
    EXPECT_EQ(brush.alpha(), expected[k].alpha);
    EXPECT_EQ(brush.color(), expected[k].color);
  }
  // Started first, so that the stop seen after the second initialize is a real change. The
  // reference taken above keeps the old paper alive to be asked.
  first->setStarted(true);
  manager.initialize();
  EXPECT_NE(manager.paper(), first);
  EXPECT_FALSE(first->isStarted()) << "the earlier paper's clock stops";
  EXPECT_EQ(manager.paper()->brushIndex(), DrawingManager::Transformation);
}

// As a player with a host that offers undo and redo: strokes of both tools, an undo and a redo, the finish.
// The kept bytes, played onto a fresh paper, end in the same pixels.
TEST(RecordingBoardFlow, DrawUndoRedoFinishAndTheKeptBytesPlayBackToTheSamePixels) {
  Game game{{{"lastScene", "43"}}};
  game.start();
  game.toLoadingPage(3);
  RecordingBoard host;
  host.open(3);
  game.advanceFrames(1);
  drawStrokes(game);
  tapRecordingTool(game, GameTopUIState::Eraser);
  drawStrokes(game, {{{150, 100}, {230, 150}, {300, 200}}});
  tapRecordingTool(game, GameTopUIState::Brush);
  drawStrokes(game, {{{400, 420}, {480, 400}, {560, 410}}});
  const Pixels before = RecordingBoard::paper()->content()->pixels();
  RecordingBoard::undo();
  EXPECT_NE(RecordingBoard::paper()->content()->pixels().data, before.data);
  RecordingBoard::redo();
  // The comparison is made inside EXPECT_TRUE, so a mismatch does not print two whole surfaces.
  EXPECT_TRUE(RecordingBoard::paper()->content()->pixels().data == before.data);
  game.advanceSeconds(0.5);
  tapRecordingTool(game, GameTopUIState::Finish);
  ASSERT_EQ(host.finished, 1);
  ASSERT_TRUE(host.kept);
  // Two strokes, one pass of the eraser and one more stroke; the undo and redo leave the count at
  // 4.
  EXPECT_EQ(RecordingBoard::paper()->commandLength(), 4);
  EXPECT_TRUE(host.keptPixels.data == before.data);

  DrawingManager::getInstance().initialize();
  const auto fresh = RecordingBoard::paper();
  EXPECT_EQ(inkedPixels(fresh->content()->pixels()), 0);
  bool over = false;
  const auto player = make<DrawingPlayer>(fresh, *host.kept, 8, Action{host.entry, [&] { over = true; }});
  player->play();
  ASSERT_TRUE(game.advanceUntil([&] { return over; }, 30));
  // Without this, two blank surfaces would also pass the comparison below.
  EXPECT_GT(inkedPixels(fresh->content()->pixels()), 500);
  EXPECT_TRUE(fresh->content()->pixels().data == host.keptPixels.data) << "the playback";
}

// Ink, the eraser pressed on it, for the eye.
TEST_F(RecordingBoardTest, InkAndTheEraserRing) {
  open(0);
  drawStrokes(game);
  drawStrokes(game, {{{100, 380}, {200, 360}, {320, 380}, {460, 420}}});
  tap(GameTopUIState::NextTip);
  tap(GameTopUIState::Eraser);
  press({300, 200});
  move({330, 215});
  ASSERT_TRUE(page()->ring());
  keepBoardShot(game, "recording-ink-ring.png");
  const Pixels shot = game.screenshot();
  // The ring's centre is now 330, 215. One radius of 28 to the right lies on the outline; 10 above
  // the centre lies inside, where the page must show through. The finger stays down until after
  // the shot, as the release removes the ring.
  const Point ringAt = page()->drawingArea()->localToGlobal({330 + 28, 215});
  const Point inside = page()->drawingArea()->localToGlobal({330, 215 - 10});
  const Rgba edge = shot.at(static_cast<int>(ringAt.x), static_cast<int>(ringAt.y));
  EXPECT_LT(edge.r + edge.g + edge.b, 200) << "the dark outline";
  EXPECT_GT(shot.at(static_cast<int>(inside.x), static_cast<int>(inside.y)).r, 100);
  release({330, 215});
}

}  // namespace
}  // namespace app
